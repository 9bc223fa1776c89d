// The gate in front of the service: no request cut off while read or answered, a peer over
// its bound of connections kept waiting at accept, rates and bytes per address and account,
// the bodies in memory, the idle close and the TLS floor. Run under a TLS policy that allows
// TLS 1.0 (gate-tls.cnf), so that only the service's own floor refuses it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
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
          refused += raw->post("store/pop", fields, token).status == 503 ? 1 : 0;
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
        // Read whole before it is found wrong: an unknown client's body.
        answered +=
            big.post("register", {{"UUID", std::string((4u << 20) - 64, 'b')}}, "", "wrong-key-000000").status != 0;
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
    EXPECT_EQ(answered.load(), 24) << "each large body answered (refused as a wrong client)";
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

}  // namespace
