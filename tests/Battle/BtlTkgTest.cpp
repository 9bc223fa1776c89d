/*
 * Drives the skill sequence from its start call to its last state and checks what a skill costs,
 * whom it reaches and what it leaves behind. Many tests write a small skill table, load it, line
 * the monsters up and play one skill, then read HP, MP, status levels, sounds, the last message or
 * the path of states; others fill the module's actor and target by hand and call a single helper.
 * The order counts, because a play uses the table loaded last and the monsters built last. Field
 * bits, the battle rule and module flags outlive a play, so they are put back after use. Random
 * results are compared with the logged draws or searched for over many seeds.
 */
#include "Battle/BtlTkg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BtlTkgFixture.h"
#include "Battle/Action.h"
#include "Battle/BattleHooks.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlTkgLocal.h"
#include "BattleView/BattleCharacter.h"
#include "BattleView/BattleMain.h"
#include "../BattleView/RecordingFade.h"
#include "GameData/SynRnd.h"
#include "romgen/ActTblWriter.h"
#include "RecordingSounds.h"

namespace {

// Rows of the tests.
constexpr int kBolt = 10;      // one-target damage spell, number kind 3
// Carries several blocking attributes at once, so one row can serve all the block cases and the
// actor's status or the field decides which of them applies.
constexpr int kBlocked = 11;   // refused by each status and field bit in turn
constexpr int kWhole = 12;     // whole-side damage with the status-41 stand-in rule
constexpr int kDouble = 13;    // hits twice
constexpr int kSelf = 14;      // range 0: only on the user's side
// Its 40 points stay under the row's cap of 60, while a doubled 80 does not, which is what the
// rule 1024 test needs.
constexpr int kHeal = 20;      // one-target recovery
constexpr int kHealAll = 21;   // the whole own side
constexpr int kDrainHeal = 22; // a damage skill that heals (negative amount), number kind 3
constexpr int kDrainHeal4 = 23;  // the same with number kind 4 (MP)
constexpr int kDeath = 30;     // death skill
constexpr int kRevive = 55;    // revival, scaled by wisdom 100..300
// Uses the same row as skill 55 but revives with half of the maximum HP, 250 of 500, whatever the
// wisdom scale says.
constexpr int kRevive313 = 313;
// Its row has effect kind 0, yet with status 33 already running it goes to state 13.
constexpr int kSong = 295;
// When an attack carries this skill, the skill's own message still opens.
constexpr int kStsMsg = 275;
// Draws one of the statuses 1 to 4 for itself, although its row names none.
constexpr int kRandom = 278;
constexpr int kBurst = 15;     // a spell of effect kind 1, which may burst
// The monsters start with 20 MP, so a paid skill leaves 16.
constexpr int kCost = 4;
constexpr int kSealed41 = 24;
constexpr int kReviveNoCap = 26;  // 27: capped at 60  // a status skill of status 41 (25: of status 40)

class BtlTkgTest : public BtlTkgFixture {
protected:
  // Makes the rows named above, nearly all of them copies of the one-target spell or of the
  // healing skill with a few fields changed. A change to bolt or heal therefore reaches the rows
  // copied from it.
  void SetUp() override {
    BtlTkgFixture::SetUp();
    romgen::ActTblWriter acts;
    romgen::ActRow bolt;
    bolt.actClass = 6;
    bolt.range = 1;
    bolt.effectKind = 0;
    bolt.mp = kCost;
    bolt.prmKind = 3;
    bolt.valMin = bolt.valMax = bolt.valMinEnmy = bolt.valMaxEnmy = 30;
    acts.set(kBolt, bolt);
    romgen::ActRow blocked = bolt;
    // Each bit opens the skill to one or more of the blocks tested below. Without them the same
    // statuses and field bits would let it pass.
    blocked.attr = 0x2 | 0x8 | 0x4 | 0x400000 | 0x800000 | 0x10000;
    acts.set(kBlocked, blocked);
    acts.set(329, blocked);  // not stopped by status 38 nor the field's bit 0x80
    romgen::ActRow bossRule = bolt;
    bossRule.attr = 0x10000000;
    acts.set(42, bossRule);
    romgen::ActRow sealed41 = bolt;
    sealed41.effectKind = 4;
    sealed41.status = 41;
    acts.set(kSealed41, sealed41);
    // The row is changed and set again under the next number, so skills 24 and 25 differ in their
    // status alone.
    sealed41.status = 40;
    acts.set(kSealed41 + 1, sealed41);
    romgen::ActRow whole = bolt;
    whole.scope = 1;
    whole.attr = 0x4000;
    acts.set(kWhole, whole);
    romgen::ActRow dbl = bolt;
    dbl.attr2 = 0x0800;
    acts.set(kDouble, dbl);
    romgen::ActRow self = bolt;
    self.range = 0;
    acts.set(kSelf, self);
    romgen::ActRow burst = bolt;
    burst.effectKind = 1;
    acts.set(kBurst, burst);
    romgen::ActRow heal;
    heal.actClass = 5;
    heal.range = 2;
    heal.effectKind = 2;
    heal.prmKind = 3;
    heal.valMin = heal.valMax = heal.valMinEnmy = heal.valMaxEnmy = 40;
    heal.valCap = 60;
    acts.set(kHeal, heal);
    romgen::ActRow healAll = heal;
    healAll.scope = 1;
    acts.set(kHealAll, healAll);
    romgen::ActRow drain = bolt;
    // A negative amount makes a damage skill heal. The two rows differ in number kind: 3 works on
    // HP, 4 on MP.
    drain.valMin = drain.valMax = drain.valMinEnmy = drain.valMaxEnmy = -25;
    acts.set(kDrainHeal, drain);
    drain.prmKind = 4;
    acts.set(kDrainHeal4, drain);
    romgen::ActRow death = bolt;
    death.effectKind = 5;
    death.prmKind = 0;
    acts.set(kDeath, death);
    romgen::ActRow revive;
    revive.actClass = 5;
    revive.range = 2;
    revive.effectKind = 3;
    revive.valMin = 100;  // rate
    revive.valMax = 80;   // HP percent
    // The wisdom range over which the scaled revival grows. At or below 100 it gives just 1 HP.
    revive.prmLo = 100;
    revive.prmHi = 300;
    acts.set(kRevive, revive);
    acts.set(kRevive313, revive);
    // Three revival rows share one base: no cap set, a cap of -1 that counts as none, and a cap of
    // 60.
    revive.valCap = -1;  // no cap of its own
    acts.set(kReviveNoCap, revive);
    revive.valCap = 60;
    acts.set(kReviveNoCap + 1, revive);
    romgen::ActRow song = bolt;
    song.status = 33;
    acts.set(kSong, song);
    romgen::ActRow stsMsg = bolt;
    acts.set(kStsMsg, stsMsg);
    romgen::ActRow random = bolt;
    random.effectKind = 4;
    random.prmKind = 0;
    acts.set(kRandom, random);
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    Btl_SetBtlType(1);
    // Module variables keep their values from one test to the next, so they are reset along with
    // the turn count, the living dead and the field.
    BtlTkg_InitStaticVariable();
    turnstate::setActCnt(1);
    turnstate::clearLivingDead();
    turnstate::setFldAttr(0);
  }

  // The whole skill as the turn machine plays it; the number of frames.
  int play(int act, int kind = 0) {
    BtlTkg_SetTkgNo(act);
    aim();
    // The counter's pair gets the same two monsters as the turn machine, so both sources name the
    // same actor and target.
    BtlTkg_SetCounterActor(a);
    BtlTkg_SetCounterTarget(t);
    BtlTkg_Init(kind);
    return runSkill();
  }

