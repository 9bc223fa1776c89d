#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include "BattleFixture.h"
#include "Battle/Action.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlAIDat.h"
#include "Battle/BtlDmg.h"
#include "Battle/BtlAITgtFunc.h"
#include "Battle/BtlMainState.h"
#include "Battle/ItemTbl.h"
#include "GameData/Item.h"
#include "romgen/ActTblWriter.h"
#include "romgen/AITblWriter.h"
#include "romgen/ItemTblWriter.h"

namespace {

constexpr int kSlotAct = 10;  // 10-15: the six encounter slots, aimed at the foe, no AI flags
constexpr int kCostly = 30;   // 30-35: the same, but costing 50 MP
constexpr int kScored = 20;   // 20-22: tactics candidates with base 50
constexpr int kAimedToler = 40;  // aimed at the foe, first tolerance kind 3
constexpr int kRepeat = 23;  // AI flag 0x20: not twice a turn on one side
constexpr int kAllyBarred = 24;  // first target nibble 2: not for an ally
constexpr int kNever = 600;   // a condition number past the function table: never holds
constexpr int kQuick = 25;  // priority class 1
constexpr int kCombo = 26;  // an attack that may join a combo

constexpr int kWeights[4][6] = {
    {43, 42, 43, 43, 42, 43},
    {68, 58, 48, 38, 27, 17},
    {210, 29, 10, 4, 2, 1},
    {70, 70, 70, 16, 15, 15},
};

class BtlAIThinkTest : public BattleTest {
protected:
  void writeStatusTables() override {
    BattleTest::writeStatusTables();
    BtlAIDat_ResetTables();
    romgen::AIBaseTblWriter base;
    for (int a = kScored; a <= kScored + 2; ++a) base.set(a, {{50, 50, 50, 50}, {50, 50, 50, 50}, 0});
    base.set(kRepeat, {{0, 0, 0, 0}, {0, 0, 0, 0}, 0x20});
    m_files.write("AIBaseTbl.bin", base.bytes());
    romgen::AIActionTblWriter action;
    action.add(kScored + 1, {0, 0, -128});     // made to never hold below: its -128 drops 21
    action.add(kScored + 2, {7, -128, -128});  // condition 7 is off at level 4: not counted
    std::vector<unsigned char> actionBytes = action.bytes();
    damageCond(actionBytes, 512 * 4 + 4 * firstRow(actionBytes, kScored + 1));
    m_files.write("AIActionTbl.bin", actionBytes);
    romgen::AIActConditionTblWriter levels;
    levels.set(7, 0x0F);
    m_files.write("AIActionConditionTbl.bin", levels.bytes());
    m_files.write("AITargetTbl.bin", romgen::AITargetTblWriter{}.bytes());
    m_files.write("AITgtConditionTbl.bin", romgen::AITgtConditionTblWriter{}.bytes());
    m_files.write("AIChangeTbl.bin", romgen::AIChangeTblWriter{}.bytes());
  }

  void SetUp() override {
    BattleTest::SetUp();
    SynRnd_SetRandSeed(20261227);
    romgen::ActRow foe;
    foe.range = 1;
    writeActs(foe);
  }

  // The action table of these tests, with `attack` as the plain attack (action 0).
  void writeActs(const romgen::ActRow& attack) {
    romgen::ActTblWriter acts;
    romgen::ActRow foe;
    foe.range = 1;
    romgen::ActRow self;
    self.range = 2;
    acts.set(0, attack);
    acts.set(1, self);
    acts.set(2, self);
    acts.set(6, foe);
    for (int i = 0; i < 6; ++i) {
      acts.set(kSlotAct + i, foe);
      romgen::ActRow costly = foe;
      costly.attr = 1;
      costly.mp = 50;
      acts.set(kCostly + i, costly);
    }
    for (int a = kScored; a <= kScored + 2; ++a) acts.set(a, foe);
    romgen::ActRow toler = foe;
    toler.toler = 3;
    acts.set(kAimedToler, toler);
    acts.set(kRepeat, foe);
    romgen::ActRow barred = foe;
    barred.actClass = 2;
    acts.set(kAllyBarred, barred);
    romgen::ActRow quick = foe;
    quick.oneAct = 1;
    acts.set(kQuick, quick);
    romgen::ActRow combo = foe;
    combo.actClass = 1;
    combo.effectKind = 1;
    acts.set(kCombo, combo);
    Action_ReleaseActTbl();
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
  }

  void TearDown() override {
    BtlAIDat_ResetTables();
    BattleTest::TearDown();
  }

  // Both parties through the copy-in; wisdom 2000 gives intelligence level 4 without a draw.
  static void parties(int allies, int enemies) {
    for (int side = 0; side < 2; ++side) {
      for (int slot = 0; slot < (side == 0 ? allies : enemies); ++slot) put(side, slot, kSmall, 100, 100).prm.wise = 2000;
    }
    BtlMns_CopyDlvrToMns();
  }

  static BTLMNS* mns(int side, int slot) { return BtlMns_GetBtlMns(side, slot); }

  // The data builder writes only real condition numbers; a damaged row has one past the
  // function table, which never holds, whatever the condition functions answer.
  static void damageCond(std::vector<unsigned char>& b, std::size_t rowAt) {
    b.at(rowAt) = static_cast<unsigned char>(kNever & 0xFF);
    b.at(rowAt + 1) = static_cast<unsigned char>(kNever >> 8);
  }
  static std::size_t firstRow(const std::vector<unsigned char>& b, int act) {
    return static_cast<std::size_t>(b.at(static_cast<std::size_t>(act) * 4) | b.at(static_cast<std::size_t>(act) * 4 + 1) << 8);
  }

  // An encounter monster with action pattern `pattern` and slot actions first..first+5.
  static void encounter(BTLMNS* m, int pattern, int first) {
    m->ai_kind = 1;
    m->info->ai_type = static_cast<uint8_t>(pattern);
    m->info->intel_level = 1;
    for (int i = 0; i < 6; ++i) {
      const uint16_t a = static_cast<uint16_t>(first + i);
      std::memcpy(reinterpret_cast<unsigned char*>(m->info->act_flg) + 2 * i, &a, sizeof(a));
    }
  }

  static void actions(BTLMNS* m, std::initializer_list<int> list) {
    m->act_num = 0;
    for (int a : list) m->act_list[m->act_num++] = static_cast<uint16_t>(a);
  }

  struct Chosen {
    int act = -1;
    int side = -1;
    int slot = -1;
  };
  static Chosen encnt(BTLMNS* m) {
    Chosen c;
    BtlAI_ThinkEncnt(m, mns(m->side, 0), mns(1 - m->side, 0), &c.act, &c.side, &c.slot);
    return c;
  }
  static Chosen tactics(BTLMNS* m) {
    Chosen c;
    BtlAI_ThinkTactics(m, mns(m->side, 0), mns(1 - m->side, 0), &c.act, &c.side, &c.slot, 0);
    return c;
  }

