#include "Battle/BtlAtck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BtlSeqFixture.h"
#include "Battle/Action.h"
#include "Battle/BattleHooks.h"
#include "Battle/BtlAtckLocal.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlStsTbl.h"
#include "BattleView/BattleCharacter.h"
#include "BattleView/BattleMain.h"
#include "RecordingCallback.h"
#include "RecordingView2D.h"
#include "GameData/EnmyKind.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynRnd.h"
#include "romgen/ActTblWriter.h"
#include "romgen/BtlStsTblWriter.h"
#include "RecordingSounds.h"

namespace {

// Rows of the tests: 0 the plain attack, 7 the sure critical, 30 sealed by status 39 and the
// field, 31 sealed by status 38 and sent back by status 47, 121 recoil (a rebound-damage
// action), 123 the gold steal, 237 the drain, 373 the attack that hits at once.
constexpr int kAttack = 0;
constexpr int kSure = 7;
constexpr int kSealed = 30;
constexpr int kSealed38 = 31;
constexpr int kRecoil = 121;
constexpr int kStealGold = 123;
constexpr int kDrain = 237;
constexpr int kAtOnce = 373;
constexpr int kCost = 4;
constexpr int kDeath = 40;      // status 255: instant death
constexpr int kBossRule = 44;   // a boss takes no damage from it
constexpr int kGiantAtk = 41;   // a giant's attack with its follow-up
constexpr int kFollowUp = 344;
constexpr int kSweep = 45;      // hits the whole side  // the follow-up of a kind outside the giant table
constexpr int kSweepMane = 46;  // hits the whole side, learnt by mimics
constexpr int kAnyone = 47;     // range 3: the target is drawn anew, on either side
constexpr int kWake = 48;       // a blow that may wake its target
constexpr int kSpendTension = 49;  // a blow that uses the attacker's tension up
constexpr int kHalved = 50;     // a blow the half-damage rule weakens on the allies

class BtlAtckTest : public BtlSeqTest {
protected:
  void SetUp() override {
    BtlSeqTest::SetUp();
    romgen::ActTblWriter acts;
    romgen::ActRow atk;
    atk.actClass = 1;
    atk.range = 1;
    atk.prmKind = 3;
    atk.attr = 0x10;
    for (int id : {kAttack, kSure, kAtOnce}) acts.set(id, atk);
    romgen::ActRow sealed = atk;
    sealed.mp = kCost;
    sealed.attr = 0x400000;
    acts.set(kSealed, sealed);
    sealed.attr = 0x800000;
    acts.set(kSealed38, sealed);
    romgen::ActRow drain = atk;
    drain.attr = 0x200000;
    acts.set(kRecoil, drain);
    acts.set(kDrain, drain);
    romgen::ActRow steal = atk;
    steal.attr = 0x2000000;
    acts.set(kStealGold, steal);
    romgen::ActRow death = atk;
    death.status = 255;
    acts.set(kDeath, death);
    romgen::ActRow boss = atk;
    boss.attr = 0x10000000;
    acts.set(kBossRule, boss);
    romgen::ActRow giant = atk;
    giant.attr = 0x80000 | 0x4000;
    acts.set(kGiantAtk, giant);
    romgen::ActRow follow = atk;
    follow.scope = 1;
    acts.set(kFollowUp, follow);
    acts.set(kSweep, follow);
    follow.attr |= 0x20000000;
    acts.set(kSweepMane, follow);
    romgen::ActRow anyone = atk;
    anyone.range = 3;
    acts.set(kAnyone, anyone);
    romgen::ActRow wake = atk;
    wake.attr |= 0x1000;
    acts.set(kWake, wake);
    romgen::ActRow spend = atk;
    spend.attr |= 0x4000000;
    acts.set(kSpendTension, spend);
    romgen::ActRow halved = atk;
    halved.attr |= 0x20;
    acts.set(kHalved, halved);
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    Btl_SetBtlType(1);
    BtlAtck_InitStaticVariable();
    BtlAtck_ClearStealGold();
    turnstate::setActCnt(1);
  }

  void TearDown() override {
    Btl_SetBtlType(1);
    BtlSeqTest::TearDown();
  }

  // Two monsters face each other (or stand side by side); monsters are rebuilt each call.
  void lineUp(int targetSide = 1) {
    put(0, 0, kSmall, 500, 500);
    put(0, 1, kSmall, 500, 500);
    put(1, 0, kSmall, 500, 500);
    BtlMns_CopyDlvrToMns();
    a = BtlMns_GetBtlMns(0, 0);
    t = BtlMns_GetBtlMns(targetSide, targetSide == 0 ? 1 : 0);
  }

  // The whole attack as the turn machine plays it; the number of frames.
  int play(int act, int kind = 0) {
    BtlAtck_SetAtckNo(static_cast<unsigned short>(act));
    BtlMainDetail::state().actor = a;
    BtlMainDetail::state().target = t;
    BtlMainDetail::state().targetSide = t->side;
    BtlAtck_Init(kind);
    for (int frame = 1; frame <= 2000; ++frame) {
      if (BtlAtck_Main()) return frame;
      BtlMns_Update();  // the monsters' frame: a death ends here
    }
    ADD_FAILURE() << "the attack never ended";
    return 2000;
  }

