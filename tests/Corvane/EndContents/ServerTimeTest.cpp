/*
 * Checks the server time request: the polling that leads to a result, the error texts of a failed
 * service, the sharing of the network client and the local calendar. The clock and the service
 * error are replaced through global test hooks, so the fixture fixes the time before each test and
 * takes both hooks away after it. A request goes through isInitialized and isPrepare before
 * getTime, and its result is valid once isFinished holds.
 */
#include "Corvane/EndContents/ServerTime.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <ctime>
#include <optional>

#include "Corvane/EndContents/EndContents.h"
#include "Corvane/Network/Qen.h"
#include "OldMenu/MenuDataFixture.h"
#include "tovix2d/base/Clock.h"

namespace {

constexpr long kNow = 259200 + 3 * 604800 + 4000;  // in the fourth week: boss type 3

class ServerTimeTest : public MenuDataTest {
protected:
  void SetUp() override {
    MenuDataTest::SetUp();
    tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(kNow));
  }
  void TearDown() override {
    // The hooks are process-wide; nullopt brings back the real service and clock before the base
    // fixture is taken down.
    Corvane::Network::Qen::setServiceErrorForTesting(std::nullopt);
    tovix2d::Clock::setNowForTesting(std::nullopt);
    MenuDataTest::TearDown();
  }
};

TEST_F(ServerTimeTest, PollingGivesTheServersWeek) {
  auto server = Corvane::EndContents::ServerTime::create();
  // Starts at -1, so the 0 below is seen to be written by getResult.
  long t = -1;
  ASSERT_TRUE(server->isInitialized());
  ASSERT_TRUE(server->isPrepare());
  EXPECT_TRUE(server->getResult(t));
  EXPECT_EQ(t, 0) << "nothing asked yet";
  ASSERT_TRUE(server->getTime());
  ASSERT_TRUE(server->isFinished());
  ASSERT_TRUE(server->getResult(t));
  EXPECT_EQ(t, kNow);
  EXPECT_EQ(Corvane::EndContents::getBossTypeFromTime(t), 3);
  EXPECT_EQ(Corvane::EndContents::getBossTypeFromLocalTime(), 3);
  EXPECT_EQ(server->getErrorString(), "");
}

TEST_F(ServerTimeTest, AFailedServiceLeavesTheCallerWithoutServerTime) {
  // 77 filler sections put the service texts at section index 77 of message file 4.
  std::vector<std::vector<std::string>> sections(77, std::vector<std::string>{"-"});
  sections.push_back({"Service error ", "Update the game.", "Under maintenance."});
  messages(4, sections);
  struct Case {
    int error;
    const char* text;
  };
  // Two codes have a text of their own; any other shows its number without the sign, so -10002
  // ends in 10002.
  const Case cases[] = {
      {-20000, "\n\nUnder maintenance."},
      {-300, "\n\nUpdate the game."},
      {-10002, "\n\nService error 10002"},
  };
  for (const Case& c : cases) {
    Corvane::Network::Qen::setServiceErrorForTesting(c.error);
    auto server = Corvane::EndContents::ServerTime::create();
    EXPECT_FALSE(server->isInitialized()) << c.error;
    EXPECT_FALSE(server->isPrepare()) << c.error;
    EXPECT_FALSE(server->getTime()) << c.error;
    EXPECT_EQ(server->getErrorString(), c.text);
  }
}

TEST_F(ServerTimeTest, TheClientIsSharedWhileHeld) {
  auto first = Corvane::Network::Qen::sharedOrNew();
  auto second = Corvane::Network::Qen::sharedOrNew();
  first->initialize();
  EXPECT_TRUE(second->isLoggedIn()) << "both hold the one client";
  // Both holders must let go before a new client is made, which then is not logged in.
  first.reset();
  second.reset();
  EXPECT_FALSE(Corvane::Network::Qen::sharedOrNew()->isLoggedIn()) << "the shared instance keeps nobody alive";
}

TEST_F(ServerTimeTest, CalendarIsTheLocalBreakdown) {
  const char* tz = getenv("TZ");
  // Copied because setenv may overwrite the string that getenv points to.
  const std::string saved = tz != nullptr ? tz : "";
  setenv("TZ", "UTC", 1);
  tzset();
  const std::tm sunday = Corvane::EndContents::ServerTime::create()->getCalender(259200);
  // std::tm counts years from 1900 and both months and weekdays from 0, with Sunday as 0.
  EXPECT_EQ(sunday.tm_year, 70);
  EXPECT_EQ(sunday.tm_mon, 0);
  EXPECT_EQ(sunday.tm_mday, 4);
  EXPECT_EQ(sunday.tm_wday, 0);
  if (tz != nullptr) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  // The C library takes over the restored zone only when tzset is called again.
  tzset();
}

}  // namespace
