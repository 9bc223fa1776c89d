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
#include "services/AddressBudget.h"
#include "services/DiskBudget.h"
#include "services/FieldCodec.h"
#include "services/GamesServices.h"
#include "services/Settings.h"
#include "TempFolder.h"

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
  const corvane_test::TempFolder folder("service-settings");
  const std::string path = (folder.path() / "service.conf").string();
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
  EXPECT_EQ(services::readSettings(path).seedFolder, (folder.path() / "rom/service").string());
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
      {"shortest_duel_seconds = soon\n", path + ": line 6: shortest_duel_seconds must be 0 to 2592000"},
      {"shortest_duel_seconds = 5s\n", path + ": line 6: shortest_duel_seconds must be 0 to 2592000"},
      {"new_account_seconds = -1\n", path + ": line 6: new_account_seconds must be 0 to 2592000"},
  };
  for (const auto& c : bad) EXPECT_EQ(read(good + c.line), c.why) << c.line;
  EXPECT_EQ(read(good + "fault = drop * 600\nfault = drop * 600\n"), path + ": line 7: more than 1000 faults");
  // The disk's bounds, in whole MiB.
  std::ofstream(path) << good << "disk_budget_mib = 3\ndisk_floor_mib = 2\n";
  EXPECT_EQ(services::readSettings(path).disk.budgetBytes, uint64_t{3} << 20);
  EXPECT_EQ(services::readSettings(path).disk.floorBytes, uint64_t{2} << 20);
  const std::string mib = ": line 6: disk_budget_mib must be a whole number of MiB, 1 to 1073741824";
  for (const char* line : {"disk_budget_mib = 0\n", "disk_budget_mib = 1.5\n", "disk_budget_mib = 1073741825\n"}) {
    EXPECT_EQ(read(good + line), path + mib) << line;
  }
  EXPECT_EQ(read(good + "disk_floor_mib = lots\n"), path + ": line 6: disk_floor_mib is not a number");
  // The ranked rule's times, shortened for tests; the deployed figures otherwise.
  std::ofstream(path) << good;
  EXPECT_EQ(services::readSettings(path).ranked.shortestDuelSeconds, services::RankedRule::kShortestDuelSeconds);
  std::ofstream(path) << good << "shortest_duel_seconds = 1\nnew_account_seconds = 0\n";
  EXPECT_EQ(services::readSettings(path).ranked.shortestDuelSeconds, 1);
  EXPECT_EQ(services::readSettings(path).ranked.newAccountSeconds, 0);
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

