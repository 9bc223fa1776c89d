/*
 * Drives the network client against a running service and checks what it sends, what it writes
 * into callers' objects and the saved account, and which error code it ends with. The fixture puts
 * one handler on a list of paths; it records the request's fields and answers from maps the test
 * body fills, under a mutex shared by both threads. Results land when completions are dispatched,
 * so a test issues a request, calls wait() and then checks. The client is shared by its holders
 * and the saved account is global, so tests zero the account and drop clients to start anew. The
 * last tests register a catalogue over the fixture's handlers instead.
 */
#include "Corvane/Network/Qen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstring>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "App/MainQenBattle.h"
#include "Battle/FeatTbl.h"
#include "Battle/ItemTbl.h"
#include "Corvane/EndContents/ServerTime.h"
#include "Corvane/Network/Menu/WiFi/Battle/DownloaderMyRanking.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Menu/WiFi/Ranking/Downloader.h"
#include "Corvane/Network/QenBattle.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Corvane/OnlineForeignMaster/DefaultMaster.h"
#include "Corvane/Title/Menu/QenClients.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/Skill.h"
#include "GameData/SynGameOnline.h"
#include "SampleData.h"
#include "Script/SynMsg.h"
#include "SeedFixture.h"
#include "ServiceFixture.h"
#include "services/Catalogue.h"
#include "android/JniGlue.h"
#include "android/LogSink.h"
#include "android/log.h"
#include "platform/android/JavaVmFixture.h"
#include "tovix2d/base/AsyncTaskPool.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

using Corvane::Network::Qen;

// Reads a fixed-size character field without relying on a terminator: strnlen stops at the first
// zero or at size, whichever comes first. A 21-byte field holding "friend-other" gives 12
// characters, an all-zero field gives an empty string.
std::string text(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

// The client against a running service whose catalogue answers are the test's own.
class QenClientTest : public ::testing::Test {
protected:
  // Declared before the maps and therefore destroyed after them. The handlers from SetUp reach the
  // maps through this, so no request may still be running when the test object goes; TearDown
  // settles the pool for that reason.
  servicefixture::RunningService service;
  // Guards seen, answers, errors and holds, which the service's thread uses inside a handler while
  // the test body changes or reads them.
  std::mutex mutex;
  std::map<std::string, services::Fields> seen;  // the last fields of each path
  // The fields each path answers with until answer() replaces them. A path without an entry
  // answers successfully with no fields.
  std::map<std::string, services::Fields> answers;
  std::map<std::string, std::string> errors;  // one error name per path, answered every time
  // Run on the service's thread before the path answers.
  std::map<std::string, std::function<void()>> holds;
  // The frame number handed to dispatchCompletions. It is raised before each dispatch and shared
  // by wait(), settle() and the tests that dispatch by themselves, so no number is used twice
  // within a test.
  uint64_t frame = 0;

  // Everything set here is global to the process, apart from the maps and handlers, so it is set
  // again for each test rather than inherited from the one before.
  void SetUp() override {
    tovix2d::JniGlue::setJavaVM(&JavaVmFixture::vm());
    tovix2d::JniGlue::callStaticVoidMethod("com/harlo_vinte/qen/QEN", "setTrustedCertificate",
                                           service->certificatePath());
    tovix2d::JniGlue::callStaticVoidMethod("org/tovix2dx/cpp/AppActivity", "reset");
    // The saved account is global and outlives a test. With an all-zero record the next login
    // registers a new account instead of continuing with the previous test's.
    std::memset(static_cast<void*>(SynGame_GetQenUserData()), 0, sizeof(QenUserData));
    // The release key is the right one and the development key a wrong one, so an ordinary login
    // gets through only if the client picks the release settings.
    Qen::setLoginSettings(settings(servicefixture::kClientKey, "wrong-key-000000"));
    // Logging in also asks for the user info, so this path has a default answer; a test that cares
    // about the codes replaces it.
    answers["corvane/getuserinfo"] = {{"Display-Friend-Code", "123456789"}, {"Support-Code", "SUP-77"}};
    for (const char* path : {"corvane/getuserinfo", "corvane/downloadmaster", "corvane/getshop", "user/delete",
                             "corvane/getconfig", "corvane/receivepresent", "corvane/sendmessage",
                             "corvane/getmessageid", "corvane/cancelrival", "corvane/requestrival",
                             "corvane/recordresult", "corvane/receivemessage", "time/getepoch",
                             "corvane/uploadmaster", "corvane/recordairesult", "corvane/getmaster",
                             "corvane/getnpcmaster", "corvane/getmyranking", "corvane/getmatchingid",
                             "corvane/getrival", "corvane/startaibattle"}) {
      // An own copy of the path, captured by value, since the handler is called long after this
      // loop has ended.
      const std::string name = path;
      service->addCustomRequest(name, [this, name](const services::Fields& in, services::Fields& out,
                                                   services::RequestContext&) {
        // The hold is copied out under the lock and run with the lock released. It may block until
        // the test body acts, and the test body needs the same mutex to clear holds before it
        // opens the gate; running it under the lock would deadlock the two threads.
        std::function<void()> hold;
        {
          std::lock_guard<std::mutex> lock(mutex);
          const auto h = holds.find(name);
          if (h != holds.end()) hold = h->second;
        }
        if (hold) hold();
        std::lock_guard<std::mutex> lock(mutex);
        // Recorded before the error is looked up, so sent() shows the fields of a refused request
        // as well.
        seen[name] = in;
        out = answers[name];
        auto e = errors.find(name);
        // An empty name means success; any other name goes back to the client as the service's
        // error.
        return e == errors.end() ? std::string() : e->second;
      });
    }
  }
  // Finishes what the test left in the pool before the login settings are emptied and the activity
  // is reset, so that a late request does not run over them or into the next test.
  void TearDown() override {
    settle();
    Qen::setLoginSettings({});
    tovix2d::JniGlue::callStaticVoidMethod("org/tovix2dx/cpp/AppActivity", "reset");
  }

  // Both key pairs get the same secret, address and title, so the key alone decides whether a
  // login is accepted. Callers make one key wrong to see which pair the client took.
  Qen::LoginSettings settings(const std::string& releaseKey, const std::string& developmentKey) {
    Qen::LoginSettings s;
    s.url = service->baseUrl();
    s.titleCode = servicefixture::kTitleCode;
    s.clientKey = releaseKey;
    s.clientSecret = servicefixture::kClientSecret;
    s.developmentClientKey = developmentKey;
    s.developmentClientSecret = servicefixture::kClientSecret;
    s.interfaceVersion = servicefixture::kInterfaceVersion;
    return s;
  }

  // Replaces the whole set of fields for the path; a field left out of the new set is absent from
  // the next answer, not kept from the old one.
  void answer(const std::string& path, services::Fields fields) {
    std::lock_guard<std::mutex> lock(mutex);
    answers[path] = std::move(fields);
  }
  // Makes the path answer with this error on each request until it is called again with an empty
  // name. A fault added to the service is instead used up by one request, which is what the tests
  // of repeated requests need.
  void fail(const std::string& path, const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex);
    if (name.empty()) {
      errors.erase(path);
    } else {
      errors[path] = name;
    }
  }
  // Returns a copy, so the caller can go on reading while the service's thread records a newer
  // request. A path not asked yet gives an empty map, and an at() on that throws, which fails the
  // test.
  services::Fields sent(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex);
    return seen[path];
  }

  // Frames until the client is idle again.
  void wait(Qen& qen) {
    // One request can lead to further ones, as a login does, so settling the pool and delivering
    // completions alternate until the client is idle. The bound of 2000 rounds turns a client that
    // stays busy into a failure instead of an endless loop.
    for (int i = 0; i < 2000 && !qen.isIdle(); ++i) {
      tovix2d::AsyncTaskPool::getInstance()->settle();
      tovix2d::AsyncTaskPool::dispatchCompletions(++frame);
    }
    // A failure here leaves wait() but not the test that called it, since ASSERT macros return
    // from the function they stand in. That is also why wait() returns void.
    ASSERT_TRUE(qen.isIdle());
  }
  // Goes by the pool's pending count instead of a client, so it also works after the last client
  // has been dropped.
  void settle() {
    for (int i = 0; i < 100 && tovix2d::AsyncTaskPool::getInstance()->pendingCount() > 0; ++i) {
      tovix2d::AsyncTaskPool::getInstance()->settle();
      tovix2d::AsyncTaskPool::dispatchCompletions(++frame);
    }
  }
  // Runs a whole login and hands back the client, which lives as long as somebody holds it. A
  // failed login is reported but still returns the client, because ASSERT macros cannot be used in
  // a function with a return value. Tests that expect a refusal call initialize() and wait()
  // themselves.
  std::shared_ptr<Qen> loggedIn() {
    auto qen = Qen::sharedOrNew();
    qen->initialize();
    wait(*qen);
    EXPECT_EQ(qen->lastError(), std::nullopt);
    return qen;
  }
};

