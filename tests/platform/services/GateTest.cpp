// The gate in front of the service: no request cut off while read or answered, a peer over
// its bound of connections kept waiting at accept, a request's head bounded, rates and bytes
// per address and account, the bodies in memory (reserved only for a known client and
// session), the service's own figures, the idle close and the TLS floor. Run under a TLS policy that allows
// TLS 1.0 (gate-tls.cnf), so that only the service's own floor refuses it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ServiceFixture.h"
#include "TestPaths.h"
#include "TlsPeer.h"
#include "services/GamesServices.h"
#include "services/Service.h"
#include "TempFolder.h"
#include "services/Settings.h"

namespace {

using services::Fields;
using servicefixture::Client;
using servicefixture::RunningService;
using servicefixture::TlsPeer;
using Clock = std::chrono::steady_clock;

long millisSince(Clock::time_point start) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

std::string loopback(int n) { return "127.0.0." + std::to_string(n); }

// A service on a database file (writes acknowledged once on disk), its gate as `gate` says.
RunningService serviceWith(const std::function<void(services::Gate::Limits&)>& gate,
                           const std::string& database = "") {
  return RunningService({}, [&](services::ServiceSettings& s) {
    if (gate) gate(s.gate);
    if (!database.empty()) s.database = database;
  });
}

// Many writers at once, each a player on a kept connection of its own: every request is
// answered, every acknowledged write is kept and no write its client saw fail is.
TEST(ServiceGateTest, ConcurrentWritersAreEachAnsweredAndKept) {
  struct Case {
    const char* what;
    int writers;
    int addresses;
    std::size_t perPeer;  // 0: as the service has it
  };
  const Case cases[] = {
      {"64 from one address", 64, 1, 0},
      {"64 from four addresses", 64, 4, 0},
      // Twice as many as the address may hold: the others wait at accept, none is cut off.
      {"16 from one address held to 8", 16, 1, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const corvane_test::TempFolder folder("service-gate");
    const std::string database = (folder.path() / "service.db").string();
    {
      auto service = serviceWith([&](services::Gate::Limits& g) {
        if (c.perPeer != 0) g.perPeer = c.perPeer;
      }, database);
      services::addGamesServices(*service);
      constexpr int kWrites = 30;
      constexpr int kNames = 4;
      struct Writer {
        std::string code, token;
        std::map<std::string, std::string> acknowledged;  // name: its last acknowledged data
        std::vector<std::string> failed;                  // data whose write was not answered 200
      };
      std::vector<Writer> writers(static_cast<std::size_t>(c.writers));
      // Made in the store: the accounts an address may make a minute are not this case's.
      for (int w = 0; w < c.writers; ++w) {
        Writer& me = writers[static_cast<std::size_t>(w)];
        me.code = std::to_string(100000000000LL + w);
        ASSERT_TRUE(service->store().addUser(me.code, services::sha256Hex("uuid-w" + std::to_string(w))));
      }
      std::vector<std::thread> threads;
      for (int w = 0; w < c.writers; ++w) {
        threads.emplace_back([&, w] {
          Writer& me = writers[static_cast<std::size_t>(w)];
          Client client(service->port(), service->certificatePath(), loopback(1 + w % c.addresses));
          me.token = client.login(me.code, "uuid-w" + std::to_string(w));
          for (int i = 0; i < kWrites; ++i) {
            const std::string name = "save-" + std::to_string(i % kNames);
            const std::string data = std::to_string(w) + "/" + std::to_string(i);
            const auto a = client.post("custom/games/savedata/write",
                                       {{"Name", name}, {"Description", "d"}, {"Data", data}, {"Cover", ""}}, me.token);
            if (a.status == 200) {
              me.acknowledged[name] = data;
            } else {
              me.failed.push_back(data);
            }
          }
        });
      }
      for (std::thread& t : threads) t.join();
      Client reader(service->port(), service->certificatePath());
      int failures = 0, lost = 0, keptFailed = 0;
      for (Writer& w : writers) {
        failures += static_cast<int>(w.failed.size());
        for (int n = 0; n < kNames; ++n) {
          const std::string name = "save-" + std::to_string(n);
          const std::string kept = reader.post("custom/games/savedata/read", {{"Name", name}}, w.token).fields["Data"];
          lost += kept != w.acknowledged[name] ? 1 : 0;
          keptFailed += std::count(w.failed.begin(), w.failed.end(), kept) != 0 ? 1 : 0;
        }
      }
      EXPECT_EQ(failures, 0) << "requests not answered 200";
      EXPECT_EQ(lost, 0) << "acknowledged writes not the last kept";
      EXPECT_EQ(keptFailed, 0) << "writes kept whose client saw a failure";
    }
    std::filesystem::remove(database);
    std::filesystem::remove(database + "-wal");
    std::filesystem::remove(database + "-shm");
  }
}

// A request being answered is answered whole: neither a stop nor its time running out while
// its handler works cuts it off.
TEST(ServiceGateTest, ARequestBeingAnsweredIsNeverCutOff) {
  struct Case {
    const char* what;
    bool stopMeanwhile;
  };
  const Case cases[] = {{"its handler slower than a request's time", false}, {"the service stops meanwhile", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunningService service({{services::Fault::Kind::Delay, "probe", 900, ""}},
                           [](services::ServiceSettings& s) { s.requestMillis = 300; });
    Client client(service->port(), service->certificatePath());
    std::thread stopper;
    if (c.stopMeanwhile) {
      stopper = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        service->stop();
      });
    }
    const auto answer = client.post("probe", {});
    if (stopper.joinable()) stopper.join();
    EXPECT_EQ(answer.status, 401) << "the delayed request's own answer";
    EXPECT_EQ(answer.error(), "INVALID_TOKEN");
  }
}

// A request every service answers (without a session: refused), touching no account.
int probe(Client& client) { return client.post("probe", {}).status; }

// A peer at its bound of connections: the next waits at accept and is served once one of its
// connections ends; past the waiting bound or the wait it is refused. Others are served.
TEST(ServiceGateTest, APeerPastItsConnectionsWaitsAtAcceptOrIsRefused) {
  struct Case {
    const char* what;
    const char* from;     // the new connection's address; the peer at its bound is 127.0.0.2
    int endOneAfter;      // ms after which one of the peer's kept connections ends; -1: none
    bool secondWaiting;   // another connection of the peer waits already
    bool answered;
    long atLeast, below;  // ms the new connection's request takes
  };
  const Case cases[] = {
      {"served once one ends", "127.0.0.2", 300, false, true, 250, 1500},
      {"refused past its wait", "127.0.0.2", -1, false, false, 500, 1500},
      {"refused at once past the waiting bound", "127.0.0.2", -1, true, false, 0, 300},
      {"another address served at once", "127.0.0.3", -1, false, true, 0, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto service = serviceWith([](services::Gate::Limits& g) {
      g.perPeer = 2;
      g.waitingPerPeer = 1;
      g.acceptWait = std::chrono::milliseconds(600);
    });
    std::vector<std::unique_ptr<Client>> kept;
    for (int i = 0; i < 2; ++i) {
      kept.push_back(std::make_unique<Client>(service->port(), service->certificatePath(), "127.0.0.2"));
      ASSERT_NE(probe(*kept.back()), 0);
    }
    std::unique_ptr<Client> queued;
    std::thread queuedThread;
    if (c.secondWaiting) {
      queued = std::make_unique<Client>(service->port(), service->certificatePath(), "127.0.0.2");
      queuedThread = std::thread([&] { probe(*queued); });
      for (int waited = 0; service->gateCounts().waiting == 0 && waited < 1000; waited += 5) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    std::thread ender;
    if (c.endOneAfter >= 0) {
      ender = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(c.endOneAfter));
        kept.front().reset();
      });
    }
    const auto start = Clock::now();
    Client late(service->port(), service->certificatePath(), c.from);
    const int status = probe(late);
    const long took = millisSince(start);
    if (ender.joinable()) ender.join();
    if (queuedThread.joinable()) queuedThread.join();
    EXPECT_EQ(status != 0, c.answered) << "status " << status;
    EXPECT_GE(took, c.atLeast);
    EXPECT_LT(took, c.below);
    for (auto& k : kept) {
      if (k) {
        EXPECT_NE(probe(*k), 0) << "a kept one was cut";
      }
    }
  }
}