  // Change rows whose conditions never hold, so each adds its if-false value.
  static void setChangeRows(const std::vector<int>& ifFalse) {
    romgen::AIChangeTblWriter w;
    for (int v : ifFalse) w.add({0, 0, v});
    std::vector<unsigned char> b = w.bytes();
    for (std::size_t i = 0; i < ifFalse.size(); ++i) damageCond(b, 4 + 4 * i);
    ASSERT_TRUE(BtlAIDat_SetTable(5, b.data(), static_cast<uint32_t>(b.size())));
  }
};

// --- encounter AI ---

TEST_F(BtlAIThinkTest, EncounterPatternsDrawSlotsByTheirWeights) {
  parties(1, 1);
  BTLMNS* m = mns(1, 0);
  for (int pattern = 0; pattern < 4; ++pattern) {
    encounter(m, pattern, kSlotAct);
    std::array<bool, 256> seen{};
    int distinct = 0;
    for (int i = 0; i < 4000 && distinct < 256; ++i) {
      DrawLog log;
      const Chosen c = encnt(m);
      ASSERT_EQ(log.bounds(), std::vector<int>{256});
      const int r = log.draws()[0].result;
      int k = 0;
      for (int sum = kWeights[pattern][0]; sum <= r; sum += kWeights[pattern][++k]) {
      }
      ASSERT_EQ(c.act, kSlotAct + k) << "pattern " << pattern << " r " << r;
      EXPECT_EQ(c.side, 0);
      if (!seen[static_cast<size_t>(r)]) {
        seen[static_cast<size_t>(r)] = true;
        ++distinct;
      }
    }
    EXPECT_EQ(distinct, 256) << "pattern " << pattern;
  }
}

TEST_F(BtlAIThinkTest, ThirteenthDrawGivesUpWithThePlainAttack) {
  parties(1, 1);
  BTLMNS* m = mns(1, 0);
  encounter(m, 0, kSlotAct);
  for (int i = 0; i < 6; ++i) BtlAI_AddExcludeActParty(kSlotAct + i, 1);
  struct Case {
    int tension;
    int targetSts31;
    int act;
    uint8_t markAfter;
  };
  const Case cases[] = {
      {0, 0, 0, 0},  // the mark is cleared at tension 0
      {0, 1, 2, 0},  // and a target under status 31 turns the attack into action 2
      {1, 1, 0, 1},  // with tension the mark stays and the attack stands
  };
  for (const Case& k : cases) {
    BtlAI_SetGiveUp(0);
    m->sts.level[8] = static_cast<int8_t>(k.tension);
    mns(0, 0)->sts.level[31] = static_cast<int8_t>(k.targetSts31);
    DrawLog log;
    const Chosen c = encnt(m);
    EXPECT_EQ(log.bounds(), std::vector<int>(13, 256));
    EXPECT_EQ(c.act, k.act) << k.tension << " " << k.targetSts31;
    EXPECT_EQ(c.side, 0);
    EXPECT_EQ(c.slot, 0);
    EXPECT_EQ(BtlAI_GetGiveUp(), k.markAfter);
  }
}

TEST_F(BtlAIThinkTest, RotatingPatternsFollowTheCounter) {
  parties(1, 1);
  BTLMNS* m = mns(1, 0);
  struct Case {
    int pattern;
    int counter;
    int drawBound;  // 0: no draw
    int slotBase;   // slot = base + draw
  };
  const Case cases[] = {
      {4, 8, 0, 2}, {4, 5, 0, 5}, {5, 1, 2, 2}, {5, 5, 2, 4}, {7, 0, 2, 0},
      {7, 1, 2, 2}, {7, 2, 0, 4}, {7, 7, 0, 5}, {6, 4, 0, 0},
  };
  for (const Case& k : cases) {
    encounter(m, k.pattern, kSlotAct);
    m->ai_start_point = static_cast<uint8_t>(k.counter);
    DrawLog log;
    const Chosen c = encnt(m);
    const int draw = k.drawBound != 0 ? log.draws().at(0).result : 0;
    EXPECT_EQ(log.bounds(), k.drawBound != 0 ? std::vector<int>{k.drawBound} : std::vector<int>{}) << k.pattern;
    EXPECT_EQ(c.act, kSlotAct + k.slotBase + draw) << k.pattern << " c " << k.counter;
    EXPECT_EQ(m->ai_start_point, k.counter);
  }
  // A refused slot moves the counter on before the next try.
  encounter(m, 4, kSlotAct);
  m->ai_start_point = 2;
  BtlAI_AddExcludeActParty(kSlotAct + 2, 1);
  EXPECT_EQ(encnt(m).act, kSlotAct + 3);
  EXPECT_EQ(m->ai_start_point, 3);
}

TEST_F(BtlAIThinkTest, EncounterStartPointByPattern) {
  parties(1, 1);
  BTLMNS* m = mns(1, 0);
  const struct {
    int pattern;
    std::vector<int> bounds;
  } cases[] = {{4, {6}}, {7, {2}}, {0, {}}, {5, {}}, {6, {}}};
  for (const auto& k : cases) {
    encounter(m, k.pattern, kSlotAct);
    m->ai_start_point = 9;
    DrawLog log;
    BtlAI_SetEncountStartPoint(0);
    EXPECT_EQ(log.bounds(), k.bounds) << k.pattern;
    EXPECT_EQ(m->ai_start_point, k.bounds.empty() ? 0 : log.draws()[0].result);
  }
}

TEST_F(BtlAIThinkTest, ThirtyThreeUnusableChoicesEndInARandomAttack) {
  parties(2, 1);
  BTLMNS* m = mns(1, 0);
  encounter(m, 0, kCostly);  // 50 MP each, the monster has 20
  m->ai_start_point = 0;
  BtlAI_GetActorAction(1, 0)->act_no = 0;
  DrawLog log;
  BtlAI_ReThinkEncntAi(1, 0);
  std::vector<int> expected(33, 256);
  expected.push_back(4);
  ASSERT_EQ(log.bounds(), expected);
  const BTLAI_ACT* a = BtlAI_GetActorAction(1, 0);
  EXPECT_EQ(a->act_no, 0);
  EXPECT_EQ(a->tgt_side, 0);
  EXPECT_EQ(a->tgt_pno, log.draws().back().result);
  EXPECT_EQ(m->ai_start_point, 33);
  // No action at all (6) is not re-thought.
  BtlAI_GetActorAction(1, 0)->act_no = kBtlAINopAct;
  DrawLog none;
  BtlAI_ReThinkEncntAi(1, 0);
  EXPECT_TRUE(none.draws().empty());
}

TEST_F(BtlAIThinkTest, SecondCheckTurnsAnAbsorbedAttackIntoActionTwo) {
  parties(1, 2);
  BTLMNS* m = mns(1, 1);
  encounter(m, 0, kSlotAct);
  // The plain attack as a hit of the attacker's missing HP: HP above the maximum makes it
  // negative, an absorbed attack.
  romgen::ActRow missingHp;
  missingHp.range = 1;
  missingHp.actClass = 6;
  missingHp.attr = 0x8000000;
  missingHp.valMin = missingHp.valMinEnmy = 10007;
  writeActs(missingHp);
  for (int maxDamage : {-5, 5}) {
    // Missing HP lo = max - hp, the greatest estimate lo + 5 % of hp; hp 20 adds 1.
    m->prm.hp = 20;
    m->down_hpmax = static_cast<int16_t>(100 - (20 + maxDamage - 1));
    int most = 0;
    for (int i = 0; i < 4; ++i) {
      if (BtlMns_CheckExsit(mns(0, i))) most = BtlDmg_ActGetMaxDamage(m, mns(0, i), 0);
    }
    ASSERT_EQ(most, maxDamage);
    m->ai_start_point = 4;
    BtlAI_SetBtlAiEnmyTbl(1, 0, 0, 0, 1);
    BtlAI_SecondCheck(1, 1);
    const BTLAI_ACT* a = BtlAI_GetActorAction(1, 1);
    if (maxDamage < 0) {
      EXPECT_EQ(a->act_no, 2);
      EXPECT_EQ(a->tgt_side, 1);
      EXPECT_EQ(a->tgt_pno, 1);
      EXPECT_EQ(m->ai_start_point, 4);
    } else {
      EXPECT_EQ(a->act_no, 0);
      EXPECT_EQ(m->ai_start_point, 5);
    }
  }
  // The same negative attack is not weighed by a monster of wisdom 50, nor at full tension.
  m->prm.hp = 20;
  m->down_hpmax = static_cast<int16_t>(100 - (20 - 5 - 1));
  const BTLSTSTBL* tension = BtlDat_GetStatusInfo(8);
  ASSERT_NE(tension, nullptr);
  const struct {
    int wise;
    int tension;
  } unweighed[] = {{50, 0}, {2000, tension->lv_max}};
  for (const auto& k : unweighed) {
    m->prm.wise = static_cast<int16_t>(k.wise);
    m->sts.level[8] = static_cast<int8_t>(k.tension);
    m->ai_start_point = 4;
    BtlAI_SetBtlAiEnmyTbl(1, 0, 0, 0, 1);
    BtlAI_SecondCheck(1, 1);
    EXPECT_EQ(BtlAI_GetActorAction(1, 1)->act_no, 0) << "wisdom " << k.wise << " tension " << k.tension;
    EXPECT_EQ(m->ai_start_point, 5);
  }
  // A weighted pattern refuses each drawn absorbed attack and gives up at its 13th draw.
  m->prm.wise = 2000;
  m->sts.level[8] = 0;
  std::memset(m->info->act_flg, 0, 12);  // every slot the plain attack
  DrawLog log;
  EXPECT_EQ(encnt(m).act, 0);
  EXPECT_EQ(log.bounds(), std::vector<int>(13, 256));
}

// On a further action of the turn an encounter monster refuses an action of a priority class.
TEST_F(BtlAIThinkTest, FurtherActionRefusesAPriorityClass) {
  parties(1, 1);
  BTLMNS* m = mns(1, 0);
  for (int actCnt : {1, 2}) {
    encounter(m, 4, kQuick);  // slot 0 kQuick, slot 1 the plain kCombo
    m->ai_start_point = 0;
    turnstate::setActCnt(actCnt);
    EXPECT_EQ(encnt(m).act, actCnt == 1 ? kQuick : kCombo) << "action " << actCnt;
  }
  turnstate::setActCnt(0);
}

// The target side and slot follow the action's target class: 1 aims at the monster itself, an
// action of class 0 (50, no row) at its own side through the target function, the rest at the foe.
TEST_F(BtlAIThinkTest, TargetSideAndSlotFollowTheTargetClass) {
  parties(2, 2);
  BTLMNS* m = mns(1, 1);
  const struct {
    int act;
    int side;
    int slot;
  } cases[] = {{1, 1, 1}, {50, 1, 0}, {kSlotAct, 0, 0}};
  for (const auto& k : cases) {
    encounter(m, 4, k.act);
    m->ai_start_point = 0;
    const Chosen c = encnt(m);
    EXPECT_EQ(c.act, k.act);
    EXPECT_EQ(c.side, k.side) << k.act;
    EXPECT_EQ(c.slot, k.slot) << k.act;
  }
}

// An encounter action of AI class 0x01 or 0x08 is scored first: its -128 row makes it the plain
// attack. Pattern 6 on an even count tries slot 0 alone: unusable, it is the plain attack at once.
TEST_F(BtlAIThinkTest, EncounterScoresItsClassedActionsAndPattern6FallsBackAtSlot0) {
  parties(1, 1);
  BTLMNS* m = mns(1, 0);
  romgen::AIActionTblWriter action;
  action.add(kSlotAct, {0, 0, -128});
  std::vector<unsigned char> rows = action.bytes();
  damageCond(rows, 512 * 4 + 4 * firstRow(rows, kSlotAct));
  ASSERT_TRUE(BtlAIDat_SetTable(1, rows.data(), static_cast<uint32_t>(rows.size())));
  for (const auto& [flag, act] : {std::pair<unsigned, int>{0x01, 0}, {0x08, 0}, {0x02, kSlotAct}, {0x00, kSlotAct}}) {
    romgen::AIBaseTblWriter base;
    base.set(kSlotAct, {{}, {}, flag});
    const std::vector<unsigned char> bytes = base.bytes();
    ASSERT_TRUE(BtlAIDat_SetTable(0, bytes.data(), static_cast<uint32_t>(bytes.size())));
    encounter(m, 4, kSlotAct);
    m->ai_start_point = 0;
    EXPECT_EQ(encnt(m).act, act) << "flag " << flag;
  }
  encounter(m, 6, kCostly);  // 50 MP each, the monster has 20
  m->ai_start_point = 0;
  DrawLog log;
  EXPECT_EQ(encnt(m).act, 0);
  EXPECT_EQ(log.bounds(), std::vector<int>{});
}

// --- tactics AI ---

TEST_F(BtlAIThinkTest, TacticsDropsExcludedRowsAndSkipsRowsOffAtItsLevel) {
  parties(1, 1);
  BTLMNS* m = mns(0, 0);
  actions(m, {kScored, kScored + 1, kScored + 2});
  bool seen[2] = {};
  for (int i = 0; i < 40; ++i) {
    DrawLog log;
    const Chosen c = tactics(m);
    // 21 is dropped before its draw; 20 and 22 each draw their 0-49 bonus.
    ASSERT_GE(log.draws().size(), 3u);
    EXPECT_EQ(log.draws()[0].bound, 50);
    EXPECT_EQ(log.draws()[1].bound, 50);
    const int r20 = log.draws()[0].result;
    const int r22 = log.draws()[1].result;
    EXPECT_EQ(log.draws()[2].bound, r20 == r22 ? 2 : 1);
    if (r20 != r22) {
      EXPECT_EQ(c.act, r20 > r22 ? kScored : kScored + 2);
    }
    ASSERT_TRUE(c.act == kScored || c.act == kScored + 2) << c.act;
    seen[c.act == kScored ? 0 : 1] = true;
    EXPECT_EQ(c.side, 1);
  }
  EXPECT_TRUE(seen[0] && seen[1]);
  // Tactics 4 never scores: the fallback attacks.
  m->prm.tactics = 4;
  DrawLog log;
  EXPECT_EQ(tactics(m).act, 0);
  for (const SynRndDraw& d : log.draws()) EXPECT_NE(d.bound, 50);
}

// The base column follows the use mark of the list position (1: the second four columns), a
// mark of 2 leaves the action out, and a -128 row drops the action even from a base of 200.
TEST_F(BtlAIThinkTest, UseMarkPicksTheBaseColumnAndMinus128Drops) {
  parties(1, 1);
  BTLMNS* m = mns(0, 0);
  romgen::AIBaseTblWriter base;
  base.set(kSlotAct, {{50, 50, 50, 50}, {0, 0, 0, 0}, 0});      // scored only without the mark
  base.set(kSlotAct + 1, {{0, 0, 0, 0}, {50, 50, 50, 50}, 0});  // only with it
  base.set(kScored + 1, {{200, 200, 200, 200}, {200, 200, 200, 200}, 0});  // its never-holding row says -128
  const std::vector<unsigned char> bytes = base.bytes();
  ASSERT_TRUE(BtlAIDat_SetTable(0, bytes.data(), static_cast<uint32_t>(bytes.size())));
  struct Case {
    std::vector<int> list;
    uint32_t marks;  // two bits per list position
    int scored;      // candidates that drew their 0-49 bonus
    int act;
  };
  const Case cases[] = {
      {{kSlotAct, kSlotAct + 1}, 0x0, 1, kSlotAct},
      {{kSlotAct, kSlotAct + 1}, 0x5, 1, kSlotAct + 1},
      {{kSlotAct, kSlotAct + 1}, 0x2, 0, 0},  // marked 2: 10 is left out; 11 has no base unmarked
      {{kSlotAct, kSlotAct + 1}, 0x6, 1, kSlotAct + 1},
      {{kScored + 1}, 0x0, 0, 0},
  };
  for (const Case& k : cases) {
    m->act_num = 0;
    for (int a : k.list) m->act_list[m->act_num++] = static_cast<uint16_t>(a);
    m->prm.actSetUse[0] = k.marks;
    DrawLog log;
    const Chosen c = tactics(m);
    int scored = 0;
    for (const SynRndDraw& d : log.draws()) scored += d.bound == 50 ? 1 : 0;
    EXPECT_EQ(scored, k.scored) << "marks " << k.marks;
    EXPECT_EQ(c.act, k.act) << "marks " << k.marks;
  }
}

// The fallback draws the opponents' threat only past its earlier steps: tactics 4 at
// intelligence 0 attacks at once, and so does a monster whose one blow fells two opponents; a
// monster with exactly the HP an opponent's blow takes is threatened.
TEST_F(BtlAIThinkTest, FallbackStepsDecideWhetherTheThreatIsDrawn) {
  romgen::ActRow attack;
  attack.range = 1;
  attack.actClass = 1;
  writeActs(attack);
  struct Case {
    int tactics;
    int level;
    int felled;       // opponents at 1 HP (the others keep 100, more than the monster's blow)
    bool exactHp;     // the monster's HP is just what an opponent's blow takes (else 1 HP)
    std::vector<int> bounds;
  };
  const Case cases[] = {
      {0, 1, 0, false, {4, 4}}, {4, 0, 0, false, {}},   {4, 1, 0, false, {4, 4}},
      {0, 1, 2, false, {}},     {0, 1, 1, false, {4, 4}}, {0, 1, 0, true, {4, 4}},
  };
  for (const Case& k : cases) {
    parties(1, 2);
    BTLMNS* m = mns(0, 0);
    actions(m, {});
    m->ai_kind = 2;  // a fixed intelligence level
    m->info->intel_level = static_cast<uint8_t>(k.level);
    m->prm.tactics = static_cast<uint8_t>(k.tactics);
    for (int i = 0; i < k.felled; ++i) mns(1, i)->prm.hp = 1;
    m->prm.hp = static_cast<int16_t>(k.exactHp ? BtlDmg_GetAtckDamage(mns(1, 0), m, 0, 0, 0, 1, false) : 1);
    ASSERT_GE(m->prm.hp, 1);
    DrawLog log;
    const Chosen c = tactics(m);
    EXPECT_EQ(log.bounds(), k.bounds) << "tactics " << k.tactics << " level " << k.level << " felled " << k.felled;
    if (k.bounds.empty()) {
      EXPECT_EQ(c.act, 0);
    }
  }
}

TEST_F(BtlAIThinkTest, FallbackDefendsOneTimeInFourUnlessLivingDead) {
  parties(1, 1);
  BTLMNS* m = mns(0, 0);
  actions(m, {});
  // The one opponent could fell it: a plain attack at full strength against 1 HP.
  romgen::ActRow attack;
  attack.range = 1;
  attack.actClass = 1;
  writeActs(attack);
  m->prm.hp = 1;
  mns(1, 0)->prm.attack = 500;
  m->prm.defense = 0;
  ASSERT_GE(BtlDmg_GetAtckDamage(mns(1, 0), m, 0, 0, 0, 1, false), 1);
  bool sawDefend = false;
  for (bool livingDead : {false, true}) {
    if (livingDead) {
      BtlMain_SetLivingDeadMns(0, 0);
    } else {
      BtlMain_ResetLivingDeadMns(m);
    }
    for (int i = 0; i < 40; ++i) {
      DrawLog log;
      const Chosen c = tactics(m);
      ASSERT_EQ(log.bounds(), std::vector<int>{4});
      const bool defend = log.draws()[0].result == 0 && !livingDead;
      EXPECT_EQ(c.act, defend ? 1 : 0);
      sawDefend = sawDefend || defend;
    }
  }
  EXPECT_TRUE(sawDefend);
  EXPECT_EQ(m->mot_dmg_num, 1);  // the hits-per-attack cache was filled
}

TEST_F(BtlAIThinkTest, FallbackDefendsWhenNoOpponentCanBeReached) {
  parties(1, 2);
  BTLMNS* m = mns(0, 0);
  actions(m, {});
  EXPECT_EQ(tactics(m).act, 0);
  mns(1, 0)->sts.level[30] = 1;
  mns(1, 1)->sts.level[31] = 1;  // reachable only with tension
  EXPECT_EQ(tactics(m).act, 1);
  m->sts.level[8] = 1;
  EXPECT_EQ(tactics(m).act, 0);
  turnstate::setActCnt(2);  // second action of the turn: the attack, unchecked
  m->sts.level[8] = 0;
  EXPECT_EQ(tactics(m).act, 0);
}

// Under status 11 both AIs draw among 203, 204 and 205 by their own odds: the encounter AI
// 5, 2 and 1 in 8; the tactics AI 1 in 4 for 204, then 5 in 6 for 203.
TEST_F(BtlAIThinkTest, Status11DrawsTheConfusedActionsByTheirOdds) {
  parties(1, 1);
  BTLMNS* m = mns(1, 0);
  m->sts.level[11] = 1;
  bool seen[8] = {};
  for (unsigned seed = 1; seed <= 400; ++seed) {
    SynRnd_SetRandSeed(seed * 2654435761u);
    DrawLog log;
    const Chosen c = encnt(m);
    ASSERT_FALSE(log.draws().empty());
    ASSERT_EQ(log.draws()[0].bound, 8);
    const int d = log.draws()[0].result;
    EXPECT_EQ(c.act, d < 5 ? 203 : d < 7 ? 204 : 205) << d;
    seen[d] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s);
  bool seenTactics[3] = {};
  for (unsigned seed = 1; seed <= 400; ++seed) {
    SynRnd_SetRandSeed(seed * 2654435761u);
    DrawLog log;
    const Chosen c = tactics(m);
    ASSERT_GE(log.draws().size(), 1u);
    ASSERT_EQ(log.draws()[0].bound, 4);
    int want = 204;
    if (log.draws()[0].result >= 1) {
      ASSERT_GE(log.draws().size(), 2u);
      ASSERT_EQ(log.draws()[1].bound, 6);
      want = log.draws()[1].result < 5 ? 203 : 205;
    }
    EXPECT_EQ(c.act, want);
    seenTactics[want - 203] = true;
  }
  for (bool s : seenTactics) EXPECT_TRUE(s);
  // Either form of trait 64 keeps the monster steady: action 119 without a draw.
  for (uint16_t steady : {64, 564}) {
    m->info->feat.id[0] = steady;
    DrawLog log;
    EXPECT_EQ(encnt(m).act, 119) << steady;
    EXPECT_EQ(tactics(m).act, 119) << steady;
    for (const SynRndDraw& d : log.draws()) EXPECT_TRUE(d.bound != 8 && d.bound != 4 && d.bound != 6) << steady;
  }
}

// AI kind 2 plays its slots in turn, slot (turn count mod 6), at slot 0 of the other side.
TEST_F(BtlAIThinkTest, AiKind2PlaysTheSlotOfTheTurn) {
  parties(1, 1);
  BTLMNS* m = mns(1, 0);
  encounter(m, 0, 60);
  m->ai_kind = 2;
  for (int turn = 0; turn < 8; ++turn) {
    BtlAI_ThinkMns(0, mns(1, 0), mns(0, 0));
    const BTLAI_ACT* rec = BtlAI_GetActorAction(1, 0);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->act_no, 60 + Btl_GetTurnCnt() % 6) << "turn " << Btl_GetTurnCnt();
    EXPECT_EQ(rec->tgt_side, 0);
    EXPECT_EQ(rec->tgt_pno, 0);
    Btl_IncTurnCnt();
  }
}