TEST_F(QenClientTest, FirstLoginSavesTheAccountAndAFreshClientFollowsTheLastHolder) {
  auto qen = Qen::sharedOrNew();
  // While somebody holds the client, sharedOrNew() returns that same one, so a state change
  // started through one holder shows through the other.
  auto another = Qen::sharedOrNew();
  EXPECT_TRUE(qen->isIdle());
  EXPECT_FALSE(qen->isLoggedIn());
  qen->initialize();
  EXPECT_FALSE(qen->isIdle()) << "the request runs off the main thread";
  EXPECT_FALSE(another->isIdle()) << "both hold the one client";
  wait(*qen);
  ASSERT_EQ(qen->lastError(), std::nullopt);
  EXPECT_TRUE(qen->isLoggedIn());
  EXPECT_TRUE(another->isLoggedIn());
  another.reset();
  EXPECT_TRUE(qen->isRegistered());
  // A reference to the live global record, so it shows what later logins write, also after this
  // client is gone.
  const QenUserData& u = *SynGame_GetQenUserData();
  // The text form of a UUID is 32 hexadecimal digits and 4 hyphens, 36 characters.
  EXPECT_EQ(text(u.uuid, sizeof u.uuid).size(), 36u);
  EXPECT_EQ(text(u.uuid, sizeof u.uuid), qen->uuid());
  EXPECT_FALSE(qen->friendCode().empty());
  EXPECT_EQ(text(u.friend_code, sizeof u.friend_code), qen->friendCode());
  EXPECT_EQ(qen->displayFriendCode(), "123456789");
  EXPECT_EQ(qen->supportCode(), "SUP-77");
  // These two lines pin the order of the login's steps: the friend code from the login goes out
  // with the user info request, and the display code from that answer goes out with the master
  // download.
  EXPECT_EQ(sent("corvane/getuserinfo").at("Friend-Code"), qen->friendCode());
  EXPECT_EQ(sent("corvane/downloadmaster").at("Display-Friend-Code"), "123456789");
  EXPECT_EQ(qen->errorMessage(), "");

  // With the other holder dropped above, this is the last one. The weak pointer shows that nothing
  // else, such as a finished request, keeps the client alive; otherwise sharedOrNew() would hand
  // back the old, logged-in client.
  std::weak_ptr<Qen> gone = qen;
  qen.reset();
  EXPECT_TRUE(gone.expired());
  auto fresh = Qen::sharedOrNew();
  EXPECT_FALSE(fresh->isLoggedIn()) << "a new client logs in again";
  EXPECT_TRUE(fresh->isIdle());
  // Copied before the second login, because u is the live record and comparing against it
  // afterwards would also pass if the login had written a new code.
  const std::string savedCode = text(u.friend_code, sizeof u.friend_code);
  fresh->initialize();
  wait(*fresh);
  EXPECT_EQ(fresh->friendCode(), savedCode) << "the saved account, not a new one";
}

TEST_F(QenClientTest, LoginOutcomesOnTheAccountRecord) {
  {
    // A saved account the service does not know: wiped and registered anew.
    QenUserData& u = *SynGame_GetQenUserData();
    // Copies 36 characters without a terminator. The record was zeroed in SetUp, so the byte that
    // follows ends the text.
    std::memcpy(u.uuid, "00000000-0000-4000-8000-000000000000", 36);
    std::memcpy(u.friend_code, "NOBODY", 6);
    std::memcpy(u.support_code, "OLD", 3);
    // One initialize() covers the refused login, the wipe, the new registration and the second
    // login, so the helper's check for no error holds here too.
    auto qen = loggedIn();
    EXPECT_EQ(u.is_reregistered, 1);
    EXPECT_NE(text(u.friend_code, sizeof u.friend_code), "NOBODY");
    EXPECT_NE(text(u.uuid, sizeof u.uuid), "00000000-0000-4000-8000-000000000000");
    EXPECT_EQ(qen->supportCode(), "SUP-77");
    EXPECT_TRUE(qen->isRegistered());
  }
  // The account check without master data, or without the account: logged in, not registered.
  for (const char* checkError : {"FILE_NOT_EXIST", "USER_NOT_EXIST"}) {
    // The previous round's client ended with its scope, but the saved account did not. Zeroing it
    // lets each round register anew.
    std::memset(static_cast<void*>(SynGame_GetQenUserData()), 0, sizeof(QenUserData));
    // Set before the login, since the master download is part of it, and cleared at the end of the
    // round. Both names leave the login itself successful and change isRegistered() alone.
    fail("corvane/downloadmaster", checkError);
    answer("corvane/getuserinfo", {{"Display-Friend-Code", "123456789012"}, {"Support-Code", "S"}});
    auto qen = loggedIn();
    EXPECT_TRUE(qen->isLoggedIn()) << checkError;
    EXPECT_FALSE(qen->isRegistered()) << checkError;
    EXPECT_EQ(qen->displayFriendCode(), "12345678901") << "cut to 11 characters";
    fail("corvane/downloadmaster", "");
  }
  {
    // Deleting keeps the support code and nothing else of the identity.
    answer("corvane/getuserinfo", {{"Display-Friend-Code", "555555555"}, {"Support-Code", "KEEP-1"}});
    std::memset(static_cast<void*>(SynGame_GetQenUserData()), 0, sizeof(QenUserData));
    auto qen = loggedIn();
    const std::string uuid = qen->uuid();
    // Set by hand, as this account came from a plain first login; the last check of this block
    // needs a mark that could get lost.
    SynGame_GetQenUserData()->is_reregistered = 1;
    // A refused deletion leaves the identity as it was.
    fail("user/delete", "MAINTENANCE_MODE");
    qen->deleteAccount();
    wait(*qen);
    EXPECT_EQ(qen->lastError(), -20000);
    EXPECT_EQ(qen->displayFriendCode(), "555555555");
    // 37 covers the 36 characters and their terminator.
    EXPECT_EQ(text(SynGame_GetQenUserData()->uuid, 37), uuid);
    EXPECT_TRUE(qen->isRegistered());
    fail("user/delete", "");
    qen->deleteAccount();
    wait(*qen);
    EXPECT_EQ(qen->lastError(), std::nullopt);
    // Compared with the uuid taken before the deletion, because the saved record is already empty
    // by now.
    EXPECT_EQ(sent("user/delete").at("Request-Code"), uuid);
    EXPECT_FALSE(qen->isRegistered());
    EXPECT_EQ(qen->displayFriendCode(), "");
    EXPECT_EQ(qen->supportCode(), "KEEP-1");
    const QenUserData& u = *SynGame_GetQenUserData();
    EXPECT_EQ(u.uuid[0], 0);
    EXPECT_EQ(u.friend_code[0], 0);
    EXPECT_EQ(u.is_reregistered, 1) << "the re-registration mark outlives the deletion";
  }
  {
    // A user info answer without a field empties it rather than keeping the old text.
    answer("corvane/getuserinfo", {{"Display-Friend-Code", "444444444"}, {"Support-Code", "SUP-1"}});
    std::memset(static_cast<void*>(SynGame_GetQenUserData()), 0, sizeof(QenUserData));
    auto qen = loggedIn();
    ASSERT_EQ(qen->displayFriendCode(), "444444444");
    answer("corvane/getuserinfo", {{"Support-Code", "SUP-2"}});
    qen->downloadUserInfo();
    wait(*qen);
    EXPECT_EQ(qen->lastError(), std::nullopt);
    EXPECT_EQ(qen->displayFriendCode(), "");
    EXPECT_EQ(qen->supportCode(), "SUP-2");
  }
}

