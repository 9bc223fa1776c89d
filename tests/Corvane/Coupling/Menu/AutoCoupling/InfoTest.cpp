/*
 * Checks the three-hour wait of a breeding record against a pinned clock: start() stamps the
 * record, remain() counts down from 10800 seconds and goes on below zero, and ensure() stamps it
 * again when the clock stands before the start. The script queries read the same state from the
 * record in the save data, so the fixture clears the save and resets the clock around each test.
 */
#include "Corvane/Coupling/Menu/AutoCoupling/Info.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "GameData/RecordAccess.h"
#include "GameData/SaveData.h"
#include "Script/ScriptCommands.h"
#include "tovix2d/base/Clock.h"

using Corvane::Coupling::Menu::AutoCoupling::Info;

namespace {

constexpr std::time_t kStart = 1700000000;

class AutoCouplingInfoTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    at(kStart);
  }
  void TearDown() override {
    tovix2d::Clock::setNowForTesting(std::nullopt);
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  }
  static void at(std::time_t t) { tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(t)); }
};

TEST_F(AutoCouplingInfoTest, ThreeHoursRunFromTheStartAndEndAtZero) {
  AUTOCOUPLING_INFO record = {};
  record.monster = 5;
  Info info(&record);
  info.start();
  EXPECT_NE(record.time.year, 0);
  EXPECT_EQ(info.begin(), Info::now());
  struct Case {
    std::time_t after;
    long remain;
    bool finished;
  } cases[] = {{0, 10800, false}, {10799, 1, false}, {10800, 0, true}, {20000, -9200, true}};
  // The wait ends at exactly 10800 seconds: one second earlier 1 remains, and 20000 seconds after
  // the start it is 10800 - 20000 = -9200. progress() stays true past the end, so it must be read
  // together with finished() to tell the two states apart.
  for (const Case& c : cases) {
    at(kStart + c.after);
    EXPECT_EQ(info.remain(), c.remain) << c.after;
    EXPECT_EQ(Info::remain(info.begin()), c.remain) << c.after;
    EXPECT_EQ(info.finished(), c.finished) << c.after;
    EXPECT_TRUE(info.progress());
  }
  // A record without a monster is neither under way nor finished, although its start time now lies
  // more than three hours back.
  record.monster = 0;
  EXPECT_FALSE(info.progress());
  EXPECT_FALSE(info.finished());
}

TEST_F(AutoCouplingInfoTest, ClockSetBackBeforeTheStartRestartsTheWait) {
  AUTOCOUPLING_INFO record = {};
  record.monster = 5;
  Info info(&record);
  info.start();
  EXPECT_FALSE(info.ensure()) << "the start itself is not earlier than the start";
  at(kStart + 50);
  EXPECT_FALSE(info.ensure());  // time moved on: the start stays
  EXPECT_EQ(info.remain(), 10750);
  at(kStart - 3600);
  // begin goes in as the old start and comes back as the new one, so the caller's copy and the
  // record stay in step.
  long begin = Info::gettime(record);
  EXPECT_TRUE(Info::ensure(record, begin));
  EXPECT_EQ(begin, Info::now());
  EXPECT_EQ(info.begin(), begin);
  EXPECT_EQ(info.remain(), 10800);
}

TEST_F(AutoCouplingInfoTest, ScriptsReadNoneUnderWayAndFinished) {
  AUTOCOUPLING_INFO* record = SynGame_GetAutocouplingInfo();
  EXPECT_EQ(Info::getAutoCouplingProgress(), 0);
  record->monster = 12;
  Info::start(*record);
  at(kStart + 10799);
  EXPECT_EQ(Info::getAutoCouplingProgress(), 1);
  // The answer moves from 1 to 2 in the very second remain() reaches 0.
  at(kStart + 10800);
  EXPECT_EQ(Info::getAutoCouplingProgress(), 2);
  Info::setAutoCouplingMenuChoice(1);
  EXPECT_EQ(Info::getAutoCouplingMenuChoice(), 1);
  Info::setAutoCouplingMenuChoice(0);
  EXPECT_EQ(Info::getAutoCouplingMenuChoice(), 0);
}

TEST_F(AutoCouplingInfoTest, TheScriptHooksAnswerWhatInfoReads) {
  Info::installScriptHooks();
  ASSERT_NE(ExtendScriptCommands::m_auto_coupling_menu_choice, nullptr);
  ASSERT_NE(ExtendScriptCommands::m_auto_coupling_progress, nullptr);
  AUTOCOUPLING_INFO* record = SynGame_GetAutocouplingInfo();
  record->monster = 12;
  Info::start(*record);
  at(kStart + 10800);
  Info::setAutoCouplingMenuChoice(1);
  EXPECT_EQ(ExtendScriptCommands::m_auto_coupling_progress(), 2);
  EXPECT_EQ(ExtendScriptCommands::m_auto_coupling_menu_choice(), 1);
  Info::setAutoCouplingMenuChoice(0);
}

}  // namespace
