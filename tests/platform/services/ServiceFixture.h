#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <httplib.h>

#include "TestPaths.h"
#include "services/FieldCodec.h"
#include "services/Service.h"
#include "TempFolder.h"

// A service on a free loopback port with the tests' own settings; its certificate goes into
// a new folder of the build tree, removed with the fixture.
namespace servicefixture {

// A file's whole content (empty when there is none).
inline std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

constexpr const char* kTitleCode = "20261229";
constexpr const char* kClientKey = "test-key-0123456";
constexpr const char* kClientSecret = "test-secret-0123";
constexpr const char* kInterfaceVersion = "1.0";

class RunningService {
public:
  // Faults as the settings script them; `adjust` changes the other settings (an in-memory
  // database unless it names one) before the start.
  explicit RunningService(std::vector<services::Fault> faults = {},
                          const std::function<void(services::ServiceSettings&)>& adjust = {}) {
    m_folder = corvane_test::makeTempFolder("service-test");
    services::ServiceSettings settings;
    settings.titleCode = kTitleCode;
    settings.clientKey = kClientKey;
    settings.clientSecret = kClientSecret;
    settings.interfaceVersion = kInterfaceVersion;
    settings.certificateFolder = m_folder;
    settings.database = ":memory:";
    settings.faults = std::move(faults);
    if (adjust) adjust(settings);
    m_service = std::make_unique<services::Service>(settings);
    m_service->start();
  }
  ~RunningService() {
    m_service.reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
  RunningService(const RunningService&) = delete;
  RunningService& operator=(const RunningService&) = delete;

  services::Service& operator*() { return *m_service; }
  services::Service* operator->() { return m_service.get(); }

private:
  std::string m_folder;
  std::unique_ptr<services::Service> m_service;
};

// A plain C++ client of the service, the peer of the Java client: one kept connection, from
// 127.0.0.1 or from another loopback address standing for another peer.
class Client {
public:
  // `from`: the loopback address it connects from (127.0.0.1 when empty), as a player of
  // another address would.
  Client(int port, const std::string& certificate, const std::string& from = "") : m_client("127.0.0.1", port) {
    if (!from.empty()) {
      m_client.set_socket_options([from](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        inet_pton(AF_INET, from.c_str(), &address.sin_addr);
        (void)!bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address);
      });
    }
    m_client.set_ca_cert_path(certificate.c_str());
    m_client.enable_server_certificate_verification(true);
    m_client.set_keep_alive(true);
    // Headers and body go out in two writes: without this the second waits for a delayed ack.
    m_client.set_tcp_nodelay(true);
  }

  struct Answer {
    int status = 0;  // 0: no answer
    services::Fields fields;
    std::string error() const { return fields.count("Error") ? fields.at("Error") : std::string("(none)"); }
  };
  Answer post(const std::string& path, const services::Fields& fields, const std::string& token = "",
              const std::string& key = kClientKey, const std::string& title = kTitleCode) {
    httplib::Headers headers{{"X-Client-Key", key}, {"X-Client-Secret", kClientSecret},
                             {"X-Interface-Version", kInterfaceVersion}};
    if (!token.empty()) {
      headers.emplace("Authorization", "Bearer " + token);
    }
    auto res = m_client.Post(("/" + title + "/" + path).c_str(), headers, services::encodeFields(fields),
                             "application/octet-stream");
    Answer a;
    if (!res) {
      return a;
    }
    a.status = res->status;
    std::string why;
    a.fields = services::decodeFields(res->body, why).value_or(services::Fields{{"Undecodable", why}});
    return a;
  }

  // Logs in as the Java client does: a nonce, then the digest of it and the UUID's digest.
  std::string login(const std::string& code, const std::string& uuid) {
    const std::string nonce = post("nonce", {{"Friend-Code", code}}).fields["Nonce"];
    const std::string digest = services::sha256Hex(nonce + services::sha256Hex(uuid));
    return post("login", {{"Friend-Code", code}, {"Digest", digest}}).fields["Token"];
  }
  // Registers and logs in; answers the friend code and the token.
  std::pair<std::string, std::string> account(const std::string& uuid) {
    const std::string code = post("register", {{"UUID", uuid}}).fields["Friend-Code"];
    return {code, login(code, uuid)};
  }

private:
  httplib::SSLClient m_client;
};

}  // namespace servicefixture
