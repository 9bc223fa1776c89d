#include "services/Service.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sqlite3.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ServiceFixture.h"
#include "TestPaths.h"
#include "services/FieldCodec.h"
#include "services/GamesServices.h"
#include "services/Settings.h"

namespace {

using services::Fields;

TEST(FieldCodecTest, RoundTripsAndRefusesBrokenBodies) {
  const Fields fields{{"Friend-Code", "123"}, {"Empty", ""}, {"Bytes", std::string("A\0B", 3)}};
  std::string why;
  EXPECT_EQ(services::decodeFields(services::encodeFields(fields), why), fields);
  EXPECT_EQ(services::decodeFields("", why), Fields{});

  const std::string one = services::encodeFields({{"N", "value"}});
  std::string tooMany;
  for (std::size_t i = 0; i <= services::kMaxFields; ++i) {
    tooMany += services::encodeFields({{"F" + std::to_string(i), ""}});
  }
  struct Case {
    const char* what;
    std::string body;
    const char* why;
  } cases[] = {
      {"cut name length", std::string("\0\0", 2), "cut length at byte 0"},
      {"cut value length", one.substr(0, 6), "cut length at byte 5"},
      {"value past the end", one.substr(0, one.size() - 1), "length 5 past the end at byte 9"},
      {"hostile length", std::string("\xff\xff\xff\xff", 4), "length 4294967295 past the end at byte 4"},
      {"a name twice", one + one, "a field named twice"},
      {"too many fields", tooMany, "more than 1024 fields"},
  };
  for (const Case& c : cases) {
    why.clear();
    EXPECT_EQ(services::decodeFields(c.body, why), std::nullopt) << c.what;
    EXPECT_EQ(why, c.why) << c.what;
  }
}

TEST(ServiceSettingsTest, ReadsTheFileAndNamesItsFaults) {
  const std::string path = std::string(testpaths::binaryDir()) + "/service-settings-test.conf";
  auto read = [&](const std::string& text) {
    std::ofstream(path) << text;
    try {
      services::readSettings(path);
      return std::string("(read)");
    } catch (const std::runtime_error& e) {
      return std::string(e.what());
    }
  };
  const std::string good =
      "# development\ntitle_code = 20261229\nclient_key = abcdefghijklmnop\nclient_secret = s\n"
      "interface_version = 1.0\n";
  EXPECT_EQ(read(good), "(read)");
  std::ofstream(path) << good << "token_seconds = 5\n";
  EXPECT_EQ(services::readSettings(path).tokenSeconds, 5);
  EXPECT_EQ(services::readSettings(path).clientKey, "abcdefghijklmnop");
  EXPECT_EQ(read(good + "port 3\n"), path + ": line 6: no \"=\"");
  EXPECT_EQ(read(good + "colour = red\n"), path + ": line 6: unknown setting \"colour\"");
  EXPECT_EQ(read(good + "token_seconds = soon\n"), path + ": line 6: token_seconds is not a number");
  EXPECT_EQ(read("title_code = 2026122\nclient_key = abcdefghijklmnop\n"), path + ": title_code is not 8 digits");
  // The key's value stays out of the text.
  const std::string shortKey = read("title_code = 20261229\nclient_key = hush-hush\n");
  EXPECT_EQ(shortKey, path + ": client_key is not 16 characters");
  EXPECT_EQ(read(good.substr(0, good.find("client_secret"))),
            path + ": client_secret or interface_version missing");
  EXPECT_THROW(services::readSettings("/nonexistent/service.conf"), std::runtime_error);
  // The seed folder is found from the settings file's folder, wherever the service starts.
  std::ofstream(path) << good << "seeds = rom/service\n";
  EXPECT_EQ(services::readSettings(path).seedFolder, std::string(testpaths::binaryDir()) + "/rom/service");
  std::ofstream(path) << good << "seeds = /srv/seeds\n";
  EXPECT_EQ(services::readSettings(path).seedFolder, "/srv/seeds");
  std::ofstream(path) << good;
  EXPECT_EQ(services::readSettings(path).seedFolder, "");
  // Scripted faults, in file order, each line COUNT times.
  std::ofstream(path) << good << "fault = delay custom/corvane/sendmessage 2 250\nfault = drop * 1\n";
  const std::vector<services::Fault> faults = services::readSettings(path).faults;
  ASSERT_EQ(faults.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(faults[i].kind, services::Fault::Kind::Delay);
    EXPECT_EQ(faults[i].path, "custom/corvane/sendmessage");
    EXPECT_EQ(faults[i].delayMillis, 250);
  }
  EXPECT_EQ(faults[2].kind, services::Fault::Kind::Drop);
  EXPECT_EQ(faults[2].path, "") << "any path";
  const std::string wants = path + ": line 6: fault wants delay|drop PATH COUNT [MILLIS]";
  const std::string range = path + ": line 6: fault COUNT must be 1 to 1000, MILLIS 0 to 10000";
  const struct {
    const char* line;
    std::string why;
  } bad[] = {
      {"fault = cut * 1\n", wants},
      {"fault = drop *\n", wants},
      {"fault = drop * many\n", wants},
      {"fault = delay * 1\n", path + ": line 6: a delay fault wants its MILLIS"},
      {"fault = drop * 1 5 6\n", path + ": line 6: fault has more than delay|drop PATH COUNT [MILLIS]"},
      {"fault = drop * 0\n", range},
      {"fault = delay * 1 10001\n", range},
      {"fault = delay * 1 -1\n", range},
      {"fault = drop * 1001\n", range},
  };
  for (const auto& c : bad) EXPECT_EQ(read(good + c.line), c.why) << c.line;
  EXPECT_EQ(read(good + "fault = drop * 600\nfault = drop * 600\n"), path + ": line 7: more than 1000 faults");
}

// The service spoken to directly, as the plain C++ peer of the Java client.
class ServiceTest : public ::testing::Test {
protected:
  // Settings a fixture's suite changes before its services start.
  static std::function<void(services::ServiceSettings&)>& suiteSettings() {
    static std::function<void(services::ServiceSettings&)> adjust;
    return adjust;
  }
  servicefixture::RunningService service{{}, suiteSettings()};
  servicefixture::Client client{service->port(), service->certificatePath()};

