// The service across its own life: restarts on its folder, a kill in the middle of writes,
// stops by signal, and its connections.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "SeedFixture.h"
#include "ServiceFixture.h"
#include "TestPaths.h"
#include "TlsPeer.h"
#include "services/Catalogue.h"
#include "services/GamesServices.h"
#include "services/Service.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using services::Fields;
using servicefixture::Client;
using servicefixture::slurp;
using servicefixture::TlsPeer;

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A fresh folder of this process's own, gone with the holder.
struct Scratch {
  fs::path path;
  explicit Scratch(const std::string& name) : path(corvane_test::makeTempFolder(name)) {}
  ~Scratch() { fs::remove_all(path); }
};

services::ServiceSettings settingsIn(const fs::path& folder) {
  services::ServiceSettings s;
  s.titleCode = servicefixture::kTitleCode;
  s.clientKey = servicefixture::kClientKey;
  s.clientSecret = servicefixture::kClientSecret;
  s.interfaceVersion = servicefixture::kInterfaceVersion;
  s.certificateFolder = folder.string();
  return s;
}

TEST(ServiceRestartTest, KeepsAccountsPresentsMessagesPointsAndItsCertificate) {
  Scratch folder("service-restart-test");
  seedfixture::Folder seeds("restart", seedfixture::files());
  std::atomic<int64_t> now{1700000000};
  const auto start = [&] {
    auto s = std::make_unique<services::Service>(settingsIn(folder.path));
    const auto clock = [&now] { return now.load(); };
    s->setClock(clock);
    services::addGamesServices(*s);
    services::addCatalogue(*s, clock, seeds.string());
    s->start();
    return s;
  };
  auto service = start();
  const auto keyMode = [&] {
    struct stat key {};
    return ::stat((folder.path / "service.key").c_str(), &key) == 0 ? key.st_mode & 0777 : 0u;
  };
  const unsigned firstKeyMode = keyMode();
  const std::string firstCertificate = slurp(service->certificatePath());
  // Outside the service's folder, which holds only what the service keeps there.
  const Scratch pin("service-restart-pin");
  const fs::path pinned = pin.path / "pinned.crt";
  fs::copy_file(service->certificatePath(), pinned, fs::copy_options::overwrite_existing);
  std::string a, b, display, stamps, keptToken;
  {
    Client client(service->port(), service->certificatePath());
    const auto [codeA, tokenA] = client.account("uuid-a");
    const auto [codeB, tokenB] = client.account("uuid-b");
    a = codeA;
    b = codeB;
    display = client.post("custom/corvane/getuserinfo", {{"Friend-Code", a}}, tokenA).fields["Display-Friend-Code"];
    ASSERT_EQ(display.size(), 9u);
    ASSERT_EQ(client.post("custom/corvane/uploadmaster",
                          {{"Friend-Code", a}, {"File-Name", "master.dat"}, {"Data", "master of a"}}, tokenA)
                  .status,
              200);
    ASSERT_EQ(client.post("custom/corvane/receivepresent", {{"Friend-Code", a}, {"Present-Id", "gift-1,"}}, tokenA)
                  .status,
              200);
    for (const char* id : {"-1", "-2"}) {
      ASSERT_EQ(client.post("custom/corvane/sendmessage",
                            {{"To-Friend-Code", b}, {"Message-Id", a + id}, {"Message", std::string("hi") + id}},
                            tokenA)
                    .status,
                200);
    }
    ASSERT_EQ(client.post("custom/corvane/startaibattle", {}, tokenA).status, 200);
    now += services::RankedRule::kShortestDuelSeconds;
    ASSERT_EQ(client.post("custom/corvane/recordairesult", {{"Battle-Result", "1"}}, tokenA).status, 200);
    now = 1700000000;
    ASSERT_EQ(client.post("custom/games/achievement/unlock", {{"Id", "Achv01"}}, tokenB).status, 200);
    stamps = client.post("custom/corvane/getmessageid", {}, tokenB).fields["Message-Id"];
    ASSERT_NE(stamps, "");
    keptToken = client.login(b, "uuid-b");
  }
  service.reset();

  service = start();
  EXPECT_EQ(slurp(service->certificatePath()), firstCertificate) << "the certificate is kept";
  EXPECT_EQ(firstKeyMode, 0600u) << "the key as made";
  EXPECT_EQ(keyMode(), 0600u) << "the key as kept";
  // A client that pinned the first start's certificate still speaks to the second.
  Client client(service->port(), pinned.string());
  // A session given out just before the stop is written with the last batch.
  EXPECT_NE(client.post("custom/corvane/getmessageid", {}, keptToken).fields.count("Message-Id"), 0u)
      << "the session of the first start";
  const std::string tokenA = client.login(a, "uuid-a");
  const std::string tokenB = client.login(b, "uuid-b");
  ASSERT_FALSE(tokenA.empty()) << "the account is kept";
  ASSERT_FALSE(tokenB.empty());
  EXPECT_EQ(client.post("register", {{"UUID", "uuid-a"}}).error(), "USER_EXISTS");
  EXPECT_EQ(client.post("custom/corvane/downloadmaster", {{"Display-Friend-Code", display}}, tokenB).fields["Data"],
            "master of a")
      << "the player ID and the master are kept";
  EXPECT_EQ(client.post("custom/corvane/receivepresent", {{"Friend-Code", a}, {"Present-Id", "gift-1,"}}, tokenA)
                .error(),
            "PRESENT_ALREADY_RECEIVED");
  const std::string offered =
      client.post("custom/corvane/getpresentcond", {{"Friend-Code", a}}, tokenA).fields["Present-Condition"];
  EXPECT_EQ(offered.find("gift-1"), std::string::npos) << offered;
  EXPECT_NE(offered.find("gift-2"), std::string::npos) << offered;
  EXPECT_EQ(client.post("custom/corvane/getmessageid", {}, tokenB).fields["Message-Id"], stamps);
  EXPECT_EQ(client.post("custom/corvane/receivemessage", {{"Message-Id", a + "-1"}}, tokenB).fields["Message"],
            "hi-1");
  // A message after the restart is still stamped after the kept ones.
  ASSERT_EQ(client.post("custom/corvane/sendmessage", {{"To-Friend-Code", b}, {"Message-Id", a + "-3"}, {"Message", "x"}},
                        tokenA)
                .status,
            200);
  const std::string list = client.post("custom/corvane/getmessageid", {}, tokenB).fields["Message-Id"];
  EXPECT_EQ(list, stamps.substr(stamps.find('\n') + 1) + "\"" + a + "-3\",1700000003\n");
  const std::string mine = client.post("custom/corvane/getmyranking", {}, tokenA).fields["Ranking-Result"];
  EXPECT_NE(mine.find(",30\n"), std::string::npos) << "the won point is kept: " << mine;
  EXPECT_EQ(client.post("custom/games/achievement/list", {}, tokenB).fields["Ids"], "Achv01\n");
  service.reset();
  fs::remove(pinned);
}

