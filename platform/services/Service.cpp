#include "services/Service.h"

#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <cstdio>
#include <list>
#include <stdexcept>
#include <utility>

#include "services/Certificate.h"
#include "services/Gate.h"

namespace services {

namespace {

constexpr std::size_t kMaxName = 256;
constexpr std::size_t kMaxData = 1 << 20;
constexpr uint64_t kMaxHeaderBytes = 64 * 1024;
constexpr int kBacklog = 256;

std::string randomBytes(std::size_t n) {
  std::string out(n, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(n)) != 1) {
    throw std::runtime_error("service: no random bytes");
  }
  return out;
}

std::string hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 15]);
  }
  return out;
}

bool sameSecret(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// A new friend code: 12 digits.
std::string randomFriendCode() {
  const std::string bytes = randomBytes(12);
  std::string code;
  for (unsigned char c : bytes) {
    code.push_back(static_cast<char>('0' + c % 10));
  }
  return code;
}

const std::string* field(const Fields& in, const char* name) {
  auto it = in.find(name);
  return it == in.end() ? nullptr : &it->second;
}

// The TLS server's own handling of one connection, which httplib keeps private: the front
// below accepts, and hands each connection on through this.
struct ServeConnection {
  using type = bool (httplib::SSLServer::*)(socket_t);
  friend type serveConnection(ServeConnection);
};
template <typename Tag, typename Tag::type Member>
struct Expose {
  friend typename Tag::type serveConnection(Tag) { return Member; }
};
template struct Expose<ServeConnection, &httplib::SSLServer::process_and_close_socket>;

// A thread per connection, so a slow one holds no other; the gate bounds how many there are.
class ConnectionThreads : public httplib::TaskQueue {
public:
  void enqueue(std::function<void()> fn) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_threads.begin(); it != m_threads.end();) {
      if (*it->second) {
        it->first.join();
        it = m_threads.erase(it);
      } else {
        ++it;
      }
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    m_threads.emplace_back(std::thread([fn = std::move(fn), done] {
                             fn();
                             *done = true;
                           }),
                           done);
  }
  void shutdown() override {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& [thread, done] : m_threads) thread.join();
    m_threads.clear();
  }

private:
  std::mutex m_mutex;
  std::list<std::pair<std::thread, std::shared_ptr<std::atomic<bool>>>> m_threads;
};

}  // namespace

// The TLS server, serving the connections the front accepted; it serves while the front
// listens (its own socket, never bound, says whether it still serves).
class Service::Tls : public httplib::SSLServer {
public:
  using httplib::SSLServer::SSLServer;
  void serving(socket_t listening) { svr_sock_ = listening; }
  bool serve(socket_t sock) { return (this->*serveConnection(ServeConnection{}))(sock); }
};

// Binds and accepts; each connection goes through the gate to the TLS server.
class Service::Front : public httplib::Server {
public:
  Front(Tls& tls, Gate& gate) : m_tls(tls), m_gate(gate) {
    new_task_queue = [] { return new ConnectionThreads(); };
    // SO_REUSEADDR alone: a port another service holds is refused, not shared.
    set_socket_options([](socket_t sock) {
      int yes = 1;
      setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
  }
  socket_t listening() const { return svr_sock_; }

private:
  bool process_and_close_socket(socket_t sock) override {
    // The TLS server closes its copy; this one stays open while the gate may shut it down.
    const socket_t served = dup(sock);
    m_gate.admit(sock);
    const bool kept = served >= 0 && m_tls.serve(served);
    m_gate.leave();
    close(sock);
    return kept;
  }

  Tls& m_tls;
  Gate& m_gate;
};

namespace {
}  // namespace

std::string sha256Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // Fetched once: EVP_sha256() looks the digest up again at every use.
  static EVP_MD* const kSha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  const EVP_MD* md = kSha256 != nullptr ? kSha256 : EVP_sha256();
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, md, nullptr) != 1) {
    throw std::runtime_error("service: no digest");
  }
  return hex(std::string(reinterpret_cast<const char*>(digest), size));
}