TEST_F(BtlAIThinkTest, MonsterThatCannotActDoesNothing) {
  parties(1, 1);
  BTLMNS* m = mns(1, 0);
  m->exist = 0;
  DrawLog log;
  const Chosen c = tactics(m);
  EXPECT_EQ(c.act, kBtlAINopAct);
  EXPECT_EQ(c.side, 0);
  EXPECT_EQ(c.slot, 0);
  EXPECT_TRUE(log.draws().empty());
}

TEST_F(BtlAIThinkTest, UsabilityAndRepeatRules) {
  parties(2, 2);
  BTLMNS* ally = mns(0, 0);
  BTLMNS* enemy = mns(1, 0);
  EXPECT_FALSE(BtlAI_IsActUsable(ally, kAllyBarred));
  EXPECT_TRUE(BtlAI_IsActUsable(enemy, kAllyBarred));
  struct Case {
    int mp;
    int level;
    bool usedOnce;
    bool usable;
  };
  const Case cases[] = {
      {20, 1, false, false}, {50, 1, false, true}, {20, 0, false, true},
      {20, 5, false, true},  {50, 1, true, false}, {20, 0, true, false},
  };
  for (const Case& k : cases) {
    enemy->prm.mp = static_cast<int16_t>(k.mp);
    enemy->info->intel_level = static_cast<uint8_t>(k.level);
    enemy->act_record_cnt = k.usedOnce ? 1 : 0;
    enemy->act_record[0] = kCostly;
    EXPECT_EQ(BtlAI_IsActUsable(enemy, kCostly), k.usable) << k.mp << " " << k.level << " " << k.usedOnce;
  }
  // Only actions flagged 0x20: chosen by another slot of the side, or repeated on a second action.
  BtlAI_GetActorAction(1, 1)->act_no = kRepeat;
  EXPECT_TRUE(BtlAI_CheckRepeatAct(1, kRepeat, 0));
  EXPECT_FALSE(BtlAI_CheckRepeatAct(1, kRepeat, 1));
  EXPECT_FALSE(BtlAI_CheckRepeatAct(0, kRepeat, 0));
  BtlAI_GetActorAction(1, 1)->act_no = kSlotAct;
  EXPECT_FALSE(BtlAI_CheckRepeatAct(1, kSlotAct, 0));
  enemy->last_act = kRepeat;
  EXPECT_FALSE(BtlAI_CheckRepeatAct(1, kRepeat, 0));
  turnstate::setActCnt(2);
  EXPECT_TRUE(BtlAI_CheckRepeatAct(1, kRepeat, 0));
}