  static bool visited(int state) { return inPath(BtlAtckView::path(), state); }
};

TEST_F(BtlAtckTest, RefusalsPaymentsAndCowardsByStartKind) {
  struct Case {
    const char* name;
    int kind;
    int status;   // of the attacker, -1 none
    bool field;   // field attribute bit 0x40
    int act;
    int mp;
    bool coward;
    int message;  // refusal message of group 1, 0 none
    bool paid;
    bool cowers;
  };
  const Case cases[] = {
      {"sealed by 39, paid", 0, 39, false, kSealed, 20, false, 40, true, false},
      {"sealed by 38, paid", 0, 38, false, kSealed38, 20, false, 39, true, false},
      {"sealed field, paid", 0, -1, true, kSealed, 20, false, 43, true, false},
      {"63 with rebound", 0, 63, false, kRecoil, 20, false, 43, false, false},
      {"short of MP", 0, -1, false, kSealed, kCost - 1, false, 36, false, false},
      {"start kind 1 passes 39", 1, 39, false, kSealed, 20, false, 0, false, false},
      {"start kind 1 passes the field", 1, -1, true, kSealed, 20, false, 0, false, false},
      {"start kind 1 passes 63", 1, 63, false, kRecoil, 20, false, 0, false, false},
      {"coward cowers unpaid", 0, -1, false, kSealed, 20, true, 0, false, true},
      {"coward short of MP", 0, -1, false, kSealed, kCost - 1, true, 36, false, false},
      {"coward with 63 and rebound", 0, 63, false, kRecoil, 20, true, 43, false, false},
      {"start kind 1 coward still cowers", 1, 39, false, kSealed, 20, true, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lineUp();
    a->prm.mp = static_cast<int16_t>(c.mp);
    if (c.status >= 0) a->sts.level[c.status] = 1;
    if (c.coward) a->coward[0] = 1;
    turnstate::setFldAttr(c.field ? 0x40 : 0);
    D2BtlOpenWndMsgData(0, 0, 0, true, 0, 0);
    const int hpBefore = t->prm.hp;
    const int frames = play(c.act, c.kind);
    int group = 0, number = 0;
    lastMsg(&group, &number);
    if (c.message != 0) {
      EXPECT_EQ(group, 1);
      EXPECT_EQ(number, c.message);
      // The action's message and the refusal stay 30 frames each; the second wait starts in
      // the frame the first ends.
      EXPECT_EQ(frames, 2 * BtlMain_TempoUp(30) - 1);
    } else {
      EXPECT_FALSE(group == 1 && number >= 36 && number <= 43) << number;
    }
    const int cost = c.act == kSealed || c.act == kSealed38 ? kCost : 0;
    EXPECT_EQ(a->prm.mp, c.paid ? c.mp - cost : c.mp);
    EXPECT_EQ(visited(14), c.cowers);
    const bool attacked = c.message == 0 && !c.cowers;
    EXPECT_EQ(t->prm.hp < hpBefore, attacked);
    turnstate::setFldAttr(0);
  }
}

TEST_F(BtlAtckTest, Action373AndOwnSideTargetsAreHitInPlace) {
  struct Case {
    int act;
    int targetSide;
    bool dash;
  };
  for (const Case& c : {Case{kAttack, 1, true}, Case{kAtOnce, 1, false}, Case{kAttack, 0, false}}) {
    lineUp(c.targetSide);
    t->hit_cnt = 3;  // left from an action before: the attack counts its own hits
    const int hpBefore = t->prm.hp;
    // Without a model the blow lands in the first frame; the target's wait of 40 ends it.
    EXPECT_EQ(play(c.act), BtlMain_TempoUp(40));
    EXPECT_EQ(t->hit_cnt, 1);
    EXPECT_EQ(visited(2), c.dash) << c.act << " on side " << c.targetSide;
    EXPECT_EQ(visited(3), !c.dash) << c.act << " on side " << c.targetSide;
    EXPECT_TRUE(visited(4));
    EXPECT_LT(t->prm.hp, hpBefore);
  }
}

TEST_F(BtlAtckTest, AWholeSideAttackHitsEveryPresentMonsterInPlace) {
  struct Case {
    const char* name;
    int act;
    int status;  // of the attacker, -1 none
  };
  for (const Case& c : {Case{"a whole-side action", kSweep, -1}, Case{"a plain attack under status 10", kAttack, 10}}) {
    SCOPED_TRACE(c.name);
    lineUp();
    put(1, 1, kSmall, 500, 500);
    put(1, 2, kSmall, 0, 500);
    put(1, 3, kSmall, 1, 500);
    BtlMns_CopyDlvrToMns();
    a = BtlMns_GetBtlMns(0, 0);
    t = BtlMns_GetBtlMns(1, 0);
    if (c.status >= 0) a->sts.level[c.status] = 1;
    BtlMns_GetBtlMns(1, 2)->prm.death = 1;
    play(c.act);
    EXPECT_TRUE(visited(3) && visited(5));
    EXPECT_FALSE(visited(2) || visited(4));
    EXPECT_LT(BtlMns_GetBtlMns(1, 0)->prm.hp, 500);
    EXPECT_LT(BtlMns_GetBtlMns(1, 1)->prm.hp, 500);
    EXPECT_EQ(BtlMns_GetBtlMns(1, 2)->hit_cnt, 0) << "a fallen monster is not hit";
    EXPECT_EQ(a->mot_dmg_num, 1);
    // The after-effects skip the slots that fell in this attack.
    EXPECT_TRUE(BtlAtckView::fallen(3));
    EXPECT_FALSE(BtlAtckView::fallen(0) || BtlAtckView::fallen(1));
  }
}

// A monster that covers two slots takes a whole-side blow once per slot, and every mimic on
// that side learns the action, not only the chosen target.
TEST_F(BtlAtckTest, AWholeSideBlowLandsOncePerSlotAndEveryMimicLearnsIt) {
  put(0, 0, kSmall, 500, 500);
  put(1, 0, kMedium, 500, 500);
  put(1, 2, kSmall, 500, 500);
  BtlMns_CopyDlvrToMns();
  a = BtlMns_GetBtlMns(0, 0);
  t = BtlMns_GetBtlMns(1, 0);
  BTLMNS* beside = BtlMns_GetBtlMns(1, 2);
  ASSERT_EQ(BtlMns_GetMonsterDataSize(t), 1);
  t->sts.level[36] = 1;
  beside->sts.level[36] = 1;
  play(kSweepMane);
  EXPECT_EQ(t->hit_cnt, 2);
  EXPECT_EQ(beside->hit_cnt, 1);
  EXPECT_EQ(t->mane_cnt, 1);
  EXPECT_EQ(beside->mane_cnt, 1);
}

// The menus hear of the payment (no HP change) and then of the attack, except in the counter
// phase, whose attacks the counter's own messages announce.
TEST_F(BtlAtckTest, TheMenusHearOfThePaymentAndOfTheAttackOutsideTheCounterPhase) {
  for (const bool counter : {false, true}) {
    SCOPED_TRACE(counter ? "counter phase" : "turn");
    lineUp();
    a->prm.mp = 20;
    RecordingCallback menus;
    BtlMainDetail::state().state = counter ? 42 : 0;
    play(kSealed38);
    BtlMainDetail::state().state = 0;
    ASSERT_FALSE(menus.events.empty());
    EXPECT_EQ(menus.events[0].kind, 'd');
    EXPECT_EQ(menus.events[0].side, 0);
    EXPECT_EQ(menus.events[0].change, 0);
    int attacks = 0;
    for (const RecordingCallback::Event& e : menus.events) attacks += e.kind == 'a' && e.side == 0 && e.slot == 0;
    EXPECT_EQ(attacks, counter ? 0 : 1);
  }
}

TEST_F(BtlAtckTest, WithoutTheActionMessageOnlyRefusalsOpen) {
  EXPECT_EQ(BtlAtck_SetAtckMsgDisp(0), 1);
  lineUp();
  D2BtlOpenWndMsgData(0, 0, 0, true, 0, 0);
  play(kAttack);
  int group = -1, number = -1;
  lastMsg(&group, &number);
  EXPECT_EQ(group, 0) << "no action message (group 5) opened";
  lineUp();
  a->sts.level[39] = 1;
  play(kSealed);
  lastMsg(&group, &number);
  EXPECT_EQ(group, 1);
  EXPECT_EQ(number, 40);
  EXPECT_EQ(BtlAtck_SetAtckMsgDisp(1), 0) << "the end puts the flag of the start back";
}

TEST_F(BtlAtckTest, AReflectedAttackHitsTheFirstAttackerOnce) {
  lineUp();
  t->sts.level[47] = 1;
  const int attackerHp = a->prm.hp;
  const int targetHp = t->prm.hp;
  play(kSealed38);
  EXPECT_EQ(BtlAtckView::reflectorNum(), 1);
  EXPECT_EQ(t->prm.hp, targetHp) << "the reflector takes nothing";
  EXPECT_LT(a->prm.hp, attackerHp);
  const std::vector<int> p = BtlAtckView::path();
  EXPECT_EQ(std::count(p.begin(), p.end(), 11), 1) << "one turn-back only";
  EXPECT_EQ(std::count(p.begin(), p.end(), 4), 2);
  EXPECT_EQ(BtlAtckView::attacker(), t);
  EXPECT_EQ(BtlAtckView::target(), a);
}

// The rate is found from the rolls: every roll below it is critical, none at or above it.
TEST_F(BtlAtckTest, CriticalRateBySideOpponentAndTraits) {
  struct Case {
    int side;
    int type;  // battle type; 3 is against a tamer
    int trait;
    int rate;
  };
  const Case cases[] = {{0, 1, 0, 4}, {1, 1, 0, 2}, {0, 3, 0, 8}, {1, 3, 0, 8}, {1, 3, 334, 24}, {0, 1, 331, 6}};
  for (const Case& c : cases) {
    put(c.side, 0, kSmall, 500, 500, c.trait != 0 ? std::initializer_list<int>{c.trait} : std::initializer_list<int>{});
    BtlMns_CopyDlvrToMns();
    BTLMNS* m = BtlMns_GetBtlMns(c.side, 0);
    Btl_SetBtlType(static_cast<uint8_t>(c.type));
    bool sawBelow = false, sawAt = false;
    for (unsigned seed = 1; seed < 20000 && !(sawBelow && sawAt); ++seed) {
      SynRnd_SetRandSeed(seed);
      DrawLog log;
      const bool critical = BtlAtck_CheckCriticalHit(m, kAttack);
      ASSERT_EQ(log.draws().size(), 1u);
      const int roll = log.draws()[0].result;
      ASSERT_EQ(critical, roll < c.rate) << "side " << c.side << " roll " << roll;
      sawBelow = sawBelow || roll == c.rate - 1;
      sawAt = sawAt || roll == c.rate;
    }
    EXPECT_TRUE(sawBelow && sawAt) << "side " << c.side << " trait " << c.trait;
  }
  Btl_SetBtlType(1);
  lineUp();
  DrawLog log;
  EXPECT_TRUE(BtlAtck_CheckCriticalHit(a, kSure));
  a->sts.level[23] = 1;
  EXPECT_TRUE(BtlAtck_CheckCriticalHit(a, kSure));
  EXPECT_FALSE(BtlAtck_CheckCriticalHit(a, kAttack));
  EXPECT_TRUE(log.draws().empty());
}

// The sound that follows one blow: a miss, a critical by the target's side, and a plain blow
// by its size; the size bound is found by walking the attack over 19 and 20 damage.
TEST_F(BtlAtckTest, TheSoundOfABlowFollowsItsOutcome) {
  const RecordingSounds recorder;
  std::vector<uint32_t>& sounds = RecordingSounds::played();
  struct Case {
    const char* name;
    int targetSide;
    int act;
    bool critical;
    int status23;
    uint32_t sound;
    uint64_t rule = 0;
  };
  const Case cases[] = {
      {"miss under 23", 1, kSure, false, 1, 16778081u},
      {"critical on the enemy side", 1, kSure, true, 0, 16778064u},
      {"critical on the ally side", 0, kSure, true, 0, 16778066u},
      {"half damage on an ally", 0, kHalved, true, 0, 16778080u, 1ull << 11},
      {"the half-damage rule spares the enemies", 1, kHalved, true, 0, 16778064u, 1ull << 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lineUp(c.targetSide);
    a->sts.level[23] = static_cast<uint8_t>(c.status23);
    Btl_SetRule(c.rule);
    sounds.clear();
    BtlAtckDetail::singleHit(a, t, c.act, c.critical, false);
    Btl_SetRule(0);
    EXPECT_EQ(sounds, std::vector<uint32_t>{c.sound});
  }
  bool saw19 = false, saw20 = false;
  for (int attack = 1; attack <= 400 && !(saw19 && saw20); ++attack) {
    lineUp();
    a->prm.attack = static_cast<int16_t>(attack);
    t->prm.defense = 1;
    SynRnd_SetRandSeed(7);
    sounds.clear();
    BtlAtckDetail::singleHit(a, t, kAttack, false, false);
    const int dealt = 500 - t->prm.hp;
    if (dealt == 0) continue;
    ASSERT_EQ(sounds.size(), 1u) << attack;
    EXPECT_EQ(sounds[0], dealt >= 20 ? 16778078u : 16778077u) << dealt;
    saw19 = saw19 || dealt == 19;
    saw20 = saw20 || dealt == 20;
  }
  EXPECT_TRUE(saw19 && saw20) << "the walk crosses the bound";
  // The attack itself opens with the sound of the attacker's side.
  for (int side : {0, 1}) {
    lineUp();
    if (side == 1) std::swap(a, t);
    sounds.clear();
    play(kAttack);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds[0], side == 0 ? 16778062u : 16778065u) << side;
  }
}

TEST_F(BtlAtckTest, Action7MissesUnderStatus23WithoutTheDodgeBit) {
  lineUp();
  a->sts.level[23] = 1;
  const int hp = t->prm.hp;
  play(kSure);
  EXPECT_EQ(t->prm.hp, hp);
  EXPECT_EQ(t->btl_flg & 0x200, 0);
  EXPECT_EQ(t->hit_cnt, 1);
  // The same on the blow that falls on the whole side.
  lineUp();
  a->sts.level[23] = 1;
  BtlAtckDetail::allHit(a, kSure, false);
  EXPECT_EQ(t->prm.hp, hp);
  EXPECT_EQ(t->btl_flg & 0x200, 0);
  EXPECT_EQ(t->hit_cnt, 1);
}

TEST_F(BtlAtckTest, GoldStealTakesATenthAtMostAHundredAtOneInTwo) {
  struct Case {
    int gold;
    int type;
    int stolen;
  };
  for (const Case& c : {Case{55, 1, 6}, Case{1, 1, 1}, Case{5000, 1, 100}, Case{5000, 3, 0}}) {
    Btl_SetBtlType(static_cast<uint8_t>(c.type));
    bool sawSteal = false, sawMiss = false;
    for (unsigned seed = 1; seed < 60 && !(sawSteal && sawMiss); ++seed) {
      lineUp();
      t->info->gold = c.gold;
      t->info->gold_extra = 0;
      SynRnd_SetRandSeed(seed);
      BtlAtck_ClearStealGold();
      const int partyBefore = Btl_GetGold();
      D2BtlOpenWndMsgData(0, 0, 0, true, 0, 0);
      play(kStealGold);
      const int got = Btl_GetGold() - partyBefore;
      int group = 0, number = 0;
      lastMsg(&group, &number);
      ASSERT_TRUE(got == 0 || got == c.stolen) << c.gold << ": " << got;
      EXPECT_EQ(got, BtlAtckView::stealGold(0));
      EXPECT_EQ(t->info->gold_extra, -got);
      EXPECT_EQ(group == 1 && number == 42, got != 0) << "a failed roll opens no message";
      if (got != 0) Btl_AddGold(-got);
      sawSteal = sawSteal || got != 0;
      sawMiss = sawMiss || got == 0;
    }
    EXPECT_EQ(sawSteal, c.stolen != 0) << c.gold;
    EXPECT_TRUE(sawMiss);
  }
  // The roll out of 100 steals below 50.
  Btl_SetBtlType(1);
  bool saw49 = false, saw50 = false;
  for (unsigned seed = 1; seed < 5000 && !(saw49 && saw50); ++seed) {
    lineUp();
    t->info->gold = 55;
    SynRnd_SetRandSeed(seed);
    BtlAtck_ClearStealGold();
    const int partyBefore = Btl_GetGold();
    DrawLog log;
    play(kStealGold);
    const int got = Btl_GetGold() - partyBefore;
    if (got != 0) Btl_AddGold(-got);
    int roll = -1;
    for (const SynRndDraw& d : log.draws()) {
      if (d.bound == 100) roll = d.result;
    }
    if (roll != 49 && roll != 50) continue;
    EXPECT_EQ(got != 0, roll == 49) << roll;
    saw49 = saw49 || roll == 49;
    saw50 = saw50 || roll == 50;
  }
  EXPECT_TRUE(saw49 && saw50);
}

TEST_F(BtlAtckTest, DrainHealsAboutHalfTheDamageAndRecoilCostsAll) {
  // A strong attacker drains more than 100 uncapped: the heal stops at 100.
  for (int attack : {0, 900}) {
    lineUp();
    if (attack != 0) a->prm.attack = static_cast<int16_t>(attack);
    a->prm.hp = 100;
    t->prm.hp = 500;
    DrawLog log;
    play(kDrain);
    const int dealt = 500 - t->prm.hp;
    ASSERT_GT(dealt, 0);
    int r = -1;
    for (const SynRndDraw& d : log.draws()) {
      if (d.bound == 11) r = d.result;
    }
    ASSERT_GE(r, 0) << "the drain draws 0 to 10";
    const int uncapped = static_cast<int>(std::floor(dealt * (90 + r) / 200.0 + 0.9));
    if (attack != 0) {
      ASSERT_GT(uncapped, 100) << dealt;
    }
    EXPECT_EQ(a->prm.hp, 100 + std::min(100, uncapped)) << attack;
  }
  // A weak drain below the cap heals by the formula itself.
  for (unsigned seed = 1; seed <= 12; ++seed) {
    lineUp();
    a->prm.attack = 130;
    a->prm.hp = 100;
    t->prm.hp = 500;
    SynRnd_SetRandSeed(seed);
    DrawLog log;
    play(kDrain);
    const int dealt = 500 - t->prm.hp;
    int r = -1;
    for (const SynRndDraw& d : log.draws()) {
      if (d.bound == 11) r = d.result;
    }
    if (dealt == 0 || r < 0) continue;
    const int healed = static_cast<int>(std::floor(dealt * (90 + r) / 200.0 + 0.9));
    ASSERT_LE(healed, 100) << dealt;
    EXPECT_EQ(a->prm.hp, 100 + healed) << "dealt " << dealt << " roll " << r;
  }
  // At full HP on a plain field the drain still runs (it heals nothing).
  lineUp();
  a->prm.hp = BtlMns_GetPrmHpMax(a, true, true);
  play(kDrain);
  EXPECT_TRUE(visited(20));
  lineUp();
  a->prm.hp = 500;
  play(kRecoil);
  EXPECT_EQ(a->prm.hp, 500 - (500 - t->prm.hp));
}

// A blow with the tension-using attribute takes the attacker's tension away after the hits.
TEST_F(BtlAtckTest, ATensionUsingBlowClearsTheAttackersTension) {
  for (int act : {kSpendTension, kAttack}) {
    lineUp();
    BtlMns_AddStatusLevel(a, 8, 1, 0, false);
    ASSERT_NE(a->sts.level[8], 0);
    play(act);
    EXPECT_EQ(a->sts.level[8] == 0, act == kSpendTension) << act;
  }
}

TEST_F(BtlAtckTest, InstantDeathAtOneInTwoExceptShieldedBossesAndTheLivingDead) {
  struct Case {
    const char* name;
    int status;  // of the target, -1 none
    bool boss;
    bool livingDead;
    bool canDie;
  };
  const Case cases[] = {
      {"plain", -1, false, false, true},
      {"shield 68", 68, false, false, false},
      {"boss under the action-44 rule", -1, true, false, false},
      {"living dead", -1, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BtlDlvr_SetBossFlg(c.boss ? 1 : 0);
    int died = 0, lived = 0;
    for (unsigned seed = 1; seed <= 30; ++seed) {
      lineUp();
      if (c.status >= 0) t->sts.level[c.status] = 1;
      BtlMainDetail::state().livingDead[0] = c.livingDead ? t : nullptr;
      SynRnd_SetRandSeed(seed);
      DrawLog log;
      play(kDeath);
      (t->prm.hp == 0 ? died : lived) += 1;
      if (c.canDie) {
        // The last draw of the attack is the coin of the fall.
        ASSERT_FALSE(log.draws().empty());
        EXPECT_EQ(log.draws().back().bound, 2);
        EXPECT_EQ(t->prm.hp == 0, log.draws().back().result == 0) << seed;
      }
    }
    EXPECT_EQ(died > 0, c.canDie);
    EXPECT_GT(lived, 0) << "a chance of 1 in 2, never certain";
    turnstate::clearLivingDead();
  }
  BtlDlvr_SetBossFlg(0);
  // Only a monster the blow damaged takes the status: its neighbour on the side is left alone.
  for (unsigned seed = 1; seed <= 10; ++seed) {
    lineUp();
    put(1, 1, kSmall, 500, 500);
    BtlMns_CopyDlvrToMns();
    a = BtlMns_GetBtlMns(0, 0);
    t = BtlMns_GetBtlMns(1, 0);
    SynRnd_SetRandSeed(seed);
    play(kDeath);
    EXPECT_EQ(BtlMns_GetBtlMns(1, 1)->prm.hp, 500) << seed;
  }
}

// A fall by the instant-death trait is told by the trait's own message, 569 or else 69.
TEST_F(BtlAtckTest, AnInstantDeathByTraitOpensTheMessageOfItsTrait) {
  romgen::TaiseiDefWriter toler;
  romgen::TaiseiDefWriter::Row wild;
  wild.grade = {50, 50, 50, 50, 50, 50, 50, 50};
  toler.set(9, wild);
  const std::vector<unsigned char> bytes = toler.bytes();
  ASSERT_TRUE(BtlDat_SetTolerDefTbl(bytes.data(), static_cast<uint32_t>(bytes.size())));
  for (int trait : {69, 569}) {
    bool fell = false;
    for (unsigned seed = 1; seed <= 60 && !fell; ++seed) {
      put(0, 0, kSmall, 500, 500, {trait});
      put(1, 0, kSmall, 500, 500);
      BtlMns_CopyDlvrToMns();
      a = BtlMns_GetBtlMns(0, 0);
      t = BtlMns_GetBtlMns(1, 0);
      t->prm.hp = 500;
      SynRnd_SetRandSeed(seed);
      D2BtlOpenWndMsgData(0, 0, 0, true, 0, 0);
      play(kAttack);
      if (t->prm.hp != 0 || BtlAtckView::fallen(0)) continue;
      fell = true;
      int group = 0, number = 0;
      lastMsg(&group, &number);
      EXPECT_EQ(group, 8) << trait;
      EXPECT_EQ(number, trait);
    }
    EXPECT_TRUE(fell) << trait;
  }
}

TEST_F(BtlAtckTest, ACounterStartsWithoutTheFallenSlotsOfTheAttackBefore) {
  lineUp();
  t->prm.hp = 1;
  play(kAttack);
  ASSERT_TRUE(BtlAtckView::fallen(0));
  BtlAtck_Init(0);
  EXPECT_FALSE(BtlAtckView::fallen(0));
  lineUp();
  t->prm.hp = 1;
  play(kAttack);
  ASSERT_TRUE(BtlAtckView::fallen(0));
  BtlAtck_CounterInit(BtlMns_GetBtlMns(0, 1), t, false, false);
  EXPECT_FALSE(BtlAtckView::fallen(0));
}

// A blow that did damage wakes its target at 1 in 2 on the allies' side or against a tamer, else 1 in 4.
TEST_F(BtlAtckTest, AWakingBlowDrawsByTheTargetsSideAndTheOpponent) {
  struct Case {
    int targetSide;
    int type;
    int dealt;
    std::vector<int> bounds;
  };
  const Case cases[] = {{1, 1, 5, {4}}, {0, 1, 5, {2}}, {1, 3, 5, {2}}, {1, 1, 0, {}}};
  for (const Case& c : cases) {
    Btl_SetBtlType(static_cast<uint8_t>(c.type));
    lineUp(c.targetSide);
    a->hit_dmg[t->slot] = c.dealt;
    DrawLog log;
    BtlAtck_ClrStatus(a, t, kWake);
    EXPECT_EQ(log.bounds(), c.bounds) << "side " << c.targetSide << " type " << c.type << " dealt " << c.dealt;
  }
  Btl_SetBtlType(1);
  lineUp();
  a->hit_dmg[t->slot] = 5;
  DrawLog log;
  BtlAtck_ClrStatus(a, t, kAttack);
  EXPECT_TRUE(log.draws().empty()) << "a blow without the waking attribute";
}

// A plain blow on the whole side sounds as damage; a turn-back swaps the two and starts the
// old attacker's hit count anew.
TEST_F(BtlAtckTest, TheWholeSideBlowSoundsAndTheTurnBackSwapsTheSides) {
  const RecordingSounds recorder;
  std::vector<uint32_t>& sounds = RecordingSounds::played();
  lineUp();
  a->prm.attack = 400;
  t->prm.defense = 1;
  sounds.clear();
  BtlAtckDetail::allHit(a, kAttack, false);
  ASSERT_LT(t->prm.hp, 500);
  EXPECT_EQ(sounds, std::vector<uint32_t>{16778078u});
  lineUp();
  BtlAtckDetail::Module& s = BtlAtckDetail::mod();
  s.attacker = a;
  s.target = t;
  s.targetSide = 1;
  a->hit_cnt = 3;
  t->hit_dmg[0] = 9;
  BtlAtckDetail::turnBack();
  EXPECT_EQ(s.attacker, t);
  EXPECT_EQ(s.target, a);
  EXPECT_EQ(s.targetSide, 0);
  EXPECT_EQ(a->hit_cnt, 0);
  EXPECT_EQ(t->hit_dmg[0], 0);
}

TEST_F(BtlAtckTest, ZeroDamageOnAMissMarkedTargetSetsItsDodgeBit) {
  int zeros = 0;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    lineUp();
    a->prm.attack = 1;
    t->prm.defense = 999;
    SynRnd_SetRandSeed(seed);
    play(kAttack);
    if (t->prm.hp != 500) continue;
    ++zeros;
    EXPECT_NE(t->btl_flg & 0x200, 0) << seed;
  }
  EXPECT_GT(zeros, 0);
}

TEST_F(BtlAtckTest, AGiantAttackFollowsWithItsActionOnTheWholeSide) {
  for (int act : {kGiantAtk, kAttack}) {
    put(0, 0, kGiant, 500, 500);
    put(1, 0, kSmall, 900, 900);
    put(1, 1, kSmall, 900, 900);
    BtlMns_CopyDlvrToMns();
    a = BtlMns_GetBtlMns(0, 0);
    t = BtlMns_GetBtlMns(1, 0);
    ASSERT_TRUE(BtlMns_CheckTeraMonster(a));
    play(act);
    EXPECT_TRUE(visited(6) && visited(7)) << act;
    EXPECT_EQ(visited(8), act == kGiantAtk) << act;
    EXPECT_EQ(BtlAtckView::teraAct(), act == kGiantAtk ? kFollowUp : 0);
    for (int slot = 0; slot < 2; ++slot) EXPECT_LT(BtlMns_GetBtlMns(1, slot)->prm.hp, 900) << act << " slot " << slot;
    BtlAtck_InitStaticVariable();
  }
}

// A large monster that is no giant draws its camera once: 1 on a roll of 0 out of 3, else 2.
TEST_F(BtlAtckTest, ALargeAttackersCameraKindIsDrawnOneInThree) {
  bool saw1 = false, saw2 = false;
  for (unsigned seed = 1; seed <= 40 && !(saw1 && saw2); ++seed) {
    put(0, 0, kLarge, 500, 500);
    put(1, 0, kSmall, 900, 900);
    put(1, 1, kSmall, 900, 900);
    BtlMns_CopyDlvrToMns();
    a = BtlMns_GetBtlMns(0, 0);
    t = BtlMns_GetBtlMns(1, 0);
    ASSERT_FALSE(BtlMns_CheckTeraMonster(a));
    SynRnd_SetRandSeed(seed * 7919u + 12345u);
    DrawLog log;
    play(kAttack);
    ASSERT_TRUE(visited(6));
    const auto draw = std::find_if(log.draws().begin(), log.draws().end(), [](const SynRndDraw& d) { return d.bound == 3; });
    ASSERT_NE(draw, log.draws().end()) << "the first draw out of 3 is the camera's";
    EXPECT_EQ(BtlAtckView::camKind(), draw->result != 0 ? 2 : 1) << seed;
    saw1 = saw1 || draw->result == 0;
    saw2 = saw2 || draw->result != 0;
    BtlAtck_InitStaticVariable();
  }
  EXPECT_TRUE(saw1 && saw2);
}

TEST_F(BtlAtckTest, GiantFollowUpActionsByKind) {
  struct Case {
    int kind;
    int act;
  };
  const Case cases[] = {
      {797, 335}, {951, 335}, {798, 336}, {952, 336}, {799, 337}, {953, 337}, {800, 338}, {954, 338},
      {801, 339}, {955, 339}, {806, 340}, {928, 340}, {807, 341}, {936, 341}, {958, 341}, {808, 342},
      {937, 342}, {809, 343}, {810, 344}, {927, 344}, {811, 345}, {957, 345}, {888, 357}, {896, 358},
      {956, 358}, {5, 344},   {802, 344}, {959, 344},
  };
  for (const Case& c : cases) {
    BTLMNSINFO info{};
    info.kind = static_cast<int16_t>(c.kind);
    BTLMNS m{};
    m.info = &info;
    m.side = 1;
    EXPECT_EQ(BtlAtck_GetTeraAct(&m), c.act) << c.kind;
  }
  EXPECT_EQ(BtlAtck_GetTeraAct(nullptr), 344);
  // A custom monster takes the kind byte of its side's record.
  const int custom[][2] = {{0, 330}, {3, 333}, {4, 334}, {5, 350}, {6, 344}};
  for (const auto& c : custom) {
    BTLMNSINFO info{};
    info.kind = static_cast<int16_t>(kCustomMonsterKind0);
    BTLMNS m{};
    m.info = &info;
    for (int side : {0, 1}) {
      m.side = static_cast<uint8_t>(side);
      BtlDlvr_GetAllyCustomMonster()->kind = static_cast<uint8_t>(side == 0 ? c[0] : 9);
      BtlDlvr_GetEnmyCustomMonster()->kind = static_cast<uint8_t>(side == 1 ? c[0] : 9);
      EXPECT_EQ(BtlAtck_GetTeraAct(&m), c[1]) << "custom kind " << c[0] << " side " << side;
    }
  }
}

TEST_F(BtlAtckTest, DashCameraKindsVaryByPreviousKindAndSize) {
  struct Case {
    int kind;
    int previous;
    std::vector<int> kinds;  // every kind the draw can give
    int target = kOther;
  };
  const Case cases[] = {
      {kGiant, 2, {1}},        {kGiant, 1, {2}},         {kGiant, 0, {2, 1}},
      {kOther, 2, {3, 1}},     {kOther, 3, {2, 1}},      {kOther, 1, {2, 3}},
      {kOther, 1, {2}, kLarge},  // no view of the target when its party has a living large one
  };
  for (const Case& c : cases) {
    put(0, 0, c.kind, 500, 500);
    put(1, 0, c.target, 500, 500);
    BtlMns_CopyDlvrToMns();
    BTLMNS* m = BtlMns_GetBtlMns(0, 0);
    BTLMNS* o = BtlMns_GetBtlMns(1, 0);
    ASSERT_EQ(BtlMns_GetMonsterDataSize(m) >= 2, c.kind == kGiant);
    std::vector<int> seen;
    SynRnd_SetRandSeed(7);
    for (int draw = 0; draw < 40; ++draw) {
      const int k = BtlAtck_SelectDashCamera(m, o, static_cast<unsigned char>(c.previous), false);
      if (std::find(seen.begin(), seen.end(), k) == seen.end()) seen.push_back(k);
    }
    std::vector<int> want = c.kinds;
    std::sort(want.begin(), want.end());
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, want) << "kind " << c.kind << " previous " << c.previous;
  }
}

TEST_F(BtlAtckTest, AKindWithForcedCamera2AlwaysGetsDashKind2) {
  constexpr int kForced = 7;
  romgen::EnmyKindRow forced = kind(1, 1);
  forced.forceCamera = 2;
  loadKinds({{kSmall, smallKind()}, {kOther, kind(2, 0)}, {kForced, forced}});
  ASSERT_EQ(EnmyKind_GetForceCamera(kForced), 2);
  put(0, 0, kForced, 500, 500);
  put(1, 0, kOther, 500, 500);
  BtlMns_CopyDlvrToMns();
  SynRnd_SetRandSeed(3);
  for (int previous : {0, 1, 2, 3}) {
    for (int draw = 0; draw < 10; ++draw) {
      EXPECT_EQ(BtlAtck_SelectDashCamera(BtlMns_GetBtlMns(0, 0), BtlMns_GetBtlMns(1, 0),
                                         static_cast<unsigned char>(previous), false),
                2)
          << previous;
    }
  }
  // Its dash of kind 2 takes the view of its own slot, by side.
  put(1, 1, kForced, 500, 500);
  BtlMns_CopyDlvrToMns();
  BtlCam_Init();
  for (int slot : {0, 53, 58}) ASSERT_EQ(BtlCam_SetMove(slot, BTLCAM_FIXED), 1);
  BtlCam_SetCurCam(0);
  BtlAtck_SetDashCamera(BtlMns_GetBtlMns(0, 0), BtlMns_GetBtlMns(1, 0), 2);
  EXPECT_EQ(BtlCam_GetCurCam(), 53);
  BtlAtck_SetDashCamera(BtlMns_GetBtlMns(1, 1), BtlMns_GetBtlMns(0, 0), 2);
  EXPECT_EQ(BtlCam_GetCurCam(), 58);
  BtlCam_Term();
}

TEST_F(BtlAtckTest, TheFarCheckPlacesTheAttacker190FromItsTarget) {
  put(0, 0, kOther, 500, 500);
  put(1, 0, kOther, 500, 500);
  BtlMns_CopyDlvrToMns();
  BTLMNS* m = BtlMns_GetBtlMns(0, 0);
  BTLMNS* o = BtlMns_GetBtlMns(1, 0);
  BattleCharacter mc(0, 0, 0);
  BattleCharacter oc(1, 0, 0);
  m->chr = &mc;
  o->chr = &oc;
  // Far from 200 on: a nearer attacker keeps its place.
  for (float z : {400.0f, 100.0f, 99.0f}) {
    mc.position = Vop::Mobile::Vector3(0.0f, 0.0f, z);
    oc.position = Vop::Mobile::Vector3(0.0f, 0.0f, -100.0f);
    BtlAtck_SetDamageCamera(m, o, 2);
    const Vop::Mobile::Vector3 d = mc.position - oc.position;
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), z >= 100.0f ? 190.0f : z + 100.0f, 0.01f) << z;
    EXPECT_NEAR(mc.position.x, 0.0f, 0.01f);
  }
  mc.position = Vop::Mobile::Vector3(0.0f, 0.0f, 400.0f);
  BtlAtck_SetDamageCamera(m, o, 1);
  EXPECT_NEAR(mc.position.z, 400.0f, 0.01f) << "after a dash of kind 1 nothing moves";
  m->chr = nullptr;
  o->chr = nullptr;
}