// One account's saved games and achievements are bounded in count and bytes; what is written
// again counts once, at its new size, and another account has its own share.
TEST_F(ServiceTest, GamesServicesBoundEachAccountsSavedGamesAndAchievements) {
  services::addGamesServices(*service);
  const std::string mine = account("uuid-bound").second;
  const std::string theirs = account("uuid-other").second;
  const auto write = [&](const std::string& token, const std::string& name, std::size_t data, std::size_t cover) {
    const Answer a = post("custom/games/savedata/write",
                          {{"Name", name}, {"Description", ""}, {"Data", std::string(data, 'd')}, {"Cover", std::string(cover, 'c')}},
                          token);
    return a.fields.count("Error") ? a.fields.at("Error") : std::string("(kept)");
  };
  constexpr std::size_t kMiB = 1 << 20;
  static_assert(services::kMaxSavedGamesPerAccount == 4 && services::kMaxSavedGameBytesPerAccount == 8 * kMiB,
                "the cases below are sized for these");
  struct Case {
    const char* what;
    const char* name;
    std::size_t data, cover;
    const char* answer;
  };
  const Case cases[] = {
      {"first", "a", 2 * kMiB, kMiB, "(kept)"},
      {"second", "b", 2 * kMiB, kMiB, "(kept)"},
      {"the bytes to the last one", "c", 2 * kMiB, 0, "(kept)"},
      {"a byte past the bytes", "d", 1, 0, "INVALID_DATA"},
      {"one written again, smaller", "c", 1, 0, "(kept)"},
      {"the fourth", "d", 1, 0, "(kept)"},
      {"one written again, to the bytes", "d", 2 * kMiB - 1, 0, "(kept)"},
      {"a fifth", "e", 0, 0, "INVALID_DATA"},
      {"one written again, past the bytes", "a", 2 * kMiB, kMiB + 1, "INVALID_DATA"},
  };
  for (const Case& c : cases) EXPECT_EQ(write(mine, c.name, c.data, c.cover), c.answer) << c.what;
  EXPECT_EQ(post("custom/games/savedata/read", {{"Name", "a"}}, mine).fields["Data"].size(), 2 * kMiB)
      << "a refused write changes nothing";
  EXPECT_EQ(write(theirs, "e", 2 * kMiB, kMiB), "(kept)") << "another account's own share";

  const auto unlock = [&](const std::string& id) {
    return post("custom/games/achievement/unlock", {{"Id", id}}, mine).status;
  };
  for (std::size_t i = 0; i < services::kMaxAchievementsPerAccount; ++i) {
    ASSERT_EQ(unlock("Achv" + std::to_string(i)), 200) << i;
  }
  EXPECT_EQ(unlock("AchvPast"), 400) << "past the count";
  EXPECT_EQ(unlock("Achv0"), 200) << "one unlocked before";
  const std::string ids = post("custom/games/achievement/list", {}, mine).fields["Ids"];
  EXPECT_EQ(std::count(ids.begin(), ids.end(), '\n'), static_cast<long>(services::kMaxAchievementsPerAccount));
  EXPECT_EQ(ids.find("AchvPast"), std::string::npos);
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
  service->store().setMatchingInfo("m1", me, "42,7");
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
  service->store().setMatchingInfo("rb", b, "7,1");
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

// Nonces asked for B's account from four other addresses as fast as they are answered, more of
// them between each of B's nonces and its login than an address keeps of an account: B signs
// in 40 times of 40, each nonce once.
TEST_F(ServiceTest, ANonceFloodFromOtherAddressesLeavesTheAccountsLoginWorking) {
  const auto [b, token] = account("uuid-b");
  std::atomic<bool> done{false};
  std::atomic<long> landed{0};
  std::vector<std::thread> floods;
  for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"}) {
    floods.emplace_back([&, from, code = b] {
      servicefixture::Client other(service->port(), service->certificatePath(), from);
      while (!done) {
        if (other.post("nonce", {{"Friend-Code", code}}).fields.count("Nonce") == 1) ++landed;
      }
    });
  }
  int logins = 0;
  int thinWindows = 0;  // logins the flood did not reach in time
  std::string digest;
  for (int i = 0; i < 40; ++i) {
    const std::string nonce = post("nonce", {{"Friend-Code", b}}).fields["Nonce"];
    const long before = landed;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (landed <= before + static_cast<long>(services::Store::kNoncesPerAccount) &&
           std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    thinWindows += landed <= before + static_cast<long>(services::Store::kNoncesPerAccount) ? 1 : 0;
    digest = services::sha256Hex(nonce + services::sha256Hex("uuid-b"));
    logins += post("login", {{"Friend-Code", b}, {"Digest", digest}}).fields.count("Token") == 1 ? 1 : 0;
  }
  done = true;
  for (std::thread& flood : floods) flood.join();
  EXPECT_EQ(logins, 40);
  EXPECT_EQ(thinWindows, 0) << "the flood landed too few nonces to tell";
  EXPECT_EQ(post("login", {{"Friend-Code", b}, {"Digest", digest}}).fields["Error"], "INVALID_TOKEN") << "replayed";
}

// A nonce serves the login from the address that asked for it. An address keeps its own 8
// newest of an account and its 1,024 newest in all: only its own asking pushes its nonces out.
TEST_F(ServiceTest, ANonceServesItsAddressAndOnlyThatAddressPushesItOut) {
  const std::string a = account("uuid-a").first;  // for the lambdas: bindings are not captured
  std::vector<std::string> others;
  // From two addresses: one alone may make only so many accounts a minute.
  for (const char* from : {"127.0.0.6", "127.0.0.7"}) {
    servicefixture::Client maker(service->port(), service->certificatePath(), from);
    for (int i = 0; i < 64; ++i) {
      others.push_back(maker.post("register", {{"UUID", std::string("uuid-o") + from + std::to_string(i)}}).fields["Friend-Code"]);
    }
  }
  ASSERT_EQ(others.back().size(), 12u);
  int64_t clock = 1700000000;
  service->setClock([&] { return clock; });
  const auto ask = [&](const char* from, int count, bool forOthers) {
    servicefixture::Client asker(service->port(), service->certificatePath(), from);
    for (int i = 0; i < count; ++i) {
      const std::string& code = forOthers ? others[static_cast<std::size_t>(i) % others.size()] : a;
      ASSERT_EQ(asker.post("nonce", {{"Friend-Code", code}}).fields.count("Nonce"), 1u);
    }
  };
  struct Case {
    const char* what;
    const char* loginFrom;
    std::function<void()> between;
    bool signsIn;
  };
  const Case cases[] = {
      {"the address that asked", "127.0.0.1", [] {}, true},
      {"another address", "127.0.0.2", [] {}, false},
      {"7 more of the account from its address", "127.0.0.1", [&] { ask("127.0.0.1", 7, false); }, true},
      {"8 more of the account from its address", "127.0.0.1", [&] { ask("127.0.0.1", 8, false); }, false},
      {"1,000 of the account from four others", "127.0.0.1",
       [&] {
         for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"}) ask(from, 250, false);
       },
       true},
      {"1,023 of other accounts from its address", "127.0.0.1", [&] { ask("127.0.0.1", 1023, true); }, true},
      {"1,024 of other accounts from its address", "127.0.0.1", [&] { ask("127.0.0.1", 1024, true); }, false},
  };
  for (const Case& c : cases) {
    clock += 61;  // every nonce of the last case is past its time
    const std::string nonce = post("nonce", {{"Friend-Code", a}}).fields["Nonce"];
    c.between();
    servicefixture::Client login(service->port(), service->certificatePath(), c.loginFrom);
    const Answer answer = login.post(
        "login", {{"Friend-Code", a}, {"Digest", services::sha256Hex(nonce + services::sha256Hex("uuid-a"))}});
    EXPECT_EQ(answer.fields.count("Token"), c.signsIn ? 1u : 0u) << c.what << ": " << answer.error();
  }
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

// Sessions a day past their life go at the next login; until then their token is told expired,
// so that its client signs in again by itself.
TEST_F(ServiceTest, SessionsLongPastTheirLifeAreSwept) {
  int64_t clock = 1700000000;
  service->setClock([&] { return clock; });
  const auto [code, token] = account("uuid-old");
  const auto [other, otherToken] = account("uuid-new");
  const auto use = [&](const std::string& who, const std::string& with) {
    const Answer a = post("store/pop", {{"Friend-Code", who}}, with);
    return a.status == 200 ? std::string("(served)") : a.fields.at("Error");
  };
  EXPECT_EQ(use(code, token), "(served)");
  struct Case {
    int64_t later;
    const char* answer;
  };
  const Case cases[] = {
      {3600, "TOKEN_EXPIRED"},
      {86400 - 60, "TOKEN_EXPIRED"},  // a login then leaves it
      {120, "INVALID_TOKEN"},         // a login then sweeps it
  };
  for (const Case& c : cases) {
    clock += c.later;
    ASSERT_FALSE(client.login(other, "uuid-new").empty());
    EXPECT_EQ(use(code, token), c.answer) << c.later;
  }
  EXPECT_EQ(use(code, client.login(code, "uuid-old")), "(served)") << "a new login serves";
}

class AddressBoundServiceTest : public ServiceTest {
protected:
  static void SetUpTestSuite() {
    suiteSettings() = [](services::ServiceSettings& s) { s.accountsPerAddressMinute = 3; };
  }
  static void TearDownTestSuite() { suiteSettings() = nullptr; }
};

// New accounts from one address: a burst of the minute's figure, then one each time the
// figure's share of a minute passes; refused as a plain error, made again when due.
TEST_F(AddressBoundServiceTest, AccountsAreMadeAtAFigureAMinutePerAddress) {
  int64_t clock = 1700000000;
  service->setClock([&] { return clock; });
  const auto make = [&](const std::string& uuid) {
    const Answer a = post("register", {{"UUID", uuid}});
    return a.status == 200 ? std::string("(made)") : std::to_string(a.status) + " " + a.fields.at("Error");
  };
  struct Case {
    int64_t later;  // seconds after the last
    const char* answer;
  };
  const Case cases[] = {
      {0, "(made)"}, {0, "(made)"}, {0, "(made)"}, {0, "429 MAINTENANCE_MODE"},
      {19, "429 MAINTENANCE_MODE"}, {1, "(made)"}, {1, "429 MAINTENANCE_MODE"},
      {60, "(made)"}, {0, "(made)"}, {0, "(made)"}, {0, "429 MAINTENANCE_MODE"},
  };
  int n = 0;
  for (const Case& c : cases) {
    clock += c.later;
    EXPECT_EQ(make("uuid-burst-" + std::to_string(n)), c.answer) << "case " << n;
    ++n;
  }
}

// The budget counts each address alone.
// Besides the minute's, a day's budget: an address that keeps to the minute's figure still
// makes no more than the day's.
TEST(AddressBudgetTest, ADaysBudgetBoundsAnAddressBesidesTheMinutes) {
  services::AddressBudget budget(3, 5);
  struct Case {
    int64_t at;
    bool taken;
  };
  const Case cases[] = {
      {0, true}, {0, true}, {0, true}, {0, false},  // the minute's burst
      {60, true}, {60, true}, {60, false},           // the day's five
      {120, false}, {3600, false},                   // the minute's room is back, the day's is not
      {17280, true}, {17281, false},                 // a fifth of a day gives one back
  };
  for (const Case& c : cases) EXPECT_EQ(budget.take("127.0.0.1", c.at), c.taken) << "at " << c.at;
  EXPECT_TRUE(budget.take("127.0.0.2", 17281)) << "another address";
}

TEST(AddressBudgetTest, EachAddressHasItsOwnBudget) {
  services::AddressBudget budget(2);
  EXPECT_TRUE(budget.take("127.0.0.1", 100));
  EXPECT_TRUE(budget.take("127.0.0.1", 100));
  EXPECT_FALSE(budget.take("127.0.0.1", 100));
  EXPECT_TRUE(budget.take("127.0.0.2", 100)) << "another address";
  EXPECT_FALSE(budget.take("127.0.0.1", 129)) << "one comes back in 30 s";
  EXPECT_TRUE(budget.take("127.0.0.1", 130));
  EXPECT_FALSE(budget.take("127.0.0.1", 90)) << "a clock that went back gives nothing";
}

// Thousands of addresses make the budget sweep those whose budget is full again; one still
// spent is kept, or a flood of new addresses would hand a spent one its budget back.
TEST(AddressBudgetTest, TheSweepKeepsEveryBudgetStillSpent) {
  struct Case {
    const char* what;
    int64_t takenAt;  // when the address spent its one
    bool again;       // whether it may take one at 1,100, after the sweep
  };
  const Case cases[] = {
      {"spent a second before the sweep", 1099, false},
      {"spent 59 s before", 1041, false},
      {"full again a minute after", 1040, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services::AddressBudget budget(1);
    ASSERT_TRUE(budget.take("10.0.0.1", c.takenAt));
    for (int n = 0; n < 5000; ++n) budget.take("10.1." + std::to_string(n / 256) + "." + std::to_string(n % 256), 1000);
    // 1,100: the flood's budgets are full again, and this take sweeps them.
    EXPECT_TRUE(budget.take("10.2.0.1", 1100));
    EXPECT_EQ(budget.take("10.0.0.1", 1100), c.again);
  }
}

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
  // 64 silent ones of one peer: those past its bound of connections without a session wait at
  // accept, and go when their wait (3 s) or their request's time once served is up.
  const auto count = [](const std::vector<int>& fds, std::size_t first, std::size_t end) {
    return std::count_if(fds.begin() + static_cast<long>(first), fds.begin() + static_cast<long>(end), closedByService);
  };
  while (count(silent, 0, 64) < 64 && elapsed() < std::chrono::milliseconds(4500)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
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
  static std::filesystem::path& folder() {
    static std::filesystem::path s_folder;
    return s_folder;
  }
  static std::string databasePath() { return (folder() / "service.db").string(); }
  static void SetUpTestSuite() {
    folder() = corvane_test::makeTempFolder("service-locked");
    suiteSettings() = [](services::ServiceSettings& s) { s.database = databasePath(); };
  }
  static void TearDownTestSuite() {
    suiteSettings() = nullptr;
    corvane_test::removeTempFolder(folder());
    folder().clear();
  }
};

// A login is answered once its session is on disk: a token answered always serves, and a
// login whose session cannot be written fails as a plain error.
TEST_F(StoredServiceTest, ALoginIsAnsweredOnceItsSessionIsOnDisk) {
  const auto [code, token] = account("uuid-session");
  ASSERT_FALSE(token.empty());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(databasePath().c_str(), &other), SQLITE_OK);
  const auto written = [&](const std::string& t) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(other, "SELECT COUNT(*) FROM sessions WHERE token = ?", -1, &s, nullptr);
    const std::string digest = services::sha256Hex(t);
    sqlite3_bind_blob(s, 1, digest.data(), static_cast<int>(digest.size()), SQLITE_TRANSIENT);
    const int count = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    return count;
  };
  EXPECT_EQ(written(token), 1) << "in the file as the login is answered";
  const std::string nonce = post("nonce", {{"Friend-Code", code}}).fields["Nonce"];
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  const auto raw = rawClient();
  raw->set_read_timeout(15, 0);
  const httplib::Headers headers{{"X-Client-Key", servicefixture::kClientKey},
                                 {"X-Client-Secret", servicefixture::kClientSecret},
                                 {"X-Interface-Version", servicefixture::kInterfaceVersion}};
  const std::string digest = services::sha256Hex(nonce + services::sha256Hex("uuid-session"));
  const auto res = raw->Post((std::string("/") + servicefixture::kTitleCode + "/login").c_str(), headers,
                             services::encodeFields({{"Friend-Code", code}, {"Digest", digest}}),
                             "application/octet-stream");
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 500);
  std::string why;
  EXPECT_EQ(services::decodeFields(res->body, why), (Fields{{"Error", "INTERNAL_ERROR"}})) << "no token";
  // A client of its own: the fixture's kept connection went idle past its time meanwhile.
  servicefixture::Client fresh(service->port(), service->certificatePath());
  const std::string again = fresh.login(code, "uuid-session");
  EXPECT_EQ(written(again), 1);
  EXPECT_EQ(fresh.post("store/pop", {{"Friend-Code", code}}, again).status, 200);
  sqlite3_close(other);
}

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

