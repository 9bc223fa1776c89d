/*
 * Exercises scouting in battle, from the single success roll and the gauge arithmetic up to a
 * whole scout action and the entry of the joining monster into the player's keep. Enemies and
 * allies are first written to the hand-over record, then copied to the battle members, and the
 * scout code works on those members. Anger, meat and the prepared joining record live in module
 * state that outlasts a single call, so BtlSct_InitStart runs between cases that must not affect
 * one another. Random outcomes are mostly checked by logging the draws and working out the
 * expected result from them, not by fixing a seed.
 */
#include "Battle/BtlSct.h"

#include <gtest/gtest.h>

#include <cstring>

#include "BattleFixture.h"
#include "RecordingCallback.h"
#include "Battle/Btl.h"
#include "Battle/BtlFin.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlSct.h"
#include "Battle/BtlSctLocal.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynRnd.h"
#include "romgen/ActTblWriter.h"

namespace {

// Base fixture for the scout rules: an empty rule word and battle type 1, under which scouting is
// allowed. Tests change both freely, so SetUp and TearDown put them back.
class BtlSctTest : public BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    Btl_SetRule(0);
    Btl_SetBtlType(1);
    BtlSct_InitStart();
    // Picks up the rule word as it stands at this call, so the word has to be cleared before it. A
    // later Btl_SetRule does not reach the scout switch until this runs again.
    BtlSct_SetRule();
  }
  void TearDown() override {
    Btl_SetRule(0);
    Btl_SetBtlType(1);
    BtlSct_InitStart();
    BattleTest::TearDown();
  }
  // An ally and the enemy to scout; x of the gain equals the amount (rate 100, value 250).
  BTLMNS* target(int kindNum = 0) {
    put(0, 0, kSmall, 100, 100);
    BTLMNSINFO& e = put(1, 0, kSmall, 100, 100);
    e.sct_rate = 100;
    e.sct_value = 250;
    e.kind_num = static_cast<uint8_t>(kindNum);
    // Builds the battle members from the hand-over record. The scout fields have to be filled in
    // before this copy, and the member pointer is fetched after it.
    BtlMns_CopyDlvrToMns();
    return BtlMns_GetBtlMns(1, 0);
  }
};

TEST_F(BtlSctTest, TheRollFollowsTheGaugeAndTheRate) {
  struct Case {
    int gauge;
    int rate;
  };
  // The rate decides at its two ends: 0 never wins, even with a full gauge of 1000, and 255 wins
  // with an empty one. In between, gauge 500 wins on a draw of 50 or less, and gauge 0 still wins
  // on a draw of 0.
  const Case cases[] = {{0, 50}, {0, 0}, {0, 255}, {500, 50}, {1000, 0}};
  for (const Case& c : cases) {
    for (int i = 0; i < 200; ++i) {
      DrawLog log;
      const bool won = BtlSct_JudgeScout(c.gauge, c.rate);
      // One number is drawn even when the rate has already settled the outcome, so the random
      // sequence moves on by the same amount in every case.
      ASSERT_EQ(log.draws().size(), 1u);
      const int r = log.draws()[0].result;
      const bool expected = c.rate != 0 && (c.rate == 255 || r <= c.gauge / 10);
      ASSERT_EQ(won, expected) << c.gauge << " rate " << c.rate << " r " << r;
    }
  }
}

