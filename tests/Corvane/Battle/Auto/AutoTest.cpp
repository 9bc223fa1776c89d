/*
 * Checks the automatic battle on numbers small enough to work out by hand: combat power, who wins,
 * the scout chance, what a win or a defeat writes back, and the on/off flag. The tests fill
 * hand-over records, battle slots or both, call an Auto function, and read the outcome from its
 * return value, its result record or the engine's global state. That global state outlives a test,
 * so the fixture empties slots and records at both ends, and some tests put flags back themselves.
 */
#include <gtest/gtest.h>

#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSts.h"
#include "GameData/Item.h"
#include "Corvane/Battle/Auto/Auto.h"
#include "Corvane/Battle/Menu/FighterFixture.h"
#include "GameData/AccessFixture.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynRnd.h"
#include "romgen/ItemTblWriter.h"

namespace {

namespace Auto = Corvane::Battle::Auto;

// Kinds by size: 1 of size 0, 2 of size 1, 3 of size 2, 4 of size 3, 5 of size class 5 (size 1).
class BattleAutoTest : public AccessTest {
protected:
  void SetUp() override {
    AccessTest::SetUp();
    // Size classes 0, 3, 6 and 9 stand for sizes 0 to 3, and class 5 shares size 1 with class 3,
    // which fits dividing the class by three and dropping the rest.
    loadKinds({{1, kind(1, 0)}, {2, kind(1, 3)}, {3, kind(1, 6)}, {4, kind(1, 9)}, {5, kind(1, 5)}});
    clear();
  }
  void TearDown() override {
    clear();
    AccessTest::TearDown();
  }
  // Battle slots exist for four sides, hand-over records only for the ally and enemy parties. A
  // seated slot's info points into such a record, so emptying the slots drops those pointers too.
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
    // The figures go into the slot's own prm, not into the hand-over record behind m.info.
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

// An ally of 88 HP counts 88 + 1 + 1 = 90 against 100 x 0.9 = 90 and wins the tie; with 87 HP it
// has 89 and loses. In the third case the enemy has fallen and counts 0, so an ally power of 3 is
// enough.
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
    // The copy fills the battle slots from the records, so the death mark, which lives in the
    // slot, can only be set afterwards.
    BtlMns_CopyDlvrToMns();
    ASSERT_EQ(BtlMns_GetPrtyNum(1), 1);
    if (c.enemyFallen) BtlMns_GetBtlMns(1, 0)->prm.death = 1;
    EXPECT_EQ(Auto::IsVictory(), c.victory);
  }
}

// A value of 0 gives no chance at all; from 1 on the percentage is 3 + value / 20 in whole
// numbers, so 39 gives 3 + 1 = 4 and the highest value, 255, gives 3 + 12 = 15.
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

  // Only the enemy in slot 0 is tried, and only while flag 1704 is set.
  struct Try {
    bool flag;
    int front, second;
    bool some;
  };
  const Try tries[] = {{true, 255, 0, true}, {false, 255, 255, false}, {true, 0, 255, false}};
  for (const Try& t : tries) {
    SCOPED_TRACE(std::to_string(t.flag) + " " + std::to_string(t.front) + " " + std::to_string(t.second));
    // The fixed seed makes each row repeatable. At 15 percent, a hundred tries would all miss with
    // a chance of only about one in ten million, so "some" is a firm expectation.
    SynRnd_SetRandSeed(7);
    SynGame_SetEvtBitFlg(1704, t.flag ? 1 : 0);
    seatFighter(1, 0).info->sct_rate = static_cast<uint8_t>(t.front);
    seatFighter(1, 1).info->sct_rate = static_cast<uint8_t>(t.second);
    int caught = 0;
    for (int i = 0; i < 100; ++i) caught += Auto::TryScout() ? 1 : 0;
    EXPECT_EQ(caught > 0, t.some) << caught;
  }
  SynGame_SetEvtBitFlg(1704, 0);
}