std::string randomHex(std::size_t bytes) { return hex(randomBytes(bytes)); }

struct Service::Reply {
  int status = 200;
  Fields fields;
  std::optional<Fault::Kind> fault;
  int holdMillis = 0;  // for StallBody
  std::optional<std::string> raw;  // a body as it stands, for the faults that break the form

  static Reply error(int status, const std::string& name) {
    Reply r;
    r.status = status;
    r.fields["Error"] = name;
    return r;
  }
};

Service::Service(ServiceSettings settings)
    : m_settings(std::move(settings)),
      m_store(m_settings.database.empty() ? m_settings.certificateFolder + "/service.db" : m_settings.database),
      m_accountBudget(m_settings.accountsPerAddressMinute),
      m_faults(m_settings.faults.begin(), m_settings.faults.end()),
      m_anyFault(!m_faults.empty()) {}

Service::~Service() { stop(); }

int Service::start(int port) {
  if (m_server) {
    return m_port;
  }
  const CertificateFiles files = certificateIn(m_settings.certificateFolder);
  m_certificate = files.certificate;
  m_server = std::make_unique<Tls>(files.certificate.c_str(), files.key.c_str());
  if (!m_server->is_valid() || SSL_CTX_set_min_proto_version(m_server->ssl_context(), TLS1_2_VERSION) != 1) {
    m_server.reset();
    throw std::runtime_error("service: " + files.certificate + ": not usable for TLS");
  }
  // Longer than the clients keep an idle connection (two seconds), shorter than the gate's bound:
  // a client never sends on a connection the service is closing. A stop shuts idle ones at once.
  m_server->set_keep_alive_timeout(4);
  // A connection serves as long as its client keeps using it: a fresh one costs a handshake.
  m_server->set_keep_alive_max_count(std::numeric_limits<std::size_t>::max());
  // Clients that come back resume their TLS session instead of a full handshake.
  SSL_CTX* tls = m_server->ssl_context();
  static const unsigned char kSessionContext[] = "corvane-service";
  SSL_CTX_set_session_cache_mode(tls, SSL_SESS_CACHE_SERVER);
  SSL_CTX_set_session_id_context(tls, kSessionContext, sizeof kSessionContext - 1);
  // Headers and body go out in two writes: without this the second waits for a delayed ack.
  m_server->set_tcp_nodelay(true);
  // No request of the service comes near this; a larger body is refused unread.
  m_server->set_payload_max_length(4 * kMaxData);
  Gate::Limits limits;
  limits.requestBytes = 4 * kMaxData + kMaxHeaderBytes;
  limits.requestTime = std::chrono::milliseconds(m_settings.requestMillis);
  m_gate = std::make_unique<Gate>(limits);
  m_server->Post(R"(/([^/]*)/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
    Incoming in{req.matches[1], req.matches[2], req.get_header_value("X-Client-Key"),
                req.get_header_value("X-Client-Secret"), req.get_header_value("X-Interface-Version"),
                req.get_header_value("Authorization"), req.body, req.remote_addr};
    m_gate->answering(true);
    Reply reply;
    try {
      // Answered only once every write of the request is committed.
      Store::Request writes(m_store);
      reply = handle(in);
      writes.settle();
    } catch (const std::exception& e) {
      // The detail is for the log; the player gets the plain error.
      std::fprintf(stderr, "corvane-service: %s: %s\n", in.path.c_str(), e.what());
      reply = Reply::error(500, ErrorName::kInternalError);
    }
    m_gate->answering(false);
    auto body = std::make_shared<std::string>(reply.raw ? *reply.raw : encodeFields(reply.fields));
    res.status = reply.status;
    if (!reply.fault) {
      res.set_content(*body, "application/octet-stream");
      return;
    }
    if (*reply.fault == Fault::Kind::HugeBody) {
      constexpr std::size_t kHuge = std::size_t{300} << 20;
      res.set_content_provider(kHuge, "application/octet-stream",
                               [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 static const std::string kChunk(64 * 1024, '\0');
                                 return sink.write(kChunk.data(), std::min(kChunk.size(), kHuge - offset));
                               });
      return;
    }
    // Broken on purpose: the client must meet a cut-off or a dropped connection.
    const std::size_t sent = *reply.fault == Fault::Kind::Drop ? 0 : body->size() / 2;
    const int hold = *reply.fault == Fault::Kind::StallBody ? reply.holdMillis : 0;
    // One byte more than there is, so that even an empty reply is cut.
    res.set_content_provider(body->size() + 1, "application/octet-stream",
                             [body, sent, hold](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                               if (offset < sent) {
                                 sink.write(body->data() + offset, sent - offset);
                                 return true;
                               }
                               std::this_thread::sleep_for(std::chrono::milliseconds(hold));
                               return false;
                             });
  });
  m_front = std::make_unique<Front>(*m_server, *m_gate);
  m_front->set_tcp_nodelay(true);
  const bool bound = port == 0 ? (m_port = m_front->bind_to_any_port("127.0.0.1")) > 0
                               : m_front->bind_to_port("127.0.0.1", m_port = port);
  if (!bound) {
    m_front.reset();
    m_server.reset();
    throw std::runtime_error("service: 127.0.0.1:" + std::to_string(port) + ": not bound (taken?)");
  }
  // httplib listens with a backlog of 5: a burst of connections would wait seconds for a retry.
  ::listen(m_front->listening(), kBacklog);
  m_server->serving(m_front->listening());
  m_listen_ended = false;
  m_thread = std::thread([this] {
    m_front->listen_after_bind();
    m_listen_ended = true;
  });
  // A stop before the server runs would be lost, and its thread never end.
  while (!m_front->is_running() && !m_listen_ended) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return m_port;
}