// The view slots of the dash cameras and of the damage camera after them, by the attacker's
// side, the sizes (kOther class 0, kMedium 1, kLarge 2, kGiant 3) and the camera kind.
TEST_F(BtlAtckTest, DashAndDamageCamerasTakeTheirSlotsBySideKindAndSize) {
  struct Case {
    const char* name;
    bool damage;  // the damage camera after a dash of that kind, else the dash camera
    int side;     // of the attacker
    int attacker;
    int target;
    int opposite;  // a second monster of the target's side, 0 none
    int camera;
    int slot;
  };
  const Case cases[] = {
      {"ally dash 1", false, 0, kOther, kOther, 0, 1, 11},
      {"enemy dash 1", false, 1, kOther, kOther, 0, 1, 12},
      {"dash 2 of a small one", false, 0, kOther, kOther, 0, 2, 13},
      {"dash 2 of a size-1 one", false, 0, kMedium, kOther, 0, 2, 14},
      {"dash 3 on a small one", false, 0, kOther, kOther, 0, 3, 17},
      {"dash 3 on a size-1 one", false, 0, kOther, kMedium, 0, 3, 18},
      {"dash 4", false, 1, kOther, kOther, 0, 4, 19},
      {"damage on a small one", true, 0, kOther, kOther, 0, 2, 20},
      {"damage on a size-1 one", true, 0, kOther, kMedium, 0, 4, 21},
      {"large ally", true, 0, kLarge, kOther, 0, 2, 25},
      {"large ally facing a giant", true, 0, kLarge, kOther, kGiant, 2, 26},
      {"large enemy", true, 1, kLarge, kOther, 0, 2, 26},
      {"large enemy facing a giant", true, 1, kLarge, kOther, kGiant, 2, 25},
  };
  BtlCam_Init();
  for (int slot : {0, 11, 12, 13, 14, 17, 18, 19, 20, 21, 25, 26}) ASSERT_EQ(BtlCam_SetMove(slot, BTLCAM_FIXED), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int other = 1 - c.side;
    put(c.side, 0, c.attacker, 500, 500);
    put(other, 0, c.target, 500, 500);
    if (c.opposite != 0) put(other, 1, c.opposite, 500, 500);
    BtlMns_CopyDlvrToMns();
    BTLMNS* m = BtlMns_GetBtlMns(c.side, 0);
    BTLMNS* o = BtlMns_GetBtlMns(other, 0);
    BtlCam_SetCurCam(0);
    if (c.damage) {
      BtlAtck_SetDamageCamera(m, o, static_cast<unsigned char>(c.camera));
    } else {
      BtlAtck_SetDashCamera(m, o, static_cast<unsigned char>(c.camera));
    }
    EXPECT_EQ(BtlCam_GetCurCam(), c.slot);
  }
  BtlCam_Term();
}