TEST_F(QenClientTest, AFreshAccountRefusedAgainEndsTheLoginInsteadOfRegisteringForever) {
  QenUserData& u = *SynGame_GetQenUserData();
  std::memcpy(u.uuid, "00000000-0000-4000-8000-000000000000", 36);
  std::memcpy(u.friend_code, "NOBODY", 6);
  // Each fault is used up by one login. The saved account is refused first and the newly
  // registered one second, which has to end the login. A client that went on registering would use
  // up the third fault, get through on its fourth login and end without an error.
  for (int i = 0; i < 3; ++i) service->addFault({services::Fault::Kind::ErrorName, "login", 0, "USER_NOT_EXIST"});
  auto qen = Qen::sharedOrNew();
  qen->initialize();
  wait(*qen);
  EXPECT_EQ(qen->lastError(), -303);
  EXPECT_FALSE(qen->isLoggedIn());
  EXPECT_EQ(u.friend_code[0], 0) << "the lost account stays wiped";
  // The mark is set by a re-registration that succeeds, as in the test above, and not by the
  // attempt.
  EXPECT_EQ(u.is_reregistered, 0);
}

TEST_F(QenClientTest, PackageIdChoosesTheDevelopmentSettings) {
  // Exactly one key in each row is right, so a successful login proves which pair was chosen. The
  // third package id differs from the first by a single letter and has to fall back to the release
  // pair.
  struct Case {
    const char* package;
    const char* release;
    const char* development;
  };
  // The text may stand anywhere in the id.
  for (const Case& c : {Case{"com.murn.corvane", "wrong-key-000000", servicefixture::kClientKey},
                        Case{"jp.com.murn.corvane", "wrong-key-000000", servicefixture::kClientKey},
                        Case{"com.mur.corvane", servicefixture::kClientKey, "wrong-key-000000"},
                        Case{"org.tovix2dx.cpp", servicefixture::kClientKey, "wrong-key-000000"}}) {
    tovix2d::JniGlue::callStaticVoidMethod("org/tovix2dx/cpp/AppActivity", "setPackageName", std::string(c.package));
    // The settings are static and are put in place before the round's client is created; the
    // client of the round before ended with its scope.
    Qen::setLoginSettings(settings(c.release, c.development));
    std::memset(static_cast<void*>(SynGame_GetQenUserData()), 0, sizeof(QenUserData));
    auto qen = loggedIn();
    EXPECT_TRUE(qen->isLoggedIn()) << c.package;
  }
  // The counter check: the package id selects the development pair and this time that key is the
  // wrong one, so the login must fail although the release key would be accepted.
  tovix2d::JniGlue::callStaticVoidMethod("org/tovix2dx/cpp/AppActivity", "setPackageName",
                                         std::string("com.murn.corvane"));
  Qen::setLoginSettings(settings(servicefixture::kClientKey, "wrong-key-000000"));
  auto refused = Qen::sharedOrNew();
  refused->initialize();
  wait(*refused);
  EXPECT_NE(refused->lastError(), std::nullopt) << "the release key is not used";
  EXPECT_FALSE(refused->isLoggedIn());
}

TEST_F(QenClientTest, ExpiredTokenLogsInAgainOnceAndErrorsKeepTheirText) {
  auto qen = loggedIn();
  // One item number per line, so "5\n6" becomes the list 5, 6.
  answer("corvane/getshop", {{"Shop-Data", "5\n6"}});
  std::vector<unsigned int> items;
  // Faults name the request path as the service sees it, with "custom/" in front, while the
  // handlers are registered without that prefix.
  service->addFault({services::Fault::Kind::ErrorName, "custom/corvane/getshop", 0, "TOKEN_EXPIRED"});
  qen->downloadShop(items);
  wait(*qen);
  EXPECT_EQ(qen->lastError(), std::nullopt) << "logged in again and repeated";
  EXPECT_EQ(items, (std::vector<unsigned int>{5, 6}));

  // Two faults: the first meets the request, the second its repeat after the new login. The client
  // does not try a third time, so the error reaches the caller.
  service->addFault({services::Fault::Kind::ErrorName, "custom/corvane/getshop", 0, "TOKEN_EXPIRED"});
  service->addFault({services::Fault::Kind::ErrorName, "custom/corvane/getshop", 0, "TOKEN_EXPIRED"});
  qen->downloadShop(items);
  wait(*qen);
  EXPECT_EQ(qen->lastError(), -9999) << "the repeat failed too";

  // A login that starts again no longer counts the account as registered until it completes.
  ASSERT_TRUE(qen->isRegistered());
  // The expired token sends the client back to the login, and the second fault refuses that login.
  // The caller therefore sees the login's error, -20000, and not the -9999 of the expired token.
  service->addFault({services::Fault::Kind::ErrorName, "custom/corvane/getshop", 0, "TOKEN_EXPIRED"});
  service->addFault({services::Fault::Kind::ErrorName, "login", 0, "MAINTENANCE_MODE"});
  qen->downloadShop(items);
  wait(*qen);
  EXPECT_EQ(qen->lastError(), -20000);
  EXPECT_FALSE(qen->isLoggedIn());
  EXPECT_FALSE(qen->isRegistered());

  fail("corvane/getshop", "MAINTENANCE_MODE");
  qen->downloadShop(items);
  wait(*qen);
  EXPECT_EQ(qen->lastError(), -20000);
  // Maintenance has a message of its own and shows no number. Other codes, as checked next, use a
  // general message with the code appended without its sign: -10002 ends in "10002".
  EXPECT_EQ(qen->errorMessage(), "\n\n" + Corvane::Ui::Utils::message(4, 77, 2));
  fail("corvane/getshop", "PRESENT_NOT_EXIST");
  qen->downloadShop(items);
  wait(*qen);
  EXPECT_EQ(qen->errorMessage(), "\n\n" + Corvane::Ui::Utils::message(4, 77, 0) + "10002");
  qen->clearError();
  EXPECT_EQ(qen->errorMessage(), "");
}

TEST_F(QenClientTest, ServiceErrorNamesBecomeTheirCodes) {
  auto qen = loggedIn();
  struct Case {
    const char* name;
    int code;
  };
  // TOKEN_EXPIRED belongs here although the client answers it with a new login: fail() refuses the
  // repeat as well, so the code still reaches lastError().
  const Case cases[] = {{"INVALID_TOKEN", -9998},           {"TOKEN_EXPIRED", -9999},
                        {"MASTER_DATA_NOT_EXIST", -10000},  {"NPC_NOT_EXIST", -10001},
                        {"PRESENT_NOT_EXIST", -10002},      {"PRESENT_ALREADY_RECEIVED", -10003},
                        {"ALREADY_MATCHED", -10004},        {"MESSAGE_NOT_EXIST", -10005},
                        {"MAINTENANCE_MODE", -20000}};
  std::vector<unsigned int> items;
  for (const Case& c : cases) {
    fail("corvane/getshop", c.name);
    qen->downloadShop(items);
    wait(*qen);
    EXPECT_EQ(qen->lastError(), c.code) << c.name;
  }
  fail("corvane/getshop", "");
}