void Service::stop() {
  if (!m_server) {
    return;
  }
  m_front->stop();
  m_server->serving(INVALID_SOCKET);
  m_gate->closeIdle();
  if (m_thread.joinable()) {
    m_thread.join();
  }
  m_front.reset();
  m_server.reset();
}

std::string Service::baseUrl() const {
  return "https://127.0.0.1:" + std::to_string(m_port) + "/" + m_settings.titleCode;
}

void Service::addCustomRequest(const std::string& name, CustomHandler handler) {
  std::unique_lock<std::shared_mutex> lock(m_mutex);
  m_handlers[name] = std::make_shared<const CustomHandler>(std::move(handler));
}

void Service::addFault(Fault fault) {
  std::unique_lock<std::shared_mutex> lock(m_mutex);
  m_faults.push_back(std::move(fault));
  m_anyFault = true;
}

void Service::setClock(std::function<int64_t()> now) {
  std::unique_lock<std::shared_mutex> lock(m_mutex);
  m_now = std::move(now);
}

void Service::setFriendCodeSource(std::function<std::string()> next) {
  std::lock_guard<std::mutex> lock(m_codeMutex);
  m_codes = std::move(next);
}

std::string Service::newFriendCode() {
  std::lock_guard<std::mutex> lock(m_codeMutex);
  return m_codes ? m_codes() : randomFriendCode();
}

int64_t Service::now() {
  {
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    if (m_now) return m_now();
  }
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::optional<Fault> Service::takeFault(const std::string& path) {
  if (!m_anyFault) return std::nullopt;
  std::unique_lock<std::shared_mutex> lock(m_mutex);
  for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
    if (it->path.empty() || it->path == path) {
      Fault f = *it;
      m_faults.erase(it);
      m_anyFault = !m_faults.empty();
      return f;
    }
  }
  return std::nullopt;
}

