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
  // `from`: the loopback address it connects from (127.0.0.1 when empty); `waitMillis`: the
  // longest any read or write of it waits (0: no bound).
  TlsPeer(SSL_CTX* context, int port, SSL_SESSION* resume = nullptr, const std::string& from = "",
          int waitMillis = 0) {
    m_socket = socket(AF_INET, SOCK_STREAM, 0);
    if (waitMillis > 0) {
      timeval wait{waitMillis / 1000, (waitMillis % 1000) * 1000};
      setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
      setsockopt(m_socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    if (!from.empty()) {
      inet_pton(AF_INET, from.c_str(), &address.sin_addr);
      if (bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return;
    }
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
  // The head of a request of the game's client to `path`: its request line and header lines,
  // without the blank line that ends it.
  static std::string head(const std::string& path) {
    return "POST /" + std::string(servicefixture::kTitleCode) + "/" + path +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Client-Key: " + servicefixture::kClientKey +
           "\r\nX-Client-Secret: " + servicefixture::kClientSecret +
           "\r\nX-Interface-Version: " + servicefixture::kInterfaceVersion + "\r\n";
  }
  // One request on the connection; answers the whole reply (its head and body), empty when none came.
  std::string post(const std::string& path) { return send(head(path) + "Content-Length: 0\r\n\r\n"); }
  // Bytes as they stand; answers the whole reply, empty when none came.
  std::string send(const std::string& request) {
    if (!write(request)) return {};
    return reply();
  }
  bool write(const std::string& bytes) {
    return SSL_write(m_ssl, bytes.data(), static_cast<int>(bytes.size())) > 0;
  }
  // The next whole reply, empty when none came.
  std::string reply() {
    std::string reply;
    char buffer[4096];
    while (true) {
      const auto end = reply.find("\r\n\r\n");
      if (end != std::string::npos) {
        const auto length = reply.find("Content-Length: ");
        const std::size_t size = length == std::string::npos ? 0 : std::stoul(reply.substr(length + 16));
        if (reply.size() >= end + 4 + size) return reply.substr(0, end + 4 + size);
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