TEST_F(BtlSctTest, GaugeGainCompressesAndFallsWithKeptMonsters) {
  struct Case {
    int amount;
    int kindNum;
    bool atZeroHp;
    int gain;
  };
  // The table fits a gain that counts in full up to 200 and then by 8, 6, 4 and 2 tenths for what
  // lies above 200, 300, 400 and 500: 1000 gives 200 + 80 + 60 + 40 + 100 = 480. Two kept monsters
  // leave a third (150 gives 50), an enemy at zero HP doubles the gain (100 gives 200), and 1000
  // is the ceiling. The last two rows check that very large amounts end at the ceiling and do not
  // overflow.
  const Case cases[] = {
      {0, 0, false, 0},     {100, 0, false, 100}, {200, 0, false, 200}, {300, 0, false, 280},
      {400, 0, false, 340}, {500, 0, false, 380}, {1000, 0, false, 480}, {150, 2, false, 50},
      {100, 0, true, 200},  {5000, 0, true, 1000}, {3000000, 0, false, 1000}, {2147483647, 0, false, 1000},
  };
  for (const Case& c : cases) {
    BTLMNS* t = target(c.kindNum);
    if (c.atZeroHp) BtlMns_SetPrmHp(t, 0);
    EXPECT_EQ(BtlSct_CalcGaugeGain(c.amount, BtlMns_GetBtlMns(0, 0), t), c.gain) << c.amount << " kept " << c.kindNum;
  }
  // The member's plus value is shared out over the party: 50 over two members adds 25.
  put(0, 1, kSmall, 100, 100);
  BtlDlvr_GetPartyAllyInfo(0)->info.couple_plus = 50;
  BTLMNS* t = target();
  put(0, 1, kSmall, 100, 100);
  // Set again because target() has just put ally slot 0 anew, and before the copy that carries the
  // value to the battle member.
  BtlDlvr_GetPartyAllyInfo(0)->info.couple_plus = 50;
  BtlMns_CopyDlvrToMns();
  ASSERT_EQ(BtlMns_GetPrtyNum(0), 2);
  EXPECT_EQ(BtlSct_CalcGaugeGain(100, BtlMns_GetBtlMns(0, 0), t), 125);
  EXPECT_EQ(BtlSct_CompressGain(300), 280);
  // Between 300 (280) and 400 (340) each point is worth six tenths, so 301 comes to 280.6 and the
  // fraction is dropped.
  EXPECT_EQ(BtlSct_CompressGain(301), 280);
  EXPECT_EQ(BtlSct_CompressGain(400), 340);
  EXPECT_EQ(BtlSct_CompressGain(500), 380);
}

TEST_F(BtlSctTest, ScoutingCodes) {
  target();
  // Code 0 allows scouting, 1 means it is off for the battle (rule, anger or battle type) and 3
  // means this enemy cannot be scouted. The first argument is the enemy's slot, the second asks by
  // the get-up rule; the overload with one bool leaves the slot out.
  EXPECT_EQ(BtlSct_CheckScoutEnable(0, false), 0);
  // Off by rule bit 1 until switched on again.
  Btl_SetRule(1);
  BtlSct_SetRule();
  EXPECT_EQ(BtlSct_CheckScoutEnable(false), 1);
  EXPECT_FALSE(BtlSct_GetEnableChanged());
  BtlSct_SetEnable();
  EXPECT_TRUE(BtlSct_GetEnableChanged());
  // The rule word still holds bit 1 here, so the 0 comes from the switch that BtlSct_SetEnable
  // turned and not from a fresh look at the rule.
  EXPECT_EQ(BtlSct_CheckScoutEnable(false), 0);
  Btl_SetRule(0);
  // Anger lasts for the battle; the get-up rule ignores it.
  BtlSct_SetAngry();
  EXPECT_EQ(BtlSct_CheckScoutEnable(0, false), 1);
  EXPECT_EQ(BtlSct_CheckScoutEnable(0, true), 0);
  // Clears the anger. Left in place, it would already give code 1 and the loop over the battle
  // types would prove nothing.
  BtlSct_InitStart();
  for (int type : {5, 6, 7}) {
    Btl_SetBtlType(type);
    EXPECT_EQ(BtlSct_CheckScoutEnable(0, false), 1) << type;
  }
  Btl_SetBtlType(1);
  EXPECT_EQ(BtlSct_CheckScoutEnable(0, false), 0);
  BTLMNS* t = BtlMns_GetBtlMns(1, 0);
  t->btl_flg = static_cast<uint16_t>(t->btl_flg | BTLMNS_FLG_NO_SCOUT);
  EXPECT_EQ(BtlSct_CheckScoutEnable(0, false), 3);
  EXPECT_EQ(BtlSct_CheckScoutEnable(false), 0) << "the slot-free form does not look at the enemy";
}

TEST_F(BtlSctTest, AMeatFillsTheGaugeByTheChanceOfTheMeatBefore) {
  target();
  BtlSct_CalcMeat(10);
  // The argument is the chance stored for the next meat; the roll itself uses the chance stored
  // before. This call therefore rolls against nothing and stores 100, and the next call fills the
  // gauge although its own argument is only 1.
  EXPECT_FALSE(BtlSct_CheckFullMeat(100)) << "no chance stored before the first meat";
  BtlSct_CalcMeat(10);
  EXPECT_TRUE(BtlSct_CheckFullMeat(1)) << "the stored chance of 100 always fills";
  EXPECT_TRUE(BtlSct_CheckFullMeat(0)) << "full stays full";
  BtlSct_InitStart();
  // Stores a chance of 100, which would fill the gauge on the next call. The false that follows
  // can then only come from the anger.
  BtlSct_CheckFullMeat(100);
  BtlSct_SetAngry();
  EXPECT_FALSE(BtlSct_CheckFullMeat(100)) << "no roll while angry";
}

