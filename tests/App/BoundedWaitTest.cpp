#include "App/BoundedWait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "App/CorvaneMain.h"
#include "App/ResidentTbl.h"
#include "android/LogSink.h"
#include "android/log.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Global because the readers are passed as plain function pointers, which can carry no state; each
// use has to start from 0.
int g_polls = 0;
int neverFinishes() {
  ++g_polls;
  return -1;
}
// Answers -1, -1 and then 1, provided the counter was reset first.
int finishesOnTheThirdPoll() { return ++g_polls < 3 ? -1 : 1; }

class BoundedWaitTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_polls = 0;
    tovix2d::setAndroidLogHandler([this](int priority, const std::string&, const std::string& text) {
      // Lower priorities are left out, so an empty string means that nothing was complained of.
      if (priority >= ANDROID_LOG_WARN) warnings += text + "\n";
    });
  }
  void TearDown() override { tovix2d::setAndroidLogHandler(nullptr); }
  std::string warnings;
};

// A reader that never finishes must not hold the launch or the exit, and one that finishes
// must be waited for; both are bounded in real time, not in a count of turns.
TEST_F(BoundedWaitTest, WaitsEndWhenTheReaderFinishesOrTheTimeRunsOut) {
  struct Case {
    const char* name;
    int (*reader)();
    milliseconds limit;
    int expected;
    bool timesOut;
  };
  const Case cases[] = {
      {"never finishes", neverFinishes, milliseconds(60), -1, true},
      {"finishes", finishesOnTheThirdPoll, milliseconds(5000), 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_polls = 0;
    const auto start = steady_clock::now();
    EXPECT_EQ(PollWhileBusy(c.reader, -1, c.limit), c.expected);
    const auto took = steady_clock::now() - start;
    if (c.timesOut) {
      EXPECT_GE(took, c.limit);
      // The two seconds on top leave room for a busy machine.
      EXPECT_LT(took, c.limit + milliseconds(2000));
      EXPECT_GT(g_polls, 16);
    } else {
      EXPECT_EQ(g_polls, 3);
      EXPECT_LT(took, milliseconds(1000));
    }
  }
}

TEST_F(BoundedWaitTest, StartupTableWaitGivesUpOnAReaderThatNeverFinishesAndSaysWhich) {
  const auto start = steady_clock::now();
  EXPECT_EQ(WaitForTableRead(neverFinishes, "BtlEnmyPrm", milliseconds(50)), -1);
  EXPECT_GE(steady_clock::now() - start, milliseconds(50));
  EXPECT_NE(warnings.find("table BtlEnmyPrm: gave up waiting after 50 ms"), std::string::npos) << warnings;

  warnings.clear();
  g_polls = 0;
  EXPECT_EQ(WaitForTableRead(finishesOnTheThirdPoll, "BtlEnmyPrm", milliseconds(50)), 1);
  EXPECT_EQ(warnings, "");
}

TEST_F(BoundedWaitTest, ExitSaveWaitGivesUpOnASaveThatNeverEnds) {
  int polls = 0;
  const auto start = steady_clock::now();
  // The comma expression counts the poll and answers 7, the value for a save still running, which
  // the wait hands back once its time is up.
  EXPECT_EQ(CorvaneMain::WaitForSaveEnd([&] { return ++polls, 7; }, milliseconds(50)), 7);
  EXPECT_GE(steady_clock::now() - start, milliseconds(50));
  EXPECT_NE(warnings.find("shutdown: a save still runs after 50 ms"), std::string::npos) << warnings;

  // Any other answer goes on at once.
  warnings.clear();
  polls = 0;
  // Takes the default limit, which does not matter here because the first answer already ends the
  // wait.
  EXPECT_EQ(CorvaneMain::WaitForSaveEnd([&] { return ++polls, 0; }), 0);
  EXPECT_EQ(polls, 1);
  EXPECT_EQ(warnings, "");
}

}  // namespace