// Rates per address and per account: past the rate a request waits; past the longest wait it
// is refused as busy. Other addresses and accounts meanwhile go on at once.
TEST(ServiceGateTest, RequestsPastTheirRateWaitOrAreRefused) {
  struct Case {
    const char* what;
    std::function<void(services::Gate::Limits&)> gate;
    bool sameAccountElsewhere;  // each request from another address, one account
    std::size_t bodyBytes;      // a field of that many bytes in each request
    int requests;
    bool together;              // all at once (else one after the other)
    long atLeast;               // ms they take in all (one after the other)
    int refusedAtLeast;
  };
  const Case cases[] = {
      {"an address's rate", [](services::Gate::Limits& g) { g.peerRate = 20; }, false, 0, 40, false, 800, 0},
      {"an account's rate over four addresses", [](services::Gate::Limits& g) { g.accountRate = 20; }, true, 0, 40,
       false, 800, 0},
      {"an address's bytes", [](services::Gate::Limits& g) { g.peerBytes = 1 << 20; }, false, 200 << 10, 10, false,
       800, 0},
      {"an account's bytes", [](services::Gate::Limits& g) { g.accountBytes = 1 << 20; }, true, 200 << 10, 10, false,
       800, 0},
      {"past the longest wait: refused",
       [](services::Gate::Limits& g) {
         g.peerRate = 10;
         g.rateWait = std::chrono::milliseconds(200);
       },
       false, 0, 30, true, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto service = serviceWith(c.gate);
    Client setup(service->port(), service->certificatePath());
    // Named, not bound: a lambda below takes the token.
    const auto rated = setup.account("uuid-rated");
    const std::string& code = rated.first;
    const std::string& token = rated.second;
    const auto [otherCode, otherToken] = setup.account("uuid-other");
    const Fields fields{{"Friend-Code", code}, {"Padding", std::string(c.bodyBytes, 'p')}};
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < (c.together ? c.requests : 4); ++i) {
      clients.push_back(std::make_unique<Client>(service->port(), service->certificatePath(),
                                                 loopback(c.sameAccountElsewhere ? 2 + i % 4 : 2)));
    }
    std::atomic<int> refused{0};
    const auto start = Clock::now();
    if (c.together) {
      std::vector<std::thread> threads;
      for (auto& client : clients) {
        threads.emplace_back([&, raw = client.get()] {
          const auto answer = raw->post("store/pop", fields, token);
          // The busy notice the game's client shows, to try again later.
          refused += answer.status == 503 && answer.error() == "MAINTENANCE_MODE" ? 1 : 0;
        });
      }
      for (std::thread& t : threads) t.join();
    } else {
      for (int i = 0; i < c.requests; ++i) {
        const int status = clients[static_cast<std::size_t>(i) % clients.size()]->post("store/pop", fields, token).status;
        refused += status == 503 ? 1 : 0;
        if (i == c.requests / 2) {
          // Midway, another player from another address is answered at once.
          Client other(service->port(), service->certificatePath(), "127.0.0.9");
          const auto asked = Clock::now();
          EXPECT_EQ(other.post("store/pop", {{"Friend-Code", otherCode}}, otherToken).status, 200);
          EXPECT_LT(millisSince(asked), 300);
        }
      }
    }
    const long took = millisSince(start);
    EXPECT_GE(took, c.atLeast);
    EXPECT_GE(refused.load(), c.refusedAtLeast);
    if (c.refusedAtLeast == 0) {
      EXPECT_EQ(refused.load(), 0);
    }
  }
}