TEST_F(BtlAtckTest, TheTrackingCameraWithNoFramesKeepsItsStartHeight) {
  lineUp();
  BattleCharacter chr(0, 0, 137);  // a monster's model: humans have no motion parameters
  MOTPRM prm{};
  prm.frmprm[0] = {0, 1, 0};  // the first command of motion 0 at frame 0
  chr.SetMotPrm(0, prm);
  a->chr = &chr;
  a->pos[2] = 300.0f;
  t->pos[2] = -300.0f;
  BtlAtck_SetAtckNo(kAttack);
  BtlMainDetail::state().actor = a;
  BtlMainDetail::state().target = t;
  BtlAtck_Init(0);
  CAMFUNC f{};
  BtlAtck_TraceCamCallback(&f);
  ASSERT_EQ(f.param[2], 0u);
  EXPECT_FALSE(std::isnan(f.eye.y));
  EXPECT_FLOAT_EQ(f.eye.y, f.work[0].y);
  EXPECT_FLOAT_EQ(f.eye.y, 15.0f);
  BtlAtck_TraceCamCallback(&f);
  EXPECT_EQ(f.param[0], 30u);
  EXPECT_FLOAT_EQ(f.work[3].z, -300.0f);
  a->chr = nullptr;
}

// With a battle view whose effects stay until deleted.
class BtlAtckEffectTest : public BtlAtckTest {
protected:
  void SetUp() override {
    BtlAtckTest::SetUp();
    lineUp();
    m_view = std::make_unique<BattleMain>();
    BattleMain::Services s;
    s.effects2D = m_factory;
    s.makeEffects = [this] {
      auto port = std::make_unique<view2d::RecordingPort>();
      m_port = port.get();
      return port;
    };
    m_view->SetServices(s);
    ASSERT_EQ(m_view->InitScene(), 1);
    ASSERT_NE(m_port, nullptr);
    BtlMns_CopyDlvrToMns();
    a = BtlMns_GetBtlMns(0, 0);
  }
  void TearDown() override {
    m_view->ExitScene();
    m_view.reset();
    BtlAtckTest::TearDown();
  }
  std::shared_ptr<view2d::RecordingFactory> m_factory = std::make_shared<view2d::RecordingFactory>();
  view2d::RecordingPort* m_port = nullptr;
  std::unique_ptr<BattleMain> m_view;
};

