#include "Corvane/FastAdventure/Rules.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "GameData/RecordAccess.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGamePlayer.h"
#include "tovix2d/base/Clock.h"

namespace {

namespace FA = Corvane::FastAdventure;

class FastAdventureRulesTest : public ::testing::Test {
protected:
  void SetUp() override { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }
  void TearDown() override { tovix2d::Clock::setNowForTesting(std::nullopt); }

  // The engine clock at a local time of 2026-03-14.
  static void at(int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 14;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(std::mktime(&tm)));
  }
};

// The story opens targets by thresholds 2-6 and 11; a bit flag opens its own target alone.
TEST_F(FastAdventureRulesTest, StoryAndFlagsOpenTargets) {
  struct Case {
    int story;
    int bit;  // 0 none
    std::vector<int> open;
  };
  const Case cases[] = {
      {0, 0, {}}, {2, 0, {0}}, {4, 0, {0, 1, 2}}, {10, 0, {0, 1, 2, 3, 4}}, {11, 0, {0, 1, 2, 3, 4, 5}},
      {0, 476, {5}}, {3, 473, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    SynGame_SetEvtNumFlg(0, static_cast<unsigned char>(c.story));
    if (c.bit != 0) SynGame_SetEvtBitFlg(c.bit, 1);
    EXPECT_EQ(FA::getOpenTargets(), c.open) << c.story << " " << c.bit;
  }
  EXPECT_FALSE(FA::isOpenTarget(6));
  EXPECT_FALSE(FA::isOpenTarget(-1));
  EXPECT_EQ(FA::getTargetMaps(5).size(), 11u);
  EXPECT_EQ(FA::getTargetMaps(4), std::vector<const char*>{FA::getTarget(4)->map});
  EXPECT_TRUE(FA::getTargetMaps(6).empty());
}

// Each target gathers its monsters from its own map; the last one from eleven.
TEST_F(FastAdventureRulesTest, TargetsGatherTheirMaps) {
  struct Case {
    int target;
    std::vector<std::string> maps;
  };
  const Case cases[] = {
      {0, {"AWA01"}}, {1, {"BWA01"}}, {2, {"CWA01"}}, {3, {"DWA01"}}, {4, {"EDA03"}},
      {5, {"FWA01", "FWA02", "FWA03", "FWA04", "FWA05", "FWA06", "FDA01", "FDB01", "FDC01", "FDD01", "FDE01"}},
  };
  for (const Case& c : cases) {
    const std::vector<const char*> got = FA::getTargetMaps(c.target);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), c.maps) << c.target;
  }
}

// Used at 12:00:00: a second later 00:59:59 is left, at 13:00:00 it is open again; a clock set
// back to 11:00 stores 11:00, so the whole hour runs again.
TEST_F(FastAdventureRulesTest, CooldownRunsOneHourAndRestartsWhenTheClockGoesBack) {
  at(12, 0, 0);
  FA::storeUseTime();
  const GAMEDATA::FAST_ADVENTURE_INFO& info = *SynGame_GetFastAdventureInfo();
  EXPECT_EQ(info.date.year, 2026);
  EXPECT_EQ(info.date.month, 3);
  EXPECT_EQ(info.time.hour, 12);
  at(12, 0, 1);
  EXPECT_FALSE(FA::isAvailable());
  EXPECT_EQ(FA::getRemainingText(":"), "00:59:59");
  at(12, 59, 59);
  EXPECT_FALSE(FA::isAvailable());
  at(13, 0, 0);
  EXPECT_TRUE(FA::isAvailable());
  EXPECT_EQ(FA::getRemainingText(" "), "00:00:00");

  at(11, 0, 0);
  EXPECT_FALSE(FA::isAvailable());
  EXPECT_EQ(info.time.hour, 11) << "the stored time follows the clock back";
  at(11, 30, 0);
  EXPECT_EQ(FA::getRemainingText("-"), "00-30-00");
  at(12, 0, 0);
  EXPECT_TRUE(FA::isAvailable());
}

// Seconds across a month and a year end count whole days.
TEST_F(FastAdventureRulesTest, LocalSecondsCountCalendarDays) {
  EXPECT_EQ(FA::localSeconds(1970, 1, 1, 0, 0, 0), 0);
  EXPECT_EQ(FA::localSeconds(2024, 3, 1, 0, 0, 0) - FA::localSeconds(2024, 2, 28, 0, 0, 0), 2 * 86400);
  EXPECT_EQ(FA::localSeconds(2027, 1, 1, 0, 0, 0) - FA::localSeconds(2026, 12, 31, 23, 0, 0), 3600);
}

}  // namespace
