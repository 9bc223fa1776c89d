#include <gtest/gtest.h>

#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "Corvane/Battle/Auto/Auto.h"
#include "Corvane/Battle/Menu/FighterFixture.h"
#include "GameData/AccessFixture.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameFlag.h"

namespace {

namespace Auto = Corvane::Battle::Auto;

// Kinds by size: 1 of size 0, 2 of size 1, 3 of size 2, 4 of size 3, 5 of size class 5 (size 1).
class BattleAutoTest : public AccessTest {
protected:
  void SetUp() override {
    AccessTest::SetUp();
    loadKinds({{1, kind(1, 0)}, {2, kind(1, 3)}, {3, kind(1, 6)}, {4, kind(1, 9)}, {5, kind(1, 5)}});
    clear();
  }
  void TearDown() override {
    clear();
    AccessTest::TearDown();
  }
  static void clear() {
    for (int side = 0; side < 4; ++side) {
      for (int slot = 0; slot < 4; ++slot) *BtlMns_GetBtlMns(side, slot) = BTLMNS{};
    }
    for (int slot = 0; slot < 4; ++slot) {
      *BtlDlvr_GetPartyAllyInfo(slot) = BTLDLVR_PARTY{};
      *BtlDlvr_GetPartyEnmyInfo(slot) = BTLDLVR_PARTY{};
    }
  }
  // Attack and defence are at least 1 in battle.
  static BTLMNS& monster(int hp, int attack, int defense) {
    BTLMNS& m = seatFighter(0, 0);
    m.prm.hpmax = static_cast<int16_t>(hp);
    m.prm.hp = static_cast<int16_t>(hp);
    m.prm.attack = static_cast<int16_t>(attack);
    m.prm.defense = static_cast<int16_t>(defense);
    return m;
  }
};

TEST_F(BattleAutoTest, TermsCountGuardBySizeAndCutTheEnemysTenthPerMonster) {
  struct Case {
    int kind, hp, attack, defense;
    uint32_t ally, enemy;
  };
  const Case cases[] = {
      {1, 8, 1, 1, 10, 9},        // 10 x 0.9f is 9 in single precision
      {1, 1, 1, 1, 3, 2},         // 2.7 cut toward zero
      {1, 100, 10, 5, 115, 103},  // size 0: guard once
      {2, 100, 10, 5, 130, 117},  // size 1: twice
      {3, 100, 10, 5, 145, 130},  // size 2: three times
      {4, 100, 10, 5, 160, 144},  // size 3: four times
      {5, 100, 10, 5, 130, 117},  // size class 5 is size 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.hp));
    BTLMNS& m = monster(c.hp, c.attack, c.defense);
    EXPECT_EQ(Auto::Sys::calcAllyCombatPower(m, c.kind), c.ally);
    EXPECT_EQ(Auto::Sys::calcEnemyCombatPower(m, c.kind), c.enemy);
  }
}

TEST_F(BattleAutoTest, EqualPowersWinAndFallenMonstersCountNothing) {
  BtlDlvr_SetEnmyOffsetHP(1.0f, 1.0f, 1.0f, 1.0f);
  struct Case {
    int allyHp, enemyHp;
    bool enemyFallen, victory;
  };
  // Attack and defence count at least 1 each: the enemy of 98 HP counts 100 x 0.9.
  const Case cases[] = {{88, 98, false, true}, {87, 98, false, false}, {1, 500, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.allyHp) + " " + std::to_string(c.enemyHp));
    clear();
    BTLDLVR_PARTY& ally = *BtlDlvr_GetPartyAllyInfo(0);
    ally.info.kind = 1;
    ally.info.prm.hpmax = ally.info.prm.hp = static_cast<int16_t>(c.allyHp);
    BTLDLVR_PARTY& enemy = *BtlDlvr_GetPartyEnmyInfo(0);
    enemy.info.kind = 1;
    enemy.info.prm.hpmax = enemy.info.prm.hp = static_cast<int16_t>(c.enemyHp);
    BtlMns_CopyDlvrToMns();
    ASSERT_EQ(BtlMns_GetPrtyNum(1), 1);
    if (c.enemyFallen) BtlMns_GetBtlMns(1, 0)->prm.death = 1;
    EXPECT_EQ(Auto::IsVictory(), c.victory);
  }
}

TEST_F(BattleAutoTest, TheScoutChanceRisesOnePercentEveryTwentyFromThree) {
  struct Case {
    int value, percent;
  };
  const Case cases[] = {{0, 0}, {1, 3}, {19, 3}, {20, 4}, {39, 4}, {40, 5}, {255, 15}};
  for (const Case& c : cases) {
    BTLMNS& m = monster(10, 0, 0);
    m.info->sct_rate = static_cast<uint8_t>(c.value);
    EXPECT_EQ(Auto::Sys::calcScoutPercent(m), c.percent) << c.value;
  }
  BTLMNS& m = monster(10, 0, 0);
  m.info->sct_rate = 0;
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(Auto::Sys::tryScout(m));
  SynGame_SetEvtBitFlg(1704, 0);
  EXPECT_FALSE(Auto::TryScout()) << "scouting off";
}

TEST_F(BattleAutoTest, ADefeatWritesModeTwoAndTurnNinetyNineWithoutRewards) {
  SynGame_SetBattleWinCount(4);
  BtlDlvr_SetBossFlg(1);
  Auto::AutoBattleResult result{true, {1, 2, 3, 4, 5}, 3};
  Auto::SetBattleFinishDlvlData(&result, 2);
  EXPECT_EQ(BtlDlvr_GetFinMode(), 2);
  EXPECT_EQ(BtlDlvr_GetTurnCnt(), 99);
  EXPECT_EQ(BtlDlvr_GetBossFlg(), 0);
  EXPECT_EQ(SynGame_GetBattleWinCount(), 4);
  EXPECT_EQ(result.dropCount, 3) << "a defeat leaves the record alone";
}

TEST_F(BattleAutoTest, TheSwitchIsEventFlag1703) {
  Auto::Enable(true);
  EXPECT_TRUE(Auto::Enabled());
  EXPECT_NE(SynGame_GetEvtBitFlg(1703), 0);
  Auto::Enable(false);
  EXPECT_FALSE(Auto::Enabled());
}

}  // namespace