  using Answer = servicefixture::Client::Answer;
  // A client of its own, for requests the fixture's client cannot send.
  std::unique_ptr<httplib::SSLClient> rawClient() {
    auto raw = std::make_unique<httplib::SSLClient>("127.0.0.1", service->port());
    raw->set_ca_cert_path(service->certificatePath().c_str());
    raw->enable_server_certificate_verification(true);
    return raw;
  }
  Answer post(const std::string& path, const Fields& fields, const std::string& token = "",
              const std::string& key = servicefixture::kClientKey,
              const std::string& title = servicefixture::kTitleCode) {
    return client.post(path, fields, token, key, title);
  }
  std::pair<std::string, std::string> account(const std::string& uuid) { return client.account(uuid); }
};

TEST_F(ServiceTest, RegistersLogsInAndAnswersNamedCustomRequests) {
  service->addCustomRequest("corvane/echo", [](const Fields& in, Fields& out, services::RequestContext& c) {
    out = in;
    out["Me"] = c.friendCode;
    return std::string();
  });
  const auto [code, token] = account("uuid-one");
  ASSERT_FALSE(token.empty());
  EXPECT_LE(code.size(), 20u);
  const Answer a = post("custom/corvane/echo", {{"Name", "Eyo"}}, token);
  EXPECT_EQ(a.status, 200);
  EXPECT_EQ(a.fields, (Fields{{"Name", "Eyo"}, {"Me", code}}));

  // The same UUID again is an account that exists; a second account gets another code.
  EXPECT_EQ(post("register", {{"UUID", "uuid-one"}}).fields["Error"], "USER_EXISTS");
  EXPECT_NE(account("uuid-two").first, code);

  // Pinned codes come from the source; one already taken is passed over for the next.
  std::vector<std::string> codes{code, "000000000042", "000000000043"};
  std::size_t next = 0;
  service->setFriendCodeSource([&] { return codes[std::min(next++, codes.size() - 1)]; });
  EXPECT_EQ(account("uuid-three").first, "000000000042");
  EXPECT_EQ(account("uuid-four").first, "000000000043");
  EXPECT_EQ(next, 3u);
}

TEST_F(ServiceTest, GamesServicesKeepEachPlayersSavedGameAndAchievements) {
  services::addGamesServices(*service);
  const std::string mine = account("uuid-one").second;
  const std::string theirs = account("uuid-two").second;
  const std::string data(300000, '\x5a');
  EXPECT_EQ(post("custom/games/signin", {}, mine).fields["Signed-In"], "1");
  EXPECT_EQ(post("custom/games/savedata/read", {{"Name", "savedata"}}, mine).fields["Error"], "FILE_NOT_EXIST");
  EXPECT_EQ(post("custom/games/savedata/write",
                 {{"Name", "savedata"}, {"Description", "savedata"}, {"Data", data}, {"Cover", "png"}}, mine)
                .status,
            200);
  EXPECT_EQ(post("custom/games/savedata/read", {{"Name", "savedata"}}, mine).fields["Data"], data);
  EXPECT_EQ(post("custom/games/savedata/read", {{"Name", "savedata"}}, theirs).fields["Error"], "FILE_NOT_EXIST");
  EXPECT_EQ(post("custom/games/achievement/unlock", {{"Id", "CgkIexampleAchv01"}}, mine).status, 200);
  EXPECT_EQ(post("custom/games/achievement/unlock", {{"Id", "CgkIexampleAchv01"}}, mine).status, 200);
  EXPECT_EQ(post("custom/games/achievement/list", {}, mine).fields["Ids"], "CgkIexampleAchv01\n");
  EXPECT_EQ(post("custom/games/achievement/list", {}, theirs).fields["Ids"], "");

  struct Case {
    const char* what;
    const char* path;
    Fields fields;
  };
  const Case refused[] = {
      {"no name", "custom/games/savedata/read", {}},
      {"empty name", "custom/games/savedata/read", {{"Name", ""}}},
      {"long name", "custom/games/savedata/read", {{"Name", std::string(257, 'n')}}},
      {"no data", "custom/games/savedata/write", {{"Name", "s"}, {"Description", "s"}, {"Cover", ""}}},
      {"no cover", "custom/games/savedata/write", {{"Name", "s"}, {"Description", "s"}, {"Data", ""}}},
      {"long description", "custom/games/savedata/write",
       {{"Name", "s"}, {"Description", std::string(257, 'd')}, {"Data", ""}, {"Cover", ""}}},
      {"no id", "custom/games/achievement/unlock", {}},
      {"long id", "custom/games/achievement/unlock", {{"Id", std::string(65, 'i')}}},
  };
  for (const Case& c : refused) {
    EXPECT_EQ(post(c.path, c.fields, mine).fields["Error"], "INVALID_DATA") << c.what;
  }
  EXPECT_EQ(post("custom/games/savedata/read", {{"Name", "savedata"}}, mine).fields["Data"], data);
  EXPECT_EQ(post("custom/games/signin", {}, "").fields["Error"], "INVALID_TOKEN");  // a player's own only
}

TEST_F(ServiceTest, RefusesWrongClientsCredentialsAndSessions) {
  const auto [code, token] = account("uuid-one");
  int64_t clock = 1000;
  struct Case {
    const char* what;
    Answer answer;
    const char* error;
  };
  const std::string nonce = post("nonce", {{"Friend-Code", code}}).fields["Nonce"];
  const Case early[] = {
      {"wrong title", post("register", {{"UUID", "u"}}, "", servicefixture::kClientKey, "20261230"), "INVALID_TITLE"},
      {"wrong key", post("register", {{"UUID", "u"}}, "", "test-key-0123457"), "UNSUPPORTED_CLIENT"},
      {"unknown friend code", post("nonce", {{"Friend-Code", "999"}}), "USER_NOT_EXIST"},
      {"wrong digest", post("login", {{"Friend-Code", code}, {"Digest", services::sha256Hex(nonce)}}), "INVALID_TOKEN"},
      // A digest that fits no pending nonce leaves them for their client; each serves one login.
      {"nonce kept", post("login", {{"Friend-Code", code}, {"Digest", services::sha256Hex(nonce + services::sha256Hex("uuid-one"))}}),
       "(none)"},
      {"nonce used", post("login", {{"Friend-Code", code}, {"Digest", services::sha256Hex(nonce + services::sha256Hex("uuid-one"))}}),
       "INVALID_TOKEN"},
      {"no token", post("custom/x", {}), "INVALID_TOKEN"},
      {"unknown token", post("custom/x", {}, "feedface"), "INVALID_TOKEN"},
      {"unknown request", post("custom/x", {}, token), "INVALID_DATA"},
  };
  for (const Case& c : early) {
    EXPECT_EQ(c.answer.fields.count("Error") ? c.answer.fields.at("Error") : "(none)", c.error) << c.what;
    EXPECT_EQ(c.answer.status == 200, std::string(c.error) == "(none)") << c.what;
  }
  service->setClock([&] { return clock; });
  const auto [code2, token2] = account("uuid-three");
  // A nonce serves within its minute only.
  const std::string late = post("nonce", {{"Friend-Code", code2}}).fields["Nonce"];
  clock += 61;
  EXPECT_EQ(post("login", {{"Friend-Code", code2}, {"Digest", services::sha256Hex(late + services::sha256Hex("uuid-three"))}})
                .fields["Error"],
            "INVALID_TOKEN")
      << "an expired nonce";
  clock += 3600 - 61;
  EXPECT_EQ(post("store/pop", {{"Friend-Code", code2}}, token2).fields["Error"], "TOKEN_EXPIRED");
}

TEST_F(ServiceTest, KeepsTextsAsDataAndEachQueueToItsOwner) {
  const auto [me, token] = account("uuid-me");
  const auto [other, otherToken] = account("uuid-other");
  const std::string hostile = "x'); DROP TABLE notices; --";
  service->store().pushNotice(me, hostile);
  service->store().pushNotice(me, "second");
  EXPECT_EQ(post("store/pop", {{"Friend-Code", me}}, otherToken).fields["Error"], "OTHER_CLIENT");
  EXPECT_EQ(post("store/pop", {{"Friend-Code", me}}, token).fields["Text"], hostile);
  EXPECT_EQ(post("store/pop", {{"Friend-Code", me}}, token).fields["Text"], "second");
  EXPECT_EQ(post("store/pop", {{"Friend-Code", me}}, token).fields.count("Text"), 0u);

  EXPECT_EQ(post("store/listen", {{"Key", "m1"}}, token).fields["Text"], "");
  service->store().setMatchingInfo("m1", "42,7");
  EXPECT_EQ(post("store/matching", {{"Key", "m1"}}, token).fields["Text"], "42,7");
  EXPECT_EQ(post("store/matching", {{"Key", "m1"}}, otherToken).fields["Error"], "OTHER_CLIENT");

  service->store().putFile("", "a.bin", std::string("\0\1", 2));
  EXPECT_EQ(post("file/download", {{"Owner", ""}, {"Name", "a.bin"}}, otherToken).fields["Data"],
            std::string("\0\1", 2));
  EXPECT_EQ(post("file/download", {{"Owner", me}, {"Name", "a.bin"}}, token).fields["Error"], "FILE_NOT_EXIST");
}

TEST_F(ServiceTest, ScriptedFaultsMeetTheNextMatchingRequestOnce) {
  const auto [me, token] = account("uuid-me");
  service->addFault({services::Fault::Kind::ErrorName, "store/pop", 0, "MAINTENANCE_MODE"});
  EXPECT_EQ(post("store/listen", {{"Key", "k"}}, token).status, 200) << "another path";
  EXPECT_EQ(post("store/pop", {{"Friend-Code", me}}, token).fields["Error"], "MAINTENANCE_MODE");
  EXPECT_EQ(post("store/pop", {{"Friend-Code", me}}, token).status, 200) << "once";

  service->addFault({services::Fault::Kind::DamageBody, "", 0, ""});
  EXPECT_EQ(post("store/pop", {{"Friend-Code", me}}, token).fields.count("Undecodable"), 1u);
  service->addFault({services::Fault::Kind::HostileCount, "", 0, ""});
  EXPECT_EQ(post("store/pop", {{"Friend-Code", me}}, token).fields["Undecodable"], "more than 1024 fields");
  service->addFault({services::Fault::Kind::Drop, "", 0, ""});
  EXPECT_EQ(post("store/pop", {{"Friend-Code", me}}, token).status, 0);
  EXPECT_EQ(post("store/pop", {{"Friend-Code", me}}, token).status, 200) << "served again after the drop";
}

// Faults from the settings meet the first matching requests, as scripted ones do.
TEST(ServiceSettingsFaultTest, TheSettingsFaultsMeetTheFirstMatchingRequests) {
  servicefixture::RunningService service({{services::Fault::Kind::Drop, "nonce", 0, ""}});
  httplib::SSLClient client{"127.0.0.1", service->port()};
  client.set_ca_cert_path(service->certificatePath().c_str());
  client.enable_server_certificate_verification(true);
  const httplib::Headers headers{{"X-Client-Key", servicefixture::kClientKey},
                                 {"X-Client-Secret", servicefixture::kClientSecret},
                                 {"X-Interface-Version", servicefixture::kInterfaceVersion}};
  auto nonce = [&] {
    auto res = client.Post((std::string("/") + servicefixture::kTitleCode + "/nonce").c_str(), headers,
                           services::encodeFields({{"Friend-Code", "000000000000"}}), "application/octet-stream");
    return res ? res->status : 0;
  };
  EXPECT_EQ(nonce(), 0) << "dropped";
  EXPECT_NE(nonce(), 0) << "once";
}

// As player A, every request that names another player's data is refused, and B's stays B's.
TEST_F(ServiceTest, APlayerReachesOnlyTheirOwnFilesListenersAndNotices) {
  const auto [a, tokenA] = account("uuid-a");
  const auto [b, tokenB] = account("uuid-b");
  const std::string mine(100, 'b');
  ASSERT_EQ(post("file/upload", {{"Owner", b}, {"Name", "master.dat"}, {"Data", mine}}, tokenB).status, 200);
  ASSERT_EQ(post("store/listen", {{"Key", "rb"}}, tokenB).status, 200);
  service->store().setMatchingInfo("rb", "7,1");
  service->store().pushNotice(b, "for b");
  struct Case {
    const char* what;
    const char* path;
    Fields fields;
    const char* error;  // empty: answered, with nothing of B's
  } cases[] = {
      {"upload as B", "file/upload", {{"Owner", b}, {"Name", "master.dat"}, {"Data", "A's"}}, "OTHER_CLIENT"},
      {"upload common", "file/upload", {{"Owner", ""}, {"Name", "master.dat"}, {"Data", "A's"}}, "OTHER_CLIENT"},
      {"download B's", "file/download", {{"Owner", b}, {"Name", "master.dat"}}, "OTHER_CLIENT"},
      {"B's matching", "store/matching", {{"Key", "rb"}}, "OTHER_CLIENT"},
      {"listen on B's key", "store/listen", {{"Key", "rb"}}, ""},
      {"pop B's", "store/pop", {{"Friend-Code", b}}, "OTHER_CLIENT"},
  };
  for (const Case& c : cases) {
    Answer answer = post(c.path, c.fields, tokenA);
    EXPECT_EQ(answer.fields["Error"], c.error) << c.what;
    EXPECT_NE(answer.fields["Text"], "7,1") << c.what;
  }
  // A's own upload lands under A, whatever it names.
  EXPECT_EQ(post("file/upload", {{"Owner", a}, {"Name", "master.dat"}, {"Data", "A's"}}, tokenA).status, 200);
  EXPECT_EQ(post("file/download", {{"Owner", a}, {"Name", "master.dat"}}, tokenA).fields["Data"], "A's");
  EXPECT_EQ(post("file/download", {{"Owner", b}, {"Name", "master.dat"}}, tokenB).fields["Data"], mine);
  EXPECT_EQ(post("store/matching", {{"Key", "rb"}}, tokenB).fields["Text"], "7,1");
  EXPECT_EQ(post("store/pop", {{"Friend-Code", b}}, tokenB).fields["Text"], "for b");
}

// Asking for B's nonces as fast as one can leaves B's own logins working, each nonce once.
TEST_F(ServiceTest, ANonceFloodLeavesTheAccountsLoginWorking) {
  const auto [b, token] = account("uuid-b");
  std::atomic<bool> done{false};
  std::thread flood([&, code = b] {
    httplib::SSLClient other{"127.0.0.1", service->port()};
    other.enable_server_certificate_verification(false);
    const httplib::Headers headers{{"X-Client-Key", servicefixture::kClientKey},
                                   {"X-Client-Secret", servicefixture::kClientSecret},
                                   {"X-Interface-Version", servicefixture::kInterfaceVersion}};
    const std::string body = services::encodeFields({{"Friend-Code", code}});
    while (!done) {
      other.Post((std::string("/") + servicefixture::kTitleCode + "/nonce").c_str(), headers, body,
                 "application/octet-stream");
    }
  });
  int logins = 0;
  std::string digest;
  for (int i = 0; i < 20; ++i) {
    const std::string nonce = post("nonce", {{"Friend-Code", b}}).fields["Nonce"];
    digest = services::sha256Hex(nonce + services::sha256Hex("uuid-b"));
    logins += post("login", {{"Friend-Code", b}, {"Digest", digest}}).fields.count("Token") == 1 ? 1 : 0;
  }
  done = true;
  flood.join();
  EXPECT_EQ(logins, 20);
  EXPECT_EQ(post("login", {{"Friend-Code", b}, {"Digest", digest}}).fields["Error"], "INVALID_TOKEN") << "replayed";
}

class LimitedServiceTest : public ServiceTest {
protected:
  static void SetUpTestSuite() {
    suiteSettings() = [](services::ServiceSettings& s) {
      s.maxAccounts = 2;
      s.maxFilesPerAccount = 2;
      s.requestMillis = 600;
    };
  }
  static void TearDownTestSuite() { suiteSettings() = nullptr; }
};

TEST_F(LimitedServiceTest, AccountsAndFilesStayWithinTheirLimits) {
  const auto [a, token] = account("uuid-a");
  const std::string owner = a, session = token;  // for the lambda: bindings are not captured
  account("uuid-b");
  EXPECT_EQ(post("register", {{"UUID", "uuid-c"}}).fields["Error"], "INTERNAL_ERROR");
  auto upload = [&](const char* name) {
    const Answer answer = post("file/upload", {{"Owner", owner}, {"Name", name}, {"Data", name}}, session);
    return answer.fields.count("Error") ? answer.fields.at("Error") : std::string("(stored)");
  };
  EXPECT_EQ(upload("one"), "(stored)");
  EXPECT_EQ(upload("two"), "(stored)");
  EXPECT_EQ(upload("three"), "INVALID_DATA");
  EXPECT_EQ(upload("two"), "(stored)") << "a file replaced takes no more room";
}

// A TCP connection to the service from `from` (a loopback address) that sends nothing yet.
int connectFrom(const char* from, int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  inet_pton(AF_INET, from, &address.sin_addr);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
  address.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  return connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ? fd : -1;
}

// True once the service has closed the connection (or sent something, which none of these gets).
bool closedByService(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) == 1;
}