// The action, the joining record and its registration: an ally against two enemies, the first
// of enemy parameter row 1 (skill candidates 2 and 3).
class BtlSctActionTest : public BtlSctTest {
protected:
  // The scout attacks show the damage of action 0, a physical attack.
  void SetUp() override {
    BtlSctTest::SetUp();
    romgen::ActTblWriter acts;
    romgen::ActRow atk;
    atk.actClass = 1;
    atk.range = 1;
    atk.prmKind = 3;
    acts.set(0, atk);
    m_files.write("ActTbl.bin", acts.bytes());
    // A fatal failure in SetUp keeps the test body from running, so no test works with an unread
    // action table.
    ASSERT_EQ(Action_ReadActTbl(), 1);
  }

  // Builds the scout scene with the given scout rate and selects enemy slot 0 as the target. It
  // does not reset the scout state, so callers that loop call BtlSct_InitStart first.
  BTLMNS* scene(int rate) {
    put(0, 0, kSmall, 100, 100);
    BTLMNSINFO& e = put(1, 0, kSmall, 50, 100);
    BtlDlvr_GetPartyEnmyInfo(0)->param_id = 1;
    e.sct_rate = static_cast<uint8_t>(rate);
    e.sct_value = 10;
    // Percentages added to 100 for the joining monster's values: 10 makes its maximum HP count 110
    // in 100, and -95 leaves its wise at 5 in 100.
    e.sct_prm = {{10, -30, 0, 0, 0, -95}};
    // The experience, the second skill and the name differ from what the parameter row would give,
    // so a test can tell whether the joining record kept the enemy's own data.
    e.prm.exp = 777;
    e.skill[0] = {1, 0};
    e.skill[1] = {4, 3};
    e.sex = 1;
    // Seven bytes: the six letters and the terminating zero.
    std::memcpy(e.name, "Pebble", 7);
    put(1, 1, kSmall, 100, 100);
    BtlMns_CopyDlvrToMns();
    BtlSct_SetTargetPartyNo(0);
    return BtlMns_GetBtlMns(1, 0);
  }

  // The whole scout action; the number of frames.
  static int scout() {
    BtlSct_Init();
    // One call of BtlSct_Main is one frame, and a value other than 0 ends the action. The limit
    // turns an action that never ends into a failure instead of a hang.
    for (int frame = 1; frame <= 3000; ++frame) {
      if (BtlSct_Main() != 0) return frame;
    }
    // ADD_FAILURE is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns int.
    ADD_FAILURE() << "the scout action never ended";
    return 0;
  }

  // Result of the first draw made with the given bound, or -1 when there was none. Callers use the
  // -1 to show that a roll did not take place.
  static int draw(const DrawLog& log, int bound) {
    for (const SynRndDraw& d : log.draws()) {
      if (d.bound == bound) return d.result;
    }
    return -1;
  }

  void TearDown() override {
    // The chosen slot is module state and would otherwise carry over into the next test.
    BtlSct_SetTargetPartyNo(-1);
    BtlSctTest::TearDown();
  }
};

TEST_F(BtlSctActionTest, ASuccessSendsTheOthersAwayAndPreparesTheRecord) {
  // Rate 255 wins whatever is drawn, so this test does not depend on the random sequence.
  BTLMNS* t = scene(255);
  RecordingCallback menus;
  EXPECT_GT(scout(), 60) << "the call and the gathering take their frames";
  EXPECT_EQ(menus.count('s'), 1) << "the one party member scouts once";
  EXPECT_EQ(BtlSctView::state(), 17);
  if ((t->btl_flg & 0x200) == 0) {
    EXPECT_GT(BtlSctView::gauge(), 0) << "the member's scout attack counts";
  }
  EXPECT_EQ(BtlMns_GetPrmHp(t), 50) << "scout attacks take no HP";
  const SCT_MNS_INFO* r = BtlSct_GetScoutMonsterInfo();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->slot, 0);
  EXPECT_EQ(r->kind, kSmall);
  // The enemy that was not scouted has left the battle, while the target's own flee state stays 0.
  EXPECT_EQ(BtlMns_GetBtlMns(1, 1)->flee_state, 2);
  EXPECT_EQ(t->flee_state, 0);
  EXPECT_EQ(BtlFin_GetBtlEndInfo()->scout_kind, kSmall);
}