// --- turn set-ups ---

TEST_F(BtlAIThinkTest, OneSidedSetUpsAndReThinking) {
  parties(2, 3);
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < 4; ++slot) mns(side, slot)->ai_kind = 3;
  }
  mns(1, 1)->exist = 0;
  EXPECT_EQ(BtlAI_SetDefaultAIAllyOnly(), 2);
  EXPECT_EQ(BtlAI_GetActorAction(0, 1)->act_no, 0);
  EXPECT_EQ(BtlAI_GetActorAction(1, 0)->act_no, kBtlAINopAct);
  EXPECT_EQ(BtlAI_GetPrioCnt(), 0);

  EXPECT_EQ(BtlAI_SetScoutFailAI(), 5);
  EXPECT_EQ(BtlAI_GetActorAction(0, 0)->act_no, kBtlAINopAct);
  EXPECT_EQ(BtlAI_GetActorAction(1, 0)->act_no, 0);
  EXPECT_EQ(BtlAI_GetActorAction(1, 1)->act_no, kBtlAINopAct);  // not present
  EXPECT_EQ(BtlAI_GetActorAction(1, 2)->act_no, 0);

  // Re-thinking runs the tactics AI and lets the choice be checked again.
  BTLMNS* m = mns(0, 1);
  m->ai_kind = 0;
  actions(m, {kScored});
  BtlAI_SetBtlAiAllyTbl(1, kSlotAct, 1, 3);
  BtlAI_ReThink(0, 1);
  EXPECT_EQ(BtlAI_GetActorAction(0, 1)->act_no, kScored);
  EXPECT_EQ(BtlAI_GetActorAction(0, 1)->fixed, 0);
  // The second check leaves a fixed first-action choice, and re-thinks an open one.
  BtlAI_SetBtlAiAllyTbl(1, kSlotAct, 1, 3);
  BtlAI_SecondCheck(0, 1);
  EXPECT_EQ(BtlAI_GetActorAction(0, 1)->act_no, kSlotAct);
  BtlAI_SetSecondEnable(0, 1);
  BtlAI_SecondCheck(0, 1);
  EXPECT_EQ(BtlAI_GetActorAction(0, 1)->act_no, kScored);
  // On the monster's second action of the turn a fixed choice is weighed again too.
  BtlAI_SetBtlAiAllyTbl(1, kSlotAct, 1, 3);
  BtlMainDetail::state().actCnt = 1;
  BtlAI_SecondCheck(0, 1);
  BtlMainDetail::state().actCnt = 0;
  EXPECT_EQ(BtlAI_GetActorAction(0, 1)->act_no, kScored);

  // No action (6) is not weighed again; an action of a priority class only under status 11.
  BtlAI_SetNop(0, 1);
  BtlAI_SetSecondEnable(0, 1);
  BtlAI_SecondCheck(0, 1);
  EXPECT_EQ(BtlAI_GetActorAction(0, 1)->act_no, kBtlAINopAct);
  BtlAI_SetBtlAiAllyTbl(1, kQuick, 1, 3);
  BtlAI_SetSecondEnable(0, 1);
  BtlAI_SecondCheck(0, 1);
  EXPECT_EQ(BtlAI_GetActorAction(0, 1)->act_no, kQuick);
  m->sts.level[11] = 1;
  BtlAI_SecondCheck(0, 1);
  m->sts.level[11] = 0;
  EXPECT_NE(BtlAI_GetActorAction(0, 1)->act_no, kQuick);

  // A combo start weighs an open combo action of the tactics AI again and moves an encounter
  // monster's counter on; a fixed choice and an action outside combos stay.
  BtlAI_SetBtlAiAllyTbl(1, kCombo, 1, 0);
  BtlAI_ComboCheck(0, 1);
  EXPECT_EQ(BtlAI_GetActorAction(0, 1)->act_no, kCombo);
  BtlAI_SetSecondEnable(0, 1);
  BtlAI_ComboCheck(0, 1);
  EXPECT_EQ(BtlAI_GetActorAction(0, 1)->act_no, kScored);
  BTLMNS* wild = mns(1, 0);
  encounter(wild, 0, kSlotAct);
  wild->ai_start_point = 3;
  BtlAI_SetBtlAiEnmyTbl(0, kSlotAct, 0, 0, 0);
  BtlAI_ComboCheck(1, 0);
  EXPECT_EQ(wild->ai_start_point, 3);
  BtlAI_SetBtlAiEnmyTbl(0, kCombo, 0, 0, 0);
  BtlAI_ComboCheck(1, 0);
  EXPECT_EQ(wild->ai_start_point, 4);
  EXPECT_EQ(BtlAI_GetActorAction(1, 0)->act_no, kCombo);

  // A failed scout in the allies' pre-emptive turn leaves the enemies without a choice.
  BtlMainDetail::state().allyOnly = 1;
  EXPECT_EQ(BtlAI_SetScoutFailAI(), 5);
  BtlMainDetail::state().allyOnly = 0;
  EXPECT_EQ(BtlAI_GetActorAction(1, 0)->act_no, kBtlAINopAct);
  EXPECT_EQ(BtlAI_GetActorAction(1, 2)->act_no, kBtlAINopAct);
}