// The texts a screen shows after its own, over the sample messages.
TEST(QenErrorTextTest, MaintenanceAndAnOldVersionHaveTheirOwnTextsAndOtherCodesTheirNumber) {
  std::filesystem::path root;
  // A fatal failure inside the helper would end just the helper. The macro ends this test too, so
  // the messages are not read from a folder that was not built.
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-qen-texts-", {"messages"}, &root));
  tovix2d::FileUtils::getInstance()->setRootFolder(root.string());
  // The root folder has to be set first, because this loads the message files from it.
  SynMsg_SetResident();
  struct Case {
    std::optional<int> code;
    std::string text;
  };
  // The codes cover each kind of text: maintenance, an outdated version, any other code with its
  // number, and no error at all, which gives an empty text.
  const Case cases[] = {{-20000, "\n\nThe online service is under maintenance."},
                        {-300, "\n\nPlease update the game to use the online service."},
                        {-10002, "\n\nThe online service could not be reached.\nError 10002"},
                        {std::nullopt, ""}};
  for (const Case& c : cases) EXPECT_EQ(Corvane::Network::qenErrorMessage(c.code), c.text);
  SynMsg_ReleaseResident();
  tovix2d::FileUtils::getInstance()->setRootFolder(".");
  std::filesystem::remove_all(root);
}

TEST_F(QenClientTest, IdleOnlyWhenTheLastRequestHasCompleted) {
  auto qen = loggedIn();
  answer("corvane/getshop", {{"Shop-Data", "1"}});
  // The quoted word makes isPro true and the last number becomes matchingPollInterval, 4; both are
  // checked once the answer has arrived.
  answer("corvane/getconfig", {{"Config", "\"pro\",1,2,1,4"}});
  // The config's answer waits until the test lets it go.
  std::promise<void> reached;
  std::promise<void> go;
  // A shared future can be copied, which std::function demands of the callable it stores; a plain
  // std::future can only be moved.
  std::shared_future<void> opened = go.get_future().share();
  {
    std::lock_guard<std::mutex> lock(mutex);
    // A promise takes its value once, so this hold suits a single config request; a second one
    // would throw on set_value. The references must stay valid until the handler has passed them.
    holds["corvane/getconfig"] = [&reached, opened] {
      reached.set_value();
      opened.wait();
    };
  }
  // Opens the gate on every way out of the test. Without it, a failed ASSERT would return with the
  // service's thread still waiting, and the settling in TearDown would have a request that cannot
  // finish.
  struct Opener {
    std::promise<void>& go;
    bool done = false;
    void open() {
      // A second set_value would throw, and from the destructor that would end the process, so the
      // flag lets open() run both explicitly and at the end of the scope.
      if (!done) go.set_value();
      done = true;
    }
    ~Opener() { open(); }
  } opener{go};
  std::vector<unsigned int> items;
  Qen::Config config;
  qen->downloadShop(items);
  qen->downloadConfig(config);
  // The worker runs one request after another: the config's has begun, so the shop's returned.
  reached.get_future().wait();
  // Dispatches without wait(), which runs until the whole client is idle and could not get there
  // while the config is held. The loop stops as soon as the shop list has arrived.
  for (int i = 0; i < 3 && items.empty(); ++i) tovix2d::AsyncTaskPool::dispatchCompletions(++frame);
  ASSERT_EQ(items, (std::vector<unsigned int>{1}));
  EXPECT_FALSE(qen->isIdle()) << "the second request still runs";
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Taken out before the gate opens, so later config requests are answered without a hold. The
    // handler already waiting runs its own copy and is not affected.
    holds.clear();
  }
  opener.open();
  wait(*qen);
  EXPECT_TRUE(config.isPro);
  EXPECT_EQ(config.matchingPollInterval, 4);

  // A job failing without a service code ends with a kept code; the worker goes on.
  service->addFault({services::Fault::Kind::Drop, "custom/corvane/getshop", 0, ""});
  qen->downloadShop(items);
  wait(*qen);
  EXPECT_EQ(qen->lastError(), Qen::kErrorClientFailure);
  qen->downloadShop(items);
  wait(*qen);
  // A request that succeeds clears the error left by the one before, so lastError() describes the
  // latest outcome.
  EXPECT_EQ(qen->lastError(), std::nullopt);
  EXPECT_EQ(items, (std::vector<unsigned int>{1}));

  // A stopped queue refuses at once.
  tovix2d::AsyncTaskPool::getInstance()->stopTasks(tovix2d::AsyncTaskPool::TaskType::TASK_NETWORK);
  qen->downloadShop(items);
  // Checked without wait(): a refused request has nothing to deliver later, so the client must
  // already be idle and have its error when downloadShop returns.
  EXPECT_TRUE(qen->isIdle());
  EXPECT_EQ(qen->lastError(), Qen::kErrorQueueStopped);
  // Drops the pool with its stopped queue, so that TearDown and the tests that follow work with a
  // new one.
  tovix2d::AsyncTaskPool::destroyInstance();
}

// A request failing without a service code names the service once at error priority, until
// it answers again; the client's own text goes to the debug log only.
TEST_F(QenClientTest, AServiceNotReachedIsOneErrorLineUntilItAnswersAgain) {
  // Logged in before the log handler is installed, so the lines of the login are not counted.
  auto qen = loggedIn();
  // Collects log lines for as long as it lives. The handler holds this, so the object must stay
  // where it is, and the destructor removes the handler before the lists go, also when an ASSERT
  // leaves the test early.
  struct Log {
    std::vector<std::string> errors;
    std::vector<std::string> debug;
    Log() {
      tovix2d::setAndroidLogHandler([this](int priority, const std::string& tag, const std::string& text) {
        (priority >= ANDROID_LOG_ERROR ? errors : debug).push_back(tag + ": " + text);
      });
    }
    ~Log() { tovix2d::setAndroidLogHandler(nullptr); }
  } log;
  const std::string told = "corvane: the online service at " + service->baseUrl() + " could not be reached";
  std::vector<unsigned int> items;
  // One dropped request: the fault is used up by this download, so the next download without a new
  // fault succeeds.
  auto shopDropped = [&] {
    service->addFault({services::Fault::Kind::Drop, "custom/corvane/getshop", 0, ""});
    qen->downloadShop(items);
    wait(*qen);
    EXPECT_EQ(qen->lastError(), Qen::kErrorClientFailure);
  };
  shopDropped();
  shopDropped();
  EXPECT_EQ(log.errors, std::vector<std::string>{told});
  ASSERT_EQ(log.debug.size(), 2u);
  // rfind with position 0 looks at the start of the line alone, so this is a test for the prefix;
  // what follows it is the client's own text and is left open.
  EXPECT_EQ(log.debug[0].rfind("Qen: a request failed without a service code: ", 0), 0u) << log.debug[0];
  EXPECT_EQ(log.debug[0].find('\n'), std::string::npos);

  // The successful answer is what allows a second error line. Without it the third drop would add
  // to the debug list alone.
  qen->downloadShop(items);
  wait(*qen);
  ASSERT_EQ(qen->lastError(), std::nullopt);
  shopDropped();
  EXPECT_EQ(log.errors, (std::vector<std::string>{told, told})) << "told again once it had answered";
}

TEST_F(QenClientTest, ACallerGoneWithTheClientIsNotWrittenInto) {
  auto qen = loggedIn();
  answer("corvane/getshop", {{"Shop-Data", "1\n2\n3"}});
  // On the heap, so it can be freed while the download is out; a late write would then hit freed
  // memory, which a sanitizer reports.
  auto items = std::make_unique<std::vector<unsigned int>>();
  qen->downloadShop(*items);
  qen.reset();
  items.reset();
  // No client is left to ask for idleness, so the pool's pending count decides when the completion
  // has been delivered.
  settle();
  EXPECT_EQ(tovix2d::AsyncTaskPool::getInstance()->pendingCount(), 0u);
  EXPECT_FALSE(text(SynGame_GetQenUserData()->uuid, 37).empty()) << "the account stays saved";
}