  // Tells whether the skill played last went through the given state. The path starts afresh with
  // every skill.
  static bool visited(int state) { return inPath(BtlTkgView::path(), state); }
};

// Keeps the reported damage changes and ignores the other events. Harm arrives as a positive
// number and healing as a negative one. The tests register a local object, so they clear the
// callback before it goes out of scope.
struct Heard : BattleCallbackFunc {
  std::vector<int> damage;  // every reported change, in order
  void MnsActMagic(uint8_t, uint8_t) override {}
  void MnsActAtack(uint8_t, uint8_t) override {}
  void MnsActScout(uint8_t) override {}
  void MnsChgStatus(uint8_t, uint8_t) override {}
  void ClearItemIcon() override {}
  void ClearLeaderIcon() override {}
  void MnsActDamage(uint8_t, uint8_t, int32_t change) override { damage.push_back(change); }
  void MnsActDead(uint8_t, uint8_t) override {}
  void MnsActRebirth(uint8_t, uint8_t) override {}
  void PreAttack() override {}
};

TEST_F(BtlTkgTest, OpeningsPaymentsAndBlocksByStartKindAndStatus) {
  // One row per way a skill can open. The message is the block shown in group 1, mpAfter tells
  // whether the skill was paid for, and hurts whether the target lost HP.
  struct Case {
    const char* name;
    int act;
    int kind;
    int status;     // of the actor, -1 none
    unsigned fld;   // field attribute
    int mp;
    bool subMp;
    bool coward;
    int message;    // block message of group 1, 0 none
    int mpAfter;
    bool hurts;
    bool boss = false;
  };
  // A block by status or field still takes the 4 MP, but a coward's silent end and a lack of MP
  // take nothing. Start kind 1 passes statuses 16 and 39 and the field bit, yet it is the kind
  // that stops for cowardice. The revival case keeps 20 MP because its row sets no price.
  const Case cases[] = {
      {"plain", kBolt, 0, -1, 0, 20, true, false, 0, 20 - kCost, true},
      {"coward of kind 1 ends silently", kBolt, 1, -1, 0, 20, true, true, 0, 20, false},
      {"kind 3 skips the coward check", kBolt, 3, -1, 0, 20, true, true, 0, 20, true},
      {"sub-MP clear pays nothing", kBolt, 0, -1, 0, 0, false, false, 0, 0, true},
      {"status 16 spends the MP", kBlocked, 0, 16, 0, 20, true, false, 19, 20 - kCost, false},
      {"short of MP", kBlocked, 0, -1, 0, kCost - 1, true, false, 36, kCost - 1, false},
      {"status 18", kBlocked, 0, 18, 0, 20, true, false, 38, 20 - kCost, false},
      {"status 38", kBlocked, 0, 38, 0, 20, true, false, 39, 20 - kCost, false},
      {"status 17", kBlocked, 0, 17, 0, 20, true, false, 37, 20 - kCost, false},
      {"status 39", kBlocked, 0, 39, 0, 20, true, false, 40, 20 - kCost, false},
      {"field bit 1", kBlocked, 0, -1, 0x01, 20, true, false, 43, 20 - kCost, false},
      {"kind 1 is not stopped by 39", kBlocked, 1, 39, 0, 20, true, false, 0, 20 - kCost, true},
      {"field bit 0x40", kBlocked, 0, -1, 0x40, 20, true, false, 43, 20 - kCost, false},
      {"field bit 0x80", kBlocked, 0, -1, 0x80, 20, true, false, 43, 20 - kCost, false},
      {"kind 1 is not stopped by 16", kBlocked, 1, 16, 0, 20, true, false, 0, 20 - kCost, true},
      {"kind 1 is not stopped by the field", kBlocked, 1, -1, 0x40, 20, true, false, 0, 20 - kCost, true},
      // Skill 329 is not blocked there (its damage rule makes it come to nothing instead).
      {"skill 329 passes status 38", 329, 0, 38, 0, 20, true, false, 0, 20 - kCost, false},
      {"skill 329 passes the field bit 0x80", 329, 0, -1, 0x80, 20, true, false, 0, 20 - kCost, false},
      {"status 56 against a status-41 skill", kSealed41, 0, 56, 0, 20, true, false, 43, 20 - kCost, false},
      {"status 56 lets another status through", kSealed41 + 1, 0, 56, 0, 20, true, false, 0, 20 - kCost, false},
      {"field bit 0x10 against revival 55", kRevive, 0, -1, 0x10, 20, true, false, 43, 20, false},
      {"skill 42 of an ally in a boss battle", 42, 0, -1, 0, 20, true, false, 43, 20 - kCost, false, true},
      {"skill 42 outside a boss battle", 42, 0, -1, 0, 20, true, false, 0, 20 - kCost, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lineUp();
    a->prm.mp = static_cast<int16_t>(c.mp);
    if (c.status >= 0) a->sts.level[c.status] = 1;
    if (c.coward) a->coward[0] = 1;
    turnstate::setFldAttr(static_cast<unsigned short>(c.fld));
    // The setter returns the value it replaces, which is put back after the play.
    const bool before = BtlTkg_SetSubMp(c.subMp);
    BtlDlvr_SetBossFlg(c.boss ? 1 : 0);
    // Opens a neutral message, group 0 and number 0, so a block message from the case before
    // cannot be mistaken for a new one.
    D2BtlOpenWndMsgData(0, 0, 0, true, 0, 0);
    const int hp = t->prm.hp;
    play(c.act, c.kind);
    BtlDlvr_SetBossFlg(0);
    BtlTkg_SetSubMp(before);
    int group = 0, number = 0;
    lastMsg(&group, &number);
    if (c.message != 0) {
      EXPECT_EQ(group, 1);
      EXPECT_EQ(number, c.message);
    } else {
      // Rules out just the block messages, 19 and 36 to 43, since an unblocked skill may well show
      // messages of other kinds.
      EXPECT_FALSE(group == 1 && (number == 19 || (number >= 36 && number <= 43))) << number;
    }
    if (c.coward && c.kind == 1) {
      // The exact path shows that the skill goes from its first state straight to the closing
      // ones, with no recitation and no payment.
      EXPECT_EQ(BtlTkgView::path(), (std::vector<int>{0, 27, 28}));
      EXPECT_EQ(group, 0) << "no message of its own";
    }
    EXPECT_EQ(a->prm.mp, c.mpAfter);
    EXPECT_EQ(t->prm.hp < hp, c.hurts);
    turnstate::setFldAttr(0);
  }
}

// After the invoke the effect kind picks the effect state; a target carrying status 57 against
// a skill of second attribute 0x2000 makes the actor fall instead.
TEST_F(BtlTkgTest, TheEffectKindPicksTheEffectState) {
  struct Case {
    int effectKind;
    unsigned attr2;
    bool status57;
    int state;
  };
  // Not a plain offset: kind 3 leads to state 7 and kind 4 to state 6. Kinds 11 and 15, beyond the
  // listed ones, fall back to state 4. State 25 needs attribute 0x2000 and status 57 together, as
  // the last two cases show.
  const Case cases[] = {
      {0, 0, false, 4},  {1, 0, false, 4},  {2, 0, false, 5},   {3, 0, false, 7},   {4, 0, false, 6},
      {5, 0, false, 8},  {6, 0, false, 9},  {7, 0, false, 10},  {8, 0, false, 11},  {9, 0, false, 12},
      {10, 0, false, 13}, {11, 0, false, 4}, {15, 0, false, 4}, {0, 0x2000, true, 25}, {0, 0x2000, false, 4}, {0, 0, true, 4},
  };
  constexpr int kProbe = 60;
  for (const Case& c : cases) {
    romgen::ActTblWriter acts;
    romgen::ActRow row;
    row.actClass = 6;
    row.range = 1;
    row.effectKind = static_cast<uint8_t>(c.effectKind);
    row.prmKind = 3;
    row.attr2 = static_cast<uint16_t>(c.attr2);
    row.valMin = row.valMax = row.valMinEnmy = row.valMaxEnmy = 30;
    acts.set(kProbe, row);
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    lineUp();
    if (c.status57) t->sts.level[57] = 1;
    play(kProbe);
    const std::vector<int> p = BtlTkgView::path();
    // The state right after the first visit to state 3 is the one picked by the effect kind. Both
    // checks that follow are needed before the next element may be read.
    const auto at3 = std::find(p.begin(), p.end(), 3);
    ASSERT_NE(at3, p.end()) << c.effectKind;
    ASSERT_NE(at3 + 1, p.end());
    EXPECT_EQ(*(at3 + 1), c.state) << "effect kind " << c.effectKind;
  }
}

TEST_F(BtlTkgTest, SongsAlreadyOnAndSkillsCarriedByAnAttack) {
  lineUp();
  // With the status already on, the song is continued: no payment, no recitation, and straight on
  // to the special skills.
  a->sts.level[33] = 1;
  play(kSong);
  EXPECT_EQ(a->prm.mp, 20) << "the song goes on for free";
  EXPECT_FALSE(visited(1));
  EXPECT_TRUE(visited(13));

  struct Case {
    int act;
    bool opens;
  };
  for (const Case& c : {Case{kStsMsg, true}, Case{kBolt, false}}) {
    lineUp();
    D2BtlDeleteWndMsg();
    // Start kind 2 stands for a skill carried by an attack and has its own target setter, so the
    // target is handed over here as well.
    BtlTkg_SetStatusAtckTarget(t);
    play(c.act, 2);
    int group = 0, number = 0;
    lastMsg(&group, &number);
    // The message sought is in group 5 under the skill's own number. Skill 275 shows it, while the
    // plain spell stays silent.
    EXPECT_EQ(group == 5 && number == c.act, c.opens) << c.act;
    EXPECT_FALSE(visited(1)) << "no recitation";
  }
}

TEST_F(BtlTkgTest, BurstChanceByWisdomTraitsAndSide) {
  // The rate expected from burstRate, where -1 means that no roll is made at all.
  struct Case {
    int wise;
    int side;
    std::initializer_list<int> feats;
    int hpPart;  // HP as a part of the maximum: 8 an eighth, 4 a quarter, 1 full
    int type;
    int rate;
  };
  // Wisdom gives the base, 4 for wisdom 100, and traits multiply it. Trait 234 doubles it to 8 and
  // 734 triples that to 24. Trait 235 multiplies by 16 at an eighth of the HP and by 8 at a
  // quarter; trait 735 doubles each of these, and both together make 4 * 16 * 32 = 2048. An enemy
  // has half the rate, 2, except in battle type 3.
  const Case cases[] = {
      {49, 0, {}, 1, 1, 1},       {50, 0, {}, 1, 1, 2},         {199, 0, {}, 1, 1, 4},
      {399, 0, {}, 1, 1, 6},      {1599, 0, {}, 1, 1, 18},      {1600, 0, {}, 1, 1, 20},
      {100, 0, {234}, 1, 1, 8},   {100, 0, {234, 734}, 1, 1, 24}, {100, 0, {235}, 8, 1, 64},
      {100, 0, {235}, 4, 1, 32},  {100, 0, {235}, 1, 1, 4},     {100, 1, {}, 1, 1, 2},
      {100, 1, {}, 1, 3, 4},
      {400, 0, {}, 1, 1, 8},      {599, 0, {}, 1, 1, 8},        {600, 0, {}, 1, 1, 10},
      {800, 0, {}, 1, 1, 12},     {1000, 0, {}, 1, 1, 14},      {1200, 0, {}, 1, 1, 16},
      {1400, 0, {}, 1, 1, 18},    {1399, 0, {}, 1, 1, 16},      {100, 0, {735}, 8, 1, 128},
      {100, 0, {735}, 4, 1, 64},  {100, 0, {235, 735}, 8, 1, 2048},
  };
  for (const Case& c : cases) {
    BTLMNSINFO& info = put(c.side, 0, kSmall, 800 / c.hpPart, 800, c.feats);
    // The wisdom goes into the source data and must be there before the copy, from which the
    // monster is built.
    info.prm.wise = static_cast<int16_t>(c.wise);
    Btl_SetBtlType(static_cast<uint8_t>(c.type));
    BtlMns_CopyDlvrToMns();
    BTLMNS* m = BtlMns_GetBtlMns(c.side, 0);
    EXPECT_EQ(BtlTkgDetail::burstRate(m, kBolt), -1) << "effect kind 0 never bursts";
    EXPECT_EQ(BtlTkgDetail::burstRate(m, kBurst), c.rate) << "wisdom " << c.wise << " side " << c.side;
    m->sts.level[23] = 1;
    EXPECT_EQ(BtlTkgDetail::burstRate(m, kBurst), -1) << "status 23 rolls nothing";
  }
  Btl_SetBtlType(1);
  // Only spells burst: of damage, of recovery, or of a status on one opponent.
  struct Row {
    int actClass;
    int effectKind;
    int range;
    bool bursts;
  };
  // Class 6 is needed in every bursting row. A status spell bursts with range 1 but not with range
  // 4, and a death skill of the same class does not burst either.
  const Row rows[] = {{6, 1, 1, true}, {6, 2, 2, true}, {6, 4, 1, true}, {6, 4, 4, false},
                      {6, 5, 1, false}, {4, 0, 1, false}, {4, 4, 1, false}, {5, 2, 2, false}};
  romgen::ActTblWriter acts;
  for (int i = 0; i < static_cast<int>(sizeof(rows) / sizeof(rows[0])); ++i) {
    romgen::ActRow row;
    row.actClass = rows[i].actClass;
    row.effectKind = rows[i].effectKind;
    row.range = rows[i].range;
    acts.set(100 + i, row);
  }
  m_files.write("ActTbl.bin", acts.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  put(0, 0, kSmall, 800, 800);
  BtlMns_CopyDlvrToMns();
  for (int i = 0; i < static_cast<int>(sizeof(rows) / sizeof(rows[0])); ++i) {
    const Row& c = rows[i];
    // A rate of 0 or more means that the skill is able to burst, so the sign alone is tested and
    // the amount is left to the cases above.
    EXPECT_EQ(BtlTkgDetail::burstRate(BtlMns_GetBtlMns(0, 0), 100 + i) >= 0, c.bursts)
        << "class " << c.actClass << " effect kind " << c.effectKind << " range " << c.range;
  }
}

TEST_F(BtlTkgTest, SubstitutesByStatusAndAbility) {
  struct Case {
    uint32_t attr;
    int slot41;
    int slot35;
    bool canAct;
    int expected;
    int range = 1;
  };
  // Attribute 0x4000 looks for a monster with status 41 and 0x80000000 for one with status 35.
  // When both apply, status 35 wins: slots 2 and 3 give 3. A result of 0 is the original target's
  // own slot.
  const Case cases[] = {
      {0, 2, 3, true, 0},
      {0x4000, 2, -1, true, 2},
      {0x4000 | 0x80000000u, 2, 3, true, 3},
      {0x4000, 2, -1, false, 0},
      {0x80000000u, -1, 3, true, 3},
      {0x80000000u, -1, 3, true, 0, 2},  // the status-35 rule skips range 2
      {0x4000, 2, -1, true, 2, 2},
  };
  for (const Case& c : cases) {
    romgen::ActTblWriter acts;
    romgen::ActRow r;
    r.range = static_cast<unsigned>(c.range);
    r.attr = c.attr;
    acts.set(kBolt, r);
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    lineUp(4);
    if (c.slot41 >= 0) BtlMns_GetBtlMns(1, c.slot41)->sts.level[41] = 1;
    if (c.slot35 >= 0) BtlMns_GetBtlMns(1, c.slot35)->sts.level[35] = 1;
    // Status 9 keeps the monster from acting, and one that cannot act does not step in. The one
    // case that uses this has a valid slot41, so the index is never -1 here.
    if (!c.canAct) BtlMns_GetBtlMns(1, c.slot41)->sts.level[9] = 1;
    EXPECT_EQ(BtlTkg_GetPnoSubstitute(t, kBolt, false), c.expected) << std::hex << c.attr;
    EXPECT_EQ(BtlTkg_GetPnoSubstitute(t, kBolt, true), 0) << "no stand-in on a reflected pass";
  }
}

// A target on the other side is drawn anew for range 4 and for a multi-hit attack of range 1,
// else kept; one on the actor's side is always drawn from the other side.
TEST_F(BtlTkgTest, TargetsAreDrawnAnewByRangeAndEffectKind) {
  struct Case {
    int range;
    int effectKind;
    int targetSide;
    bool drawn;
  };
  // Effect kind 7 is the multi-hit attack. With range 1 it draws a new target, but with range 5 it
  // keeps the one it was given.
  const Case cases[] = {{1, 0, 1, false}, {1, 7, 1, true}, {4, 0, 1, true}, {1, 0, 0, true}, {5, 7, 1, false}};
  for (const Case& c : cases) {
    romgen::ActTblWriter acts;
    romgen::ActRow r;
    r.range = static_cast<unsigned>(c.range);
    r.effectKind = static_cast<unsigned>(c.effectKind);
    acts.set(kBolt, r);
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    lineUp(3);
    BtlTkg_SetTkgNo(kBolt);
    // Fills the module directly and calls the one helper, so no other step of the sequence can add
    // draws to the log.
    BtlTkgDetail::Module& s = BtlTkgDetail::mod();
    s.actor = a;
    // Slot 1 in the middle of three: the target that is given is a valid one, so a new draw is due
    // to the rule and not to a missing monster.
    s.target = BtlMns_GetBtlMns(c.targetSide, 1);
    DrawLog log;
    BtlTkgDetail::resolveTarget();
    EXPECT_EQ(!log.draws().empty(), c.drawn) << "range " << c.range << " effect kind " << c.effectKind;
    ASSERT_NE(s.target, nullptr);
    // In every case the target ends on side 1, either kept there or drawn from it.
    EXPECT_EQ(s.target->side, c.drawn || c.targetSide == 1 ? 1 : 0);
  }
}

// Skills that cannot be dodged draw nothing for it; others under status 19 roll the fumble.
TEST_F(BtlTkgTest, TheDodgeTestSkipsItsSureSkillsAndReflectedPasses) {
  romgen::ActTblWriter acts;
  romgen::ActRow r;
  r.range = 1;
  r.attr = 0x80;
  // All the skills share one row with attribute 0x80, so a difference in draws can come only from
  // the skill's number.
  for (int id : {kBolt, 315, 318, 323, 389, 395, 396}) acts.set(id, r);
  m_files.write("ActTbl.bin", acts.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  lineUp();
  // Status 19 on the attacker calls for a roll, which makes a skipped dodge test visible as an
  // empty log.
  a->sts.level[19] = 1;
  for (int act : {kBolt, 315, 318, 323, 389, 395, 396}) {
    BtlTkgDetail::mod().reflected = 0;
    DrawLog log;
    BtlTkgDetail::dodge(a, t, act);
    EXPECT_EQ(log.draws().empty(), act != kBolt) << act;
  }
  // On a reflected pass even the spell that rolled above must draw nothing and report no dodge.
  // The flag is module state and is put back at the end.
  BtlTkgDetail::mod().reflected = 1;
  DrawLog log;
  EXPECT_FALSE(BtlTkgDetail::dodge(a, t, kBolt));
  EXPECT_TRUE(log.draws().empty()) << "no dodge on a reflected pass";
  BtlTkgDetail::mod().reflected = 0;
}

TEST_F(BtlTkgTest, MistSkillsNeedTheTraitAndTake321OnlyWhenAsked) {
  struct Case {
    int trait;
    int act;
    bool with321;
    bool mist;
  };
  // Trait 368 or 868 is needed in every positive case. Skill 177 shows that the neighbour of 178
  // is not covered, and 321 counts only when the last argument asks for it.
  const Case cases[] = {
      {368, 178, false, true}, {868, 219, false, true}, {368, 231, false, true}, {368, 259, false, true},
      {368, 260, false, true}, {868, 310, false, true}, {0, 178, false, false},  {368, 177, false, false},
      {368, 321, false, false}, {868, 321, true, true}, {0, 321, true, false},
  };
  for (const Case& c : cases) {
    if (c.trait != 0) {
      put(0, 0, kSmall, 500, 500, {c.trait});
    } else {
      put(0, 0, kSmall, 500, 500);
    }
    BtlMns_CopyDlvrToMns();
    EXPECT_EQ(BtlTkgIsMistHideAct(c.act, BtlMns_GetBtlMns(0, 0), c.with321), c.mist)
        << "trait " << c.trait << " skill " << c.act << " with 321 " << c.with321;
  }
}

TEST_F(BtlTkgTest, AWholeSideSkillHitsItsStandInOncePerPresentMonster) {
  lineUp(3);
  // The monster in slot 2 takes over for its side. Since the skill passes over three present
  // monsters, it is hit three times and the other two stay at 500.
  BTLMNS* stand = BtlMns_GetBtlMns(1, 2);
  stand->sts.level[41] = 1;
  Heard heard;
  BattleCallback::SetCallbackClass(&heard);
  play(kWhole);
  BattleCallback::ClearCallbackClass();
  EXPECT_EQ(stand->hit_cnt, 3);
  int taken = 0, hits = 0;
  for (int d : heard.damage) {
    // Reports that are not positive are left out, because the user's payment is reported through
    // the same callback.
    if (d > 0) {
      taken += d;
      ++hits;
    }
  }
  EXPECT_EQ(hits, 3);
  EXPECT_EQ(stand->prm.hp, 500 - taken);
  EXPECT_EQ(BtlMns_GetBtlMns(1, 0)->prm.hp, 500);
  EXPECT_EQ(BtlMns_GetBtlMns(1, 1)->prm.hp, 500);
}

TEST_F(BtlTkgTest, ARangeZeroSkillAimedAcrossTurnsOnTheActor) {
  lineUp();
  // The target handed over is an enemy, but range 0 does not allow that, so the skill turns on its
  // user and hurts it.
  play(kSelf);
  EXPECT_EQ(BtlTkgView::target(), a);
  EXPECT_EQ(t->prm.hp, 500);
  EXPECT_LT(a->prm.hp, 500);
}

TEST_F(BtlTkgTest, HealingDamageShowsTheNumberOnlyForHpNumbers) {
  struct Case {
    int act;
    int reported;
  };
  // Both skills heal by 25. With number kind 3 the report carries -25, while with kind 4 it
  // carries 0.
  for (const Case& c : {Case{kDrainHeal, -25}, Case{kDrainHeal4, 0}}) {
    lineUp();
    t->prm.hp = 400;
    t->prm.mp = 5;
    Heard heard;
    BattleCallback::SetCallbackClass(&heard);
    play(c.act);
    BattleCallback::ClearCallbackClass();
    ASSERT_FALSE(heard.damage.empty());
    // The last report is the one about the target; the payment comes before it.
    EXPECT_EQ(heard.damage.back(), c.reported) << c.act;
    // HP rises from 400 to 425. For MP, 5 + 25 would be 30, but it stops at the maximum of 20.
    EXPECT_TRUE(t->prm.hp == 425 || t->prm.mp == 20) << "healed";
  }
}

TEST_F(BtlTkgTest, RecoveryUnderFieldBit10HurtsAndRule1024DoublesAllies) {
  lineUp();
  BTLMNS* ally = BtlMns_GetBtlMns(0, 1);
  ally->prm.hp = 300;
  t = ally;
  play(kHeal);
  // The plain amount is measured first and serves as the yardstick for the doubled and the enemy
  // case.
  const int plain = ally->prm.hp - 300;
  EXPECT_GT(plain, 0);

  lineUp();
  ally = BtlMns_GetBtlMns(0, 1);
  ally->prm.hp = 300;
  t = ally;
  Btl_SetRule(1024);
  play(kHeal);
  // The cap comes after the doubling: a plain 40 would become 80 and is cut to 60.
  EXPECT_EQ(ally->prm.hp - 300, std::min(2 * plain, 60)) << "doubled before the cap";

  lineUp();
  BTLMNS* enemy = BtlMns_GetBtlMns(1, 0);
  // A second enemy is needed as the healer. Adding it means building the monsters again, so both
  // pointers are fetched anew before the HP is lowered.
  put(1, 1, kSmall, 500, 500);
  BtlMns_CopyDlvrToMns();
  enemy = BtlMns_GetBtlMns(1, 0);
  a = BtlMns_GetBtlMns(1, 1);
  enemy->prm.hp = 300;
  t = enemy;
  play(kHeal);
  EXPECT_EQ(enemy->prm.hp - 300, plain) << "enemies are not doubled";
  Btl_SetRule(0);

  lineUp();
  ally = BtlMns_GetBtlMns(0, 1);
  t = ally;
  // The ally is at full HP, so any change at all must be harm.
  turnstate::setFldAttr(0x10);
  play(kHeal);
  EXPECT_LT(ally->prm.hp, 500) << "the field turns recovery into damage";
  turnstate::setFldAttr(0);
}

// The sounds after a skill's pass: a hurt target, a damage that heals, a recovery (silent) and a
// recovery the field turns to harm.
TEST_F(BtlTkgTest, TheSoundOfASkillFollowsItsOutcome) {
  const RecordingSounds recorder;
  std::vector<uint32_t>& sounds = RecordingSounds::played();
  struct Case {
    const char* name;
    int act;
    bool ownSide;
    unsigned fld;
    uint32_t sound;
  };
  const Case cases[] = {
      {"damage", kBolt, false, 0, 16778078u},
      {"damage that heals", kDrainHeal, false, 0, 16777313u},
      {"recovery plays none of them", kHeal, true, 0, 0},
      {"recovery that hurts", kHeal, true, 0x10, 16778077u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lineUp();
    if (c.ownSide) t = BtlMns_GetBtlMns(0, 1);
    // Lowered in every case, so a healing skill has room to heal and counts as having worked.
    t->prm.hp = 300;
    turnstate::setFldAttr(static_cast<unsigned short>(c.fld));
    // Emptied just before the play, so sounds made while setting up are not counted.
    sounds.clear();
    play(c.act);
    turnstate::setFldAttr(0);
    if (c.sound != 0) {
      EXPECT_NE(std::find(sounds.begin(), sounds.end(), c.sound), sounds.end());
    }
    // The other outcome sounds must be absent as well. The last number in the list is expected in
    // no case, and a sound of 0 means that none of the four may be heard.
    for (uint32_t other : {16778078u, 16778077u, 16777313u, 16778081u}) {
      if (other != c.sound) {
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), other), 0) << other;
      }
    }
  }
}

// A status skill that takes sounds by its status: 6, 9 and 10 their own, others the plain one.
TEST_F(BtlTkgTest, TheSoundOfAStatusSkillFollowsItsStatus) {
  const RecordingSounds recorder;
  std::vector<uint32_t>& sounds = RecordingSounds::played();
  struct Case {
    int status;
    uint32_t sound;
  };
  // Status 7 gets the plain sound although its neighbours 6 and 9 have their own, and status 1
  // gets the same plain one.
  const Case cases[] = {{6, 16778070u}, {9, 16778072u}, {10, 16778071u}, {7, 16778077u}, {1, 16778077u}};
  constexpr int kStatusSkill = 62;
  for (const Case& c : cases) {
    romgen::ActTblWriter acts;
    romgen::ActRow row;
    row.actClass = 6;
    row.range = 1;
    row.effectKind = 4;
    row.status = static_cast<uint8_t>(c.status);
    row.valMin = 1;  // one level
    acts.set(kStatusSkill, row);
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    bool took = false;
    // The status can fail to take, so seeds are tried until it does. The sound is checked only for
    // the play in which it took.
    for (unsigned seed = 1; seed <= 40 && !took; ++seed) {
      lineUp();
      SynRnd_SetRandSeed(seed);
      sounds.clear();
      play(kStatusSkill);
      if (t->sts.level[c.status] == 0) continue;
      took = true;
      EXPECT_NE(std::find(sounds.begin(), sounds.end(), c.sound), sounds.end()) << c.status;
      for (uint32_t other : {16778070u, 16778071u, 16778072u, 16778077u}) {
        if (other != c.sound) {
          EXPECT_EQ(std::count(sounds.begin(), sounds.end(), other), 0) << c.status << ": " << other;
        }
      }
    }
    EXPECT_TRUE(took) << c.status;
  }
}

// Each clearing skill takes the statuses of its mask; in the fixture's table statuses 6 and 9
// alone carry flag 0x1, the mask of skills 169 and 294.
TEST_F(BtlTkgTest, StatusClearingSkillsTakeTheStatusesOfTheirMask) {
  struct Case {
    int skill;
    bool clears;
  };
  // The two skills that clear share a mask that matches both statuses. The remaining five have
  // masks that match neither here, so both statuses must stay.
  const Case cases[] = {{169, true}, {294, true}, {58, false}, {427, false}, {171, false}, {328, false}, {63, false}};
  romgen::ActTblWriter acts;
  romgen::ActRow row;
  row.actClass = 6;
  row.range = 1;
  row.effectKind = 6;
  for (const Case& c : cases) acts.set(c.skill, row);
  m_files.write("ActTbl.bin", acts.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  for (const Case& c : cases) {
    lineUp();
    // Both statuses are set together, which shows that one play takes everything in the mask and
    // not just the first match.
    t->sts.level[6] = 1;
    t->sts.level[9] = 1;
    play(c.skill);
    EXPECT_EQ(t->sts.level[6] == 0, c.clears) << c.skill;
    EXPECT_EQ(t->sts.level[9] == 0, c.clears) << c.skill;
  }
}

// A one-shot mirror (status 26) that sent a clearing skill back is spent by it, as for the other
// effect states that turn around.
TEST_F(BtlTkgTest, AOneShotMirrorIsSpentByTheClearingSkillItSendsBack) {
  romgen::ActTblWriter acts;
  romgen::ActRow row;
  row.actClass = 6;
  row.range = 1;
  row.effectKind = 6;
  // With this attribute status 26 on the target turns the skill around.
  row.attr = 0x80000000u;
  acts.set(169, row);
  m_files.write("ActTbl.bin", acts.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  lineUp();
  t->sts.level[26] = 1;
  // The user carries something to clear. Its loss is the proof that the skill took effect on its
  // own user.
  a->sts.level[6] = 1;
  play(169);
  EXPECT_EQ(a->sts.level[6], 0) << "the skill came back onto its user";
  EXPECT_EQ(t->sts.level[26], 0) << "and the mirror is spent";
}

TEST_F(BtlTkgTest, ADoubleHitSkillHitsTwiceFifteenFramesApart) {
  lineUp();
  const int once = play(kBolt);
  EXPECT_EQ(t->prm.hp, 470);
  lineUp();
  // The second hit deals another 30, from 470 to 440, and the whole skill must last at least 15
  // frames longer than the single hit.
  const int twice = play(kDouble);
  EXPECT_EQ(t->prm.hp, 440);
  EXPECT_GE(twice - once, 15);
}

// A multi-hit attack lands the number of hits drawn from its row, spread over the living side.
TEST_F(BtlTkgTest, AMultiHitAttackLandsItsDrawnNumberOfHits) {
  struct Case {
    int lo;
    int hi;
    int enemies;
  };
  // Equal bounds fix the number of hits. Three hits on two enemies and four on three mean that
  // some monster is struck more than once.
  for (const Case& c : {Case{3, 3, 2}, Case{1, 1, 1}, Case{4, 4, 3}}) {
    romgen::ActTblWriter acts;
    romgen::ActRow row;
    row.actClass = 1;
    row.range = 1;
    row.effectKind = 7;
    row.prmKind = 3;
    row.prmLo = c.lo;
    row.prmHi = c.hi;
    acts.set(kBolt, row);
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    lineUp(c.enemies);
    Heard heard;
    BattleCallback::SetCallbackClass(&heard);
    play(kBolt);
    BattleCallback::ClearCallbackClass();
    // One report for the payment, then one per hit.
    EXPECT_EQ(static_cast<int>(heard.damage.size()), 1 + c.lo) << c.lo << " hits on " << c.enemies;
  }
}

// After the damage: attribute 0x40 ends the user's status 25, and a status id plays the second status.
TEST_F(BtlTkgTest, ADamageSkillEndsStatus25AndGoesOnToItsStatus) {
  struct Case {
    unsigned attr;
    int status;
    bool clears25;
    bool second;
  };
  // Each case switches on one thing: attribute 0x40 for the user's status 25, status 33 for the
  // target, and the middle case neither.
  for (const Case& c : {Case{0x40, 0, true, false}, Case{0, 0, false, false}, Case{0, 33, false, true}}) {
    romgen::ActTblWriter acts;
    romgen::ActRow row;
    row.actClass = 6;
    row.range = 1;
    row.prmKind = 3;
    row.valMin = row.valMax = row.valMinEnmy = row.valMaxEnmy = 30;
    row.attr = c.attr;
    row.status = static_cast<unsigned>(c.status);
    acts.set(kBolt, row);
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    lineUp();
    // Set in all cases, so the test also sees that status 25 stays when the attribute is missing.
    a->sts.level[25] = 1;
    play(kBolt);
    EXPECT_EQ(a->sts.level[25] == 0, c.clears25) << std::hex << c.attr;
    EXPECT_EQ(t->sts.level[33] != 0, c.second) << c.status;

  }
}

// A parry by trait 48 shows its message after a damage skill, also after one that hits twice.
TEST_F(BtlTkgTest, AParryShowsItsMessageAfterASingleOrADoubleHit) {
  for (int act : {kBolt, kDouble}) {
    lineUp();
    // Puts trait 48 in force for the target. The message looked for later is number 48 of group 8.
    BtlMns_SetActFeat(t, 48);
    D2BtlOpenWndMsgData(0, 0, 0, true, 0, 0);
    bool parried = false;
    BtlTkg_SetTkgNo(act);
    aim();
    BtlTkg_Init(0);
    // The frames are stepped here and not by runSkill, because the parry message can be replaced
    // before the skill ends. One sighting in any frame is enough.
    for (int frame = 0; frame < 3000 && BtlTkg_Main() == 0; ++frame) {
      int group = 0, number = 0;
      lastMsg(&group, &number);
      parried = parried || (group == 8 && number == 48);
      BtlMns_Update();
    }
    EXPECT_TRUE(parried) << act;
  }
}

TEST_F(BtlTkgTest, DeathSkillsSpareTheLivingDead) {
  lineUp();
  // Entering the target in this list is all that protects it. The list belongs to the turn machine
  // and is cleared at the end.
  BtlMainDetail::state().livingDead[0] = t;
  for (unsigned seed = 1; seed < 8; ++seed) {
    SynRnd_SetRandSeed(seed);
    // Restores the HP before each seed, so every one of the seven plays is judged alone.
    t->prm.hp = 500;
    play(kDeath);
    EXPECT_EQ(t->prm.hp, 500);
  }
  turnstate::clearLivingDead();
}

TEST_F(BtlTkgTest, RevivalHpByWisdomAndSkill313) {
  struct Case {
    int act;
    int wise;
    int hp;   // expected, -1 for the wisdom-scaled range
    bool scaled = true;
  };
  // Unscaled, 80 % of 500; a row's cap of 0 or less is no cap of its own.
  for (const Case& c : {Case{kRevive313, 100, 250}, Case{kRevive, 100, 1}, Case{kRevive, 50, 1},
                        Case{kRevive, 50, 400, false}, Case{kReviveNoCap, 50, 400, false},
                        Case{kReviveNoCap + 1, 50, 60, false}}) {
    lineUp();
    // The wisdom is set in the monster's base data and in its current values, so the result is the
    // same whichever of them is read.
    a->info->prm.wise = static_cast<int16_t>(c.wise);
    a->prm.wise = static_cast<int16_t>(c.wise);
    BTLMNS* fallen = BtlMns_GetBtlMns(0, 1);
    fallen->prm.hp = 0;
    fallen->prm.death = 1;
    EXPECT_EQ(BtlTkg_ReviveMonster(a, fallen, c.act, c.scaled), 1) << c.act;
    EXPECT_EQ(fallen->prm.hp, c.hp) << c.act << " wisdom " << c.wise;
  }
}

// A field that turns recovery into harm leaves the fallen where they lie.
TEST_F(BtlTkgTest, ARevivalSkillRevivesNobodyUnderFieldBit10) {
  // The run without the field bit is the control: it shows that the same setup does revive.
  for (unsigned fld : {0u, 0x10u}) {
    lineUp();
    BTLMNS* fallen = BtlMns_GetBtlMns(0, 1);
    fallen->prm.hp = 0;
    fallen->prm.death = 1;
    turnstate::setFldAttr(static_cast<unsigned short>(fld));
    BtlTkg_SetTkgNo(kReviveNoCap);  // a revival the payment's field check does not stop
    aim();
    // Replaces the target that aim has just set, so it must come after aim and before BtlTkg_Init.
    BtlMainDetail::state().target = fallen;
    BtlMainDetail::state().targetSide = 0;
    BtlTkg_Init(0);
    runSkill();
    EXPECT_EQ(fallen->prm.hp > 0, fld == 0) << std::hex << fld;
    turnstate::setFldAttr(0);
  }
}

TEST_F(BtlTkgTest, Skill278DrawsItsStatusOnceAndAddsTwoLevels) {
  lineUp();
  DrawLog log;
  play(kRandom);
  const int st = BtlTkgView::randomStatus();
  ASSERT_GE(st, 1);
  ASSERT_LE(st, 4);
  int fours = 0;
  // Counts the draws out of 4. More than one would mean that the status is drawn again in a later
  // state, and the message and the effect could then name different ones.
  for (const SynRndDraw& d : log.draws()) fours += d.bound == 4 ? 1 : 0;
  EXPECT_EQ(fours, 1);
  EXPECT_EQ(t->sts.level[st], 2);
}

TEST_F(BtlTkgTest, TheRandomStatusTakesTheLeastResistedPair) {
  lineUp();
  uint8_t* toler = reinterpret_cast<uint8_t*>(&t->info->toler);
  // The value 9 lies above the bound of 6 for every entry, so no status is left to choose until
  // single entries are lowered.
  for (size_t i = 0; i < sizeof(t->info->toler); ++i) toler[i] = 9;
  EXPECT_FALSE(BtlTkg_SetAyashi(nullptr, t, 6, nullptr)) << "nothing within the bound";
  // Entry 13 belongs to status 6 and entry 27 to status 1. The lower value wins, so status 1 with
  // 1 is taken before status 6 with 2.
  toler[13] = 2;  // status 6
  toler[27] = 1;  // status 1
  int st = 0;
  EXPECT_TRUE(BtlTkg_SetAyashi(nullptr, t, 6, &st));
  EXPECT_EQ(st, 1);
  EXPECT_EQ(t->sts.level[1], -2) << "a lowering status goes to its minimum";
  // On an equal value a coin decides whether the later pair replaces the one taken.
  for (unsigned seed = 1; seed <= 8; ++seed) {
    lineUp();
    toler = reinterpret_cast<uint8_t*>(&t->info->toler);
    for (size_t i = 0; i < sizeof(t->info->toler); ++i) toler[i] = 9;
    toler[13] = 1;  // status 6, looked at first
    toler[27] = 1;  // status 1, as resisted
    SynRnd_SetRandSeed(seed * 2654435761u);
    DrawLog log;
    ASSERT_TRUE(BtlTkg_SetAyashi(nullptr, t, 6, &st));
    // The log must hold a draw before its first entry is read.
    ASSERT_FALSE(log.draws().empty());
    ASSERT_EQ(log.draws()[0].bound, 2) << "the coin comes before the status is given";
    // A coin other than 0 takes the later pair, status 1; a coin of 0 keeps status 6, which was
    // looked at first.
    EXPECT_EQ(st, log.draws()[0].result != 0 ? 1 : 6) << seed;
  }
}

TEST_F(BtlTkgTest, RecitationCamerasByKindSideAndSize) {
  BtlCam_Init();
  // Fills every camera place that the choice can reach, so the current camera number shows which
  // one was selected.
  for (int slot = 30; slot < 80; ++slot) ASSERT_EQ(BtlCam_SetMove(slot, BTLCAM_FIXED), 1);
  constexpr int kForced = 6;
  // A kind with a forced camera has its own block of camera places, separate from the places
  // chosen by size.
  romgen::EnmyKindRow forced = kind(1, 6);
  forced.forceCamera = 2;
  forced.camera = {9, 9, 9, 9};
  // The kinds must be loaded before a monster of that kind is put into a slot and built.
  loadKinds({{kSmall, kind(1, 1)}, {kForced, forced}, {kMedium, kind(1, 3)}});
  put(1, 2, kForced, 500, 500);
  lineUp();
  BTLMNS* large = BtlMns_GetBtlMns(1, 2);
  ASSERT_NE(BtlMns_GetForceCameraID(large), 0);
  // The recitation camera looks at the module's actor, so setting that pointer is enough and no
  // skill has to be played.
  BtlTkgDetail::mod().actor = large;
  BtlTkg_SetReciteCamera(5);
  EXPECT_EQ(BtlCam_GetCurCam(), 75);
  BtlTkg_SetReciteCamera(3);
  EXPECT_EQ(BtlCam_GetCurCam(), 67);
  BtlTkgDetail::mod().actor = t;
  BtlTkg_SetReciteCamera(3);
  EXPECT_EQ(BtlCam_GetCurCam(), 31);
  BtlTkg_SetReciteCamera(5);
  EXPECT_EQ(BtlCam_GetCurCam(), 39);
  BtlTkgDetail::mod().actor = a;
  BtlTkg_SetReciteCamera(5);
  EXPECT_EQ(BtlCam_GetCurCam(), 43);
  // Size class 1 on both sides, a forced camera on the ally side and a plain ally reciting.
  put(0, 1, kMedium, 500, 500);
  put(0, 2, kForced, 500, 500);
  put(1, 1, kMedium, 500, 500);
  BtlMns_CopyDlvrToMns();
  struct Case {
    int side;
    int slot;
    int kind;
    int camera;
  };
  // The ordinary places follow a pattern from 31: kind 5 adds 8, the ally side adds 4 and size
  // class 1 adds 1, so an ally of that class with kind 5 gets 31 + 8 + 4 + 1 = 44. With a forced
  // camera the ally side has 63 and 71 and the enemies 67 and 75.
  const Case cases[] = {{0, 1, 5, 44}, {0, 1, 3, 36}, {1, 1, 5, 40}, {1, 1, 3, 32},
                        {0, 2, 5, 71}, {0, 2, 3, 63}, {0, 0, 3, 35}};
  for (const Case& c : cases) {
    BtlTkgDetail::mod().actor = BtlMns_GetBtlMns(c.side, c.slot);
    ASSERT_NE(BtlTkgDetail::mod().actor, nullptr);
    BtlTkg_SetReciteCamera(c.kind);
    EXPECT_EQ(BtlCam_GetCurCam(), c.camera) << "side " << c.side << " slot " << c.slot << " kind " << c.kind;
  }
}

// The invoke camera takes the target's side for a multi-hit attack and for a whole-side skill
// not held to one target, else the target itself.
TEST_F(BtlTkgTest, TheInvokeCameraTakesTheSideOrTheTarget) {
  BtlCam_Init();
  for (int slot : {0, 20, 27}) ASSERT_EQ(BtlCam_SetMove(slot, BTLCAM_FIXED), 1);
  struct Case {
    unsigned effectKind;
    unsigned scope;
    bool single;
    int camera;
  };
  // Place 20 looks at the target and 27 at its side. Holding the skill to one target changes the
  // result for a whole-side skill but not for a multi-hit attack.
  const Case cases[] = {{0, 0, false, 20}, {7, 0, false, 27}, {0, 1, false, 27}, {0, 1, true, 20}, {7, 0, true, 27}};
  lineUp();
  for (const Case& c : cases) {
    romgen::ActRow row;
    row.actClass = 6;
    row.range = 1;
    row.effectKind = c.effectKind;
    row.scope = c.scope;
    romgen::ActTblWriter acts;
    acts.set(kBolt, row);
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    BtlTkgDetail::mod().target = t;
    BtlTkg_SetSngTarget(c.single);
    // Goes back to place 0, which no case expects, so a call that selects nothing cannot pass on
    // the camera of the case before.
    BtlCam_SetCurCam(0);
    BtlTkg_SetTkgInvokeCamera(Action_GetActInfo(kBolt));
    EXPECT_EQ(BtlCam_GetCurCam(), c.camera) << "effect kind " << c.effectKind << " scope " << c.scope;
  }
  // The flag is module state and would otherwise hold later skills to one target.
  BtlTkg_SetSngTarget(false);
  BtlCam_Term();
}

TEST_F(BtlTkgTest, TheReflectorListNeverGrowsPastItsRoom) {
  lineUp();
  // Starts a new skill and with it an empty list, which the exact count below relies on.
  BtlTkg_Init(0);
  int added = 0;
  // The same monster is offered 30 times, so repeated entries take up room too. Once the list is
  // full, addReflector returns false and adds nothing.
  for (int i = 0; i < 30; ++i) added += BtlTkgDetail::addReflector(t, 0, false) ? 1 : 0;
  EXPECT_EQ(added, BtlTkgDetail::kReflectorNum);
  EXPECT_EQ(BtlTkgView::reflectorNum(), BtlTkgDetail::kReflectorNum);
}

// A mirror (status 24 against attribute 0x800) sends a damage skill back onto its user, unless
// the mirror carries status 68.
TEST_F(BtlTkgTest, AMirrorSendsTheSkillBackUnlessItIsShielded) {
  constexpr int kMirrored = 61;
  romgen::ActTblWriter acts;
  romgen::ActRow row;
  row.actClass = 6;
  row.range = 1;
  row.prmKind = 3;
  // This attribute is what lets status 24 turn the skill around.
  row.attr = 0x800;
  row.valMin = row.valMax = row.valMinEnmy = row.valMaxEnmy = 30;
  acts.set(kMirrored, row);
  m_files.write("ActTbl.bin", acts.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  // The two runs differ in status 68 alone: without it the user is hurt by its own skill, with it
  // the user keeps its HP.
  for (bool shielded : {false, true}) {
    lineUp();
    t->sts.level[24] = 1;
    if (shielded) t->sts.level[68] = 1;
    const int userHp = a->prm.hp;
    play(kMirrored);
    EXPECT_EQ(a->prm.hp < userHp, !shielded) << "shielded " << shielded;
  }
}

TEST_F(BtlTkgTest, UnlistedSpecialSkillsAndAfterEffectsEndTheSkill) {
  lineUp();
  // Every skill that state 0 sends here is now listed; a lone stand with an ally beside it ends at once.
  for (int act : {413, 414}) {
    EXPECT_LT(play(act), 10) << act;
    EXPECT_TRUE(visited(27));
  }
}

// A model whose motion stands at frame 0 with the recitation commands of each case.
TEST_F(BtlTkgTest, RecitationEndsByItsCommandFramesOrAStall) {
  struct Case {
    const char* name;
    int cmd3;  // frame of command 3, -1 none
    int cmd5;  // frame of command 5, -1 none
    int framesInRecitation;
    bool takesEffect;
  };
  // Command 3 lets the skill take effect and command 5 cuts it off, whichever frame is reached
  // first. The motion never leaves frame 0, so a command at frame 10 is never reached and the
  // stall ends the recitation after seven frames.
  const Case cases[] = {
      {"command 3 at frame 0 goes on at once", 0, -1, 1, true},
      {"command 5 reached first cuts the skill off", 10, 0, 1, false},
      {"stalled past five frames counts as finished", 10, -1, 7, true},
      {"a stall ends a motion with only command 5 too", -1, 10, 7, true},
      {"no commands: the last frame ends it", -1, -1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lineUp();
    BattleCharacter chr(0, 0, 137);
    MOTPRM prm{};
    // Counts the commands that are present, so they fill the list from its start without a gap.
    int n = 0;
    if (c.cmd3 >= 0) prm.frmprm[n++] = {static_cast<uint16_t>(c.cmd3), 3, 0};
    if (c.cmd5 >= 0) prm.frmprm[n++] = {static_cast<uint16_t>(c.cmd5), 5, 0};
    chr.SetMotPrm(0, prm);
    // The monster points to a local object. It is taken off again before the first check that can
    // leave the test, so the pointer does not outlive the object.
    a->chr = &chr;
    const int hp = t->prm.hp;
    BtlTkg_SetTkgNo(kBolt);
    BtlMainDetail::state().actor = a;
    BtlMainDetail::state().target = t;
    BtlMainDetail::state().targetSide = 1;
    BtlTkg_Init(0);
    int reciting = 0;
    bool ended = false;
    for (int frame = 0; frame < 400 && !ended; ++frame) {
      // The monsters are not updated in this loop, which keeps the motion where it stands.
      ended = BtlTkg_Main() != 0;
      // Looks at the state after each step, so the frame in which the recitation gives way to the
      // next state is not counted.
      if (!ended && BtlTkgView::state() == 1) ++reciting;
    }
    a->chr = nullptr;
    ASSERT_TRUE(ended);
    EXPECT_EQ(reciting, c.framesInRecitation);
    EXPECT_EQ(t->prm.hp < hp, c.takesEffect);
    EXPECT_EQ(BtlTkg_GetCompEndFlg(), !c.takesEffect);
    // The price is taken after the recitation, so a skill cut off in it leaves all 20 MP.
    EXPECT_EQ(a->prm.mp, c.takesEffect ? 20 - kCost : 20) << "a cut-off skill costs nothing";
  }
}

TEST_F(BtlTkgTest, ABurstFadesTheMainScreenInOverTwentyFrames) {
  RecordingFade main, sub, main3D;
  BattleMain view;
  BattleMain::Services services;
  services.fadeMain = &main;
  services.fadeSub = &sub;
  services.fadeMain3D = &main3D;
  view.SetServices(services);
  ASSERT_EQ(view.InitScene(), 1);
  // The text the recording fade notes for its start call: a colour with every bit set, then 0, the
  // 20 frames and 0.
  const std::string burst = "start " + std::to_string(0xFFFFFFFFu) + " 0 20 0";
  struct Case {
    int act;
    bool bursts;
  };
  for (const Case& c : {Case{kBurst, true}, Case{kBolt, false}}) {
    lineUp();
    // Wisdom 20, doubled, tripled and sixteen times at an eighth of the HP: past 256, sure.
    BTLMNSINFO& info = put(0, 0, kSmall, 60, 500, {234, 734, 235});
    // Wisdom 1600 gives the base of 20, and 60 HP is below an eighth of 500, so the rate is 20 * 2
    // * 3 * 16 = 1920. It has to be set before the copy that builds the monster.
    info.prm.wise = 1600;
    BtlMns_CopyDlvrToMns();
    a = BtlMns_GetBtlMns(0, 0);
    main.calls.clear();
    play(c.act);
    EXPECT_EQ(BtlTkgView::burst(), c.bursts) << c.act;
    // The fade must start exactly once for the burst. The second skill has the same actor but an
    // effect kind that never bursts, so it starts none.
    EXPECT_EQ(std::count(main.calls.begin(), main.calls.end(), burst), c.bursts ? 1 : 0) << c.act;
  }
  view.ExitScene();
}

}  // namespace
