#include "services/Service.h"

#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include <algorithm>
#include <chrono>
#include <limits>
#include <cstdio>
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

// A request's bytes as its account's budget counts them.
uint64_t bytesOf(const Fields& in) {
  uint64_t bytes = 0;
  for (const auto& [name, value] : in) bytes += name.size() + value.size();
  return bytes;
}

const std::string* field(const Fields& in, const char* name) {
  auto it = in.find(name);
  return it == in.end() ? nullptr : &it->second;
}

// Set while the request on this thread's connection was refused for its head.
thread_local bool t_headTooLarge = false;
// The body of a request refused unread, to be skipped once its answer is written: a socket
// closed on bytes it never read is reset, and the reset can take the answer with it.
thread_local uint64_t t_unread = 0;

// One TLS connection as httplib reads and writes a request: each wait bounded by the
// request's time, and the socket shut down by the gate ends any wait at once. httplib bounds
// a header line but not their count: the head (request line to blank line) is bounded here,
// before its headers are parsed into memory.
class TlsStream : public httplib::Stream {
public:
  TlsStream(SSL* ssl, int fd, int waitMillis, std::size_t headBytes, std::size_t headLines)
      : m_ssl(ssl), m_fd(fd), m_waitMillis(waitMillis), m_headBytes(headBytes), m_headLines(headLines) {}
  // A request begins: its head is read next.
  void beginRequest() {
    m_inHead = true;
    m_read = m_lines = m_lineBytes = 0;
    m_previous = 0;
    t_headTooLarge = false;
  }
  // False when the last request's head never ended (refused or broken): its rest is not a request.
  bool headEnded() const { return !m_inHead; }
  // Reads and drops `bytes`, a few KiB at a time; false when they did not come.
  bool skip(uint64_t bytes) {
    char buffer[16 * 1024];
    while (bytes > 0) {
      const ssize_t n = read(buffer, static_cast<std::size_t>(std::min<uint64_t>(bytes, sizeof buffer)));
      if (n <= 0) return false;
      bytes -= static_cast<uint64_t>(n);
    }
    return true;
  }
  bool is_readable() const override { return SSL_pending(m_ssl) > 0 || ready(POLLIN); }
  bool is_writable() const override { return ready(POLLOUT); }
  ssize_t read(char* ptr, size_t size) override {
    if (m_inHead) {
      if (m_read >= m_headBytes) return refuseHead();
      // httplib reads a head a byte at a time; never past the bound in any case.
      size = std::min(size, m_headBytes - m_read);
    }
    if (!is_readable()) return -1;
    const int n = SSL_read(m_ssl, ptr, static_cast<int>(std::min<size_t>(size, std::numeric_limits<int>::max())));
    if (n <= 0) return SSL_get_error(m_ssl, n) == SSL_ERROR_ZERO_RETURN ? 0 : -1;
    if (m_inHead && !readHead(ptr, static_cast<std::size_t>(n))) return refuseHead();
    return n;
  }
  ssize_t write(const char* ptr, size_t size) override {
    if (size == 0) return 0;
    if (!is_writable()) return -1;
    const int n = SSL_write(m_ssl, ptr, static_cast<int>(std::min<size_t>(size, std::numeric_limits<int>::max())));
    return n > 0 ? n : -1;
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override { address(getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { address(getsockname, ip, port); }
  socket_t socket() const override { return m_fd; }

private:
  bool ready(short events) const {
    pollfd p{m_fd, events, 0};
    return poll(&p, 1, m_waitMillis) == 1 && (p.revents & (events | POLLHUP | POLLERR)) != 0;
  }
  void address(int (*get)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
    sockaddr_in a{};
    socklen_t size = sizeof a;
    char text[INET_ADDRSTRLEN] = {};
    if (get(m_fd, reinterpret_cast<sockaddr*>(&a), &size) == 0 && inet_ntop(AF_INET, &a.sin_addr, text, sizeof text)) {
      ip = text;
      port = ntohs(a.sin_port);
    }
  }
  // Follows the head's lines; false past its bound of lines. A blank line after the request
  // line ends it (only a CRLF one, as httplib ends it).
  bool readHead(const char* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n && m_inHead; ++i) {
      ++m_read;
      ++m_lineBytes;
      if (bytes[i] == '\n') {
        const bool blank = m_lineBytes == 2 && m_previous == '\r';
        ++m_lines;
        m_lineBytes = 0;
        if (blank && m_lines > 1) {
          m_inHead = false;
        } else if (m_lines > m_headLines + 1) {
          return false;
        }
      }
      m_previous = bytes[i];
    }
    return true;
  }
  ssize_t refuseHead() {
    t_headTooLarge = true;
    return -1;
  }
  SSL* m_ssl;
  int m_fd;
  int m_waitMillis;
  const std::size_t m_headBytes, m_headLines;
  bool m_inHead = false;
  char m_previous = 0;
  std::size_t m_read = 0, m_lines = 0, m_lineBytes = 0;
};

// The announced body length, or nullopt when the header is absent or not a number.
std::optional<uint64_t> announcedLength(const httplib::Request& req) {
  if (!req.has_header("Content-Length")) return std::nullopt;
  const std::string text = req.get_header_value("Content-Length");
  if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::stoull(text);
}

void answerError(httplib::Response& res, int status, const char* name) {
  res.status = status;
  res.body = encodeFields({{"Error", name}});
  res.set_header("Content-Type", "application/octet-stream");
}

// The folder whose disk the service writes to: its database's, or its own.
std::string writtenFolder(const ServiceSettings& settings) {
  const std::string& database = settings.database;
  if (!database.empty() && database != ":memory:" && database.rfind("file:", 0) != 0) {
    const std::string parent = std::filesystem::path(database).parent_path().string();
    return parent.empty() ? "." : parent;
  }
  return settings.certificateFolder.empty() ? "." : settings.certificateFolder;
}

// Accounts that never signed in go a day after they were made.
constexpr int64_t kUnusedAccountSeconds = 24 * 3600;

}  // namespace

// The TLS server: its routes, and each connection the gate hands it served on its thread,
// request after request while the client keeps it.
class Service::Tls : public httplib::SSLServer {
public:
  Tls(const char* certificate, const char* key, int waitMillis, const Gate::Limits& limits)
      : httplib::SSLServer(certificate, key),
        m_waitMillis(waitMillis),
        m_headBytes(limits.headBytes),
        m_headLines(limits.headLines) {}
  // httplib writes a reply's streamed body only while its own socket is set (here the front's,
  // never listened on by it): a stop ends those bodies.
  void serving(socket_t listening) { svr_sock_ = listening; }
  void serve(Gate& gate, int fd) {
    // Every blocking call on the socket wakes within a request's time.
    timeval wait{m_waitMillis / 1000, (m_waitMillis % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    SSL* ssl = SSL_new(ssl_context());
    if (ssl == nullptr) return;
    SSL_set_fd(ssl, fd);
    bool clean = false;
    if (SSL_accept(ssl) == 1) {
      TlsStream stream(ssl, fd, m_waitMillis, m_headBytes, m_headLines);
      do {
        bool closed = false;
        stream.beginRequest();
        t_unread = 0;
        bool kept = process_request(stream, false, closed, [ssl](httplib::Request& req) { req.ssl = ssl; });
        // Still the request's time: the gate shuts it if the refused body does not come.
        if (t_unread > 0 && !stream.skip(t_unread)) kept = false;
        const bool close = gate.answered() || !stream.headEnded();
        clean = kept && !closed;
        if (!clean || close) break;
      } while (gate.awaitRequest(fd, SSL_pending(ssl) > 0));
    }
    // A session closed without its closing notice is not resumed.
    if (clean) SSL_shutdown(ssl);
    SSL_free(ssl);
  }

private:
  const int m_waitMillis;
  const std::size_t m_headBytes, m_headLines;
};

// Accepts on the service's port and hands each connection to the gate.
class Service::Front {
public:
  // Raises a run-time error when the port is not to be had.
  explicit Front(int port) {
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    m_wake = eventfd(0, EFD_CLOEXEC);
    // SO_REUSEADDR alone: a port another service holds is refused, not shared.
    int yes = 1;
    setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (m_socket < 0 || m_wake < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_socket, kBacklog) != 0 ||
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      close();
      throw std::runtime_error("service: 127.0.0.1:" + std::to_string(port) + ": not bound (taken?)");
    }
    m_port = ntohs(address.sin_port);
  }
  ~Front() {
    stop();
    close();
  }
  int port() const { return m_port; }
  socket_t listening() const { return m_socket; }
  void run(Gate& gate) {
    m_thread = std::thread([this, &gate] {
      while (true) {
        pollfd p[2] = {{m_socket, POLLIN, 0}, {m_wake, POLLIN, 0}};
        if (poll(p, 2, -1) < 0 && errno != EINTR) return;
        if (p[1].revents != 0) return;
        const int fd = accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) {
          gate.accepted(fd);
        } else if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
          // Out of descriptors: the gate's bounds free some soon; a busy loop would not.
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
      }
    });
  }
  void stop() {
    if (!m_thread.joinable()) return;
    const uint64_t one = 1;
    (void)!::write(m_wake, &one, sizeof one);
    m_thread.join();
  }

private:
  void close() {
    if (m_socket >= 0) ::close(m_socket);
    if (m_wake >= 0) ::close(m_wake);
    m_socket = m_wake = -1;
  }
  int m_socket = -1;
  int m_wake = -1;
  int m_port = 0;
  std::thread m_thread;
};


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
      m_accountBudget(m_settings.accountsPerAddressMinute, m_settings.accountsPerAddressDay),
      m_disk(m_settings.disk, [this] { return m_store.storedBytes(); }, writtenFolder(m_settings)),
      m_faults(m_settings.faults.begin(), m_settings.faults.end()),
      m_anyFault(!m_faults.empty()) {}

Service::~Service() { stop(); }

int Service::start(int port) {
  if (m_server) {
    return m_port;
  }
  const CertificateFiles files = certificateIn(m_settings.certificateFolder);
  m_certificate = files.certificate;
  Gate::Limits limits = m_settings.gate;
  limits.requestTime = std::chrono::milliseconds(m_settings.requestMillis);
  limits.requestBytes = limits.maxBody + kMaxHeaderBytes;
  m_server = std::make_unique<Tls>(files.certificate.c_str(), files.key.c_str(),
                                   static_cast<int>(limits.requestTime.count()), limits);
  if (!m_server->is_valid() || SSL_CTX_set_min_proto_version(m_server->ssl_context(), TLS1_2_VERSION) != 1) {
    m_server.reset();
    throw std::runtime_error("service: " + files.certificate + ": not usable for TLS");
  }
  m_server->set_payload_max_length(limits.maxBody);
  // Clients that come back resume their TLS session instead of a full handshake.
  SSL_CTX* tls = m_server->ssl_context();
  static const unsigned char kSessionContext[] = "corvane-service";
  SSL_CTX_set_session_cache_mode(tls, SSL_SESS_CACHE_SERVER);
  SSL_CTX_set_session_id_context(tls, kSessionContext, sizeof kSessionContext - 1);
  // A head past its bound is answered 431; the connection closes after it.
  m_server->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    if (!t_headTooLarge) return httplib::Server::HandlerResponse::Unhandled;
    answerError(res, 431, ErrorName::kInvalidData);
    res.set_header("Connection", "close");
    return httplib::Server::HandlerResponse::Handled;
  }));
  // A body past the bound, of an unknown client or without the session its path needs is
  // refused before a byte of it is read or reserved (also to a client that asks to go on
  // first), and so is one whose length is not told: only a told length is reserved.
  // A body on its way is skipped after the answer; one not sent yet (its client waits to be told
  // to go on) or past the bound is not, and the connection closes.
  const auto screened = [this](const httplib::Request& req, httplib::Response& res, bool bodyComing) {
    const uint64_t length = announcedLength(req).value_or(0);
    const std::optional<Refusal> refusal =
        screen(req.path, req.get_header_value("X-Client-Key"), req.get_header_value("X-Client-Secret"),
               req.get_header_value("X-Interface-Version"), req.get_header_value("Authorization"), length);
    if (!refusal) return false;
    if (bodyComing && length <= m_settings.gate.maxBody) {
      t_unread = length;
    } else {
      m_gate->closeAfterAnswer();
    }
    answerError(res, refusal->status, refusal->name);
    return true;
  };
  m_server->set_expect_100_continue_handler([screened](const httplib::Request& req, httplib::Response& res) {
    return screened(req, res, false) ? res.status : 100;
  });
  m_server->set_pre_routing_handler([this, screened](const httplib::Request& req, httplib::Response& res) {
    const std::optional<uint64_t> length = announcedLength(req);
    bool tooLarge = false;
    const bool bodied = req.method != "GET" && req.method != "HEAD";
    if ((!length && bodied) || req.has_header("Transfer-Encoding") ||
        req.get_header_value("Content-Type").rfind("multipart/", 0) == 0) {
      m_gate->closeAfterAnswer();
      answerError(res, 411, ErrorName::kInvalidData);
      return httplib::Server::HandlerResponse::Handled;
    }
    if (screened(req, res, true)) return httplib::Server::HandlerResponse::Handled;
    if (!m_gate->admitBody(length.value_or(0), tooLarge)) {
      // A small body refused as busy is most likely here already; a large one is not waited for.
      if (!tooLarge && length.value_or(0) <= m_settings.gate.smallBody) {
        t_unread = length.value_or(0);
      } else {
        m_gate->closeAfterAnswer();
      }
      answerError(res, tooLarge ? 413 : 503, tooLarge ? ErrorName::kInvalidData : ErrorName::kBusy);
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  m_server->Post(R"(/([^/]*)/(.+))", [this](const httplib::Request& req, httplib::Response& res,
                                            const httplib::ContentReader& read) {
    // The body as announced and admitted, read into a string of that size.
    const uint64_t length = announcedLength(req).value_or(0);
    std::string body;
    body.reserve(length);
    if (!read([&](const char* data, std::size_t size) {
          if (body.size() + size > length) return false;
          body.append(data, size);
          return true;
        }) ||
        body.size() != length) {
      answerError(res, 400, ErrorName::kInvalidData);
      return;
    }
    m_gate->answering();
    Incoming in{req.matches[1], req.matches[2], req.get_header_value("X-Client-Key"),
                req.get_header_value("X-Client-Secret"), req.get_header_value("X-Interface-Version"),
                req.get_header_value("Authorization"), std::move(body), req.remote_addr};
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
    auto content = std::make_shared<std::string>(reply.raw ? std::move(*reply.raw) : encodeFields(reply.fields));
    reply.fields.clear();
    m_gate->holdReply(content->size());
    res.status = reply.status;
    if (!reply.fault) {
      res.body = std::move(*content);
      res.set_header("Content-Type", "application/octet-stream");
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
    const std::size_t sent = *reply.fault == Fault::Kind::Drop ? 0 : content->size() / 2;
    const int hold = *reply.fault == Fault::Kind::StallBody ? reply.holdMillis : 0;
    // One byte more than there is, so that even an empty reply is cut.
    res.set_content_provider(content->size() + 1, "application/octet-stream",
                             [content, sent, hold](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                               if (offset < sent) {
                                 sink.write(content->data() + offset, sent - offset);
                                 return true;
                               }
                               std::this_thread::sleep_for(std::chrono::milliseconds(hold));
                               return false;
                             });
  });
  m_front = std::make_unique<Front>(port);
  m_port = m_front->port();
  m_gate = std::make_unique<Gate>(limits, [this](int fd) { m_server->serve(*m_gate, fd); });
  m_server->serving(m_front->listening());
  m_front->run(*m_gate);
  return m_port;
}

void Service::stop() {
  if (!m_server) {
    return;
  }
  if (m_front) m_front->stop();
  m_server->serving(INVALID_SOCKET);
  if (m_gate) m_gate->stop();
  m_front.reset();
  m_gate.reset();
  m_server.reset();
}

Gate::Counts Service::gateCounts() { return m_gate ? m_gate->counts() : Gate::Counts{}; }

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

std::optional<Service::Refusal> Service::refuseClient(const std::string& title, const std::string& key,
                                                     const std::string& secret, const std::string& version) const {
  if (title != m_settings.titleCode) return Refusal{404, ErrorName::kInvalidTitle};
  if (!sameSecret(key, m_settings.clientKey) || !sameSecret(secret, m_settings.clientSecret)) {
    return Refusal{401, ErrorName::kUnsupportedClient};
  }
  if (version != m_settings.interfaceVersion) return Refusal{400, ErrorName::kUnsupportedVersion};
  return std::nullopt;
}

std::optional<Service::Refusal> Service::refuseSession(const std::string& authorization, int64_t t,
                                                      std::string& account) {
  static const std::string kBearer = "Bearer ";
  if (authorization.compare(0, kBearer.size(), kBearer) != 0) return Refusal{401, ErrorName::kInvalidToken};
  const auto session = m_store.session(sha256Hex(authorization.substr(kBearer.size())));
  if (!session) return Refusal{401, ErrorName::kInvalidToken};
  if (session->second <= t) return Refusal{401, ErrorName::kTokenExpired};
  account = session->first;
  return std::nullopt;
}

std::optional<Service::Refusal> Service::screen(const std::string& target, const std::string& key,
                                               const std::string& secret, const std::string& version,
                                               const std::string& authorization, uint64_t length) {
  if (length > m_settings.gate.maxBody) return Refusal{413, ErrorName::kInvalidData};
  // Without a body nothing is reserved: its handler answers it as usual (faults and all).
  if (length == 0) return std::nullopt;
  // "/TITLE/PATH", as the requests' route has it.
  const std::size_t slash = target.find('/', 1);
  if (target.empty() || target[0] != '/' || slash == std::string::npos || slash + 1 >= target.size()) {
    return Refusal{404, ErrorName::kInvalidTitle};
  }
  const std::string path = target.substr(slash + 1);
  if (auto refusal = refuseClient(target.substr(1, slash - 1), key, secret, version)) return refusal;
  if (path == "register" || path == "nonce" || path == "login") return std::nullopt;
  std::string account;
  return refuseSession(authorization, now(), account);
}

Service::Reply Service::handle(Incoming& in) {
  if (const std::optional<Refusal> refusal = refuseClient(in.title, in.key, in.secret, in.version)) {
    return Reply::error(refusal->status, refusal->name);
  }
  std::string why;
  std::optional<Fields> fields = decodeFields(in.body, why);
  std::string().swap(in.body);  // its fields hold it now: a large body is in memory once more, not twice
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
    if (!m_disk.room()) {
      return Reply::error(503, ErrorName::kMaintenanceMode);
    }
    if (!m_accountBudget.take(address, t)) {
      return Reply::error(429, ErrorName::kBusy);
    }
    // The cap bounds the live accounts: those never signed in go after a day, looked for once
    // a minute and whenever the cap is met.
    int64_t count = m_store.userCount();
    int64_t swept = m_unusedSwept.load();
    if ((count >= m_settings.maxAccounts || t - swept >= 60) && m_unusedSwept.compare_exchange_strong(swept, t)) {
      if (m_store.dropUnusedUsers(t - kUnusedAccountSeconds) > 0) count = m_store.userCount();
    }
    if (count >= m_settings.maxAccounts) {
      return Reply::error(503, ErrorName::kInternalError);
    }
    const std::string credential = sha256Hex(*uuid);
    for (int attempt = 0; attempt < 8; ++attempt) {
      const std::string code = newFriendCode();
      if (m_store.hasFriendCode(code)) {
        continue;
      }
      if (!m_store.addUser(code, credential, t)) {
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
    if (!m_store.putSession(sha256Hex(token), *code, t + m_settings.tokenSeconds, t)) {
      return Reply::error(404, ErrorName::kUserNotExist);
    }
    Reply r;
    r.fields["Token"] = token;
    return r;
  }

  // Everything else needs a session.
  std::string me;
  if (const std::optional<Refusal> refusal = refuseSession(authorization, t, me)) {
    return Reply::error(refusal->status, refusal->name);
  }
  if (!m_gate->admitAccount(me, bytesOf(in))) {
    return Reply::error(503, ErrorName::kBusy);
  }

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
    RequestContext context{me, m_store, !m_disk.room()};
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
      if (!m_disk.room()) {
        return Reply::error(503, ErrorName::kMaintenanceMode);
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