Service::Reply Service::handle(const Incoming& in) {
  if (in.title != m_settings.titleCode) {
    return Reply::error(404, ErrorName::kInvalidTitle);
  }
  if (!sameSecret(in.key, m_settings.clientKey) || !sameSecret(in.secret, m_settings.clientSecret)) {
    return Reply::error(401, ErrorName::kUnsupportedClient);
  }
  if (in.version != m_settings.interfaceVersion) {
    return Reply::error(400, ErrorName::kUnsupportedVersion);
  }
  std::string why;
  std::optional<Fields> fields = decodeFields(in.body, why);
  if (!fields) {
    return Reply::error(400, ErrorName::kInvalidData);
  }
  if (std::optional<Fault> fault = takeFault(in.path)) {
    switch (fault->kind) {
      case Fault::Kind::Delay:
        std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMillis));
        break;
      case Fault::Kind::ErrorName:
        return Reply::error(400, fault->name);
      case Fault::Kind::Drop:
      case Fault::Kind::CutBody:
      case Fault::Kind::StallBody:
      case Fault::Kind::HugeBody: {
        Reply r = route(in, *fields);
        r.fault = fault->kind;
        r.holdMillis = fault->delayMillis;
        return r;
      }
      case Fault::Kind::DamageBody: {
        // A value whose length claims more bytes than follow.
        Reply r;
        r.raw = encodeFields({{"Damaged", "x"}});
        r.raw->at(r.raw->size() - 2) = 9;
        return r;
      }
      case Fault::Kind::HostileCount: {
        Reply r;
        r.raw.emplace();
        for (std::size_t i = 0; i <= kMaxFields; ++i) {
          *r.raw += encodeFields({{"F" + std::to_string(i), ""}});
        }
        return r;
      }
    }
  }
  return route(in, *fields);
}