// Large bodies from many peers at once: those in memory stay within their budget, and one
// address's within its share, while the small requests of another are answered within a second.
TEST(ServiceGateTest, LargeBodiesInMemoryStayWithinTheirBudget) {
  struct Case {
    const char* what;
    int addresses;
    uint64_t budget, perPeer;
    uint64_t most;  // held at once at most
  };
  const Case cases[] = {
      {"four addresses, all large bodies", 4, 12u << 20, 16u << 20, 12u << 20},
      {"one address, its share", 1, 64u << 20, 8u << 20, 8u << 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto service = serviceWith([&](services::Gate::Limits& g) {
      g.largeBodies = c.budget;
      g.largeBodiesPerPeer = c.perPeer;
      g.rateWait = std::chrono::milliseconds(5000);  // all wait their turn, none refused
    });
    Client setup(service->port(), service->certificatePath(), "127.0.0.9");
    const auto [code, token] = setup.account("uuid-small");
    std::atomic<bool> done{false};
    std::atomic<uint64_t> mostHeld{0};
    std::thread sampler([&] {
      while (!done) {
        const uint64_t held = service->gateCounts().largeHeld;
        if (held > mostHeld) mostHeld = held;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
    std::vector<std::thread> senders;
    std::atomic<int> answered{0};
    for (int i = 0; i < 24; ++i) {
      senders.emplace_back([&, i] {
        Client big(service->port(), service->certificatePath(), loopback(2 + i % c.addresses));
        // Read whole before it is found wrong: the game's client, a UUID far too long.
        answered += big.post("register", {{"UUID", std::string((4u << 20) - 64, 'b')}}).status != 0;
      });
    }
    int late = 0;
    for (int i = 0; i < 20; ++i) {
      const auto asked = Clock::now();
      EXPECT_EQ(setup.post("store/pop", {{"Friend-Code", code}}, token).status, 200);
      late += millisSince(asked) >= 1000 ? 1 : 0;
    }
    for (std::thread& t : senders) t.join();
    done = true;
    sampler.join();
    EXPECT_EQ(late, 0);
    EXPECT_EQ(answered.load(), 24) << "each large body answered (refused as too long a UUID)";
    EXPECT_LE(mostHeld.load(), c.most);
    EXPECT_GT(mostHeld.load(), 0u);
  }
}

// A kept connection idle longer than the clients keep theirs (two seconds, the Java client's
// keep-alive setting) is still the service's; past the service's idle time it is closed.
TEST(ServiceGateTest, AnIdleConnectionOutlivesTheClientsIdleTimeAndThenCloses) {
  constexpr auto kClientsIdle = std::chrono::milliseconds(2000);
  RunningService service;
  SSL_CTX* context = SSL_CTX_new(TLS_client_method());
  ASSERT_EQ(SSL_CTX_load_verify_locations(context, service->certificatePath().c_str(), nullptr), 1);
  SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
  {
    TlsPeer peer(context, service->port());
    ASSERT_TRUE(peer.ready());
    ASSERT_NE(peer.post("nonce"), "");
    std::this_thread::sleep_for(kClientsIdle + std::chrono::milliseconds(500));
    EXPECT_FALSE(peer.closed()) << "closed within the clients' idle time";
    ASSERT_NE(peer.post("nonce"), "") << "no answer on the kept connection";
    const auto idle = Clock::now();
    while (!peer.closed() && millisSince(idle) < 6000) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(millisSince(idle), 3500) << "closed before its idle time";
    EXPECT_LT(millisSince(idle), 5000) << "kept past its idle time";
  }
  SSL_CTX_free(context);
}

// The service's own floor is TLS 1.2: a client that itself allows TLS 1.0 and 1.1 is refused,
// where a server of the same certificate without that floor serves it under this policy.
TEST(ServiceGateTest, TheServiceItselfRefusesTlsBelow12) {
  RunningService service;
  const auto connectWith = [&](int port, int maxVersion) {
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    SSL_CTX_set_security_level(context, 0);
    SSL_CTX_set_min_proto_version(context, TLS1_VERSION);
    SSL_CTX_set_max_proto_version(context, maxVersion);
    SSL_CTX_load_verify_locations(context, service->certificatePath().c_str(), nullptr);
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    bool served = false;
    {
      TlsPeer peer(context, port);
      served = peer.ready() && !peer.post("nonce").empty();
    }
    SSL_CTX_free(context);
    return served;
  };
  // The control: the same stack and certificate, no floor of its own.
  const std::filesystem::path folder = std::filesystem::path(service->certificatePath()).parent_path();
  httplib::SSLServer plain(service->certificatePath().c_str(), (folder / "service.key").c_str());
  plain.Post(".*", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
  const int plainPort = plain.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { plain.listen_after_bind(); });
  while (!plain.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(connectWith(plainPort, TLS1_1_VERSION)) << "this policy refuses TLS 1.1 itself: the case tells nothing";
  plain.stop();
  serving.join();
  for (const int version : {TLS1_VERSION, TLS1_1_VERSION}) {
    EXPECT_FALSE(connectWith(service->port(), version)) << "served below TLS 1.2: " << std::hex << version;
  }
  EXPECT_TRUE(connectWith(service->port(), TLS1_2_VERSION));
}


// A client context that trusts the service's certificate.
class Trust {
public:
  explicit Trust(const std::string& certificate) : m_context(SSL_CTX_new(TLS_client_method())) {
    SSL_CTX_load_verify_locations(m_context, certificate.c_str(), nullptr);
    SSL_CTX_set_verify(m_context, SSL_VERIFY_PEER, nullptr);
  }
  ~Trust() { SSL_CTX_free(m_context); }
  Trust(const Trust&) = delete;
  Trust& operator=(const Trust&) = delete;
  SSL_CTX* get() const { return m_context; }

private:
  SSL_CTX* m_context;
};

// A whole reply as "STATUS ERROR" ("431 INVALID_DATA", "200"), "(none)" when none came.
std::string statusOf(const std::string& reply) {
  const auto end = reply.find("\r\n\r\n");
  if (reply.size() < 12 || end == std::string::npos) return "(none)";
  std::string why;
  const auto fields = services::decodeFields(reply.substr(end + 4), why);
  const std::string status = reply.substr(9, 3);
  return fields && fields->count("Error") ? status + " " + fields->at("Error") : status;
}

// True once the service closed the connection, within a second.
bool closesSoon(TlsPeer& peer) {
  for (int waited = 0; waited < 1000; waited += 10) {
    if (peer.closed()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The body of fields as the game's client sends it, with its head's last lines.
std::string withBody(const Fields& fields, const std::string& token = "") {
  const std::string body = services::encodeFields(fields);
  return (token.empty() ? "" : "Authorization: Bearer " + token + "\r\n") +
         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The figures the README and Gate.h state, as the service the README starts has them (its
// development settings name none of them): a changed default fails here.
TEST(ServiceGateTest, TheServiceAsTheReadmeStartsItHasTheStatedFigures) {
  const services::ServiceSettings settings =
      services::readSettings(std::string(testpaths::sourceDir()) + "/data/service/development.conf");
  const services::Gate::Limits& g = settings.gate;
  struct Case {
    const char* what;
    double value, stated;
  };
  const Case cases[] = {
      {"connections an address, signed in", double(g.perPeer), 64},
      {"connections an address without a session", double(g.unsignedPerPeer), 16},
      {"connections in all", double(g.total), 1024},
      {"waiting at accept, an address", double(g.waitingPerPeer), 64},
      {"waiting at accept in all", double(g.waitingTotal), 1024},
      {"the wait at accept, ms", double(g.acceptWait.count()), 3000},
      {"a request's time, ms", double(settings.requestMillis), 5000},
      {"a head's bytes", double(g.headBytes), 8192},
      {"a head's header lines", double(g.headLines), 32},
      {"the largest body", double(g.maxBody), 4 << 20},
      {"a small body at most", double(g.smallBody), 64 << 10},
      {"small bodies in memory", double(g.smallBodies), 16 << 20},
      {"large bodies in memory", double(g.largeBodies), 64 << 20},
      {"an address's small bodies", double(g.smallBodiesPerPeer), 1 << 20},
      {"an address's large bodies", double(g.largeBodiesPerPeer), 8 << 20},
      {"an address's requests a second", g.peerRate, 8000},
      {"an address's body bytes a second", g.peerBytes, 128 << 20},
      {"an account's requests a second", g.accountRate, 2500},
      {"an account's body bytes a second", g.accountBytes, 32 << 20},
      {"the longest wait for a rate or room, ms", double(g.rateWait.count()), 1000},
      {"an idle connection's time, ms", double(g.idleTime.count()), 4000},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.stated) << c.what;
  // Memory: bodies three times over, 100 KiB a connection, 100 MiB besides: under 448 MiB.
  const double mib = 1 << 20;
  EXPECT_LE(3 * double(g.smallBodies + g.largeBodies) / mib + double(g.total) * 100 / 1024 + 100, 448);
}

// A request's head is bounded in bytes and lines before its headers are parsed: past either
// it is refused (431) and its connection closed; a body of no told length is refused (411).
TEST(ServiceGateTest, AHeadPastItsBoundIsRefusedAndItsConnectionClosed) {
  RunningService service;
  const Trust trust(service->certificatePath());
  const std::string head = TlsPeer::head("nonce");
  const auto lines = [](int n) {
    std::string filler;
    for (int i = 0; i < n; ++i) filler += "a:b\r\n";
    return filler;
  };
  // The game's head has 4 header lines here and Content-Length.
  const auto ofBytes = [&](std::size_t bytes) {
    const std::string end = "Content-Length: 0\r\n\r\n";
    const std::size_t fixed = head.size() + std::string("X-Filler: \r\n").size() + end.size();
    return head + "X-Filler: " + std::string(bytes - fixed, 'f') + "\r\n" + end;
  };
  struct Case {
    const char* what;
    std::string request;
    const char* answer;
    bool closed;
  };
  const Case cases[] = {
      {"32 header lines", head + lines(27) + "Content-Length: 0\r\n\r\n", "404 USER_NOT_EXIST", false},
      {"33 header lines", head + lines(28) + "Content-Length: 0\r\n\r\n", "431 INVALID_DATA", true},
      {"5-byte header lines past the bound", head + lines(5000) + "Content-Length: 0\r\n\r\n", "431 INVALID_DATA",
       true},
      {"a head of 8,192 bytes", ofBytes(8192), "404 USER_NOT_EXIST", false},
      {"a head of 8,193 bytes", ofBytes(8193), "431 INVALID_DATA", true},
      {"a POST of no told length", head + "\r\n", "411 INVALID_DATA", true},
      {"a body of no told length", head + "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n", "411 INVALID_DATA", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TlsPeer peer(trust.get(), service->port(), nullptr, "127.0.0.2", 3000);
    ASSERT_TRUE(peer.ready());
    EXPECT_EQ(statusOf(peer.send(c.request)), c.answer);
    EXPECT_EQ(closesSoon(peer), c.closed);
  }
  Client after(service->port(), service->certificatePath(), "127.0.0.2");
  EXPECT_EQ(after.post("nonce", {}).status, 404) << "the address served again";
}

// A body is reserved only once its client and, where its path needs one, its session are
// known: others are answered at once, holding nothing, and a body they send after all is
// skipped, the connection kept. A live session's body is held until it comes.
TEST(ServiceGateTest, ABodyIsReservedOnlyOnceItsClientAndSessionAreKnown) {
  RunningService service;
  services::addGamesServices(*service);
  Client setup(service->port(), service->certificatePath());
  const auto [code, token] = setup.account("uuid-held");
  const Trust trust(service->certificatePath());
  const std::string wrongKey = "POST /" + std::string(servicefixture::kTitleCode) +
                               "/register HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Client-Key: wrong-key-000000\r\n"
                               "X-Client-Secret: x\r\nX-Interface-Version: 1.0\r\n";
  struct Case {
    const char* what;
    std::string head;  // without its length
    uint64_t announced;
    const char* answer;  // "(none)": held, no answer while the body does not come
  };
  const std::string save = TlsPeer::head("custom/games/savedata/write");
  const Case cases[] = {
      {"an unknown client, 4 MiB", wrongKey, 4u << 20, "401 UNSUPPORTED_CLIENT"},
      {"no session, 64 KiB", TlsPeer::head("store/pop"), 64u << 10, "401 INVALID_TOKEN"},
      {"an unknown session, 4 MiB", save + "Authorization: Bearer feedface\r\n", 4u << 20, "401 INVALID_TOKEN"},
      {"another title, 1 MiB", "POST /20261230/register HTTP/1.1\r\nHost: 127.0.0.1\r\n", 1u << 20,
       "404 INVALID_TITLE"},
      {"a live session, 4 MiB", save + "Authorization: Bearer " + token + "\r\n", 4u << 20, "(none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool held = std::string(c.answer) == "(none)";
    TlsPeer peer(trust.get(), service->port(), nullptr, "127.0.0.2", held ? 500 : 3000);
    ASSERT_TRUE(peer.ready());
    const auto asked = Clock::now();
    ASSERT_TRUE(peer.write(c.head + "Content-Length: " + std::to_string(c.announced) + "\r\n\r\n"));
    EXPECT_EQ(statusOf(peer.reply()), c.answer);
    const services::Gate::Counts counts = service->gateCounts();
    EXPECT_EQ(counts.smallHeld + counts.largeHeld, held ? c.announced : 0u);
    if (held) continue;
    EXPECT_LT(millisSince(asked), 1000) << "answered only after a wait";
    // The body comes after all: skipped, and the connection serves the next request.
    ASSERT_TRUE(peer.write(std::string(c.announced, 'b')));
    EXPECT_EQ(statusOf(peer.post("nonce")), "404 USER_NOT_EXIST");
  }
}

// Crowds from a few addresses (kept-alive connections, bodies announced and never sent) leave
// another address's players served at once, with the service's own figures: shutting them out
// takes 16 addresses of signed-in connections.
TEST(ServiceGateTest, AFewAddressesNeverShutAnotherOut) {
  // Connections served and those waiting need more descriptors than a usual default.
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
  ASSERT_GE(files.rlim_cur, 8192u) << "too few descriptors for these crowds";
  signal(SIGPIPE, SIG_IGN);
  enum class Crowd { KeptAlive, KeptAliveSignedIn, Announce64K, Announce4MSignedIn };
  enum class Honest { SignIn, SaveGame };
  struct Case {
    const char* what;
    int addresses, perAddress;
    Crowd crowd;
    Honest honest;
    int tries, atLeast, atMost;
  };
  const Case cases[] = {
      {"4 x 256 kept alive, no session", 4, 256, Crowd::KeptAlive, Honest::SignIn, 8, 7, 8},
      {"4 x 256 kept alive, signed in", 4, 256, Crowd::KeptAliveSignedIn, Honest::SignIn, 8, 7, 8},
      {"2 x 256 announcing 64 KiB, never sent", 2, 256, Crowd::Announce64K, Honest::SignIn, 10, 9, 10},
      {"4 x 4 signed in announcing 4 MiB, never sent", 4, 4, Crowd::Announce4MSignedIn, Honest::SaveGame, 20, 18,
       20},
      {"15 x 64 kept alive, signed in", 15, 64, Crowd::KeptAliveSignedIn, Honest::SignIn, 8, 7, 8},
      {"16 x 64 kept alive, signed in: all the connections", 16, 64, Crowd::KeptAliveSignedIn, Honest::SignIn, 2, 0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunningService service;
    services::addGamesServices(*service);
    const Trust trust(service->certificatePath());
    // An account an address, made in the store: the accounts an address may make are not this case's.
    std::vector<std::pair<std::string, std::string>> sessions;
    for (int a = 0; a < c.addresses; ++a) {
      const std::string code = std::to_string(200000000000LL + a);
      const std::string uuid = "uuid-crowd" + std::to_string(a);
      ASSERT_TRUE(service->store().addUser(code, services::sha256Hex(uuid)));
      Client client(service->port(), service->certificatePath(), loopback(10 + a));
      sessions.emplace_back(code, client.login(code, uuid));
      ASSERT_FALSE(sessions.back().second.empty());
    }
    std::atomic<bool> done{false};
    std::vector<std::thread> crowd;
    constexpr int kThreadsAnAddress = 8;
    for (int a = 0; a < c.addresses; ++a) {
      for (int t = 0; t < kThreadsAnAddress; ++t) {
        crowd.emplace_back([&, a] {
          const auto& [code, token] = sessions[static_cast<std::size_t>(a)];
          std::string request;
          switch (c.crowd) {
            case Crowd::KeptAlive: request = TlsPeer::head("nonce") + "Content-Length: 0\r\n\r\n"; break;
            case Crowd::KeptAliveSignedIn:
              request = TlsPeer::head("store/pop") + withBody({{"Friend-Code", code}}, token);
              break;
            case Crowd::Announce64K: request = TlsPeer::head("nonce") + "Content-Length: 65536\r\n\r\n"; break;
            case Crowd::Announce4MSignedIn:
              request = TlsPeer::head("custom/games/savedata/write") + "Authorization: Bearer " + token +
                        "\r\nContent-Length: " + std::to_string(4u << 20) + "\r\n\r\n";
              break;
          }
          const bool announcing = c.crowd == Crowd::Announce64K || c.crowd == Crowd::Announce4MSignedIn;
          std::vector<std::unique_ptr<TlsPeer>> peers(
              static_cast<std::size_t>((c.perAddress + kThreadsAnAddress - 1) / kThreadsAnAddress));
          while (!done) {
            for (auto& peer : peers) {
              if (done) break;
              if (!peer || peer->closed()) {
                // Again and again: a refused one comes back.
                peer = std::make_unique<TlsPeer>(trust.get(), service->port(), nullptr, loopback(10 + a), 200);
                if (!peer->ready() || !peer->write(request)) {
                  peer.reset();
                  continue;
                }
                if (!announcing) peer->reply();
              } else if (!announcing) {
                peer->send(request);
              }
            }
            if (announcing) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // A cheap request every 3 s on each kept connection.
            for (int slept = 0; !done && !announcing && slept < 3000; slept += 50) {
              std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
          }
        });
      }
    }
    // The crowd in place first: what its addresses may hold of connections.
    const std::size_t bound = c.crowd == Crowd::KeptAlive || c.crowd == Crowd::Announce64K ? 16 : 64;
    const std::size_t hold = static_cast<std::size_t>(c.addresses) *
                             std::min(bound, static_cast<std::size_t>(c.perAddress));
    for (int waited = 0; service->gateCounts().served < hold && waited < 20000; waited += 20) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const bool inPlace = service->gateCounts().served >= hold;
    EXPECT_TRUE(inPlace) << "the crowd never in place: " << service->gateCounts().served << " of " << hold;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::string code = "299999999999", uuid = "uuid-honest";
    EXPECT_TRUE(service->store().addUser(code, services::sha256Hex(uuid)));
    int served = 0;
    std::vector<long> took;
    std::string token;
    for (int i = 0; inPlace && i < c.tries; ++i) {
      Client honest(service->port(), service->certificatePath(), "127.0.0.200");
      const auto asked = Clock::now();
      bool ok = false;
      if (c.honest == Honest::SignIn || token.empty()) {
        token = honest.login(code, uuid);
        ok = !token.empty();
      }
      if (c.honest == Honest::SaveGame && !token.empty()) {
        const auto written = honest.post(
            "custom/games/savedata/write",
            {{"Name", "save"}, {"Description", "d"}, {"Data", std::string(1700000, 's')}, {"Cover", ""}}, token);
        ok = written.status == 200;
      }
      took.push_back(millisSince(asked));
      served += ok && took.back() < 1000 ? 1 : 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    done = true;
    for (std::thread& t : crowd) t.join();
    std::string times;
    for (long t : took) times += std::to_string(t) + " ";
    if (!inPlace) continue;
    EXPECT_GE(served, c.atLeast) << "served within a second: " << served << " of " << c.tries << "; ms: " << times;
    EXPECT_LE(served, c.atMost) << "ms: " << times;
  }
}

// Connections waiting at accept are bounded in all as well as per address: past that bound a
// new one is refused at once, whatever its address.
TEST(ServiceGateTest, ConnectionsWaitingInAllAreBounded) {
  auto service = serviceWith([](services::Gate::Limits& g) {
    g.total = 2;
    g.waitingTotal = 2;
    g.acceptWait = std::chrono::milliseconds(3000);
  });
  const Trust trust(service->certificatePath());
  std::vector<std::unique_ptr<TlsPeer>> served;
  for (int i = 0; i < 2; ++i) {
    served.push_back(std::make_unique<TlsPeer>(trust.get(), service->port(), nullptr, loopback(2 + i)));
    ASSERT_TRUE(served.back()->ready());
  }
  // Two wait (a handshake of theirs waits with them), each of another address.
  std::vector<std::thread> waiting;
  for (int i = 0; i < 2; ++i) {
    waiting.emplace_back([&, i] { TlsPeer peer(trust.get(), service->port(), nullptr, loopback(4 + i), 5000); });
  }
  for (int waited = 0; service->gateCounts().waiting < 2 && waited < 2000; waited += 5) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(service->gateCounts().waiting, 2u);
  const auto asked = Clock::now();
  TlsPeer late(trust.get(), service->port(), nullptr, loopback(6), 5000);
  EXPECT_FALSE(late.ready());
  EXPECT_LT(millisSince(asked), 1000) << "refused only after a wait";
  served.clear();
  for (std::thread& t : waiting) t.join();
}

// With the service's own figures: an address holds 16 connections without a session; the next
// ones wait at accept for 3 s and are refused then. Once a connection signs in it makes room
// for one that waits.
TEST(ServiceGateTest, AnAddressWithoutASessionWaitsAtAcceptPastItsBound) {
  RunningService service;
  const Trust trust(service->certificatePath());
  std::vector<std::unique_ptr<TlsPeer>> kept;
  for (int i = 0; i < 16; ++i) {
    kept.push_back(std::make_unique<TlsPeer>(trust.get(), service->port(), nullptr, "127.0.0.2", 5000));
    ASSERT_TRUE(kept.back()->ready()) << i;
  }
  const auto asked = Clock::now();
  TlsPeer refused(trust.get(), service->port(), nullptr, "127.0.0.2", 6000);
  const long waited = millisSince(asked);
  EXPECT_FALSE(refused.ready());
  EXPECT_GE(waited, 2500);
  EXPECT_LT(waited, 5000);
  // One of the 16 signs in: the one waiting meanwhile is served at once.
  Client setup(service->port(), service->certificatePath(), "127.0.0.3");
  const auto [code, token] = setup.account("uuid-room");
  bool nextReady = false;
  Clock::time_point nextAt;
  std::thread next([&] {
    TlsPeer peer(trust.get(), service->port(), nullptr, "127.0.0.2", 6000);
    nextReady = peer.ready();
    nextAt = Clock::now();
  });
  for (int w = 0; service->gateCounts().waiting == 0 && w < 2000; w += 5) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const auto signedIn = Clock::now();
  EXPECT_EQ(statusOf(kept.front()->send(TlsPeer::head("store/pop") + withBody({{"Friend-Code", code}}, token))),
            "200");
  next.join();
  EXPECT_TRUE(nextReady);
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(nextAt - signedIn).count(), 1000)
      << "served only once its wait was up";
}

// A reply's body, once made, is counted in memory until it is written.
TEST(ServiceGateTest, AReplyIsCountedInMemoryUntilWritten) {
  RunningService service({{services::Fault::Kind::StallBody, "file/download", 1500, ""}});
  Client setup(service->port(), service->certificatePath());
  // Named, not bound: the reader's lambda takes them.
  const auto made = setup.account("uuid-reply");
  const std::string code = made.first, token = made.second;
  const std::string data(1u << 20, 'd');
  ASSERT_EQ(setup.post("file/upload", {{"Owner", code}, {"Name", "big"}, {"Data", data}}, token).status, 200);
  std::thread reader([&] {
    Client slow(service->port(), service->certificatePath());
    slow.post("file/download", {{"Owner", code}, {"Name", "big"}}, token);
  });
  uint64_t most = 0;
  for (int i = 0; i < 100; ++i) {
    most = std::max(most, service->gateCounts().largeHeld);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  reader.join();
  EXPECT_GE(most, data.size()) << "the stalled reply not counted";
  EXPECT_EQ(service->gateCounts().largeHeld, 0u) << "still counted once written";
}

// With the service's own figures: an address's signed-in connections that announce bodies and
// never send them hold its share of each pool at most (1 MiB of the small, 8 MiB of the large);
// another address then holds its own share.
TEST(ServiceGateTest, AnAddressHoldsItsShareOfTheBodiesAtMost) {
  struct Case {
    const char* what;
    int connections;
    uint64_t announced;
    bool small;
    uint64_t share;
  };
  const Case cases[] = {
      {"64 KiB bodies on 48 connections", 48, 64u << 10, true, 1u << 20},
      {"4 MiB bodies on 4 connections", 4, 4u << 20, false, 8u << 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunningService service;
    services::addGamesServices(*service);
    const Trust trust(service->certificatePath());
    Client setup(service->port(), service->certificatePath());
    const auto [code, token] = setup.account("uuid-share");
    const auto held = [&] {
      const services::Gate::Counts counts = service->gateCounts();
      return c.small ? counts.smallHeld : counts.largeHeld;
    };
    std::vector<std::unique_ptr<TlsPeer>> peers;
    for (const char* from : {"127.0.0.2", "127.0.0.3"}) {
      const uint64_t before = held();
      const std::size_t first = peers.size();
      // Each signed in by a first request, then a body announced on each and never sent.
      for (int i = 0; i < c.connections; ++i) {
        peers.push_back(std::make_unique<TlsPeer>(trust.get(), service->port(), nullptr, from, 3000));
        ASSERT_EQ(statusOf(peers.back()->send(TlsPeer::head("store/pop") + withBody({{"Friend-Code", code}}, token))),
                  "200");
      }
      for (std::size_t i = first; i < peers.size(); ++i) {
        ASSERT_TRUE(peers[i]->write(TlsPeer::head("custom/games/savedata/write") + "Authorization: Bearer " + token +
                                    "\r\nContent-Length: " + std::to_string(c.announced) + "\r\n\r\n"));
      }
      // Those past the share wait for room (a second) and are refused meanwhile.
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      EXPECT_LE(held() - before, c.share) << from;
      EXPECT_GT(held() - before, c.share - c.announced) << from << ": not its whole share";
    }
  }
}

// With the service's own figures: an address's burst is a second of its rate (8,000 requests),
// so 6,000 requests at once over its 16 connections are served without waiting for it (at a
// tenth of that rate they would take over 6 s).
TEST(ServiceGateTest, ABurstOfAnAddressIsServedAtOnce) {
  RunningService service;
  const auto start = Clock::now();
  const Trust trust(service->certificatePath());
  constexpr int kConnections = 16, kEach = 375;
  std::atomic<int> refused{0}, answered{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kConnections; ++i) {
    threads.emplace_back([&] {
      TlsPeer peer(trust.get(), service->port(), nullptr, "127.0.0.2", 5000);
      if (!peer.ready()) return;
      for (int n = 0; n < kEach; ++n) {
        const std::string status = statusOf(peer.post("nonce"));
        answered += status != "(none)" ? 1 : 0;
        refused += status.rfind("503", 0) == 0 ? 1 : 0;
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(answered.load(), kConnections * kEach);
  EXPECT_EQ(refused.load(), 0);
  EXPECT_LT(millisSince(start), 3000) << "held back by the address's rate";
}

}  // namespace