// Silent and slow peers (a byte every 100 ms: no single read ever waits long) hold no thread
// from the others and are cut off when their request's whole time is up.
TEST_F(LimitedServiceTest, SlowAndSilentPeersLeaveTheOthersServed) {
  const auto [a, token] = account("uuid-a");
  std::vector<int> slow;
  std::vector<int> silent;
  for (int i = 0; i < 32; ++i) {
    slow.push_back(connectFrom("127.0.0.2", service->port()));
    silent.push_back(connectFrom("127.0.0.3", service->port()));
  }
  for (int i = 0; i < 32; ++i) silent.push_back(connectFrom("127.0.0.3", service->port()));
  ASSERT_EQ(std::count(slow.begin(), slow.end(), -1) + std::count(silent.begin(), silent.end(), -1), 0);
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&] { return std::chrono::steady_clock::now() - start; };
  int answered = 0;
  int late = 0;
  while (elapsed() < std::chrono::milliseconds(1500)) {
    for (int fd : slow) (void)!send(fd, "\x16", 1, MSG_NOSIGNAL);
    const auto asked = std::chrono::steady_clock::now();
    answered += post("store/pop", {{"Friend-Code", a}}, token).status == 200 ? 1 : 0;
    late += std::chrono::steady_clock::now() - asked > std::chrono::seconds(1) ? 1 : 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_GE(answered, 10);
  EXPECT_EQ(late, 0);
  // 64 silent ones of one peer: the 32 oldest went when the newer came.
  const auto count = [](const std::vector<int>& fds, std::size_t first, std::size_t end) {
    return std::count_if(fds.begin() + static_cast<long>(first), fds.begin() + static_cast<long>(end), closedByService);
  };
  EXPECT_EQ(count(silent, 0, 64), 64) << "all past their time";
  EXPECT_EQ(count(slow, 0, 32), 32) << "a slow request past its time, though no read waited";
  for (int fd : slow) close(fd);
  for (int fd : silent) close(fd);
}