TEST_F(BtlAtckEffectTest, WithAllTenSlotsBusyANewEffectIsNotStarted) {
  using namespace BtlAtckDetail;
  BtlAtck_InitStaticVariable();
  int first = -1;
  for (int i = 0; i < kEfcSlotNum; ++i) {
    const int h = startEfc(EFC_OBJECT, 50, a, 0);
    ASSERT_GT(h, 0) << i;
    if (i == 0) first = h;
  }
  const std::size_t placed = m_port->ids.size();
  EXPECT_EQ(startEfc(EFC_OBJECT, 50, a, 0), -1);
  EXPECT_EQ(m_port->ids.size(), placed) << "nothing else was placed";
  EXPECT_EQ(BtlAtckView::efcBusy(), kEfcSlotNum);
  EXPECT_FALSE(efcAllFree());
  BtlEfc_DeleteEffect(first);
  updateEfc();
  EXPECT_EQ(BtlAtckView::efcBusy(), kEfcSlotNum - 1) << "an ended effect frees its slot";
  EXPECT_GT(startEfc(EFC_OBJECT, 50, a, 0), 0);
}

// A target that falls, or holds on by tenacity, is looked at for more than 30 tempo frames
// before its death or its tenacity plays; in a combo the action's message has no countdown of
// its own, so that wait closes it.
TEST_F(BtlAtckEffectTest, AFallingTargetIsShownForMoreThan30TempoFrames) {
  if (BtlD2d_GetWindow() == nullptr) BtlD2d_Create();
  ASSERT_NE(BtlD2d_GetWindow(), nullptr);
  for (const int run : {0, 1, 2, 3, 4, 5}) {
    const int quick = run % 3;
    const bool holds = run >= 3;
    SCOPED_TRACE(std::to_string(quick) + (holds ? " holds on" : " falls"));
    Btl_SetQuickLevel(static_cast<int8_t>(quick));
    BtlMain_SetCombo(true);
    t = BtlMns_GetBtlMns(1, 0);
    t->prm.hp = 1;
    t->prm.death = 0;
    if (holds) BtlMns_SetActFeat(t, 47);
    BtlAtck_SetAtckNo(kAttack);
    BtlMainDetail::state().actor = a;
    BtlMainDetail::state().target = t;
    BtlMainDetail::state().targetSide = t->side;
    BtlAtck_Init(0);
    int hit = 0, closed = 0;
    bool shown = false;
    for (int frame = 1; frame <= 400 && closed == 0; ++frame) {
      BtlAtck_Main();
      if (hit == 0 && t->hit_cnt != 0) hit = frame;
      shown = shown || D2BtlWndMsg_IsDisp();
      if (shown && hit != 0 && !D2BtlWndMsg_IsDisp()) closed = frame;
      BtlMns_Update();
    }
    ASSERT_NE(hit, 0);
    EXPECT_EQ(closed - hit, BtlMain_TempoUp(30));
    for (int frame = 0; frame < 600 && !BtlAtck_Main(); ++frame) BtlMns_Update();
  }
  Btl_SetQuickLevel(static_cast<int8_t>(0));
  BtlMain_SetCombo(false);
}

