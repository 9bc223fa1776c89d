/*
 * Checks the lifetime and counters of two global objects and the validity and point rules for
 * stored online records. Each of the first two tests constructs its object and destroys it at the
 * end, so nothing is left for the next test. The two objects treat a repeated Construct
 * differently: the context stays as it is, while the friend battle data starts again. The record
 * tests work on local values and need no set-up.
 */
#include "GameData/WiFiContext.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "GameData/WiFiDatUtil.h"
#include "GameData/WiFiFriendBattleGlobalData.h"

namespace {

TEST(WiFiContext, OneContextAtMost) {
  WiFiContext::Construct();
  ASSERT_NE(WiFiContext::msInstance, nullptr);
  EXPECT_EQ(WiFiContext::msInstance->GetMode(), WiFiDefs::MODE_NONE);
  WiFiContext* first = WiFiContext::msInstance.get();
  first->SetMode(WiFiDefs::MODE(1));
  // Constructing again keeps the existing object and its mode; SetInstance is the call that
  // replaces it.
  WiFiContext::Construct();
  EXPECT_EQ(WiFiContext::msInstance.get(), first);
  first->SetCountDown(2);
  first->Update();
  first->Update();
  // The third Update comes with the count already at 0 and must not take it below.
  first->Update();
  EXPECT_EQ(first->GetCountDown(), 0);
  WiFiContext::SetInstance(std::make_unique<WiFiContext>());
  EXPECT_EQ(WiFiContext::msInstance->GetMode(), WiFiDefs::MODE_NONE);
  WiFiContext::Destroy();
  EXPECT_EQ(WiFiContext::msInstance, nullptr);
}

TEST(WiFiFriendBattleGlobalData, ClockStopsAfterTenMinutes) {
  WiFiFriendBattleGlobalData::Construct();
  WiFiFriendBattleGlobalData& battle = *WiFiFriendBattleGlobalData::msInstance;
  battle.Update();
  EXPECT_EQ(battle.GetFrameCount(), 0) << "not started";
  battle.StartTimer();
  // Ten minutes at 30 updates a second are 18000 frames. The count goes one past that and then
  // holds at 18001, although 20000 updates are made.
  for (int i = 0; i < 20000; ++i) battle.Update();
  EXPECT_EQ(battle.GetFrameCount(), 18001);
  battle.StopTimer();
  // Starting again after a stop begins from 0, so a single update gives 1.
  battle.StartTimer();
  battle.Update();
  EXPECT_EQ(battle.GetFrameCount(), 1);
  const int32_t rule[7] = {1, 2, 3, 4, 5, 6, 7};
  battle.SetBattleRule(rule);
  EXPECT_EQ(battle.GetBattleRule()[6], 7);
  WiFiFriendBattleGlobalData::Construct();
  // The rule is read through msInstance because the reference taken above may belong to a
  // discarded object after the second Construct.
  EXPECT_EQ(WiFiFriendBattleGlobalData::msInstance->GetBattleRule()[6], 0);
  WiFiFriendBattleGlobalData::Destroy();
  EXPECT_EQ(WiFiFriendBattleGlobalData::msInstance, nullptr);
}

TEST(WiFiDatUtil, StoredMonsterIsValidWhenItsHeadIsSet) {
  EXPECT_FALSE(WiFiDatUtil::IsValid_WiFiStoredMonster(nullptr));
  SynGameWiFiStoredMonster m{};
  EXPECT_FALSE(WiFiDatUtil::IsValid_WiFiStoredMonster(&m));
  // Setting only byte 15 is enough, so the head that is tested reaches at least that far and is
  // not judged by its first byte alone.
  reinterpret_cast<unsigned char*>(&m)[15] = 1;
  EXPECT_TRUE(WiFiDatUtil::IsValid_WiFiStoredMonster(&m));
}

TEST(WiFiDatUtil, RankingAndScoreAreValidByTheirValidityWord) {
  EXPECT_FALSE(WiFiDatUtil::IsValid_WiFiGpRanking(nullptr));
  EXPECT_FALSE(WiFiDatUtil::IsValid_WiFiGPScore(nullptr));
  WIFI_GP_RANKING_RECORD ranking{};
  ranking.mCurTotalPoint = 5;  // other fields do not make a record valid
  EXPECT_FALSE(WiFiDatUtil::IsValid_WiFiGpRanking(&ranking));
  // Any value other than 0 marks the record valid, including a negative one.
  ranking.mIsValid = -1;
  EXPECT_TRUE(WiFiDatUtil::IsValid_WiFiGpRanking(&ranking));
  WiFiDatUtil::GpScore score{};
  score.mIsUpdateNow = 1;
  EXPECT_FALSE(WiFiDatUtil::IsValid_WiFiGPScore(&score));
  // The lowest byte of 0x100 is 0, so a check of one byte would wrongly reject this record.
  score.mIsValid = 0x100;  // the whole 32-bit word counts
  EXPECT_TRUE(WiFiDatUtil::IsValid_WiFiGPScore(&score));
}

TEST(WiFiDatUtil, TotalIsItemPointsAndBonusWithoutOverflow) {
  struct Case {
    int32_t win, power, monster, evaluation, bonus;
    int64_t total;
  };
  const Case cases[] = {
      {10, 20, 30, 40, 5, 105},
      {10, 20, 30, 40, 0, 100},
      {0, 0, 0, 0, -7, -7},
      {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, 5 * static_cast<int64_t>(INT32_MAX)},
      {INT32_MIN, 0, 0, 0, INT32_MIN, 2 * static_cast<int64_t>(INT32_MIN)},
  };
  for (const Case& c : cases) {
    WiFiDatUtil::GpScore s{};
    s.mWinPoint = c.win;
    s.mPowerPoint = c.power;
    s.mMonsterPoint = c.monster;
    s.mEvaluationPoint = c.evaluation;
    s.mBonus = c.bonus;
    s.mWinCount = 99;  // counts are no points
    EXPECT_EQ(WiFiDatUtil::GetTotalPoint(s), c.total) << c.total;
    EXPECT_EQ(WiFiDatUtil::GetBonusPoint(s), c.bonus) << c.total;
  }
}

}  // namespace
