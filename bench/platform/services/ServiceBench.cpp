// The service (its database a file, every write acknowledged once on disk) against a peer on
// the same HTTPS stack that answers a read at once and a write once its body is appended to a
// file and synced, many writers sharing one sync as the service's commits do; both keep
// connections while used. A login writes as the service's does: its nonce is kept in memory,
// its session synced to disk before the answer, a row of a session's size. Each run has N
// clients, each on its own kept connection from one of A loopback addresses (127.0.0.1 up),
// sending one kind of request as fast as it is answered for a fixed time: a read (the message
// ids, as a duel polls them), a write (a saved game) or a login (nonce and login, two
// requests). Reported: requests/s and the latencies. Reads from one address meet that
// address's rate (Gate.h), those from four the service itself: both are reported.
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BenchTempFolder.h"
#include "services/Catalogue.h"
#include "services/FieldCodec.h"
#include "services/GamesServices.h"
#include "services/Service.h"

namespace {

constexpr const char* kTitle = "20261229";
constexpr const char* kKey = "bench-key-012345";
constexpr const char* kSecret = "bench-secret";
constexpr const char* kVersion = "1.0";
constexpr auto kRunTime = std::chrono::seconds(2);

enum Kind { kRead, kWrite, kLogin };
enum Server { kPeer, kService };

// One synced append a write: a writer that finds a sync going waits for the next, which takes
// every write made meanwhile (the group commit of the service's store).
class SyncedLog {
public:
  explicit SyncedLog(const std::string& path) : m_fd(open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600)) {}
  bool append(const std::string& bytes) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (::write(m_fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return false;
    const uint64_t mine = ++m_written;
    while (m_synced < mine) {
      if (m_syncing) {
        m_done.wait(lock);
        continue;
      }
      m_syncing = true;
      const uint64_t upTo = m_written;
      lock.unlock();
      const bool synced = fdatasync(m_fd) == 0;
      lock.lock();
      m_syncing = false;
      if (synced) m_synced = upTo;
      m_done.notify_all();
      if (!synced) return false;
    }
    return true;
  }

private:
  int m_fd;
  std::mutex m_mutex;
  std::condition_variable m_done;
  uint64_t m_written = 0, m_synced = 0;
  bool m_syncing = false;
};

struct Servers {
  std::unique_ptr<services::Service> service;
  httplib::SSLServer* peer = nullptr;
  std::unique_ptr<SyncedLog> log;
  int peerPort = 0;
  std::thread peerThread;
};

Servers& servers() {
  static Servers s_servers = [] {
    Servers s;
    services::ServiceSettings settings;
    settings.titleCode = kTitle;
    settings.clientKey = kKey;
    settings.clientSecret = kSecret;
    settings.interfaceVersion = kVersion;
    settings.certificateFolder = BenchTemp::makeFolder("service");
    settings.database = settings.certificateFolder + "/service.db";
    // Every run signs its clients up anew, up to 16 from one address.
    settings.accountsPerAddressMinute = int64_t{1} << 30;
    s.service = std::make_unique<services::Service>(settings);
    services::addGamesServices(*s.service);
    services::addCatalogue(*s.service, [] { return int64_t{1700000000}; });
    s.service->start();
    // The same certificate, the same stack and its settings; a read's answer made once, a
    // write's once its body is on disk.
    const std::string key = settings.certificateFolder + "/service.key";
    s.log = std::make_unique<SyncedLog>(settings.certificateFolder + "/peer.log");
    s.peer = new httplib::SSLServer(s.service->certificatePath().c_str(), key.c_str());
    s.peer->set_keep_alive_max_count(std::numeric_limits<std::size_t>::max());
    s.peer->set_keep_alive_timeout(1);
    s.peer->set_tcp_nodelay(true);
    s.peer->new_task_queue = [] { return new httplib::ThreadPool(128); };
    const std::string answer = services::encodeFields({{"Text", ""}});
    // A session as the store keeps it: the token's digest, the friend code and when it ends.
    const std::string session = services::sha256Hex("token") + "100000000000" + std::string(8, '\0');
    const std::string loggedIn = services::encodeFields({{"Token", std::string(32, 't')}});
    s.peer->Post(R"(/([^/]*)/(.+))", [answer, session, loggedIn, log = s.log.get()](const httplib::Request& req,
                                                                                   httplib::Response& res) {
      const bool write = req.matches[2] == "custom/games/savedata/write";
      const bool login = req.matches[2] == "login";
      if ((write && !log->append(req.body)) || (login && !log->append(session))) {
        res.status = 500;
        return;
      }
      res.set_content(login ? loggedIn : answer, "application/octet-stream");
    });
    s.peerPort = s.peer->bind_to_any_port("127.0.0.1");
    s.peerThread = std::thread([server = s.peer] { server->listen_after_bind(); });
    while (!s.peer->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    s.peerThread.detach();  // serves until the process ends
    return s;
  }();
  return s_servers;
}

// One client on its own kept connection, logged in to the service.
class Client {
public:
  Client(int port, int number, int addresses) : m_client("127.0.0.1", port) {
    m_client.set_ca_cert_path(servers().service->certificatePath().c_str());
    m_client.enable_server_certificate_verification(true);
    m_client.set_keep_alive(true);
    m_client.set_tcp_nodelay(true);
    // Players behind one address or spread over a few: the service bounds each address.
    m_client.set_socket_options([number, addresses](socket_t sock) {
      int yes = 1;
      setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
      sockaddr_in from{};
      from.sin_family = AF_INET;
      from.sin_addr.s_addr = htonl(INADDR_LOOPBACK + static_cast<uint32_t>(number % addresses));
      bind(sock, reinterpret_cast<const sockaddr*>(&from), sizeof from);
    });
    static std::atomic<int> s_accounts{0};
    m_uuid = "bench-uuid-" + std::to_string(s_accounts++);
    m_name = "save-" + std::to_string(number);
  }
  bool post(const std::string& path, const services::Fields& fields, services::Fields* answer = nullptr) {
    httplib::Headers headers{{"X-Client-Key", kKey}, {"X-Client-Secret", kSecret}, {"X-Interface-Version", kVersion}};
    if (!m_token.empty()) headers.emplace("Authorization", "Bearer " + m_token);
    auto res = m_client.Post(("/" + std::string(kTitle) + "/" + path).c_str(), headers, services::encodeFields(fields),
                             "application/octet-stream");
    if (!res || res->status != 200) return false;
    if (answer != nullptr) {
      std::string why;
      *answer = services::decodeFields(res->body, why).value_or(services::Fields{});
    }
    return true;
  }
  // Made in the store: the accounts an address may make a minute are not what is measured.
  void signUp() {
    static std::atomic<long long> s_codes{100000000000LL};
    m_code = std::to_string(s_codes++);
    servers().service->store().addUser(m_code, services::sha256Hex(m_uuid));
    login();
  }
  bool login() {
    services::Fields a;
    if (!post("nonce", {{"Friend-Code", m_code}}, &a)) return false;
    const std::string digest = services::sha256Hex(a["Nonce"] + services::sha256Hex(m_uuid));
    a.clear();
    const bool ok = post("login", {{"Friend-Code", m_code}, {"Digest", digest}}, &a);
    if (a.count("Token")) m_token = a["Token"];
    return ok;
  }
  // The account of a client signed up on the service: the peer's clients send the
  // same requests with the same fields.
  void adopt(const Client& other) {
    m_uuid = other.m_uuid;
    m_code = other.m_code;
    m_token = other.m_token;
  }
  // One request of the kind (a login is two); answers the requests sent, 0 on a failure.
  int once(Kind kind) {
    switch (kind) {
      case kRead:
        return post("custom/corvane/getmessageid", {}) ? 1 : 0;
      case kWrite:
        return post("custom/games/savedata/write",
                    {{"Name", m_name}, {"Description", "bench"}, {"Data", m_data}, {"Cover", ""}})
                   ? 1
                   : 0;
      case kLogin:
        return login() ? 2 : 0;
    }
    return 0;
  }

private:
  httplib::SSLClient m_client;
  std::string m_uuid, m_code, m_token, m_name;
  std::string m_data = std::string(256, 'd');
};

void BM_ServiceAgainstPeer(benchmark::State& state) {
  const auto server = static_cast<Server>(state.range(0));
  const auto kind = static_cast<Kind>(state.range(1));
  const auto clients = static_cast<int>(state.range(2));
  const auto addresses = static_cast<int>(state.range(3));
  const int port = server == kService ? servers().service->port() : servers().peerPort;
  static const char* const kKinds[] = {"read", "write", "login"};
  state.SetLabel(std::string(server == kService ? "service " : "peer ") + kKinds[kind]);
  for (auto _ : state) {
    std::vector<std::unique_ptr<Client>> pool;
    for (int i = 0; i < clients; ++i) {
      // Signed up on the service, then connected to the server measured.
      Client account(servers().service->port(), i, addresses);
      account.signUp();
      pool.push_back(std::make_unique<Client>(port, i, addresses));
      pool.back()->adopt(account);
    }
    // The handshakes outside the measure, all within the idle time a connection is kept.
    for (auto& client : pool) client->once(kRead);
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
    std::vector<long> sent(static_cast<std::size_t>(clients), 0), failed(static_cast<std::size_t>(clients), 0);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
      threads.emplace_back([&, i] {
        const auto n = static_cast<std::size_t>(i);
        while (!go) std::this_thread::yield();
        const auto end = std::chrono::steady_clock::now() + kRunTime;
        for (auto t = std::chrono::steady_clock::now(); t < end;) {
          const int done = pool[n]->once(kind);
          const auto after = std::chrono::steady_clock::now();
          latencies[n].push_back(std::chrono::duration<double, std::milli>(after - t).count());
          sent[n] += done;
          failed[n] += done == 0 ? 1 : 0;
          t = after;
        }
      });
    }
    const auto start = std::chrono::steady_clock::now();
    go = true;
    for (std::thread& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    std::vector<double> all;
    long requests = 0, failures = 0;
    for (int i = 0; i < clients; ++i) {
      const auto n = static_cast<std::size_t>(i);
      all.insert(all.end(), latencies[n].begin(), latencies[n].end());
      requests += sent[n];
      failures += failed[n];
    }
    std::sort(all.begin(), all.end());
    const auto at = [&](double q) { return all.empty() ? 0.0 : all[static_cast<std::size_t>(q * (all.size() - 1))]; };
    state.counters["requests_per_s"] = static_cast<double>(requests) / seconds;
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = all.empty() ? 0.0 : all.back();
    state.counters["failed"] = static_cast<double>(failures);
  }
}
BENCHMARK(BM_ServiceAgainstPeer)
    // The first argument changes fastest: each case runs on both servers one after the other,
    // so both meet the same load of the machine. Four addresses, and the 8 and 64 readers and
    // the 64 writers also from one.
    ->ArgNames({"service", "kind", "clients", "addresses"})
    ->ArgsProduct({{kPeer, kService}, {kRead, kWrite, kLogin}, {1, 8, 64}, {4}})
    ->ArgsProduct({{kPeer, kService}, {kRead}, {8, 64}, {1}})
    ->Args({kPeer, kWrite, 64, 1})
    ->Args({kService, kWrite, 64, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