TEST_F(BtlAIThinkTest, DefaultSetUpChoosesForEveryoneAndEmptiesTheExclusions) {
  parties(2, 3);
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < (side == 0 ? 2 : 3); ++slot) mns(side, slot)->ai_kind = 3;  // plain attack
  }
  BtlAI_AddExcludeActParty(kSlotAct, 1);
  BtlAI_GetActorAction(0, 3)->act_no = 77;
  BtlAI_GetActorAction(0, 3)->fixed = 1;
  EXPECT_EQ(BtlAI_SetDefaultAI(), 5);
  EXPECT_FALSE(BtlAI_CheckExcludeActParty(kSlotAct, 1));
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < (side == 0 ? 2 : 3); ++slot) {
      const BTLAI_ACT* a = BtlAI_GetActorAction(side, slot);
      EXPECT_EQ(a->act_no, 0);
      EXPECT_EQ(a->tgt_side, 1 - side);
      EXPECT_EQ(a->fixed, 0);
    }
  }
  const BTLAI_ACT* unused = BtlAI_GetActorAction(0, 3);
  EXPECT_EQ(unused->act_no, kBtlAINopAct);
  EXPECT_EQ(unused->tgt_pno, -1);
  EXPECT_EQ(unused->fixed, 0);
}

// Re-thinking scores with the re-think flag set: a row of condition 6 that forbids the action
// then drops it, while the first choice of the turn keeps it.
TEST_F(BtlAIThinkTest, ReThinkingScoresWithTheReThinkFlag) {
  parties(1, 1);
  BTLMNS* m = mns(0, 0);
  actions(m, {kScored});
  romgen::AIActionTblWriter action;
  action.add(kScored, {6, -128, 0});
  const std::vector<unsigned char> rows = action.bytes();
  ASSERT_TRUE(BtlAIDat_SetTable(1, rows.data(), static_cast<uint32_t>(rows.size())));
  romgen::AIActConditionTblWriter levels;
  levels.set(6, 0xFF);
  const std::vector<unsigned char> lv = levels.bytes();
  ASSERT_TRUE(BtlAIDat_SetTable(2, lv.data(), static_cast<uint32_t>(lv.size())));
  EXPECT_EQ(tactics(m).act, kScored);
  BtlAI_SetBtlAiAllyTbl(0, kSlotAct, 1, 0);
  BtlAI_ReThink(0, 0);
  EXPECT_NE(BtlAI_GetActorAction(0, 0)->act_no, kScored);
  BtlAI_SetBtlAiAllyTbl(0, kSlotAct, 1, 0);
  BtlAI_SetSecondEnable(0, 0);
  BtlAI_SecondCheck(0, 0);
  EXPECT_NE(BtlAI_GetActorAction(0, 0)->act_no, kScored);
}