// An account signs in again and again (a client that loses its token, or one that hands its
// tokens out): its newest sessions serve, the older ones end; another account's are untouched.
TEST_F(ServiceTest, AnAccountKeepsItsNewestSessionsOnly) {
  const auto [other, otherToken] = account("uuid-other");
  const auto [code, first] = account("uuid-many");
  std::vector<std::string> tokens{first};
  for (int n = 1; n < 200; ++n) tokens.push_back(client.login(code, "uuid-many"));
  const auto serves = [&](const std::string& who, const std::string& token) {
    return post("store/pop", {{"Friend-Code", who}}, token).status == 200;
  };
  std::size_t valid = 0;
  for (const std::string& token : tokens) valid += serves(code, token) ? 1 : 0;
  EXPECT_EQ(valid, services::Store::kSessionsPerAccount);
  EXPECT_LE(valid, 16u);
  for (std::size_t n = tokens.size() - services::Store::kSessionsPerAccount; n < tokens.size(); ++n) {
    EXPECT_TRUE(serves(code, tokens[n])) << "one of the newest, login " << n;
  }
  EXPECT_EQ(post("store/pop", {{"Friend-Code", code}}, tokens.front()).error(), "INVALID_TOKEN") << "the first ended";
  EXPECT_TRUE(serves(other, otherToken)) << "another account's session";
}