// corvane-service itself, started with a temporary folder of its own.
class ServiceProcess {
public:
  ServiceProcess(const fs::path& folder, const fs::path& temporary, const fs::path& settings) {
    m_out = folder.parent_path() / (folder.filename().string() + ".out");
    // Its own temporary folder, its output into a file.
    std::vector<std::string> environment{"TMPDIR=" + temporary.string()};
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::strncmp(*e, "TMPDIR=", 7) != 0) environment.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string binary = CORVANE_SERVICE_BINARY;
    std::vector<std::string> args{binary, "--settings", settings.string(), "--folder", folder.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, m_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&m_pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    for (int tries = 0; tries < 500 && m_port == 0 && m_pid > 0; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      const std::string out = slurp(m_out);
      const auto at = out.find("url https://127.0.0.1:");
      if (at != std::string::npos && out.find("\nfolder ") != std::string::npos) {
        m_port = std::stoi(out.substr(at + 22));
        m_certificate = (folder / "service.crt").string();
      }
    }
  }
  ~ServiceProcess() {
    if (m_pid > 0) stop(SIGKILL);
  }
  int port() const { return m_port; }
  const std::string& certificate() const { return m_certificate; }
  // The exit status after the signal.
  int stop(int signal) {
    if (m_pid <= 0) return -1;
    kill(m_pid, signal);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
    return status;
  }
  std::string output() const { return slurp(m_out); }

private:
  pid_t m_pid = -1;
  int m_port = 0;
  std::string m_certificate;
  fs::path m_out;
};