// A range-3 attack draws its target anew: over a few seeds it lands on another monster than
// the chosen one, always on one only.
TEST_F(BtlAtckTest, ARange3AttackDrawsItsTargetAnew) {
  int chosen = 0, others = 0;
  for (int seed = 1; seed <= 24; ++seed) {
    lineUp();
    put(1, 1, kSmall, 500, 500);
    BtlMns_CopyDlvrToMns();
    a = BtlMns_GetBtlMns(0, 0);
    t = BtlMns_GetBtlMns(1, 0);
    SynRnd_SetRandSeed(static_cast<uint32_t>(seed));
    play(kAnyone);
    int rest = 0;
    for (int side = 0; side < 2; ++side) {
      for (int slot = 0; slot < 2; ++slot) {
        const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
        if (m != t) rest += m->hit_cnt;
      }
    }
    EXPECT_EQ(rest + t->hit_cnt, 1) << seed;
    chosen += t->hit_cnt;
    others += rest;
  }
  EXPECT_GT(chosen, 0);
  EXPECT_GT(others, 0);
}

// The action's message closes by itself on its 30th frame, before the target's wait of 40
// frames would close it.
TEST_F(BtlAtckEffectTest, TheActionsMessageClosesByItselfOnIts30thFrame) {
  if (BtlD2d_GetWindow() == nullptr) BtlD2d_Create();
  ASSERT_NE(BtlD2d_GetWindow(), nullptr);
  t = BtlMns_GetBtlMns(1, 0);
  BtlAtck_SetAtckNo(kAttack);
  BtlMainDetail::state().actor = a;
  BtlMainDetail::state().target = t;
  BtlMainDetail::state().targetSide = t->side;
  BtlAtck_Init(0);
  int opened = 0, closed = 0;
  for (int frame = 1; frame <= 400 && closed == 0; ++frame) {
    BtlAtck_Main();
    if (opened == 0 && D2BtlWndMsg_IsDisp()) opened = frame;
    if (opened != 0 && !D2BtlWndMsg_IsDisp()) closed = frame;
    BtlMns_Update();
  }
  ASSERT_NE(opened, 0);
  EXPECT_EQ(closed - opened, 29) << "the frame it opens counts";
  for (int frame = 0; frame < 600 && !BtlAtck_Main(); ++frame) BtlMns_Update();
}

}  // namespace
