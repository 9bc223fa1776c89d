/*
 * Checks the online rank: the stage reached by a number of points, the win, draw and loss counts,
 * and the history of recent results kept as bits. The functions under test work on the global save
 * data, which result() and stage() expose by reference, so tests prepare it and read it back
 * directly. A loss can be reserved before a battle and is taken back by a result, a cancellation
 * or a rejection. The fixture zeroes the save data and calls Setup around each test.
 */
#include "GameData/WiFiDanStage.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <cstring>

#include "GameData/ProfileData.h"
#include "GameData/SaveData.h"

namespace {

// Returned by reference into the live save data, so an assignment through it prepares a test and a
// later read sees what the calls changed.
WIFI_BTL_TYPE& result() { return SynGame_GetSaveData()->wifi_data.anybody_dan_result; }
WIFI_DAN_STAGE& stage() { return SynGame_GetSaveData()->wifi_data.dan_stage_info; }

class WiFiDanStageTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    // WiFiDanStage remembers a reservation between calls, outside the two records, so zeroing the
    // save data is not enough and Setup is called too.
    WiFiDanStage::Setup();
  }
  void TearDown() override {
    WiFiDanStage::Setup();
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  }
};

TEST_F(WiFiDanStageTest, StageFromPoints) {
  struct Case {
    uint32_t points;
    int stage;
  };
  // Pairs straddle a threshold, as 2499 and 2500 do. The largest unsigned value still gives the
  // last stage, 124, so points must not be treated as signed.
  const Case cases[] = {{0, 0},       {9, 0},        {10, 1},       {2000, 17},    {2499, 17},    {2500, 18},
                        {6499, 23},   {6500, 24},    {8499, 25},    {30000, 69},   {31000, 70},   {71999, 109},
                        {72000, 110}, {99998, 123},  {99999, 124},  {100000, 124}, {0xFFFFFFFF, 124}};
  for (const Case& c : cases) EXPECT_EQ(WiFiDanStage::calcDanStageFromPoint(c.points), c.stage) << c.points;
}

// Every stage from its own threshold, the point below it one stage lower.
TEST_F(WiFiDanStageTest, EveryStageStartsAtItsThreshold) {
  std::vector<uint32_t> thresholds = {0, 10, 50, 100, 150, 200, 300, 400, 500, 600, 700, 800, 1000, 1200, 1400, 1600,
                                      1800, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 6500, 8000};
  // The 26 listed values are followed by 44 in steps of 500, 40 in steps of 1000 and 14 in steps
  // of 2000. With the final 99999 that makes 125, stages 0 to 124.
  for (uint32_t v = 8500; v <= 30000; v += 500) thresholds.push_back(v);
  for (uint32_t v = 31000; v <= 70000; v += 1000) thresholds.push_back(v);
  for (uint32_t v = 72000; v <= 98000; v += 2000) thresholds.push_back(v);
  thresholds.push_back(99999);
  ASSERT_EQ(thresholds.size(), 125u);
  for (int s = 0; s < 125; ++s) {
    EXPECT_EQ(WiFiDanStage::calcDanStageFromPoint(thresholds[s]), s) << thresholds[s];
    if (s > 0) {
      EXPECT_EQ(WiFiDanStage::calcDanStageFromPoint(thresholds[s] - 1), s - 1) << thresholds[s] - 1;
    }
  }
}

TEST_F(WiFiDanStageTest, ResultWithPointsSetsTheStageAndTheOwnMasterProfile) {
  const WIFI_DAN_STAGE s = WiFiDanStage::SetResult(0, WiFiDanStage::kWin, 2499u);
  EXPECT_EQ(s.point, 2499u);
  EXPECT_EQ(s.dan_stage, 17);
  EXPECT_EQ(stage().dan_stage, 17);
  EXPECT_EQ(SynGame_GetGameData()->online_foreign_master.player.profile.stage_point, 2499u);
  EXPECT_EQ(result().win, 1);
  EXPECT_EQ(result().history, 1);
  WiFiDanStage::SetResult(0, WiFiDanStage::kDraw);
  WiFiDanStage::SetResult(0, WiFiDanStage::kLoseOther);
  WiFiDanStage::SetResult(0, 4);
  EXPECT_EQ(result().draw, 1);
  EXPECT_EQ(result().lose, 1);
  // Each result shifts the history left and only a win sets the new lowest bit. The win gives 0x1,
  // and the draw, the loss and the uncounted result 4 move it to 0x8.
  EXPECT_EQ(result().history, 0x8);
  // Results given without points leave the stored 2499 as it was.
  EXPECT_EQ(stage().point, 2499u);
}

TEST_F(WiFiDanStageTest, ReservedLossIsUndoneByTheResult) {
  stage().point = 500;
  stage().dan_stage = 8;
  result().lose = 4;
  result().history = 0x3;
  // The loss is counted in advance, so a battle that is broken off still costs one. The record as
  // it stood is kept for the later undo.
  WiFiDanStage::ReserveLose();
  EXPECT_EQ(result().lose, 5);
  WIFI_DAN_STAGE shown{};
  stage().point = 1;  // the record may change while the battle runs
  WiFiDanStage::GetDanStage(&shown);
  EXPECT_EQ(shown.point, 500u) << "the record from before the reservation";

  WiFiDanStage::SetResult(0, WiFiDanStage::kWin);
  EXPECT_EQ(result().lose, 4);
  EXPECT_EQ(result().win, 1);
  EXPECT_EQ(stage().point, 500u);
  // The win is added to the history from before the reservation: 0x3 shifted with a new bit is
  // 0x7. Adding it on top of the reserved loss would give 0xD.
  EXPECT_EQ(result().history, 0x7);
}