TEST(ServiceProcessTest, KeepsEveryAcknowledgedWriteThroughAKillAndLeavesNothingBehindOnAStop) {
  // The writers' connections break with the kill: an error to them, not a signal.
  signal(SIGPIPE, SIG_IGN);
  Scratch root("service-process-test");
  const fs::path folder = root.path / "service";
  const fs::path temporary = root.path / "tmp";
  fs::create_directories(temporary);
  const fs::path settings = root.path / "service.conf";
  std::ofstream(settings) << "title_code = " << servicefixture::kTitleCode << "\nclient_key = "
                          << servicefixture::kClientKey << "\nclient_secret = " << servicefixture::kClientSecret
                          << "\ninterface_version = " << servicefixture::kInterfaceVersion << "\n";

  // Eight writers save games as fast as they are acknowledged, over the few names an account
  // keeps; the service is killed among them.
  constexpr int kWriters = 8;
  std::vector<std::pair<std::string, std::string>> accounts;  // friend code, uuid
  std::vector<std::string> acknowledged;
  {
    ServiceProcess service(folder, temporary, settings);
    ASSERT_NE(service.port(), 0) << service.output();
    std::mutex mutex;
    std::atomic<int> count{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
      const std::string uuid = "uuid-writer-" + std::to_string(w);
      accounts.emplace_back(Client(service.port(), service.certificate()).account(uuid).first, uuid);
    }
    for (int w = 0; w < kWriters; ++w) {
      writers.emplace_back([&, w] {
        Client client(service.port(), service.certificate());
        const std::string token = client.login(accounts[static_cast<std::size_t>(w)].first,
                                               accounts[static_cast<std::size_t>(w)].second);
        for (int i = 0;; ++i) {
          const std::string name = "save-" + std::to_string(i % services::kMaxSavedGamesPerAccount);
          const auto a = client.post("custom/games/savedata/write",
                                     {{"Name", name}, {"Description", "d"}, {"Data", std::to_string(i)}, {"Cover", ""}},
                                     token);
          if (a.status != 200) return;  // the service went
          std::lock_guard<std::mutex> lock(mutex);
          acknowledged.push_back(std::to_string(w) + "/" + name + "/" + std::to_string(i));
          ++count;
        }
      });
    }
    for (int waited = 0; count < 200 && waited < 10000; ++waited) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const int status = service.stop(SIGKILL);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    for (std::thread& t : writers) t.join();
  }
  EXPECT_GE(acknowledged.size(), 200u);

  // Started again on its folder: every acknowledged write is there; then stopped each way.
  for (const int signal : {SIGTERM, SIGINT}) {
    ServiceProcess service(folder, temporary, settings);
    ASSERT_NE(service.port(), 0) << service.output();
    {
      std::vector<std::string> tokens;
      Client client(service.port(), service.certificate());
      for (const auto& [code, uuid] : accounts) tokens.push_back(client.login(code, uuid));
      // Each name holds its last acknowledged write, or one after it that was cut off.
      std::map<std::string, int> last;
      for (const std::string& write : acknowledged) {
        const std::size_t cut = write.rfind('/');
        int& i = last[write.substr(0, cut)];
        i = std::max(i, std::stoi(write.substr(cut + 1)));
      }
      int missing = 0;
      for (const auto& [key, i] : last) {
        const std::size_t slash = key.find('/');
        const int w = std::stoi(key.substr(0, slash));
        auto a = client.post("custom/games/savedata/read", {{"Name", key.substr(slash + 1)}},
                             tokens[static_cast<std::size_t>(w)]);
        const std::string& data = a.fields["Data"];
        const bool kept = !data.empty() && data.find_first_not_of("0123456789") == std::string::npos &&
                          std::stoi(data) >= i && (std::stoi(data) - i) % int{services::kMaxSavedGamesPerAccount} == 0;
        if (!kept) ++missing;
      }
      EXPECT_EQ(missing, 0) << "of " << acknowledged.size() << " acknowledged writes";
    }  // closed first: a stop waits for an idle connection
    const int status = service.stop(signal);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "signal " << signal << ": " << service.output();
    EXPECT_EQ(namesIn(temporary), std::vector<std::string>{}) << "signal " << signal;
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"service.crt", "service.db", "service.key"}))
        << "signal " << signal;
  }

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2((folder / "service.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* check = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
  sqlite3_finalize(check);
  sqlite3_close(db);
}

TEST(ServiceConnectionTest, KeepsAConnectionWhileItIsUsedAndResumesTlsSessions) {
  servicefixture::RunningService service;
  SSL_CTX* context = SSL_CTX_new(TLS_client_method());
  ASSERT_NE(context, nullptr);
  ASSERT_EQ(SSL_CTX_load_verify_locations(context, service->certificatePath().c_str(), nullptr), 1);
  SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
  // TLS 1.2 hands out its session at the handshake; a session of 1.3 comes with a ticket later.
  SSL_CTX_set_max_proto_version(context, TLS1_2_VERSION);
  SSL_SESSION* session = nullptr;
  {
    TlsPeer peer(context, service->port());
    ASSERT_TRUE(peer.ready());
    EXPECT_EQ(SSL_session_reused(peer.ssl()), 0);
    for (int i = 0; i < 20; ++i) {
      const std::string head = peer.post("nonce");
      ASSERT_NE(head, "") << "request " << i << " had no answer on the kept connection";
      EXPECT_EQ(head.find("Connection: close"), std::string::npos) << "request " << i << ": " << head;
    }
    session = SSL_get1_session(peer.ssl());
  }
  {
    TlsPeer again(context, service->port(), session);
    ASSERT_TRUE(again.ready());
    EXPECT_EQ(SSL_session_reused(again.ssl()), 1) << "a new handshake where the session could be resumed";
    EXPECT_NE(again.post("nonce"), "");
  }
  SSL_SESSION_free(session);
  SSL_CTX_free(context);
}

}  // namespace