TEST_F(BtlSctActionTest, AMemberWithTrait292CountsItsScoutAttackTwice) {
  int gauge[2] = {0, 0};
  for (int withTrait = 0; withTrait < 2; ++withTrait) {
    BtlSct_InitStart();
    BTLMNS* t = scene(50);
    if (withTrait != 0) {
      put(0, 0, kSmall, 100, 100, {292});
      // The ally was put again with its trait, so the members are copied once more and the target
      // is fetched anew.
      BtlMns_CopyDlvrToMns();
      t = BtlMns_GetBtlMns(1, 0);
    }
    // A strong resistance keeps the gain below the compression, where it follows the amount.
    t->info->sct_value = 1000;
    // Both runs start from the same seed, which makes their gauges comparable.
    SynRnd_SetRandSeed(17);
    scout();
    gauge[withTrait] = BtlSctView::gauge();
  }
  // Keeps the comparison below meaningful: with a gauge of 2, an undoubled result would still lie
  // within the tolerance of 2 (2 against 4), while 4 against 8 does not.
  ASSERT_GT(gauge[0], 3);
  EXPECT_NEAR(gauge[1], 2 * gauge[0], 2);
}

TEST_F(BtlSctActionTest, AFailureAngersOnAnUpperDrawAndNeverAfterMeat) {
  bool seen[2] = {false, false};
  // Every run rolls, so draws on both sides of the threshold and next to it come up.
  for (int run = 0; run < 40; ++run) {
    BtlSct_InitStart();
    // Rate 0 makes each scout fail, so every run reaches the anger roll.
    scene(0);
    DrawLog log;
    scout();
    EXPECT_EQ(BtlSct_GetScoutMonsterInfo(), nullptr) << "rate 0 never succeeds";
    const int r = draw(log, 256);
    ASSERT_GE(r, 0);
    // The draw is out of 256 and its upper half angers: 127 leaves the enemies calm, 128 does not.
    const bool angry = r >= 128;
    seen[angry ? 1 : 0] = true;
    EXPECT_EQ(BtlSctView::angry(), angry) << r;
    EXPECT_EQ(BtlMns_GetBtlMns(1, 1)->sts.level[7], angry ? 1 : 0);
    EXPECT_EQ(BtlSct_CheckScoutEnable(0, false), angry ? 1 : 0);
    EXPECT_EQ(BtlSct_CheckScoutEnable(0, true), 0) << "the get-up rule ignores the anger";
  }
  EXPECT_TRUE(seen[0] && seen[1]);
  for (int run = 0; run < 10; ++run) {
    BtlSct_InitStart();
    scene(0);
    // The meat has to be given before the action starts, as its effect is gone once the action has
    // ended.
    BtlSct_CalcMeat(5);
    DrawLog log;
    scout();
    EXPECT_EQ(draw(log, 256), -1) << "no anger roll after a meat";
    EXPECT_FALSE(BtlSctView::angry());
    EXPECT_FALSE(BtlSctView::meatUsed()) << "the action ends the meat's effect";
  }
}

TEST_F(BtlSctActionTest, TheGaugeStartsFromBonusMeatAndRule) {
  struct Case {
    int bonus;
    int meat;  // 255 counts as 1,000
    bool rule;
    int gauge;
  };
  // The bonus counts ten times (10 gives 100), the rule adds 400 (100 becomes 500), and a meat
  // adds its value times the rate of 50 (3 gives 150). The sum stops at 1000: a bonus of 90 with
  // the rule would make 1300.
  const Case cases[] = {{10, 0, false, 100}, {10, 0, true, 500},  {0, 3, false, 150},
                        {50, 0, true, 900},  {90, 0, true, 1000}, {0, 255, false, 1000}};
  for (const Case& c : cases) {
    BtlSct_InitStart();
    BTLMNS* t = scene(50);
    t->info->sct_bonus = static_cast<int8_t>(c.bonus);
    if (c.meat != 0) BtlSct_CalcMeat(static_cast<uint8_t>(c.meat));
    Btl_SetRule(c.rule ? 0x20000 : 0);
    BtlSct_Init();
    // The first frame is enough to set the starting gauge; the 0 says that the action is still
    // running, so no scout attack's gain is expected in it yet.
    EXPECT_EQ(BtlSct_Main(), 0);
    EXPECT_EQ(BtlSctView::gauge(), c.gauge) << c.bonus << " " << c.meat << " " << c.rule;
  }
  // A full gauge ends the scout attacks after the first member's and wins at any rate but 0.
  Btl_SetRule(0);
  BtlSct_InitStart();
  // Put before scene(), whose copy then brings both allies into the battle.
  put(0, 1, kSmall, 100, 100);
  scene(50);
  // Makes sure the second member could scout, as otherwise the single scout call counted below
  // would prove nothing.
  ASSERT_TRUE(BtlMns_CheckScoutAttack(BtlMns_GetBtlMns(0, 1)));
  BtlSct_CalcMeat(255);
  RecordingCallback menus;
  scout();
  EXPECT_NE(BtlSct_GetScoutMonsterInfo(), nullptr);
  EXPECT_EQ(menus.count('s'), 1) << "the second member never scouts";
}