TEST_F(LimitedServiceTest, APeersManyConnectionsStayOpenAndHeadersStayBounded) {
  // Many players behind one address: their newer connections shut none of the older ones.
  std::vector<int> fds;
  for (int i = 0; i < 48; ++i) fds.push_back(connectFrom("127.0.0.4", service->port()));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(std::count_if(fds.begin(), fds.end(), closedByService), 0) << "shut within their request's time";
  for (int fd : fds) close(fd);

  // Headers far past any request's size cut the connection, unanswered.
  httplib::Headers headers{{"X-Client-Key", servicefixture::kClientKey},
                           {"X-Client-Secret", servicefixture::kClientSecret},
                           {"X-Interface-Version", servicefixture::kInterfaceVersion}};
  for (int i = 0; i < 700; ++i) headers.emplace("X-Filler-" + std::to_string(i), std::string(8000, 'h'));
  const auto raw = rawClient();
  raw->set_write_timeout(1, 0);
  const auto res = raw->Post((std::string("/") + servicefixture::kTitleCode + "/register").c_str(), headers,
                               services::encodeFields({{"UUID", "uuid-h"}}), "application/octet-stream");
  EXPECT_FALSE(res && res->status == 200);
  EXPECT_EQ(post("register", {{"UUID", "uuid-h"}}).status, 200) << "served again";
}