TEST_F(QenClientTest, ATransportGoneMidRequestIsNotWrittenInto) {
  auto qen = loggedIn();
  answer("corvane/getconfig", {{"Config", "\"pro\",1,2,1,4"}});
  auto transport = Corvane::Network::QenBattle::create(qen);
  transport->update();  // its first frame asks for the config
  // Makes sure the request is really out; otherwise the reset below would prove nothing.
  ASSERT_FALSE(qen->isIdle());
  transport.reset();  // as the battle connection does on a reset, while a screen keeps the client
  wait(*qen);
  EXPECT_EQ(qen->lastError(), std::nullopt);
  std::vector<unsigned int> items;
  qen->downloadShop(items);
  wait(*qen);
  EXPECT_EQ(qen->lastError(), std::nullopt) << "the client goes on";
}

// Each kind of caller destroyed while its request runs, the client held on by another: the
// completion finds the caller's holder gone and writes nothing (the sanitizers see a write
// into the freed caller).
TEST_F(QenClientTest, EveryCallerGoneMidRequestIsNotWrittenInto) {
  namespace WiFi = Corvane::Network::Menu::WiFi;
  using Connection = WiFi::Battle::QenBattleBasic;
  // Held through all cases, so the client survives each caller and its completions are still
  // delivered. This separates a caller that is gone from a client that is gone.
  auto qen = loggedIn();
  // The battle connection gets its client from here. As the test holds one, sharedOrNew() returns
  // that same client, and waiting on qen covers the connection's requests.
  Connection::setServices({{}, [] { return Qen::sharedOrNew(); }, {}, {}, {}});
  std::vector<Corvane::Title::Menu::OperatorInformation::DownloadedNotice> notices;  // the title's, kept
  // start() returns the caller with its request still running. A shared_ptr<void> lets callers of
  // unrelated types share one table and still runs the right destructor on reset.
  struct Case {
    const char* caller;
    std::function<std::shared_ptr<void>()> start;
  };
  const Case cases[] = {
      {"the title's notice adapter",
       [&]() -> std::shared_ptr<void> {
         std::shared_ptr<Corvane::Title::Menu::OperatorInformation::NoticeClient> adapter =
             Corvane::Title::Menu::createQenNoticeClient();
         adapter->downloadNotice(notices);
         return adapter;
       }},
      {"the server time",
       [&]() -> std::shared_ptr<void> {
         std::shared_ptr<Corvane::EndContents::ServerTime> time = Corvane::EndContents::ServerTime::create();
         // Lets anything begun by the creation finish, so that the request left running is the one
         // getTime() starts.
         wait(*qen);
         EXPECT_TRUE(time->getTime());
         return time;
       }},
      {"a ranking downloader with a client of its own",
       [&]() -> std::shared_ptr<void> {
         std::shared_ptr<WiFi::Ranking::Downloader> downloader = WiFi::Ranking::Downloader::create();
         EXPECT_TRUE(downloader->downloadMyRanking());
         return downloader;
       }},
      {"a ranking downloader lent the screen's client",
       [&]() -> std::shared_ptr<void> {
         std::shared_ptr<WiFi::Ranking::Downloader> downloader = WiFi::Ranking::Downloader::create(qen);
         EXPECT_TRUE(downloader->downloadPageRanking(1));
         return downloader;
       }},
      {"the battle connection",
       [&]() -> std::shared_ptr<void> {
         std::shared_ptr<Connection> connection = Connection::create();
         wait(*qen);
         connection->checkBeforeSearch(nullptr, nullptr);
         // The connection sends its request from update(), so a few frames are run until the
         // client is busy. If five are not enough, the check in the loop below names this caller.
         for (int i = 0; i < 5 && qen->isIdle(); ++i) connection->update();
         return connection;
       }},
      {"a downloader lent the battle connection's client",
       [&]() -> std::shared_ptr<void> {
         Main::createQenBattleBasic();
         wait(*qen);
         std::shared_ptr<WiFi::Battle::DownloaderMyRanking> downloader = WiFi::Battle::DownloaderMyRanking::create();
         EXPECT_TRUE(downloader->canStart());
         downloader->start();
         downloader->update();
         return downloader;
       }},
  };
  for (const Case& c : cases) {
    std::shared_ptr<void> caller = c.start();
    ASSERT_FALSE(qen->isIdle()) << c.caller << " asked for nothing";
    caller.reset();
    wait(*qen);
  }
  // The connection goes first, then the services it was made with. They are static, as is the
  // director, so they are cleared here to keep them out of later tests.
  Main::releaseQenBattleBasic();
  Connection::setServices({});
  tovix2d::Director::destroyInstance();
}

TEST_F(QenClientTest, OnlyRequestsThatWriteTheAccountHandItBackToTheSave) {
  auto qen = loggedIn();
  answer("corvane/getshop", {{"Shop-Data", "1"}});
  std::vector<unsigned int> items;
  qen->downloadShop(items);
  // Another device's account reaches the save while the download runs.
  QenUserData other{};
  std::strcpy(other.uuid, "uuid-of-the-other-device");
  std::strcpy(other.friend_code, "friend-other");
  std::strcpy(other.friend_code_for_display, "987654321");
  *SynGame_GetQenUserData() = other;
  // Completions are dispatched inside wait() and not before, so the other account is already in
  // the save when the shop's answer is handled.
  wait(*qen);
  ASSERT_EQ(qen->lastError(), std::nullopt);
  EXPECT_EQ(text(SynGame_GetQenUserData()->uuid, 37), "uuid-of-the-other-device");
  EXPECT_EQ(qen->displayFriendCode(), "987654321") << "the shop download leaves the account alone";

  answer("corvane/getuserinfo", {{"Display-Friend-Code", "555666777"}, {"Support-Code", "SUP-88"}});
  qen->downloadUserInfo();
  wait(*qen);
  EXPECT_EQ(qen->displayFriendCode(), "555666777") << "the user info writes it";
  EXPECT_EQ(qen->supportCode(), "SUP-88");
  // The user info goes into the record as it stood when the request began, with the other device's
  // friend code, and not into the copy this client logged in with.
  EXPECT_EQ(text(SynGame_GetQenUserData()->friend_code, 21), "friend-other") << "over the account it started from";
}