TEST_F(BtlSctActionTest, AnEmptySlotEndsTheActionWithoutARecord) {
  scene(255);
  // Slot 3 holds no enemy. It is chosen after scene(), which selects slot 0.
  BtlSct_SetTargetPartyNo(3);
  EXPECT_GT(scout(), 0);
  EXPECT_EQ(BtlSct_GetScoutMonsterInfo(), nullptr);
  EXPECT_FALSE(BtlSctView::angry());
}

TEST_F(BtlSctActionTest, TheRecordTakesItsFactorAndTheKindsBase) {
  struct Case {
    int type;
    bool keep;
  };
  for (const Case c : {Case{1, false}, Case{8, true}}) {
    BtlSct_InitStart();
    Btl_SetBtlType(c.type);
    BTLMNS* t = scene(100);
    DrawLog log;
    BtlSct_SetSctMns(t);
    const SCT_MNS_INFO* r = BtlSct_GetScoutMonsterInfo();
    ASSERT_NE(r, nullptr);
    // h is the percentage the values are scaled by: 90 to 100 by a draw out of 11, or a fixed 100
    // without a draw when the enemy's own data is kept. A draw of 5 gives h = 95, so maximum HP is
    // 95 * 110 / 100 = 104 and wise is 95 * 5 / 100 = 4, raised to the kind's base of 10.
    const int h = c.keep ? 100 : 90 + draw(log, 11);
    ASSERT_EQ(c.keep, draw(log, 11) == -1) << c.type;
    // Base values of the kind: 50, 20, 30, 25, 15, 10.
    EXPECT_EQ(r->prm.hpmax, std::max(h * 110 / 100, 50)) << c.type;
    EXPECT_EQ(r->prm.hp, r->prm.hpmax);
    EXPECT_EQ(r->prm.mpmax, 20) << "raised to the base";
    EXPECT_EQ(r->prm.attack, h * 100 / 100);
    EXPECT_EQ(r->prm.wise, std::max(h * 5 / 100, 10));
    EXPECT_EQ(r->prm.level, 10);
    EXPECT_EQ(r->sex, 1);
    if (c.keep) {
      EXPECT_EQ(r->skill_num, 2);
      EXPECT_EQ(r->skill[1].id, 4);
      EXPECT_EQ(r->prm.exp, 777);
      EXPECT_STREQ(reinterpret_cast<const char*>(r->name), "Pebble");
    } else {
      // Inherent skill 1, candidate 2 at 100 in 100, candidate 3 at 20 in 100.
      int n = 1;
      std::vector<int> rolls;
      for (const SynRndDraw& d : log.draws()) {
        if (d.bound == 100) rolls.push_back(d.result);
      }
      ASSERT_GE(rolls.size(), 2u);
      EXPECT_LT(rolls[0], 100);
      // Two skills are certain, the inherent one and candidate 2; candidate 3 joins on a roll
      // below 20. The skill points follow the count: two skills give 24 / 5 = 4 a level, or 40 at
      // level 10, and three give 34 / 5 = 6, or 60.
      n += 1 + (rolls[1] < 20 ? 1 : 0);
      EXPECT_EQ(r->skill_num, n);
      EXPECT_EQ(r->skill[0].id, 1);
      EXPECT_EQ(r->skill[1].id, 2);
      // 10 points a level: (10 n + 4) / 5 for each of the ten levels.
      EXPECT_EQ(r->prm.skill_point, 10 * ((10 * n + 4) / 5));
      EXPECT_EQ(r->name[0], 0);
    }
  }
  // The arguments fit points so far, level and number of skills: ten levels with three skills add
  // 60 to 990, which is held at 999. Level 0 adds nothing.
  EXPECT_EQ(GetSkillPoint(990, 10, 3), 999);
  EXPECT_EQ(GetSkillPoint(0, 0, 3), 0);
  MONSTER_SKILL one[6] = {};
  EXPECT_EQ(BtlSct_SetMeetAgainMnsSkill(one, kSmall, 10), 1);
  EXPECT_EQ(one[0].id, 1);
  // With the inherent skill alone a level is worth 14 / 5 = 2, so ten levels make 20, handed back
  // in the skill's value.
  EXPECT_EQ(one[0].value, 10 * ((10 + 4) / 5));
}