// The default set-up lets the allies choose first, or the enemies on a reversed battle: the
// target draws of the plain-attack AI come in that order.
TEST_F(BtlAIThinkTest, DefaultSetUpChoosesSideBySideInTheBattlesOrder) {
  for (bool reversed : {false, true}) {
    parties(2, 3);
    for (int side = 0; side < 2; ++side) {
      for (int slot = 0; slot < (side == 0 ? 2 : 3); ++slot) mns(side, slot)->ai_kind = 3;
    }
    const uint64_t rule = Btl_SetRule(reversed ? 1ull << 34 : 0);
    ASSERT_EQ(Btl_IsNotReverse(), !reversed);
    DrawLog log;
    BtlAI_SetDefaultAI();
    Btl_SetRule(rule);
    std::vector<int> aims;
    for (const SynRndDraw& d : log.draws()) {
      if (d.bound == 4 && aims.size() < 5) aims.push_back(d.result);
    }
    ASSERT_EQ(aims.size(), 5u);
    std::vector<int> chosen;
    const int order[2] = {reversed ? 1 : 0, reversed ? 0 : 1};
    for (int side : order) {
      for (int slot = 0; slot < (side == 0 ? 2 : 3); ++slot) chosen.push_back(BtlAI_GetActorAction(side, slot)->tgt_pno);
    }
    EXPECT_EQ(chosen, aims) << (reversed ? "reversed" : "ordinary");
  }
}