class StoredServiceTest : public ServiceTest {
protected:
  static std::string databasePath() { return std::string(testpaths::binaryDir()) + "/service-locked-test.db"; }
  static void SetUpTestSuite() {
    std::remove(databasePath().c_str());
    suiteSettings() = [](services::ServiceSettings& s) { s.database = databasePath(); };
  }
  static void TearDownTestSuite() {
    suiteSettings() = nullptr;
    std::remove(databasePath().c_str());
  }
};

// A database another holds locked is a plain error to the player; the detail stays in the log.
TEST_F(StoredServiceTest, ALockedDatabaseAnswersAPlainError) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(databasePath().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  const httplib::Headers headers{{"X-Client-Key", servicefixture::kClientKey},
                                 {"X-Client-Secret", servicefixture::kClientSecret},
                                 {"X-Interface-Version", servicefixture::kInterfaceVersion}};
  // The service waits out a lock for five seconds before it gives up.
  const auto raw = rawClient();
  raw->set_read_timeout(15, 0);
  const auto res = raw->Post((std::string("/") + servicefixture::kTitleCode + "/register").c_str(), headers,
                             services::encodeFields({{"UUID", "uuid-locked"}}), "application/octet-stream");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 500);
  std::string why;
  EXPECT_EQ(services::decodeFields(res->body, why), (Fields{{"Error", "INTERNAL_ERROR"}}));
  for (const auto& [name, value] : res->headers) {
    EXPECT_EQ(value.find("locked"), std::string::npos) << name;
    EXPECT_EQ(name.find("EXCEPTION"), std::string::npos) << name;
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(post("register", {{"UUID", "uuid-locked"}}).status, 200) << "served once the lock is gone";
}

}  // namespace