class CappedServiceTest : public ServiceTest {
protected:
  static void SetUpTestSuite() {
    suiteSettings() = [](services::ServiceSettings& s) { s.maxAccounts = 3; };
  }
  static void TearDownTestSuite() { suiteSettings() = nullptr; }
};

// Accounts made and never signed in fill the cap only for a day: then they go, and a new
// player registers; an account that signed in is kept.
TEST_F(CappedServiceTest, AccountsNeverSignedInGoAfterADaySoTheCapLocksNobodyOut) {
  int64_t clock = 1700000000;
  service->setClock([&] { return clock; });
  const auto [used, token] = account("uuid-used");
  ASSERT_FALSE(token.empty());
  const std::string unused = post("register", {{"UUID", "uuid-unused-1"}}).fields["Friend-Code"];
  ASSERT_FALSE(unused.empty());
  ASSERT_EQ(post("register", {{"UUID", "uuid-unused-2"}}).status, 200);
  const auto make = [&](const std::string& uuid) {
    const Answer a = post("register", {{"UUID", uuid}});
    return a.status == 200 ? std::string("(made)") : std::to_string(a.status) + " " + a.error();
  };
  struct Case {
    int64_t later;  // seconds after the last
    const char* answer;
  };
  const Case cases[] = {
      {0, "503 INTERNAL_ERROR"},        // the cap is met
      {86400 - 120, "503 INTERNAL_ERROR"},  // the unused ones are not a day old yet
      {121, "(made)"},                  // now they are
      {0, "(made)"},
      {0, "503 INTERNAL_ERROR"},        // the new ones count
  };
  int n = 0;
  for (const Case& c : cases) {
    clock += c.later;
    EXPECT_EQ(make("uuid-next-" + std::to_string(n)), c.answer) << "case " << n;
    ++n;
  }
  EXPECT_EQ(post("nonce", {{"Friend-Code", unused}}).error(), "USER_NOT_EXIST") << "let go";
  const std::string again = client.login(used, "uuid-used");
  EXPECT_EQ(post("store/pop", {{"Friend-Code", used}}, again).status, 200) << "the used account is kept";
}

