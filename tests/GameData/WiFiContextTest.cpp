#include "GameData/WiFiContext.h"

#include <gtest/gtest.h>

#include "GameData/WiFiDatUtil.h"
#include "GameData/WiFiFriendBattleGlobalData.h"

namespace {

TEST(WiFiContext, OneContextAtMost) {
  WiFiContext::Construct();
  ASSERT_NE(WiFiContext::msInstance, nullptr);
  EXPECT_EQ(WiFiContext::msInstance->GetMode(), WiFiDefs::MODE_NONE);
  WiFiContext* first = WiFiContext::msInstance.get();
  first->SetMode(WiFiDefs::MODE(1));
  WiFiContext::Construct();
  EXPECT_EQ(WiFiContext::msInstance.get(), first);
  first->SetCountDown(2);
  first->Update();
  first->Update();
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
  for (int i = 0; i < 20000; ++i) battle.Update();
  EXPECT_EQ(battle.GetFrameCount(), 18001);
  battle.StopTimer();
  battle.StartTimer();
  battle.Update();
  EXPECT_EQ(battle.GetFrameCount(), 1);
  const int32_t rule[7] = {1, 2, 3, 4, 5, 6, 7};
  battle.SetBattleRule(rule);
  EXPECT_EQ(battle.GetBattleRule()[6], 7);
  WiFiFriendBattleGlobalData::Construct();
  EXPECT_EQ(WiFiFriendBattleGlobalData::msInstance->GetBattleRule()[6], 0);
  WiFiFriendBattleGlobalData::Destroy();
  EXPECT_EQ(WiFiFriendBattleGlobalData::msInstance, nullptr);
}

TEST(WiFiDatUtil, StoredMonsterIsValidWhenItsHeadIsSet) {
  EXPECT_FALSE(WiFiDatUtil::IsValid_WiFiStoredMonster(nullptr));
  SynGameWiFiStoredMonster m{};
  EXPECT_FALSE(WiFiDatUtil::IsValid_WiFiStoredMonster(&m));
  reinterpret_cast<unsigned char*>(&m)[15] = 1;
  EXPECT_TRUE(WiFiDatUtil::IsValid_WiFiStoredMonster(&m));
}

}  // namespace