TEST_F(QenClientTest, CatalogueFieldsAndOutcomes) {
  // Logged in over an account whose master the service lacks: registered only by the upload below.
  fail("corvane/downloadmaster", "FILE_NOT_EXIST");
  auto qen = loggedIn();
  fail("corvane/downloadmaster", "");
  ASSERT_FALSE(qen->isRegistered());
  // An empty list still sends the request, with an empty Present-Id.
  qen->notifyReceivedPresent({});
  wait(*qen);
  EXPECT_EQ(sent("corvane/receivepresent").at("Present-Id"), "");
  EXPECT_EQ(sent("corvane/receivepresent").at("Friend-Code"), qen->friendCode());
  fail("corvane/receivepresent", "PRESENT_ALREADY_RECEIVED");
  qen->notifyReceivedPresent({"p1", "p2"});
  wait(*qen);
  EXPECT_EQ(qen->lastError(), std::nullopt) << "already received is no error";
  // Each id is followed by a comma, the last one included.
  EXPECT_EQ(sent("corvane/receivepresent").at("Present-Id"), "p1,p2,");

  // Eight bytes, lowest first: 10 32 54 76 and four zeros give 0x76543210. The length is passed
  // because the text holds zero bytes, which would otherwise end it early.
  answer("time/getepoch", {{"Time", std::string("\x10\x32\x54\x76\0\0\0\0", 8)}});
  // Starts at 1 to show that the call itself sets the value to 0, before any answer. A caller can
  // therefore tell a time that has not arrived from a real one.
  unsigned long time = 1;
  qen->getServerUnixTime(time);
  EXPECT_EQ(time, 0u);
  wait(*qen);
  EXPECT_EQ(time, 0x76543210ul);
  answer("time/getepoch", {{"Time", "abc"}});
  qen->getServerUnixTime(time);
  wait(*qen);
  EXPECT_EQ(time, 0u) << "a damaged time is a failed request";
  EXPECT_EQ(qen->lastError(), Qen::kErrorClientFailure);

  // The upload names its party's rank counted from 1.
  Qen::Profile profile{};
  profile.fame_point = 3;
  qen->uploadOnlineForeignMasterProfile(profile);
  wait(*qen);
  EXPECT_EQ(qen->lastError(), std::nullopt);
  const services::Fields up = sent("corvane/uploadmaster");
  EXPECT_EQ(up.at("File-Name"), "master.dat");
  // Ranks count from 0 in the game and from 1 in the request, so a party of rank 0 is sent as "1".
  EXPECT_EQ(up.at("Party-Rank"),
            std::to_string(Corvane::OnlineForeignMaster::Data::SaveAccessor::Party(profile.party).rank() + 1));
  EXPECT_EQ(up.at("Friend-Code"), qen->friendCode());
  // Pins the length of the serialized profile, so a change to its layout or a field left out fails
  // here.
  EXPECT_EQ(up.at("Data").size(), 3492u) << "the whole profile as the typed serializer writes it";
  EXPECT_TRUE(qen->isRegistered()) << "the upload put a master on the service";

  Qen::Ranking mine;
  qen->downloadMyRanking(mine);
  wait(*qen);
  EXPECT_EQ(sent("corvane/getmyranking").count("Page"), 0u) << "the own ranking names no page";
  EXPECT_EQ(sent("corvane/getmyranking").count("Size"), 0u);

  Qen::Profile wanted{};
  qen->downloadOnlineForeignMasterProfileById("987654321", wanted);
  wait(*qen);
  EXPECT_EQ(sent("corvane/downloadmaster").at("Display-Friend-Code"), "987654321");

  // The foreign masters: the counts of the own record, and the two codes that leave a list empty.
  Corvane::OnlineForeignMaster::Data::Record& record = Corvane::OnlineForeignMaster::Data::SaveAccessor::Root().record();
  // The own record and the event flags are global, so their values are kept here and put back at
  // the end of the test.
  const auto won = record.number_of_won;
  const auto battles = record.number_of_battle;
  record.number_of_won = 3;
  record.number_of_battle = 8;
  std::vector<Corvane::OnlineForeignMaster::Data::OfficialNpcHistory> histories(
      std::begin(record.official_npc_historys), std::end(record.official_npc_historys));
  // Cleared so that slot 3, filled next, is the single history in the request; its id, won mark
  // and count come out as "77","1","4". The empty slots produce no line.
  std::memset(static_cast<void*>(record.official_npc_historys), 0, sizeof record.official_npc_historys);
  record.official_npc_historys[3].unique_id = 77;
  record.official_npc_historys[3].is_won = 1;
  record.official_npc_historys[3].entry_count = 4;
  const int flags[] = {SynGame_GetEvtNumFlg(0), SynGame_GetEvtNumFlg(1)};
  SynGame_SetEvtNumFlg(0, 5);
  // Flag 1 gets a value as well, to show that it is not sent: Scenario-Flag is expected to hold
  // number 0 with 5 and nothing for the 9.
  SynGame_SetEvtNumFlg(1, 9);
  // The default masters come from the game's files, beside whatever the service answers.
  std::filesystem::path root;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-qen-defaults-", {"param", "masters"}, &root));
  tovix2d::FileUtils::getInstance()->setRootFolder(root.string());
  // The check of outside records reads these tables.
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  ASSERT_TRUE(Skill_ReadSkillTblData());
  ASSERT_EQ(Feat_ReadFeatTbl(), 1);
  ASSERT_TRUE(Item_ReadItemTbl(0));
  // Loaded directly from the same files, as the measure for how many default masters the client
  // has to deliver.
  const std::unique_ptr<Corvane::OnlineForeignMaster::DefaultMaster> shipped =
      Corvane::OnlineForeignMaster::DefaultMaster::create();
  ASSERT_TRUE(shipped);
  ASSERT_FALSE(shipped->profiles().empty());
  struct Empty {
    const char* masters;
    const char* npcs;
  };
  // Each of the two codes is tried on each of the two paths. Both mean that there is nothing to
  // list, so the request succeeds with empty lists while the defaults still arrive.
  for (const Empty& e : {Empty{"NPC_NOT_EXIST", "MASTER_DATA_NOT_EXIST"}, Empty{"MASTER_DATA_NOT_EXIST", "NPC_NOT_EXIST"}}) {
    fail("corvane/getmaster", e.masters);
    fail("corvane/getnpcmaster", e.npcs);
    std::vector<Qen::Profile> masters, defaults;
    std::vector<Qen::OfficialNpc> npcs;
    qen->downloadOnlineForeignMaster({{0, 1, 2}}, masters, defaults, npcs);
    wait(*qen);
    EXPECT_EQ(qen->lastError(), std::nullopt) << e.masters << " " << e.npcs;
    EXPECT_TRUE(masters.empty());
    EXPECT_TRUE(npcs.empty());
    EXPECT_EQ(defaults.size(), shipped->profiles().size());
    const services::Fields npc = sent("corvane/getnpcmaster");
    EXPECT_EQ(npc.at("Win-Count"), "3");
    EXPECT_EQ(npc.at("Battle-Count"), "8");
    EXPECT_EQ(npc.at("Npc-Flag"), "\"77\",\"1\",\"4\"\n");
    EXPECT_EQ(npc.at("Scenario-Flag"), "\"0\",\"5\"\n") << "event number flag 0";
  }
  fail("corvane/getmaster", "");
  fail("corvane/getnpcmaster", "");
  record.number_of_won = won;
  record.number_of_battle = battles;
  std::copy(histories.begin(), histories.end(), record.official_npc_historys);
  SynGame_SetEvtNumFlg(0, static_cast<unsigned char>(flags[0]));
  SynGame_SetEvtNumFlg(1, static_cast<unsigned char>(flags[1]));
  // Released in the reverse order of loading, and the root folder is turned away before the sample
  // folder is deleted.
  Item_ReleaseTbl();
  Feat_ReleaseFeatTbl();
  Skill_ReleaseSkillTblData();
  EnmyKind_ReleaseEnmyKindTbl();
  tovix2d::FileUtils::getInstance()->setRootFolder(".");
  std::filesystem::remove_all(root);
}