class DiskServiceTest : public ServiceTest {
protected:
  static void SetUpTestSuite() {
    suiteSettings() = [](services::ServiceSettings& s) {
      s.disk.budgetBytes = kBudget;
      s.disk.floorBytes = 1;
      s.maxFilesPerAccount = 64;
    };
  }
  static void TearDownTestSuite() { suiteSettings() = nullptr; }
  static constexpr uint64_t kBudget = uint64_t{2} << 20;
};

// Writes that add data stop at the service's budget, as an error the game shows; what is
// stored is still read, players still sign in, and bounded writes (results, notices) go on.
TEST_F(DiskServiceTest, WritesPastTheBudgetAreRefusedWhileReadsAndSignInsGoOn) {
  services::addGamesServices(*service);
  const auto [mine, myToken] = account("uuid-disk");
  const std::string code = mine, token = myToken;  // for the lambda: bindings are not captured
  const auto [other, otherToken] = account("uuid-disk-other");
  const std::string file(256 * 1024, 'f');
  const auto upload = [&](int n) {
    const Answer a =
        post("file/upload", {{"Owner", code}, {"Name", "f" + std::to_string(n)}, {"Data", file}}, token);
    return a.status == 200 ? std::string("(stored)") : a.error();
  };
  int stored = 0;
  std::string refusal;
  for (int n = 0; n < 40 && refusal.empty(); ++n) {
    const std::string answer = upload(n);
    if (answer == "(stored)") ++stored;
    else refusal = answer;
    // The budget is measured again a little later, not at every request.
    std::this_thread::sleep_for(services::DiskBudget::kMeasureEvery + std::chrono::milliseconds(10));
  }
  EXPECT_EQ(refusal, "MAINTENANCE_MODE");
  EXPECT_GE(stored * file.size(), kBudget - 512 * 1024) << "refused well before the budget";
  EXPECT_LE(stored * file.size(), kBudget + file.size()) << "taken well past the budget";
  EXPECT_GE(service->store().storedBytes(), kBudget);
  struct Case {
    const char* what;
    const char* path;
    Fields in;
    bool byOther;
    const char* answer;
  };
  const Case cases[] = {
      {"a file read", "file/download", {{"Owner", code}, {"Name", "f0"}}, false, "(served)"},
      {"a file written", "file/upload", {{"Owner", code}, {"Name", "f0"}, {"Data", "x"}}, false, "MAINTENANCE_MODE"},
      {"a saved game", "custom/games/savedata/write", {{"Name", "s"}, {"Description", ""}, {"Data", "x"}, {"Cover", ""}},
       true, "MAINTENANCE_MODE"},
      {"an achievement", "custom/games/achievement/unlock", {{"Id", "a1"}}, true, "MAINTENANCE_MODE"},
      {"the notices", "store/pop", {{"Friend-Code", other}}, true, "(served)"},
      {"a listener", "store/listen", {{"Key", "r1"}}, true, "(served)"},
      {"a saved game read", "custom/games/savedata/read", {{"Name", "s"}}, true, "FILE_NOT_EXIST"},
  };
  for (const Case& c : cases) {
    const Answer a = post(c.path, c.in, c.byOther ? otherToken : token);
    EXPECT_EQ(a.status == 200 ? std::string("(served)") : a.error(), c.answer) << c.what;
  }
  EXPECT_EQ(post("register", {{"UUID", "uuid-disk-new"}}).error(), "MAINTENANCE_MODE");
  const std::string again = client.login(other, "uuid-disk-other");
  EXPECT_EQ(post("store/pop", {{"Friend-Code", other}}, again).status, 200) << "a sign-in goes on";
}

