#include <gtest/gtest.h>

#include <vector>

#include "FeatBtlFixture.h"
#include "Battle/BtlEventLog.h"

namespace {

// The attacker is a wild enemy (side 1, slot 0) and the target an ally (side 0, slot 0), so the
// answers read definition types 3 (T8) and 0 (T1).
class FeatBtlCounterTest : public TraitTest {
protected:
  void SetUp() override {
    TraitTest::SetUp();
    setRates({{10, 100, false},
              {237, 100, false},
              {986, 100, false},
              {985, 0, false},
              {987, 100, false},
              {988, 100, false},
              {547, 100, false},
              {253, 100, false},
              {254, 100, false},
              {233, 100, false},
              {232, 100, false}});
    setTolDefs({{0, {100, 100, 0, 0, 0, 0, 0, 0}},
                {3, {100, 0, 0, 0, 0, 0, 0, 100}},  // grade 7 is never looked up
                {8, {0, 0, 0, 0, 0, 0, 0, 0}},
                {12, {100, 0, 0, 0, 0, 0, 0, 0}}});
  }

  // Target and attacker, entered together (entering copies every slot afresh).
  void pair(const std::vector<int>& targetFeats, int attackerSide = 1, int partners = 0) {
    BtlDlvr_Init();
    BtlMns_Init();
    put(0, 0, kSmall, 10, 10);
    for (int i = 0; i < partners; ++i) put(0, 1 + i, kSmall, 10, 10);
    put(attackerSide, attackerSide == 0 ? 3 : 0, kSmall, 10, 10);
    BtlMns_CopyDlvrToMns();
    target = BtlMns_GetBtlMns(0, 0);
    attacker = BtlMns_GetBtlMns(attackerSide, attackerSide == 0 ? 3 : 0);
    for (size_t i = 0; i < targetFeats.size(); ++i) target->info->feat.id[i] = static_cast<uint16_t>(targetFeats[i]);
    BtlAI_GetActorAction(0, 0)->act_no = 0;
  }

  std::vector<int> marks(std::initializer_list<int> of) const {
    std::vector<int> set;
    for (int t : of) {
      if (BtlMns_IsActFeat(target, t)) set.push_back(t);
    }
    return set;
  }