TEST_F(QenClientTest, MatchingMessagesAndResults) {
  auto qen = loggedIn();
  const std::string id = qen->sendMessage("PEER", {1, 2, 3}, 12);
  // The id is returned at once, before the request has run: the sender's friend code, a hyphen and
  // the send time passed in, here 12.
  EXPECT_EQ(id, qen->friendCode() + "-12");
  wait(*qen);
  EXPECT_EQ(sent("corvane/sendmessage").at("Message-Id"), id);
  EXPECT_EQ(sent("corvane/sendmessage").at("To-Friend-Code"), "PEER");
  EXPECT_EQ(sent("corvane/sendmessage").at("Message"), std::string("\x01\x02\x03"));

  // The sender and the time are read back out of the id: "ABC-12x" gives ABC and 12, reading the
  // digits up to the x. The second id has no hyphen and no time, so the list ends with an error
  // but keeps the entry read before it.
  answer("corvane/getmessageid", {{"Message-Id", "\"ABC-12x\",4\n\"ABC\",5"}});
  std::vector<Qen::MessageId> ids;
  qen->getMessageId(ids);
  wait(*qen);
  EXPECT_EQ(qen->lastError(), Qen::kErrorMessageIdList);
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0].sender, "ABC");
  EXPECT_EQ(ids[0].sendTime, 12u);

  bool matched = false;
  // Being matched already is an outcome of cancelling: matched becomes true and no error is left.
  // The next call shows that a real error sets matched back to false.
  fail("corvane/cancelrival", "ALREADY_MATCHED");
  qen->cancelMatching(matched, "r-1");
  wait(*qen);
  EXPECT_TRUE(matched);
  EXPECT_EQ(qen->lastError(), std::nullopt);
  fail("corvane/cancelrival", "MAINTENANCE_MODE");
  qen->cancelMatching(matched, "r-1");
  wait(*qen);
  EXPECT_FALSE(matched);
  EXPECT_EQ(qen->lastError(), -20000);

  std::string requestId = "old";
  fail("corvane/requestrival", "USER_NOT_EXIST");
  qen->matching(requestId, "duel", Qen::MATCHING_TYPE_ANY, 60, 900, "", true, 30);
  // Cleared by the call itself, so an id from an earlier search cannot be taken for the new one
  // while the request runs or after it fails.
  EXPECT_EQ(requestId, "");
  wait(*qen);
  // This name is not in the table of codes tested above; on a catalogue path it ends as the
  // unknown user error.
  EXPECT_EQ(qen->lastError(), Qen::kErrorUnknownUser);
  const services::Fields m = sent("corvane/requestrival");
  EXPECT_EQ(m.at("Type"), "1");
  EXPECT_EQ(m.at("Expand-Search"), "1");
  EXPECT_EQ(m.at("Time-Out"), "30");
  EXPECT_EQ(m.at("Battle-Name"), "duel");
  fail("corvane/requestrival", "");
  qen->matching(requestId, "other", Qen::MATCHING_TYPE_ANY, 50, 800, "123456789", false, 45);
  wait(*qen);
  EXPECT_EQ(sent("corvane/requestrival").at("Expand-Search"), "0");
  EXPECT_EQ(sent("corvane/requestrival").at("Display-Friend-Code"), "123456789");
  EXPECT_EQ(sent("corvane/requestrival").at("Win-Rate"), "50");
  EXPECT_EQ(sent("corvane/requestrival").at("Combat-Power"), "800");

  answer("corvane/getmatchingid", {{"Matching-Id", "\"m-4\",88"}});
  Qen::MatchingId found;
  qen->getMatchingId(found, "r-7");
  wait(*qen);
  EXPECT_EQ(sent("corvane/getmatchingid").at("Request-Id"), "r-7");
  EXPECT_EQ(found.id, "m-4");
  EXPECT_EQ(found.timeStamp, 88u);
  answer("corvane/getrival", {{"Rival-Friend-Code", "FRIEND-B"}});
  std::string rival = "old";
  qen->getOpponent(rival, found);
  EXPECT_EQ(rival, "");
  wait(*qen);
  EXPECT_EQ(sent("corvane/getrival").at("Matching-Id"), "m-4");
  EXPECT_EQ(rival, "FRIEND-B");

  // The service sends the points before the change and the change itself; the client adds them up:
  // 1200 - 30 = 1170.
  answer("corvane/recordresult", {{"Stage-Point", "1200"}, {"Change-Point", "-30"}});
  Qen::RecordResultResponse points;
  Qen::MatchingId match{"m-9", 3};
  qen->recordResult(points, match, Qen::BATTLE_RESULT_LOSE, false);
  wait(*qen);
  EXPECT_EQ(points.stagePoint, 1170);
  EXPECT_EQ(points.changePoint, -30);
  // The flag goes out as "2" for false and, further down, as "1" for true, never as "0".
  EXPECT_EQ(sent("corvane/recordresult").at("AI"), "2");
  EXPECT_EQ(sent("corvane/recordresult").at("Battle-Result"), "2");
  EXPECT_EQ(sent("corvane/recordresult").at("Matching-Id"), "m-9");
  qen->recordResult(points, match, Qen::BATTLE_RESULT_WIN, true);
  wait(*qen);
  EXPECT_EQ(sent("corvane/recordresult").at("AI"), "1");
  fail("corvane/startaibattle", "MAINTENANCE_MODE");
  qen->startAIBattle();
  wait(*qen);
  EXPECT_EQ(qen->lastError(), -20000) << "the computer battle is announced to its own path";
  fail("corvane/startaibattle", "");
  answer("corvane/recordairesult", {{"Stage-Point", "500"}, {"Change-Point", "20"}});
  qen->recordAIResult(points, Qen::BATTLE_RESULT_LOSE);
  wait(*qen);
  EXPECT_EQ(sent("corvane/recordairesult").at("Battle-Result"), "2");
  // The sign of the change comes from the answer and not from the result sent: a lost battle with
  // a change of 20 still gives 500 + 20 = 520.
  EXPECT_EQ(points.stagePoint, 520);

  Qen::ReceiveMessageResult message;
  // No message waiting is the normal case for a poll, so it leaves no error and shows in received
  // alone.
  fail("corvane/receivemessage", "MESSAGE_NOT_EXIST");
  qen->receiveMessage(message, "X-1");
  wait(*qen);
  EXPECT_EQ(qen->lastError(), std::nullopt);
  EXPECT_FALSE(message.received);
  fail("corvane/receivemessage", "");
  // The length is given so that the zero byte in the middle stays part of the message, and the
  // client must keep it too: three bytes arrive, not one.
  answer("corvane/receivemessage", {{"Message", std::string("a\0b", 3)}});
  qen->receiveMessage(message, "X-1");
  wait(*qen);
  EXPECT_TRUE(message.received);
  EXPECT_EQ(message.data, (std::vector<int8_t>{'a', 0, 'b'}));
  answer("corvane/receivemessage", {{"Message", ""}});
  qen->receiveMessage(message, "X-2");
  wait(*qen);
  EXPECT_TRUE(message.received) << "an empty message is still received";
  EXPECT_TRUE(message.data.empty());
}

}  // namespace

namespace {

TEST_F(QenClientTest, TheLoopbackCatalogueServesLoginTimeAndMessages) {
  // Registered after SetUp, so these handlers answer in place of the fixture's for the paths they
  // share, and answer() and fail() no longer reach those. The fixed clock makes the times below
  // exact.
  services::addCatalogue(*service, [] { return int64_t{1700000000}; });
  auto qen = loggedIn();
  ASSERT_TRUE(qen->isLoggedIn());
  EXPECT_EQ(qen->displayFriendCode(), service->store().displayOf(qen->friendCode()).value_or("(none)"));
  EXPECT_FALSE(qen->isRegistered()) << "no master uploaded yet";
  unsigned long time = 0;
  qen->getServerUnixTime(time);
  wait(*qen);
  EXPECT_EQ(time, 1700000000ul);

  // Sent to the account's own friend code, so one client can play both the sender and the
  // receiver.
  const std::string id = qen->sendMessage(qen->friendCode(), {7, 8}, 99);
  wait(*qen);
  ASSERT_EQ(qen->lastError(), std::nullopt);
  std::vector<Qen::MessageId> ids;
  qen->getMessageId(ids);
  wait(*qen);
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0].messageId, id);
  EXPECT_EQ(ids[0].sender, qen->friendCode());
  EXPECT_EQ(ids[0].sendTime, 99u);
  Qen::ReceiveMessageResult message;
  qen->receiveMessage(message, id);
  wait(*qen);
  EXPECT_TRUE(message.received);
  EXPECT_EQ(message.data, (std::vector<int8_t>{7, 8}));

  // The lists the loopback holds nothing for arrive empty, without an error.
  std::vector<unsigned int> items{1};
  qen->downloadShop(items);
  wait(*qen);
  EXPECT_EQ(qen->lastError(), std::nullopt);
  EXPECT_TRUE(items.empty());
  Qen::Ranking ranking;
  qen->downloadMyRanking(ranking);
  wait(*qen);
  EXPECT_EQ(ranking.collectedTime, 1700000000u);
  NetworkPresent present{};
  qen->downloadPresent("p1", present);
  wait(*qen);
  // Asking for an unknown present is an error, while reporting the same one as received, just
  // below, is not.
  EXPECT_EQ(qen->lastError(), -10002);
  qen->notifyReceivedPresent({"p1"});
  wait(*qen);
  EXPECT_EQ(qen->lastError(), std::nullopt);
}

}  // namespace