class DiskFloorServiceTest : public ServiceTest {
protected:
  static void SetUpTestSuite() {
    // More free space wanted than any disk has: the floor is met at once.
    suiteSettings() = [](services::ServiceSettings& s) { s.disk.floorBytes = uint64_t{1} << 62; };
  }
  static void TearDownTestSuite() { suiteSettings() = nullptr; }
};

// Below the floor of free space nothing that adds data is written, whatever the budget left.
TEST_F(DiskFloorServiceTest, WritesBelowTheFreeSpaceFloorAreRefused) {
  EXPECT_EQ(post("register", {{"UUID", "uuid-floor"}}).error(), "MAINTENANCE_MODE");
}

}  // namespace

// A batch that SQLite rolls back fails every write that went into it: whichever write broke
// it, each write acknowledged is in the file afterwards.
TEST(StoreBatchTest, ARolledBackBatchAcknowledgesNoneOfItsWrites) {
  // Declared first, gone last: after every connection to the file closed.
  const corvane_test::TempFolder folder("store-rollback");
  const std::string path = (folder.path() / "store.db").string();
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
}

// Checkpoints keep the log short while writes go on: it starts again from its beginning once
// copied, instead of growing with every write.
TEST(StoreBatchTest, TheLogStaysShortUnderManyWrites) {
  const corvane_test::TempFolder folder("store-log");
  const std::string path = (folder.path() / "store.db").string();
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
}