  BTLMNS* target = nullptr;
  BTLMNS* attacker = nullptr;
};

TEST_F(FeatBtlCounterTest, StatusCounterMarksWithoutARoll) {
  struct Case {
    int trait;
    int status;
    bool giverAtMax;
    bool boss;
    std::vector<int> marks;
    std::vector<int> bounds;
  };
  const Case cases[] = {
      {104, 9, false, false, {104}, {}},
      {104, 9, true, false, {}, {}},  // the giver's own status at its greatest level
      {604, 9, false, false, {604, 986}, {100}},
      {604, 10, false, false, {604, 986}, {100}},
      {604, 6, false, false, {604}, {}},  // 985 has rate 0
      {104, 12, false, false, {}, {}},
      {104, 9, false, true, {}, {}},
      {604, 11, false, false, {604, 987}, {100}},
      {604, 69, false, false, {604, 988}, {100}},
  };
  for (const Case& c : cases) {
    pair({c.trait});
    if (c.giverAtMax) attacker->sts.level[c.status] = 1;
    BtlDlvr_SetBossFlg(c.boss ? 1 : 0);
    DrawLog log;
    FeatBtl_Counter(attacker, target, c.status);
    EXPECT_EQ(marks({104, 604, 985, 986, 987, 988}), c.marks) << c.trait << " status " << c.status;
    EXPECT_EQ(log.bounds(), c.bounds) << c.trait << " status " << c.status;
  }
  BtlDlvr_SetBossFlg(0);
  // A boss battle keeps the allies from answering, not the boss's side.
  pair({});
  attacker->info->feat.id[0] = 104;
  BtlDlvr_SetBossFlg(1);
  FeatBtl_Counter(target, attacker, 9);
  EXPECT_TRUE(BtlMns_IsActFeat(attacker, 104));
  BtlDlvr_SetBossFlg(0);
  // Nothing between monsters of one side.
  pair({104}, 0);
  FeatBtl_Counter(attacker, target, 9);
  EXPECT_FALSE(BtlMns_IsActFeat(target, 104));
}

TEST_F(FeatBtlCounterTest, StrikeBackNeedsAnsweredActionAndFreeHands) {
  struct Case {
    int trait;
    int chosen;  // the target's own action this turn
    int action;
    bool hit;
    int status;  // on the target
    bool marked;
  };
  const Case cases[] = {
      {10, 0, TraitTest::kAnswered, false, 0, true},  // without damage too
      {10, TraitTest::kGuard, TraitTest::kAnswered, true, 0, false},
      {237, TraitTest::kGuard, TraitTest::kAnswered, true, 0, true},
      {237, 0, TraitTest::kAnswered, false, 0, false},  // only after damage
      {10, 0, TraitTest::kKind1, true, 0, false},
      {10, 84, TraitTest::kAnswered, true, 0, false},
      {10, 0, TraitTest::kAnswered, true, 31, false},
      {10, 0, TraitTest::kAnswered, true, 35, false},
  };
  for (const Case& c : cases) {
    pair({c.trait});
    BtlAI_GetActorAction(0, 0)->act_no = static_cast<uint16_t>(c.chosen);
    if (c.status != 0) target->sts.level[c.status] = 1;
    DrawLog log;
    FeatBtl_Counter(attacker, target, c.action, c.hit, true);
    EXPECT_EQ(BtlMns_IsActFeat(target, c.trait), c.marked) << c.trait << " chosen " << c.chosen;
    EXPECT_EQ(log.bounds(), c.marked ? std::vector<int>{100} : std::vector<int>{}) << c.trait << " chosen " << c.chosen;
  }
}

TEST_F(FeatBtlCounterTest, StatusAnswersReadTheAttackersTolerance) {
  struct Case {
    int trait;
    int kind;   // tolerance kind of the attacker that is set
    int grade;
    int attackerSide;
    int setup;  // 1 attacker status 6 at its greatest, 2 attacker MP 0, 3 attacker tension -4, 4 target status 9
    int luck;   // the target's luck status
    bool marked;
    size_t draws;
  };
  const Case cases[] = {
      {11, 13, 0, 1, 0, 0, true, 1},   {11, 13, 1, 1, 0, 0, false, 0},  {511, 13, 1, 1, 0, 0, true, 1},
      {511, 13, 1, 1, 1, 0, false, 0}, {11, 13, 0, 0, 0, 0, false, 0},  // type 8 for the allies' attacks
      {12, 17, 0, 1, 0, 0, true, 1},   {67, 20, 0, 1, 0, 0, true, 1},   {67, 20, 0, 1, 2, 0, false, 0},
      {265, 20, 0, 1, 0, 0, true, 1},  {265, 20, 0, 1, 3, 0, false, 0}, {63, 17, 0, 1, 4, 0, true, 1},
      {63, 17, 0, 1, 0, 0, false, 0},  {11, 13, 0, 1, 0, 64, true, 0},  {11, 13, 0, 1, 0, 65, true, 0},
      {765, 20, 1, 1, 0, 0, true, 1},  {765, 20, 1, 1, 3, 0, false, 0},
      {265, 20, 0, 0, 0, 0, true, 1},  // type 12 whoever attacks
      {512, 17, 1, 1, 0, 0, true, 1},  {567, 20, 1, 1, 0, 0, true, 1},
      {512, 13, 2, 1, 0, 0, true, 1},  // 512 reads kind 17, not 13
      {11, 13, 7, 1, 0, 0, false, 0},  // a grade above 6 counts as 6
  };
  for (const Case& c : cases) {
    pair({c.trait}, c.attackerSide);
    setToler(attacker, c.kind, c.grade);
    if (c.setup == 1) attacker->sts.level[6] = 1;
    if (c.setup == 2) attacker->prm.mp = 0;
    if (c.setup == 3) attacker->sts.level[8] = -4;
    if (c.setup == 4) target->sts.level[9] = 1;
    if (c.luck != 0) target->sts.level[c.luck] = 1;
    DrawLog log;
    FeatBtl_Counter(attacker, target, TraitTest::kAnswered, true, true);
    EXPECT_EQ(BtlMns_IsActFeat(target, c.trait), c.marked) << c.trait << " setup " << c.setup;
    EXPECT_EQ(log.draws().size(), c.draws) << c.trait << " setup " << c.setup;
    // No damage, no answer.
    BtlMns_AllActFeat(target);
    FeatBtl_Counter(attacker, target, TraitTest::kAnswered, false, true);
    EXPECT_FALSE(BtlMns_IsActFeat(target, c.trait));
  }
  // A wild attacker in a tamer battle reads the allies' type 8 (no chance here).
  pair({11}, 1);
  Btl_SetBtlType(2);
  FeatBtl_Counter(attacker, target, TraitTest::kAnswered, true, true);
  EXPECT_FALSE(BtlMns_IsActFeat(target, 11));
  Btl_SetBtlType(0);
}

TEST_F(FeatBtlCounterTest, TensionAfterACriticalHitNeedsNoRoll) {
  pair({603});
  target->burst_mark = 1;
  DrawLog log;
  FeatBtl_Counter(attacker, target, TraitTest::kKind1, true, true);
  EXPECT_TRUE(BtlMns_IsActFeat(target, 603));
  EXPECT_TRUE(log.draws().empty());
  target->sts.level[8] = 5;
  BtlMns_AllActFeat(target);
  FeatBtl_Counter(attacker, target, TraitTest::kKind1, true, true);
  EXPECT_FALSE(BtlMns_IsActFeat(target, 603));
}

TEST_F(FeatBtlCounterTest, DamageCutKeepsItsMarkOnlyWhenAsked) {
  struct Case {
    bool sleeping;  // status 9 on the target
    bool keep;
    int attackerSide;
    bool cut;
    bool marked;
  };
  const Case cases[] = {
      {true, false, 1, true, false}, {true, true, 1, true, true}, {false, true, 1, false, false},
      {true, true, 0, false, false}};
  for (const Case& c : cases) {
    pair({563}, c.attackerSide);
    if (c.sleeping) target->sts.level[9] = 1;
    EXPECT_EQ(FeatBtl_Counter_DamageCut(attacker, target, TraitTest::kAnswered, c.keep), c.cut) << c.keep;
    EXPECT_EQ(BtlMns_IsActFeat(target, 563), c.marked) << c.keep;
  }
  // The cut reads type T1 (0 for a wild attacker), where grade 1 still answers; T8 (3) would not.
  pair({563}, 1);
  target->sts.level[9] = 1;
  setToler(attacker, 17, 1);
  EXPECT_TRUE(FeatBtl_Counter_DamageCut(attacker, target, TraitTest::kAnswered, false));
}

TEST_F(FeatBtlCounterTest, CriticalSurvivalOnlyOncePerBattle) {
  pair({603});
  target->burst_mark = 1;
  target->prm.hp = 0;
  EXPECT_TRUE(FeatBtl_ReviveCounter(attacker, target, false, 0));
  EXPECT_EQ(target->prm.hp, 1);
  EXPECT_TRUE(BtlMns_IsActFeat(target, 984));
  target->prm.hp = 0;
  EXPECT_FALSE(FeatBtl_ReviveCounter(attacker, target, false, 0));
  EXPECT_EQ(target->prm.hp, 0);

  // 547 brings back half the HP the turn began with, at least 1.
  pair({547});
  target->hp_turn_init = 1;
  target->prm.hp = 0;
  const int secondLife[] = {753, 253, 754, 254, 732, 232, 733, 233};
  for (int t : secondLife) BtlMns_SetActFeat(target, t);
  target->sts.level[68] = 1;
  BtlMain_SetLivingDeadMns(target->side, target->slot);
  ASSERT_TRUE(BtlMain_IsLivingDeadMns(target));
  EXPECT_TRUE(FeatBtl_ReviveCounter(attacker, target, true, 0));
  EXPECT_EQ(target->prm.hp, 1);
  // A revival releases the second-life marks, status 68 and the living-dead pair.
  for (int t : secondLife) EXPECT_FALSE(BtlMns_IsActFeat(target, t)) << t;
  EXPECT_EQ(target->sts.level[68], 0);
  EXPECT_FALSE(BtlMain_IsLivingDeadMns(target));
  pair({547});
  target->hp_turn_init = 9;
  target->prm.hp = 0;
  EXPECT_TRUE(FeatBtl_ReviveCounter(attacker, target, true, 0));
  EXPECT_EQ(target->prm.hp, 4);
  EXPECT_EQ(target->hp_turn_init, 4);
}

TEST_F(FeatBtlCounterTest, SecondLifeAndLivingDead) {
  struct Case {
    int trait;
    bool permission;
    int action;
    int dmgTurn;
    int attackerSide;
    int partners;  // more allies beside the target
    bool held;
    int hp;  // after
  };
  const Case cases[] = {
      {253, true, 0, 0, 1, 0, true, 0},  // living dead: no HP, status 68
      {253, false, 0, 0, 1, 0, false, 0},
      {253, true, 46, 0, 1, 0, false, 0},  // 46 against the last enemy standing
      {254, true, 0, 0, 1, 0, false, 0},
      {254, true, 0, 5, 1, 0, true, 1},
      {254, true, 318, 5, 1, 0, false, 0},
      {233, true, 0, 0, 1, 0, false, 0},  // alone in the party
      {233, true, 0, 0, 1, 1, true, 1},
      {232, true, 0, 0, 1, 1, true, 1},
      {232, true, 0, 0, 0, 1, false, 0},  // struck by its own side
      {232, true, TraitTest::kZiba, 0, 1, 1, false, 0},
  };
  for (const Case& c : cases) {
    BtlEventLog::Reset();
    turnstate::clearLivingDead();
    pair({c.trait}, c.attackerSide, c.partners);
    target->prm.hp = 0;
    target->dmg_turn = static_cast<int16_t>(c.dmgTurn);
    EXPECT_EQ(FeatBtl_ReviveCounter(attacker, target, c.permission, c.action), c.held) << c.trait << " " << c.action;
    EXPECT_EQ(target->prm.hp, c.hp) << c.trait;
    EXPECT_EQ(BtlMns_IsActFeat(target, c.trait), c.held) << c.trait;
    EXPECT_EQ(target->sts.level[68] != 0, c.held) << c.trait;
    EXPECT_EQ(BtlMain_GetLivingDeadMns(0) == target, c.held && c.trait == 253) << c.trait;
  }
  // One living dead a side.
  turnstate::clearLivingDead();
  pair({253}, 1, 1);
  target->prm.hp = 0;
  BtlMain_SetLivingDeadMns(0, 1);
  EXPECT_FALSE(FeatBtl_ReviveCounter(attacker, target, true, 0));
  EXPECT_FALSE(BtlMns_IsActFeat(target, 253));
  // A monster that once used 324 or 403 has no second life of 233.
  for (int used : {324, 403}) {
    turnstate::clearLivingDead();
    pair({233}, 1, 1);
    target->prm.hp = 0;
    target->act_record[0] = static_cast<uint16_t>(used);
    target->act_record_cnt = 1;
    EXPECT_FALSE(FeatBtl_ReviveCounter(attacker, target, true, 0)) << used;
  }
}

}  // namespace