// A batch that SQLite rolls back fails every write that went into it: whichever write broke
// it, each write acknowledged is in the file afterwards.
TEST(StoreBatchTest, ARolledBackBatchAcknowledgesNoneOfItsWrites) {
  const std::string path = std::string(testpaths::binaryDir()) + "/store-rollback-test-" + std::to_string(getpid()) + ".db";
  for (const char* end : {"", "-wal", "-shm"}) std::remove((path + end).c_str());
  constexpr int kWriters = 8, kWrites = 150;
  std::vector<std::vector<std::string>> acknowledged(kWriters);
  std::atomic<int> refused{0}, poisonAcknowledged{0};
  {
    services::Store store(path);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // A saved game of this name takes down the whole transaction it goes into (names are blobs).
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TRIGGER poison BEFORE INSERT ON saved_games WHEN CAST(NEW.name AS TEXT) = 'poison'"
                           " BEGIN SELECT RAISE(ROLLBACK, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    std::vector<std::thread> threads;
    for (int t = 0; t < kWriters; ++t) {
      threads.emplace_back([&, t] {
        for (int i = 0; i < kWrites; ++i) {
          const bool poison = i % 5 == t % 5;
          const std::string name = poison ? "poison" : std::to_string(t) + "-" + std::to_string(i);
          try {
            store.putSavedGame("owner", name, "", "data", "");
            if (poison) ++poisonAcknowledged;
            else acknowledged[static_cast<std::size_t>(t)].push_back(name);
          } catch (const std::exception&) {
            if (!poison) ++refused;
          }
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
  }
  EXPECT_EQ(poisonAcknowledged, 0);
  // Writes shared batches with the poison ones, or the check below meant nothing.
  EXPECT_GT(refused, 0);
  services::Store reopened(path);
  for (const auto& names : acknowledged) {
    for (const std::string& name : names) EXPECT_TRUE(reopened.savedGame("owner", name).has_value()) << name;
  }
  for (const char* end : {"", "-wal", "-shm"}) std::remove((path + end).c_str());
}

// Checkpoints keep the log short while writes go on: it starts again from its beginning once
// copied, instead of growing with every write.
TEST(StoreBatchTest, TheLogStaysShortUnderManyWrites) {
  const std::string path = std::string(testpaths::binaryDir()) + "/store-log-test-" + std::to_string(getpid()) + ".db";
  for (const char* end : {"", "-wal", "-shm"}) std::remove((path + end).c_str());
  const std::string data(8000, 'd');
  constexpr int kRounds = 8, kWrites = 500;  // some 12,000 pages of log without checkpoints
  {
    services::Store store(path);
    for (int round = 0; round < kRounds; ++round) {
      services::Store::Request request(store);
      for (int i = 0; i < kWrites; ++i) store.putSavedGame("owner", std::to_string(round * kWrites + i), "", data, "");
      request.settle();
      // A checkpoint runs beside the writes, and may trail a burst of them.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::ifstream log(path + "-wal", std::ios::binary | std::ios::ate);
    ASSERT_TRUE(log.good());
    EXPECT_LT(static_cast<long>(log.tellg()), 24L << 20);
  }
  for (const char* end : {"", "-wal", "-shm"}) std::remove((path + end).c_str());
}