TEST_F(BattleAutoTest, AWinBagsEachDropOnceCountsTheWinAndFillsTheRecord) {
  romgen::ItemTblWriter items(20);
  romgen::ItemRow row;
  row.stackLimit = 99;
  items.set(12, row);
  items.set(13, row);
  const std::vector<unsigned char> table = items.bytes();
  // The table pointer starts 8 bytes into the written image. The vector behind it stays in scope
  // until Item_ReleaseItemTbl at the end of the test.
  Item_SetItemTbl(reinterpret_cast<const ITEMTBL_STRC*>(table.data() + 8), 20);
  SynGame_SetBattleWinCount(4);
  BtlDlvr_SetDropItemFlag(1);
  // The droppers sit in slots 0 and 2 with a gap between them, while the record must list their
  // items without one, in drops[0] and drops[1].
  seatFighter(1, 0).info->item = 12;
  seatFighter(1, 2).info->item = 13;
  // The bag is compared with its earlier counts, so items already held do not matter.
  const int had12 = SynGame_GetItemNum(12);
  const int had13 = SynGame_GetItemNum(13);
  Auto::AutoBattleResult result{};
  Auto::SetBattleFinishDlvlData(&result, 1);
  EXPECT_EQ(BtlDlvr_GetFinMode(), 1);
  EXPECT_EQ(SynGame_GetBattleWinCount(), 5);
  EXPECT_EQ(SynGame_GetItemNum(12), had12 + 1);
  EXPECT_EQ(SynGame_GetItemNum(13), had13 + 1);
  EXPECT_EQ(result.dropCount, 2);
  EXPECT_EQ(result.drops[0], 12);
  EXPECT_EQ(result.drops[1], 13);
  EXPECT_EQ(result.drops[2], 0);
  BtlDlvr_SetDropItemFlag(0);
  Item_ReleaseItemTbl();
}

TEST_F(BattleAutoTest, ADefeatWritesModeTwoAndTurnNinetyNineWithoutRewards) {
  SynGame_SetBattleWinCount(4);
  BtlDlvr_SetBossFlg(1);
  BTLMNS& ally = seatFighter(0, 0);
  ally.sts.level[12] = 1;
  ASSERT_TRUE(BtlSts_IsAbsentStatus(&ally.sts));
  // The record starts with made-up drops and a count of 3, so that any write to the count during
  // the defeat would show.
  Auto::AutoBattleResult result{true, {1, 2, 3, 4, 5}, 3};
  Auto::SetBattleFinishDlvlData(&result, 2);
  EXPECT_FALSE(BtlSts_IsAbsentStatus(&ally.sts)) << "the allies' statuses are reset";
  EXPECT_EQ(BtlDlvr_GetFinMode(), 2);
  EXPECT_EQ(BtlDlvr_GetTurnCnt(), 99);
  EXPECT_EQ(BtlDlvr_GetBossFlg(), 0);
  EXPECT_EQ(SynGame_GetBattleWinCount(), 4);
  EXPECT_EQ(result.dropCount, 3) << "a defeat leaves the record alone";
}

TEST_F(BattleAutoTest, BuildingTheFightersMarksOnlyTheEnemiesAsMet) {
  BTLDLVR_PARTY& ally = *BtlDlvr_GetPartyAllyInfo(0);
  ally.info.kind = 4;
  ally.info.prm.hpmax = ally.info.prm.hp = 10;
  for (int slot = 0; slot < 2; ++slot) {
    BTLDLVR_PARTY& enemy = *BtlDlvr_GetPartyEnmyInfo(slot);
    // Slot 0 gets kind 3 and slot 1 kind 2, so each fighter has a kind of its own and its
    // encounter record can be told apart.
    enemy.info.kind = static_cast<int16_t>(3 - slot);
    enemy.info.prm.hpmax = enemy.info.prm.hp = 10;
  }
  for (int kind : {2, 3, 4}) ASSERT_EQ(SynGame_GetMonsterEncountRecord(kind), 0) << kind;
  // A free battle keeps the hand-over's enemies as they are, without an enemy table.
  const int type = Btl_SetBtlType(6);
  Auto::InitBtlMnsFromBtlDlvr();
  Btl_SetBtlType(type);
  EXPECT_NE(SynGame_GetMonsterEncountRecord(3), 0);
  EXPECT_NE(SynGame_GetMonsterEncountRecord(2), 0);
  EXPECT_EQ(SynGame_GetMonsterEncountRecord(4), 0) << "the ally is no encounter";
}

TEST_F(BattleAutoTest, TheSwitchIsEventFlag1703) {
  Auto::Enable(true);
  EXPECT_TRUE(Auto::Enabled());
  EXPECT_NE(SynGame_GetEvtBitFlg(1703), 0);
  Auto::Enable(false);
  EXPECT_FALSE(Auto::Enabled());
}

}  // namespace