Service::Reply Service::route(const Incoming& request, const Fields& in) {
  const std::string& path = request.path;
  const std::string& authorization = request.authorization;
  const std::string& address = request.address;
  const int64_t t = now();
  if (path == "register") {
    const std::string* uuid = field(in, "UUID");
    if (uuid == nullptr || uuid->empty() || uuid->size() > kMaxName) {
      return Reply::error(400, ErrorName::kInvalidData);
    }
    if (!m_accountBudget.take(address, t)) {
      return Reply::error(429, ErrorName::kInternalError);
    }
    if (m_store.userCount() >= m_settings.maxAccounts) {
      return Reply::error(503, ErrorName::kInternalError);
    }
    const std::string credential = sha256Hex(*uuid);
    for (int attempt = 0; attempt < 8; ++attempt) {
      const std::string code = newFriendCode();
      if (m_store.hasFriendCode(code)) {
        continue;
      }
      if (!m_store.addUser(code, credential)) {
        return Reply::error(409, ErrorName::kUserExists);
      }
      Reply r;
      r.fields["Friend-Code"] = code;
      return r;
    }
    return Reply::error(500, ErrorName::kInternalError);
  }
  if (path == "nonce" || path == "login") {
    const std::string* code = field(in, "Friend-Code");
    std::optional<std::string> credential;
    if (code != nullptr) {
      credential = m_store.credentialOf(*code);
    }
    if (!credential) {
      return Reply::error(404, ErrorName::kUserNotExist);
    }
    if (path == "nonce") {
      // Kept for the address that asked, so that asking for another's nonces cannot take theirs
      // away; a client asks and signs in from one address.
      Reply r;
      r.fields["Nonce"] = randomBytes(16);
      m_store.putNonce(address, *code, r.fields["Nonce"], t + m_settings.nonceSeconds, t);
      return r;
    }
    const std::string* digest = field(in, "Digest");
    if (digest == nullptr || !m_store.takeNonce(address, *code, t, [&](const std::string& nonce) {
          return sameSecret(*digest, sha256Hex(nonce + *credential));
        })) {
      return Reply::error(401, ErrorName::kInvalidToken);
    }
    const std::string token = hex(randomBytes(24));
    m_store.putSession(sha256Hex(token), *code, t + m_settings.tokenSeconds, t);
    Reply r;
    r.fields["Token"] = token;
    return r;
  }

  // Everything else needs a session.
  static const std::string kBearer = "Bearer ";
  if (authorization.compare(0, kBearer.size(), kBearer) != 0) {
    return Reply::error(401, ErrorName::kInvalidToken);
  }
  const auto session = m_store.session(sha256Hex(authorization.substr(kBearer.size())));
  if (!session) {
    return Reply::error(401, ErrorName::kInvalidToken);
  }
  if (session->second <= t) {
    return Reply::error(401, ErrorName::kTokenExpired);
  }
  const std::string& me = session->first;

  static const std::string kCustom = "custom/";
  if (path.compare(0, kCustom.size(), kCustom) == 0) {
    std::shared_ptr<const CustomHandler> handler;
    {
      std::shared_lock<std::shared_mutex> lock(m_mutex);
      auto it = m_handlers.find(path.substr(kCustom.size()));
      if (it != m_handlers.end()) {
        handler = it->second;
      }
    }
    if (!handler || !*handler) {
      return Reply::error(404, ErrorName::kInvalidData);
    }
    Reply r;
    RequestContext context{me, m_store};
    const std::string error = (*handler)(in, r.fields, context);
    return error.empty() ? r : Reply::error(400, error);
  }
  if (path == "file/upload" || path == "file/download") {
    const std::string* owner = field(in, "Owner");
    const std::string* name = field(in, "Name");
    if (owner == nullptr || name == nullptr || name->empty() || name->size() > kMaxName) {
      return Reply::error(400, ErrorName::kInvalidData);
    }
    // A player's files are their own: another's are refused, the common ones (no owner) are
    // read-only.
    const bool common = owner->empty();
    if (!common && !m_store.hasFriendCode(*owner)) {
      return Reply::error(404, ErrorName::kUserNotExist);
    }
    if (!common && *owner != me) {
      return Reply::error(403, ErrorName::kOtherClient);
    }
    if (path == "file/upload") {
      if (common) {
        return Reply::error(403, ErrorName::kOtherClient);
      }
      const std::string* data = field(in, "Data");
      if (data == nullptr || data->size() > kMaxData ||
          (!m_store.file(me, *name) && m_store.fileCount(me) >= m_settings.maxFilesPerAccount)) {
        return Reply::error(400, ErrorName::kInvalidData);
      }
      m_store.putFile(me, *name, *data);
      return Reply();
    }
    auto data = m_store.file(*owner, *name);
    if (!data) {
      return Reply::error(404, ErrorName::kFileNotExist);
    }
    Reply r;
    r.fields["Data"] = *data;
    return r;
  }
  if (path == "store/listen" || path == "store/matching") {
    const std::string* key = field(in, "Key");
    if (key == nullptr || key->empty() || key->size() > kMaxName) {
      return Reply::error(400, ErrorName::kInvalidData);
    }
    // Each player listens on their own: another's listener on the same key is not theirs.
    if (path == "store/listen") {
      m_store.addListener(*key, me);
    }
    const std::optional<std::string> info = m_store.matchingInfo(*key, me);
    if (!info) {
      return Reply::error(403, ErrorName::kOtherClient);
    }
    Reply r;
    r.fields["Text"] = *info;
    return r;
  }
  if (path == "store/pop") {
    const std::string* code = field(in, "Friend-Code");
    if (code == nullptr || *code != me) {
      return Reply::error(403, ErrorName::kOtherClient);
    }
    Reply r;
    if (auto text = m_store.popNotice(me)) {
      r.fields["Text"] = *text;
    }
    return r;
  }
  return Reply::error(404, ErrorName::kInvalidData);
}

}  // namespace services
