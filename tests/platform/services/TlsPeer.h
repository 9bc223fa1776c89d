#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "ServiceFixture.h"

namespace servicefixture {

// One TLS connection of OpenSSL's own, to see what the service does with it.
class TlsPeer {
public:
  TlsPeer(SSL_CTX* context, int port, SSL_SESSION* resume = nullptr) {
    m_socket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
    m_ssl = SSL_new(context);
    SSL_set_fd(m_ssl, m_socket);
    if (resume != nullptr) SSL_set_session(m_ssl, resume);
    m_ready = SSL_connect(m_ssl) == 1;
  }
  ~TlsPeer() {
    if (m_ssl != nullptr) {
      // A session closed without its closing notice is not resumed.
      if (m_ready) SSL_shutdown(m_ssl);
      SSL_free(m_ssl);
    }
    if (m_socket >= 0) close(m_socket);
  }
  bool ready() const { return m_ready; }
  // True once the service closed the connection (its closing notice or the socket's end came).
  bool closed() {
    pollfd p{m_socket, POLLIN, 0};
    if (poll(&p, 1, 0) != 1) return false;
    char byte = 0;
    return SSL_read(m_ssl, &byte, 1) <= 0;
  }
  SSL* ssl() { return m_ssl; }
  // One request on the connection; answers the whole reply's head, empty when none came.
  std::string post(const std::string& path) {
    const std::string body;
    const std::string request = "POST /" + std::string(servicefixture::kTitleCode) + "/" + path +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Client-Key: " + servicefixture::kClientKey +
                                "\r\nX-Client-Secret: " + servicefixture::kClientSecret +
                                "\r\nX-Interface-Version: " + servicefixture::kInterfaceVersion +
                                "\r\nContent-Length: 0\r\n\r\n";
    if (SSL_write(m_ssl, request.data(), static_cast<int>(request.size())) <= 0) return {};
    std::string reply;
    char buffer[4096];
    while (true) {
      const auto end = reply.find("\r\n\r\n");
      if (end != std::string::npos) {
        const auto length = reply.find("Content-Length: ");
        const std::size_t size = length == std::string::npos ? 0 : std::stoul(reply.substr(length + 16));
        if (reply.size() >= end + 4 + size) return reply.substr(0, end + 4);
      }
      const int n = SSL_read(m_ssl, buffer, sizeof buffer);
      if (n <= 0) return {};
      reply.append(buffer, static_cast<std::size_t>(n));
    }
  }

private:
  int m_socket = -1;
  SSL* m_ssl = nullptr;
  bool m_ready = false;
};

}  // namespace servicefixture