TEST_F(BtlAIThinkTest, EnemiesStrikingFirstActUntilTheFirstRefusal) {
  parties(1, 3);
  for (int slot = 0; slot < 3; ++slot) mns(1, slot)->ai_kind = 3;
  bool sawStop = false;
  bool sawGoOn = false;
  for (int i = 0; i < 60 && !(sawStop && sawGoOn); ++i) {
    DrawLog log;
    BtlAI_SetRandomEnmyActOnly();
    int enemies[3];
    int n = 0;
    for (int p = 0; p < BtlAI_GetPrioCnt(); ++p) {
      if (BtlAI_GetPrioEntry(p)->side == 1) enemies[n++] = BtlAI_GetPrioEntry(p)->slot;
    }
    ASSERT_EQ(n, 3);
    int r = -1;
    for (const SynRndDraw& d : log.draws()) {
      if (d.bound == 3) {
        r = d.result;
        break;
      }
    }
    ASSERT_GE(r, 0);
    EXPECT_EQ(BtlAI_GetActorAction(1, enemies[0])->act_no, 0);
    EXPECT_EQ(BtlAI_GetActorAction(0, 0)->act_no, kBtlAINopAct);
    if (r > 1) {
      sawStop = true;
      EXPECT_EQ(BtlAI_GetActorAction(1, enemies[1])->act_no, kBtlAINopAct);
      EXPECT_EQ(BtlAI_GetActorAction(1, enemies[2])->act_no, kBtlAINopAct);
    } else {
      sawGoOn = true;
      EXPECT_EQ(BtlAI_GetActorAction(1, enemies[1])->act_no, 0);
    }
  }
  EXPECT_TRUE(sawStop && sawGoOn);
}

TEST_F(BtlAIThinkTest, SameSeedAndStateGiveTheSameTurn) {
  auto run = [](std::vector<SynRndDraw>* draws, std::array<BTLAI_ACT, 8>* acts) {
    BtlAi_InitStaticVariable();
    parties(4, 4);
    for (int slot = 0; slot < 4; ++slot) actions(mns(0, slot), {kScored, kScored + 1, kScored + 2, 0});
    const int patterns[4] = {0, 4, 5, 6};
    for (int slot = 0; slot < 4; ++slot) encounter(mns(1, slot), patterns[slot], kSlotAct);
    SynRnd_SetRandSeed(4242);
    DrawLog log;
    BtlAI_SetDefaultAI();
    *draws = log.draws();
    for (int i = 0; i < 8; ++i) (*acts)[static_cast<size_t>(i)] = *BtlAI_GetActorAction(i / 4, i % 4);
  };
  std::vector<SynRndDraw> d1;
  std::vector<SynRndDraw> d2;
  std::array<BTLAI_ACT, 8> a1{};
  std::array<BTLAI_ACT, 8> a2{};
  run(&d1, &a1);
  run(&d2, &a2);
  EXPECT_GT(d1.size(), 16u);
  EXPECT_EQ(d1, d2);
  EXPECT_EQ(std::memcmp(a1.data(), a2.data(), sizeof(a1)), 0);
}

// --- enemy tamer's member change ---

TEST_F(BtlAIThinkTest, MemberChangeWhenTheRowsSumAboveOneHundred) {
  put(3, 0, kSmall, 100, 100);
  parties(1, 1);
  Btl_SetBtlType(0);
  struct Case {
    const char* what;
    std::vector<int> ifFalse;
    int type;
    bool change;
  };
  const Case cases[] = {
      {"exactly 100", {50, 50}, 0, false},
      {"101", {50, 50, 1}, 0, true},
      {"101 in a virtual battle", {101}, 6, true},
      {"-128 forbids", {127, -128, 127}, 0, false},
      {"no rows", {}, 0, false},
      {"online duel", {127}, 2, false},
      {"passing", {127}, 3, false},
  };
  for (const Case& k : cases) {
    setChangeRows(k.ifFalse);
    Btl_SetBtlType(k.type);
    EXPECT_EQ(BtlAI_ComChange(), k.change) << k.what;
  }
  // Rows whose condition holds (entry 0 always does) add their if-true value; -128 forbids.
  Btl_SetBtlType(0);
  const std::pair<std::vector<int>, bool> holding[] = {{{101}, true}, {{100}, false}, {{127, -128, 127, 127}, false}};
  for (const auto& [ifTrue, change] : holding) {
    romgen::AIChangeTblWriter w;
    for (int v : ifTrue) w.add({0, v, 127});
    const std::vector<unsigned char> b = w.bytes();
    ASSERT_TRUE(BtlAIDat_SetTable(5, b.data(), static_cast<uint32_t>(b.size())));
    EXPECT_EQ(BtlAI_ComChange(), change) << "if-true " << ifTrue.front() << " of " << ifTrue.size();
  }
  // A condition's score override stands in for its row's if-true value: entry 304 gives 98 for
  // the enemy's plain attack (no cost) that fells the ally, and 98 + 5 is above 100.
  romgen::ActRow attack;
  attack.range = 1;
  attack.actClass = 1;
  writeActs(attack);
  mns(0, 0)->prm.hp = 1;
  {
    romgen::AIChangeTblWriter w;
    w.add({304, 3, 0});
    w.add({0, 0, 5});
    std::vector<unsigned char> b = w.bytes();
    damageCond(b, 8);
    ASSERT_TRUE(BtlAIDat_SetTable(5, b.data(), static_cast<uint32_t>(b.size())));
    EXPECT_TRUE(BtlAI_ComChange());
    mns(0, 0)->prm.hp = 100;  // out of reach: 0 + 5
    EXPECT_FALSE(BtlAI_ComChange());
  }
  // The rule that bars a change keeps the tamer's party.
  setChangeRows({127});
  Btl_SetRule(0x2000000);
  EXPECT_FALSE(BtlAI_ComChange());
  Btl_SetRule(0);
  // Without a living standby the table is not asked.
  EXPECT_TRUE(BtlAI_ComChange());
  mns(3, 0)->prm.death = 1;
  EXPECT_FALSE(BtlAI_ComChange());
}

// --- the online duel's peer ---

TEST_F(BtlAIThinkTest, PeerRecordsAreCheckedBeforeTheyAreStored) {
  parties(3, 2);
  mns(0, 0)->exist = 0;  // the first ally present is slot 1
  struct Case {
    const char* what;
    BTLAI_ACT peer;
    bool stored;
    int act, side, slot, fixed;
  };
  const Case cases[] = {
      {"valid, sides mirrored", {kSlotAct, 1, 2, 0, 0}, true, kSlotAct, 0, 2, 0},
      {"valid on its own side", {kSlotAct, 0, 1, 1, 0}, true, kSlotAct, 1, 1, 1},
      {"all targets", {kSlotAct, 1, 5, 1, 0}, true, kSlotAct, 0, 0, 1},
      {"no target", {kBtlAINopAct, 1, -1, 1, 0}, true, kBtlAINopAct, 0, -1, 1},
      {"action past the table", {600, 1, 2, 0, 0}, false, 0, 0, 1, 1},
      {"action 65535", {65535, 1, 2, 0, 0}, false, 0, 0, 1, 1},
      {"side 7", {kSlotAct, 7, 2, 0, 0}, false, 0, 0, 1, 1},
      {"slot 4", {kSlotAct, 1, 4, 0, 0}, false, 0, 0, 1, 1},
      {"slot -2", {kSlotAct, 1, -2, 0, 0}, false, 0, 0, 1, 1},
      {"fixed flag 9 is a flag", {kSlotAct, 1, 3, 9, 0}, true, kSlotAct, 0, 3, 1},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(BtlAI_SetBtlAiPeerTbl(1, k.peer), k.stored) << k.what;
    const BTLAI_ACT* a = BtlAI_GetActorAction(1, 1);
    EXPECT_EQ(a->act_no, k.act) << k.what;
    EXPECT_EQ(a->tgt_side, k.side) << k.what;
    EXPECT_EQ(a->tgt_pno, k.slot) << k.what;
    EXPECT_EQ(a->fixed, k.fixed) << k.what;
  }
  EXPECT_FALSE(BtlAI_SetBtlAiPeerTbl(4, BTLAI_ACT{0, 1, 0, 0, 0}));
}