TEST_F(WiFiDanStageTest, CancelledReservationLeavesEverythingAsBefore) {
  stage().point = 1234;
  stage().dan_stage = 12;
  result().lose = 2;
  result().history = 0x15;
  const WIFI_DAN_STAGE beforeStage = stage();
  const WIFI_BTL_TYPE beforeResult = result();
  WiFiDanStage::ReserveLose();
  WiFiDanStage::CancelReserveLose();
  // The whole records are compared as bytes, so a change to a field not named here would be
  // noticed too.
  EXPECT_EQ(std::memcmp(&stage(), &beforeStage, sizeof(WIFI_DAN_STAGE)), 0);
  EXPECT_EQ(std::memcmp(&result(), &beforeResult, sizeof(WIFI_BTL_TYPE)), 0);
  // A second cancellation finds nothing reserved and must not lower the losses again.
  WiFiDanStage::CancelReserveLose();
  EXPECT_EQ(result().lose, 2);
}

TEST_F(WiFiDanStageTest, RejectUndoesTheReservationAndSetsThePoints) {
  result().history = 0x1;
  WiFiDanStage::ReserveLose();
  WiFiDanStage::ChooseReject(31000);
  EXPECT_EQ(result().lose, 0);
  // The rejection removes the reserved loss from the count but still enters the history as a
  // result that is no win: 0x1 becomes 0x2.
  EXPECT_EQ(result().history, 0x2);
  EXPECT_EQ(stage().dan_stage, 70);
  EXPECT_EQ(SynGame_GetGameData()->online_foreign_master.player.profile.stage_point, 31000u);
}

TEST_F(WiFiDanStageTest, ARejectWithoutPointsKeepsTheStoredOnes) {
  WiFiDanStage::ChooseReject(31000);
  WiFiDanStage::ReserveLose();
  // The points are optional: std::nullopt undoes the reservation and leaves the 31000 set by the
  // first call, with its stage 70.
  WiFiDanStage::ChooseReject(std::nullopt);
  EXPECT_EQ(result().lose, 0);
  EXPECT_EQ(stage().point, 31000u);
  EXPECT_EQ(stage().dan_stage, 70);
  EXPECT_EQ(SynGame_GetGameData()->online_foreign_master.player.profile.stage_point, 31000u);
}

TEST_F(WiFiDanStageTest, WinStreakFromTheHistory) {
  result().history = 0x1F;
  EXPECT_EQ(WiFiDanStage::GetWinStreakNum(), 5);
  EXPECT_EQ(WiFiDanStage::GetWinStreakBonus(), 5);
  result().history = 0x1;
  // The bonus equals the streak from two wins upwards; a single win earns nothing.
  EXPECT_EQ(WiFiDanStage::GetWinStreakBonus(), 0);
  result().history = 0x3;
  EXPECT_EQ(WiFiDanStage::GetWinStreakBonus(), 2) << "two wins in a row already earn the bonus";
  result().history = 0xFFFF;
  // All 16 bits are set, but the streak is counted only up to 10.
  EXPECT_EQ(WiFiDanStage::GetWinStreakNum(), 10);
  result().history = 0xF0F0;
  // Setting a streak of n sets the lowest n bits and clears the one above them, so older wins
  // cannot lengthen it. For 3, 0xF0F0 becomes 0xF0F7; for 0, only the lowest bit is cleared.
  WiFiDanStage::SetWinStreakNum(3);
  EXPECT_EQ(result().history, 0xF0F7);
  WiFiDanStage::SetWinStreakNum(0);
  EXPECT_EQ(result().history, 0xF0F6);
  result().history = 0xFFFF;
  WiFiDanStage::SetWinStreakNum(4);
  EXPECT_EQ(result().history, 0xFFEF) << "the bit after the streak is cleared";
}

TEST_F(WiFiDanStageTest, CountsStopAt999) {
  result().lose = 999;
  result().win = 998;
  WiFiDanStage::SetResult(0, WiFiDanStage::kLose);
  WiFiDanStage::SetResult(0, WiFiDanStage::kWin);
  // The first win takes 998 to 999 and the second leaves it there.
  WiFiDanStage::SetResult(0, WiFiDanStage::kWin);
  EXPECT_EQ(result().lose, 999);
  EXPECT_EQ(result().win, 999);
}

TEST_F(WiFiDanStageTest, StageOfAGivenProfile) {
  PROFILE_ENTRY other{};
  other.dan_stage_info.point = 77;
  WIFI_DAN_STAGE shown{};
  WiFiDanStage::GetDanStage(&shown, &other);
  EXPECT_EQ(shown.point, 77u);
  // The last stage is 124, so 125 is the first number without a name.
  EXPECT_EQ(WiFiDanStage::GetDanStageName(125), nullptr);
  // The buffer starts with a character in it, so the empty name below proves that the call wrote a
  // terminator.
  char16_t name[4096] = {u'x'};
  WiFiDanStage::GetDanStageName(3, name);
  EXPECT_EQ(name[0], 0) << "no message group is loaded";
}

}  // namespace