// In a custom or post-game key world the joining monster takes the key's prize skills over a
// default monster of its kind, with no skill points; any other world keeps the row's skills.
TEST_F(BtlSctActionTest, AKeyWorldGivesTheJoiningMonsterTheKeysPrizeSkills) {
  struct Case {
    bool keyWorld;
    int type;
  };
  for (const Case c : {Case{true, 1}, Case{true, 11}, Case{false, 1}}) {
    SCOPED_TRACE(std::to_string(c.keyWorld) + " " + std::to_string(c.type));
    int setUps = 0;
    // The callback answers whether a key world is in effect and fills in the monster only when it
    // is given one. A null argument just asks the question and is not counted as a set-up.
    BtlSct_SetKeyPrizeSkills([&](MONSTER_INFO* m) {
      if (!c.keyWorld) return false;
      if (m != nullptr) {
        ++setUps;
        EXPECT_EQ(m->kind, kSmall);
        EXPECT_EQ(m->prm.level, 10);
        m->skill[1] = MONSTER_SKILL{77, 5};
        // Slot 2 stays empty on purpose: the record has to keep the skill in slot 3 and still
        // count three skills, so the count is of filled slots and not of the last index.
        m->skill[3] = MONSTER_SKILL{78, 5};
      }
      return true;
    });
    BtlSct_InitStart();
    Btl_SetBtlType(c.type);
    BTLMNS* t = scene(100);
    BtlSct_SetSctMns(t);
    const SCT_MNS_INFO* r = BtlSct_GetScoutMonsterInfo();
    ASSERT_NE(r, nullptr);
    if (c.keyWorld) {
      EXPECT_EQ(setUps, 1);
      // The default monster's inherent skill, then the key's two with their points dropped.
      EXPECT_EQ(r->skill_num, 3);
      EXPECT_EQ(r->skill[0].id, 1);
      EXPECT_EQ(r->skill[1].id, 77);
      EXPECT_EQ(r->skill[3].id, 78);
      for (const MONSTER_SKILL& k : r->skill) EXPECT_EQ(k.value, 0);
      EXPECT_EQ(r->prm.skill_point, 0);
    } else {
      EXPECT_EQ(setUps, 0);
      EXPECT_EQ(r->skill[1].id, 2) << "the row's candidate";
    }
  }
  // The callback refers to locals of the loop above, which no longer exist, so it has to be taken
  // out before anything asks for prize skills again.
  BtlSct_SetKeyPrizeSkills(nullptr);
  MONSTER_SKILL none[6] = {};
  EXPECT_EQ(BtlSct_SetCustomMnsSkill(none, kSmall, 10), 0) << "no key world, no skills";
  Btl_SetBtlType(1);
}

// A successful scout ends the battle with finish mode 4, whose ending registers the monster.
TEST_F(BtlSctActionTest, AScoutedMonsterJoinsInTheEndingOfTheScout) {
  BTLMNS* t = scene(100);
  // The ending registers only a record that has been prepared, so this comes before BtlFin runs.
  BtlSct_SetSctMns(t);
  const int before = SynGame_GetMonsterNum();
  BtlFin_InitStaticVariable();
  BtlFin_SetFinMode(4);
  BtlFin_Init();
  int r = 0;
  for (int frame = 0; frame < 100 && r == 0; ++frame) r = BtlFin_Main();
  EXPECT_EQ(r, 1);
  // Checked first, because a uid of 0 stands for no monster and must not be looked up.
  ASSERT_NE(BtlSct_GetScoutMnsUID(), 0u);
  EXPECT_EQ(SynGame_GetMonsterNum(), before + 1);
  const MONSTER_INFO* m = SynGame_GetMonsterInfo(BtlSct_GetScoutMnsUID());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->kind, kSmall);
}