// A file of an earlier service, whose accounts carry no sign-in mark: they all count as used
// and are kept; new ones are marked from then on.
TEST(StoreFileTest, AnEarlierFilesAccountsAreKept) {
  // Declared first, gone last: after every connection to the file closed.
  const corvane_test::TempFolder folder("store-earlier");
  const std::string path = (folder.path() / "store.db").string();
  sqlite3* earlier = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &earlier), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(earlier,
                         "CREATE TABLE users(friend_code BLOB PRIMARY KEY, credential BLOB UNIQUE NOT NULL);"
                         "INSERT INTO users VALUES(CAST('111111111111' AS BLOB), CAST('old-credential' AS BLOB));",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(earlier);
  {
    services::Store store(path);
    EXPECT_EQ(store.credentialOf("111111111111").value_or("(none)"), "old-credential");
    ASSERT_TRUE(store.addUser("222222222222", "new-credential", int64_t{1700000000}));
    EXPECT_EQ(store.dropUnusedUsers(1800000000), 1) << "the new one, never signed in";
    EXPECT_EQ(store.credentialOf("111111111111").value_or("(none)"), "old-credential");
    EXPECT_EQ(store.credentialOf("222222222222").value_or("(none)"), "(none)");
    EXPECT_EQ(store.userCount(), 1);
  }
  services::Store again(path);
  EXPECT_EQ(again.userCount(), 1) << "opened twice, changed once";
}

// A sign-in that meets its account let go meanwhile (its nonce taken just before) gets no
// session; one of an account held marks it signed in, so it is kept.
TEST(StoreAccountTest, ASessionIsGivenOnlyToAnAccountHeld) {
  services::Store store(":memory:");
  ASSERT_TRUE(store.addUser("333333333333", "c3", int64_t{1700000000}));
  ASSERT_TRUE(store.addUser("444444444444", "c4", int64_t{1700000000}));
  EXPECT_TRUE(store.putSession("digest-3", "333333333333", 1700003600, 1700000000));
  EXPECT_EQ(store.dropUnusedUsers(1800000000), 1) << "the one never signed in";
  EXPECT_FALSE(store.putSession("digest-4", "444444444444", 1700003600, 1700000000));
  EXPECT_EQ(store.session("digest-4"), std::nullopt);
  EXPECT_TRUE(store.session("digest-3").has_value());
}