// --- target functions ---

bool emptyEntry(int no) {
  if (no <= 8 || (no >= 149 && no <= 163) || no >= 198) return true;
  for (int e : {106, 116, 119, 124, 125, 126, 133, 135, 136, 137, 143, 192, 193}) {
    if (no == e) return true;
  }
  return false;
}

TEST_F(BtlAIThinkTest, EmptyEntriesDrawNothingAndTheOthersDrawOnce) {
  parties(2, 4);
  mns(1, 3)->prm.death = 1;  // the fallen entries have a candidate too
  BTLAI_TGT_INFO info{mns(0, 1), mns(1, 0), 0};
  for (int no = 0; no < kBtlAITgtFuncNum; ++no) {
    DrawLog log;
    const int slot = BtlAITgtFunc_GetFunc(static_cast<unsigned short>(no))(&info);
    EXPECT_GE(slot, 0);
    EXPECT_LE(slot, 3);
    const bool draws = !emptyEntry(no) && no != 9;
    EXPECT_EQ(log.bounds(), draws ? std::vector<int>{4} : std::vector<int>{}) << "entry " << no;
    if (emptyEntry(no)) {
      EXPECT_EQ(slot, 0) << "entry " << no;
    }
  }
}

TEST_F(BtlAIThinkTest, OwnSlotAndPlainRandomEntries) {
  parties(3, 1);
  BTLAI_TGT_INFO info{mns(0, 2), mns(1, 0), 0};
  EXPECT_EQ(BtlAITgtFunc_GetFunc(9)(&info), 2);  // even aimed at the other side
  int seen[4] = {};
  for (int i = 0; i < 100; ++i) {
    DrawLog log;
    const int slot = BtlAITgtFunc_GetFunc(81)(&info);
    ASSERT_EQ(log.bounds(), std::vector<int>{4});
    EXPECT_EQ(slot, log.draws()[0].result);  // empty slots too
    ++seen[slot];
    EXPECT_EQ(BtlAITgtFunc_GetFunc(10)(&info), 0);
    EXPECT_EQ(BtlAITgtFunc_GetFunc(11)(&info), 0);
  }
  for (int s : seen) EXPECT_GT(s, 0);
}

TEST_F(BtlAIThinkTest, ScanChainNarrowsStepByStep) {
  parties(1, 4);
  BTLMNS* p = mns(1, 0);
  // Entry 19: lowest tolerance of kind 3, then highest tension, then highest 2 x HP + attack.
  const int toler[4] = {1, 1, 1, 5};
  const int tension[4] = {2, 2, 0, 4};
  const int hp[4] = {50, 40, 90, 90};
  const int attack[4] = {100, 130, 100, 100};
  for (int i = 0; i < 4; ++i) {
    p[i].info->toler.grade[3] = static_cast<uint8_t>(toler[i]);
    p[i].sts.level[8] = static_cast<int8_t>(tension[i]);
    p[i].prm.hp = static_cast<int16_t>(hp[i]);
    p[i].prm.attack = static_cast<int16_t>(attack[i]);
  }
  BTLAI_TGT_INFO info{mns(0, 0), p, kAimedToler};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(BtlAITgtFunc_GetFunc(19)(&info), 1);
  // Entry 29 prefers status 6 at level 2, but takes level 1 when nobody has 2.
  for (int i = 0; i < 4; ++i) p[i].sts.level[6] = static_cast<int8_t>(i == 0 ? 0 : 1);
  p[2].prm.hp = 10;
  EXPECT_EQ(BtlAITgtFunc_GetFunc(29)(&info), 2);
  p[3].sts.level[6] = 2;
  EXPECT_EQ(BtlAITgtFunc_GetFunc(29)(&info), 3);
}

// Entry 132 weighs HP left twice against defence for an ordinary foe: each row's HP and
// defence put another slot lowest when HP counts three times, or once.
TEST_F(BtlAIThinkTest, Entry132WeighsHpTwiceAgainstDefence) {
  struct Case {
    int hp[4];
    int def[4];
    int slot;
  };
  const Case cases[] = {
      {{90, 20, 10, 90}, {90, 10, 35, 90}, 1},   // 50 against 55; three times: 70 against 65
      {{90, 10, 20, 90}, {90, 25, 10, 90}, 1},   // 45 against 50; once: 35 against 30
  };
  for (const Case& c : cases) {
    parties(1, 4);
    BTLMNS* p = mns(1, 0);
    for (int i = 0; i < 4; ++i) {
      p[i].prm.hp = static_cast<int16_t>(c.hp[i]);
      p[i].prm.defense = static_cast<int16_t>(c.def[i]);
    }
    BTLAI_TGT_INFO info{mns(0, 0), p, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(BtlAITgtFunc_GetFunc(132)(&info), c.slot) << "slot " << c.slot;
  }
}

TEST_F(BtlAIThinkTest, OwnSideEntriesAvoidTheActorWhileOthersRemain) {
  parties(2, 1);
  BTLMNS* own = mns(0, 0);
  BTLAI_TGT_INFO info{mns(0, 1), own, 0};
  for (unsigned short no : {23, 24, 25}) {
    for (int i = 0; i < 8; ++i) EXPECT_EQ(BtlAITgtFunc_GetFunc(no)(&info), 0) << no;
  }
  own[0].exist = 0;
  for (unsigned short no : {23, 24, 25}) EXPECT_EQ(BtlAITgtFunc_GetFunc(no)(&info), 1) << no;
}

TEST_F(BtlAIThinkTest, WeaponGateAimsAtNothingWithoutADraw) {
  romgen::ItemTblWriter items(16);
  romgen::ItemRow bow;
  bow.category1 = 4;
  items.set(7, bow);
  items.set(8, romgen::ItemRow{});
  m_files.write("ItemTbl.bin", items.bytes());
  ASSERT_TRUE(Item_ReadItemTbl(0));
  parties(1, 4);
  BTLAI_TGT_INFO info{mns(0, 0), mns(1, 0), 0};
  mns(1, 1)->prm.hp = 5;  // entry 12's least HP left is a stand-in, so any slot may come
  mns(0, 0)->prm.equip_info.item_id = 7;
  {
    DrawLog log;
    EXPECT_EQ(BtlAITgtFunc_GetFunc(139)(&info), 0);
    EXPECT_TRUE(log.draws().empty());
  }
  mns(0, 0)->prm.equip_info.item_id = 8;
  for (int i = 0; i < 8; ++i) {
    SynRnd_SetRandSeed(static_cast<unsigned>(100 + i));
    const int as139 = BtlAITgtFunc_GetFunc(139)(&info);
    SynRnd_SetRandSeed(static_cast<unsigned>(100 + i));
    EXPECT_EQ(as139, BtlAITgtFunc_GetFunc(12)(&info));
  }
  Item_ReleaseItemTbl();
}

}  // namespace