TEST_F(BtlSctActionTest, RegistrationKeepsTheMonsterAndAFullKeepWritesNothing) {
  BTLMNS* t = scene(100);
  // Runs before any record exists, to show that registration then leaves the uid at 0 and the
  // hand-over copy refuses.
  BtlSct_ScoutRegist();
  EXPECT_EQ(BtlSct_GetScoutMnsUID(), 0u) << "nothing prepared, nothing kept";
  EXPECT_FALSE(BtlSct_CopySctToDlvr(1));
  BtlSct_SetSctMns(t);
  // Copied by value, so the comparison below uses the record as it was before registration.
  const SCT_MNS_INFO r = *BtlSct_GetScoutMonsterInfo();
  const int before = SynGame_GetMonsterNum();
  BtlSct_ScoutRegist();
  const unsigned uid = BtlSct_GetScoutMnsUID();
  ASSERT_NE(uid, 0u);
  EXPECT_EQ(SynGame_GetMonsterNum(), before + 1);
  const MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->kind, kSmall);
  EXPECT_EQ(m->prm.hpmax, r.prm.hpmax);
  EXPECT_EQ(m->prm.mpmax, 20);
  EXPECT_EQ(m->skill[1].id, 2);
  EXPECT_EQ(m->sex, 1);
  EXPECT_TRUE(BtlSct_CopySctToDlvr(1)) << "a prepared record is handed on";
  EXPECT_EQ(BtlDlvr_GetSctResultUid(), uid);
  EXPECT_EQ(BtlDlvr_GetSctResultPartyNo(), 0);

  // Fill the keep; the next registration finds no room.
  while (SynGame_AddMonster(kSmall, 0) != 0) {
  }
  const int full = SynGame_GetMonsterNum();
  BtlSct_InitStart();
  BtlSct_SetSctMns(t);
  BtlSct_ScoutRegist();
  EXPECT_EQ(BtlSct_GetScoutMnsUID(), 0u);
  EXPECT_EQ(SynGame_GetMonsterNum(), full);
  // Leaves old values in the result, so that the uid of 0 read below must have been written by the
  // copy. The copy itself still reports true, since a record was prepared although the keep had no
  // room.
  BtlDlvr_SetSctResult(3, 99);
  EXPECT_TRUE(BtlSct_CopySctToDlvr(4));
  EXPECT_EQ(BtlDlvr_GetSctResultUid(), 0u) << "no uid, no scouted monster";
}

// Candidate 1 always joins the inherent skill; 2, 3 and 4 each by their chance, and the first
// refused one ends the list. Seeds are searched for a roll just below and at each chance.
TEST_F(BtlSctActionTest, TheJoiningMonstersCandidatesComeByTheirChances) {
  BTLENMYPRM row{};
  for (int c = 0; c < 4; ++c) row.skill_cand[c] = static_cast<uint16_t>(2 + c);
  // Chances in 100, in the order of the row's candidates. The first is drawn for as well, so the
  // roll for index c is draw number c of the log.
  const int chance[4] = {100, 20, 10, 2};
  for (int c = 1; c < 4; ++c) {
    for (const int roll : {chance[c] - 1, chance[c]}) {
      SCOPED_TRACE(testing::Message() << "candidate " << c + 1 << " roll " << roll);
      bool found = false;
      // The rarest case needs rolls below 20 and 10 and then one exact value out of 100, about one
      // seed in 5,000 with evenly spread draws, which the limit leaves ample room for.
      for (unsigned seed = 1; seed < 400000 && !found; ++seed) {
        SynRnd_SetRandSeed(seed);
        MONSTER_SKILL out[6] = {};
        DrawLog log;
        const int n = BtlSct_SetMnsSkill(out, &row, static_cast<short>(kSmall));
        const std::vector<SynRndDraw>& d = log.draws();
        // The size is tested before the index, as a refused candidate ends the list and the log
        // may be shorter than c + 1.
        if (static_cast<int>(d.size()) <= c || d[static_cast<size_t>(c)].result != roll) continue;
        bool earlier = true;
        for (int k = 0; k < c; ++k) earlier = earlier && d[static_cast<size_t>(k)].result < chance[k];
        if (!earlier) continue;
        found = true;
        // The inherent skill and the c candidates accepted before make c + 1, so a refusal at
        // index 2 (roll 10 against a chance of 10) leaves three skills.
        EXPECT_EQ(n, roll < chance[c] ? c + 2 : c + 1);
        if (roll >= chance[c]) {
          EXPECT_EQ(d.size(), static_cast<size_t>(c + 1)) << "no candidate after a refused one";
        }
      }
      EXPECT_TRUE(found);
    }
  }
}