namespace {

TEST_F(QenClientTest, TheLoopbackCatalogueServesItsSeededLists) {
  seedfixture::Folder folder("client", seedfixture::files());
  services::addCatalogue(*service, [] { return int64_t{1700000000}; }, folder.string());
  auto qen = loggedIn();
  ASSERT_TRUE(qen->isLoggedIn());

  Qen::Config config;
  qen->downloadConfig(config);
  wait(*qen);
  ASSERT_EQ(qen->lastError(), std::nullopt);
  EXPECT_TRUE(config.isPro);
  EXPECT_TRUE(config.useMessageListener);
  EXPECT_FALSE(config.useMatchingListener);
  EXPECT_EQ(config.messagePollInterval, 3);
  EXPECT_EQ(config.matchingPollInterval, 4);
  // Compared as one list, so a swapped pair of switches shows in a single failure with all four
  // values.
  EXPECT_EQ(std::vector<bool>({config.switch5, config.switch6, config.switch7, config.switch8}),
            std::vector<bool>({false, true, false, true}));

  NetworkMarriageMeetingMonsters monsters{};
  qen->downloadMarriageMeeting(monsters);
  wait(*qen);
  ASSERT_EQ(qen->lastError(), std::nullopt);
  const NetworkMarriageMeetingMonster& first = monsters.monster[0];
  EXPECT_EQ(std::vector<int>({first.kind, first.plus, first.sex, first.level, first.max_hp, first.wise}),
            std::vector<int>({12, 3, 1, 24, 180, 55}));
  EXPECT_EQ(std::vector<int>({first.skill[0].id, first.skill[0].value, first.skill[1].id, first.skill[1].value}),
            std::vector<int>({4, 20, 9, 5}));
  EXPECT_NE(first.name[0], 0);
  // The monsters come in a fixed array without a count; an entry that was not filled has kind 0.
  EXPECT_EQ(monsters.monster[1].kind, 0) << "one row seeded";

  std::vector<unsigned int> items;
  qen->downloadShop(items);
  wait(*qen);
  EXPECT_EQ(items, (std::vector<unsigned int>{3, 42}));

  Qen::Ranking ranking;
  qen->downloadRanking(ranking, 1, 2);
  wait(*qen);
  // Two of the three seeded players come back, so the limit in the request is kept; ranks count
  // from 1.
  ASSERT_EQ(ranking.profiles.size(), 2u);
  EXPECT_EQ(ranking.collectedTime, 1700000000u);
  EXPECT_EQ(ranking.profiles[1].rank, 2);
  EXPECT_EQ(ranking.profiles[1].text2, "Ilsebet") << "the name";
  EXPECT_EQ(ranking.profiles[0].text1, "moon");
  EXPECT_EQ(ranking.profiles[0].point, 1480);
  Qen::Ranking mine;
  qen->downloadMyRanking(mine);
  wait(*qen);
  ASSERT_EQ(mine.profiles.size(), 1u);
  // Three seeded players stand ahead, so the new account is 3 + 1 = 4 with the points an account
  // starts with.
  EXPECT_EQ(mine.profiles[0].rank, 4) << "a new account behind the three seeded players";
  EXPECT_EQ(mine.profiles[0].text1, qen->displayFriendCode());
  EXPECT_EQ(mine.profiles[0].point, services::Catalogue::kStartStagePoint);

  std::vector<Qen::PresentCondition> conditions;
  qen->downloadPresentCondition(conditions);
  wait(*qen);
  ASSERT_EQ(conditions.size(), 2u);
  EXPECT_EQ(conditions[1].presentId, "gift-2");
  EXPECT_EQ(std::vector<int>({conditions[1].type, conditions[1].target, conditions[1].value}),
            std::vector<int>({1, 2, 10}));
  NetworkPresent present{};
  qen->downloadPresent("gift-2", present);
  wait(*qen);
  ASSERT_EQ(qen->lastError(), std::nullopt);
  EXPECT_EQ(present.item_id, 17u);
  EXPECT_EQ(present.num, 1u);
  EXPECT_STREQ(present.message_header, "Arena");
  EXPECT_STREQ(present.message_body, "Ten wins.");
  // Reporting gift-1 as taken removes its condition, so the next download brings one entry instead
  // of two. The same vector is used again, which shows that a download replaces the content and
  // does not append.
  qen->notifyReceivedPresent({"gift-1"});
  wait(*qen);
  EXPECT_EQ(qen->lastError(), std::nullopt);
  qen->downloadPresentCondition(conditions);
  wait(*qen);
  ASSERT_EQ(conditions.size(), 1u) << "the taken present is offered no more";
  EXPECT_EQ(conditions[0].presentId, "gift-2");

  std::vector<Qen::Notice> notices;
  qen->downloadNotice(notices);
  wait(*qen);
  ASSERT_EQ(notices.size(), 2u);
  // Begin and end are Unix seconds; they lie 31,536,000 apart, exactly 365 days.
  EXPECT_EQ(notices[0].beginDateTime, 1767225600u);
  EXPECT_EQ(notices[0].endDateTime, 1798761600u);
  EXPECT_EQ(notices[0].title, "Season");
  EXPECT_EQ(notices[0].body, "Opens.");
  EXPECT_TRUE(notices[0].isForce);
  EXPECT_EQ(notices[0].category, 1);
  EXPECT_FALSE(notices[1].isForce);
  EXPECT_EQ(notices[1].category, 3);
}

}  // namespace

namespace {

TEST_F(QenClientTest, TheLoopbackCatalogueServesItsMastersByBandAndItsOfficialMaster) {
  seedfixture::Folder folder("client-masters", seedfixture::files());
  services::addCatalogue(*service, [] { return int64_t{1700000000}; }, folder.string());
  auto qen = loggedIn();
  ASSERT_TRUE(qen->isLoggedIn());

  // Ranks from 0 here, from 1 on the wire: the first band asks for two of ranks 1-2.
  std::vector<Qen::Profile> masters, defaults;
  std::vector<Qen::OfficialNpc> officials;
  // A band is lowest rank, highest rank and count. {2, 2, 4} asks for four of rank 3 on the wire
  // and {0, 7, 10} for ten of ranks 1-8, which takes in the first two bands. The counts add up to
  // 16, but six masters come back, each once.
  qen->downloadOnlineForeignMaster({{0, 1, 2}, {2, 2, 4}, {0, 7, 10}}, masters, defaults, officials);
  wait(*qen);
  ASSERT_EQ(qen->lastError(), std::nullopt);
  std::vector<std::string> names;
  for (const Qen::Profile& m : masters) names.push_back(text(m.name, sizeof m.name));
  EXPECT_EQ(names, (std::vector<std::string>{"Ada", "Bo", "Di", "Cy", "Ed", "Fay"}));
  ASSERT_EQ(officials.size(), 1u);
  EXPECT_EQ(officials[0].unique_id, seedfixture::kOfficialId);
  EXPECT_EQ(officials[0].avatar_id, 147) << "the service's 10003";
  // 65535 is the largest value of 16 bits; a larger count stops there instead of wrapping, which
  // would turn 70,000 into 4,464.
  EXPECT_EQ(officials[0].entry_count, 65535) << "70,000 capped";
  const Qen::Profile& warden = officials[0].other_player.profile;
  EXPECT_EQ(text(warden.name, sizeof warden.name), "Warden");
}

}  // namespace