// The assist needs a gain of 50 or more from the hit before; its bonus draws by the trait.
TEST_F(BtlSctActionTest, TheAssistNeedsAGainOfFiftyAndDrawsItsBonusByTheTrait) {
  struct Row {
    int trait;
    int bound;
  };
  for (const Row r : {Row{89, 5}, Row{51, 10}, Row{78, 20}}) {
    SCOPED_TRACE(r.trait);
    BtlSct_InitStart();
    put(0, 0, kSmall, 100, 100, {r.trait});
    BTLMNSINFO& e = put(1, 0, kSmall, 100, 100);
    e.sct_rate = 100;
    BtlMns_CopyDlvrToMns();
    BTLMNS* member = BtlMns_GetBtlMns(0, 0);
    BTLMNS* target = BtlMns_GetBtlMns(1, 0);
    for (const int last : {4, 5}) {
      // Set directly in the module state, in tenths of the gain: 4 stands for a gain of 40 to 49
      // and 5 for the first that allows the assist.
      BtlSctDetail::mod().lastGain10 = last;
      DrawLog log;
      BtlSct_CheckAssist(member, target);
      EXPECT_EQ(log.draws().empty(), last < 5) << "last gain / 10 = " << last;
    }
    // A new log, so that only the bonus draw is counted and not those of the assist checks above.
    DrawLog log;
    BtlSctDetail::AssistBonus(member);
    ASSERT_EQ(log.draws().size(), 1u);
    EXPECT_EQ(log.draws()[0].bound, r.bound);
  }
}

TEST_F(BtlSctActionTest, GetUpFollowsTheRulesAndTheRate) {
  struct Case {
    int rate;
    int alwaysGetup;
    int kindNum;
    bool rule1;
    bool flag;
    bool angry;
    int meat;
    int expected;  // 1 yes, 0 no, -1 by the 1,000 draw against the rate
  };
  // The rows pin down the order of precedence: a kept monster of the kind, rule bit 1 or a cleared
  // get-up flag refuses even a certain get-up, always_getup wins at rate 0, and anger changes
  // nothing.
  const Case cases[] = {
      {255, 0, 0, false, true, false, 0, 1},  {0, 0, 0, false, true, false, 0, 0},
      {0, 1, 0, false, true, false, 0, 1},    {255, 0, 1, false, true, false, 0, 0},
      {255, 1, 0, true, true, false, 0, 0},   {255, 1, 0, false, false, false, 0, 0},
      {255, 0, 0, false, true, true, 0, 1},   {40, 0, 0, false, true, false, 0, -1},
      {40, 0, 0, false, true, false, 2, -1},  // a meat of 2 adds twice the rate
  };
  for (const Case& c : cases) {
    // Settled cases need a single run; those decided by the draw are repeated so that many draws
    // are compared with the threshold.
    const int runs = c.expected >= 0 ? 1 : 200;
    for (int run = 0; run < runs; ++run) {
      BtlSct_InitStart();
      BTLMNS* t = scene(c.rate);
      t->info->always_getup = static_cast<uint8_t>(c.alwaysGetup);
      t->info->kind_num = static_cast<uint8_t>(c.kindNum);
      Btl_SetRule(c.rule1 ? 1 : 0);
      BtlDlvr_SetGetupFlag(c.flag ? 1 : 0);
      if (c.angry) BtlSct_SetAngry();
      if (c.meat != 0) BtlSct_CalcMeat(static_cast<uint8_t>(c.meat));
      DrawLog log;
      const bool up = BtlSct_IsGetUp(t);
      // Out of 1,000: a rate of 40 gives 40 without meat, and 40 + 2 * 40 = 120 with a meat of 2.
      const int threshold = c.rate + c.meat * c.rate;
      const int expected = c.expected >= 0 ? c.expected : (draw(log, 1000) < threshold ? 1 : 0);
      ASSERT_EQ(up, expected == 1) << c.rate << " " << c.alwaysGetup << " " << c.kindNum << " " << c.meat;
    }
  }
}

}  // namespace
