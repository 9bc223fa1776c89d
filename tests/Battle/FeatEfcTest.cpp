/*
 * Runs the trait effect sequences of a battle call by call and checks what they leave behind: hit
 * points, tension (status level 8), statuses, traits still held, and the messages shown. The
 * fixture writes small action, trait and tolerance tables, loads them, and lines up four monsters
 * on each side. A test then adjusts the records or the battle monsters and passes a lambda to the
 * frame loop, which keeps the last message after every call. Changes to the records must come
 * before the copy into battle monsters, and changes to levels or flags after it, with the pointers
 * fetched again.
 */
#include "Battle/FeatEfc.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "BtlSeqFixture.h"
#include "RecordingCallback.h"
#include "Battle/Action.h"
#include "Battle/Btl.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlStsTbl.h"
#include "Battle/BtlTension.h"
#include "Battle/BtlTkg.h"
#include "Battle/FeatTbl.h"
#include "GameData/SynRnd.h"
#include "romgen/ActTblWriter.h"
#include "romgen/BtlStsTblWriter.h"
#include "romgen/FeatTblWriter.h"

namespace {

constexpr int kOnceSkill = 10;  // the skill of trait 288
constexpr int kStrike = 11;     // an attack: no trait action

// The allies (slots 0-3) and the enemies (slots 0-3); tolerance grade 0 always takes a status,
// grade 1 never.
class FeatEfcTest : public BtlSeqTest {
protected:
  void writeStatusTables() override {
    BtlSeqTest::writeStatusTables();
    romgen::TaiseiDefWriter toler;
    romgen::TaiseiDefWriter::Row sure;
    // The position is the monster's grade and the value its chance: grade 0 reads 100 and grade 1
    // reads 0. Setting a single grade to 1 therefore makes a monster resist without depending on a
    // random draw.
    sure.grade = {100, 0, 0, 0, 0, 0, 0, 0};
    toler.set(0, sure);
    m_files.write("TaiseiDef.bin", toler.bytes());
  }
  void SetUp() override {
    BtlSeqTest::SetUp();
    romgen::ActTblWriter acts;
    romgen::ActRow skill;
    skill.actClass = 6;
    skill.range = 1;
    skill.prmKind = 3;
    // Lowest and highest are equal for both sides, so the amount has no spread.
    skill.valMin = skill.valMax = skill.valMinEnmy = skill.valMaxEnmy = 10;
    acts.set(kOnceSkill, skill);
    romgen::ActRow strike;
    strike.actClass = 1;
    acts.set(kStrike, strike);
    romgen::ActRow revive;  // the revival the automatic one borrows
    revive.actClass = 5;
    revive.range = 2;
    revive.effectKind = 3;
    revive.valMin = 100;
    revive.valMax = 50;
    revive.prmLo = 100;
    revive.prmHi = 300;
    acts.set(55, revive);
    acts.set(59, romgen::ActRow{});
    acts.set(63, romgen::ActRow{});
    m_files.write("ActTbl.bin", acts.bytes());
    // The files have to be written before they are read. A failed read ends the setup here, before
    // the line-up is built.
    ASSERT_EQ(Action_ReadActTbl(), 1);
    romgen::FeatTblWriter feats(1000);
    romgen::FeatRow once;
    once.work = kOnceSkill;
    feats.set(288, once);
    romgen::FeatRow plain;
    // Trait 5 leads to an attack, which gives the tests a trait whose action must end at once.
    plain.work = kStrike;
    feats.set(5, plain);
    m_files.write("FeatTbl.bin", feats.bytes());
    ASSERT_EQ(Feat_ReadFeatTbl(), 1);
    Btl_SetBtlType(1);
    FeatEfc_InitStaticVariable();
    BtlTkg_InitStaticVariable();
    BtlTension_InitStaticVariable();
    turnstate::setFldAttr(0);
    lineUp();
  }
  void TearDown() override {
    Feat_ReleaseFeatTbl();
    // Tests switch the field attribute to 0x10 in state outside the fixture, so it is put back
    // before the next test.
    turnstate::setFldAttr(0);
    BtlSeqTest::TearDown();
  }

  // Builds the whole battle anew, so tests also call it midway to drop levels and resistances set
  // earlier. The optional traits go to the enemies only. It refreshes the actor and target
  // pointers after the copy, so lambdas that read them through the fixture see the current
  // monsters.
  void lineUp(std::initializer_list<int> enemyFeats = {}) {
    for (int slot = 0; slot < 4; ++slot) {
      put(0, slot, kSmall, 500, 500);
      put(1, slot, kSmall, 500, 500, enemyFeats);
    }
    BtlMns_CopyDlvrToMns();
    a = BtlMns_GetBtlMns(0, 0);
    t = BtlMns_GetBtlMns(1, 0);
    BtlMainDetail::state().actor = a;
    // Opens an empty message, so the last one reads as 0 until a sequence shows its own.
    D2BtlOpenWndMsgData(0, 0, 0, true, 0, 0);
  }

  static BTLMNS* mns(int side, int slot) { return BtlMns_GetBtlMns(side, slot); }

  // Calls the sequence until it answers 1; the number of calls. Each call's last message is
  // kept in `shown` (group * 1000 + number).
  int run(const std::function<int()>& seq) {
    shown.clear();
    // Any answer other than 0 ends the loop, and the monsters are updated only between calls. A
    // result of 1 thus means the sequence finished on its first call, with one entry recorded. The
    // limit turns a sequence that hangs into a failure.
    for (int frame = 1; frame <= 2000; ++frame) {
      const int r = seq();
      int group = 0, number = 0;
      lastMsg(&group, &number);
      shown.push_back(group * 1000 + number);
      if (r != 0) return frame;
      BtlMns_Update();
    }
    ADD_FAILURE() << "the sequence never ended";
    return 2000;
  }

  int distinct(int msg) const {
    int n = 0;
    // Counts appearances, not frames: 0, 8047, 8047, 0, 8047 gives 2 for 8047. The test for index
    // 0 comes first so that no entry before the start is read.
    for (std::size_t i = 0; i < shown.size(); ++i) n += shown[i] == msg && (i == 0 || shown[i - 1] != msg) ? 1 : 0;
    return n;
  }

  // Leaves the series where its next draw below 10 is `roll`.
  static void seedFor(int roll) {
    // Looks for the wanted roll, then reseeds and replays only the draws before it, because the
    // search itself uses up the match. If the series began 4, 9, 0, asking for 0 would skip two
    // draws. After 1000 draws without a match the search stops and the roll is not assured.
    SynRnd_SetRandSeed(7);
    int skip = 0;
    while (SynRnd_GetRand(10) != roll && skip < 1000) ++skip;
    SynRnd_SetRandSeed(7);
    for (int i = 0; i < skip; ++i) SynRnd_GetRand(10);
  }

  // Holds the latest run only, since each run clears it; message counts must be taken before the
  // next one.
  std::vector<int> shown;
};

TEST_F(FeatEfcTest, TenacityShowsOneMessageForTheLastTraitFoundAndDropsTheFallen) {
  BtlMns_SetActFeat(mns(1, 0), 561);
  BtlMns_SetActFeat(mns(1, 2), 47);
  RecordingCallback heard;
  EXPECT_GT(run([] { return FeatEfc_Kiai(nullptr, 1); }), 1);
  // Message group 8 carries the trait number, so 8047 is group 8, number 47.
  EXPECT_EQ(distinct(8047), 1) << "trait 47, found last";
  EXPECT_EQ(distinct(8561), 0);
  EXPECT_FALSE(BtlMns_IsActFeat(mns(1, 0), 561));
  EXPECT_FALSE(BtlMns_IsActFeat(mns(1, 2), 47));
  EXPECT_EQ(heard.count('d'), 2);

  BTLMNS* down = mns(1, 1);
  down->prm.hp = 0;
  BtlMns_SetActFeat(down, 547);
  // Forgets the events recorded so far, so the count below covers just the fallen monster.
  heard.events.clear();
  // Without this reset the message of the first run could still be the last one, and the check for
  // 0 would fail.
  D2BtlOpenWndMsgData(0, 0, 0, true, 0, 0);
  EXPECT_EQ(run([down] { return FeatEfc_Kiai(down, 1); }), 1);
  EXPECT_FALSE(BtlMns_IsActFeat(down, 547));
  EXPECT_EQ(heard.count('d'), 1) << "reported to the menus";
  EXPECT_EQ(shown.back(), 0) << "nothing shown";
}

// The change is maximum * (90 + roll) * 15 / 10000, cut at 200. With 1000 and roll 0 that is 135;
// with 2000 and roll 9 it is 297, cut to 200. Field 0x10 turns the gain into a loss of the same
// size.
TEST_F(FeatEfcTest, Coward539HealsByMaximumHpWithTheCutAndLosesUnderField10) {
  struct Case {
    int hpmax;
    int roll;
    bool field;
    int change;
  };
  for (const Case& c : {Case{1000, 0, false, 135}, Case{2000, 9, false, 200}, Case{1000, 0, true, -135},
                        Case{2000, 9, true, -200}}) {
    // Each case needs a monster that has not used the trait yet, since a second use changes
    // nothing.
    put(1, 0, kSmall, 300, c.hpmax);
    BtlMns_CopyDlvrToMns();
    BTLMNS* m = mns(1, 0);
    turnstate::setFldAttr(c.field ? 0x10 : 0);
    // The first draw below 10 decides the HP change, so the seed is set right before the run.
    seedFor(c.roll);
    const int mp = m->prm.mp;
    run([m] { return FeatEfc_Coward(m, 539, false); });
    EXPECT_EQ(m->prm.hp, 300 + c.change) << c.hpmax << " " << c.field;
    // Without the field this only demands that MP did not fall; it does not demand a rise.
    EXPECT_EQ(m->prm.mp < mp, c.field) << "MP follows the same rule";
    EXPECT_NE(m->btl_flg & (1u << 12), 0);
    const int hp = m->prm.hp;
    EXPECT_EQ(run([m] { return FeatEfc_Coward(m, 539, false); }), 3) << "once per battle";
    EXPECT_EQ(m->prm.hp, hp);
  }
}

// The MP change of 539 follows the same rule with its own cut at 100.
TEST_F(FeatEfcTest, Coward539ChangesMpByItsMaximumWithACutAt100) {
  // A maximum of 500 gives a loss between 67 and 74, below the cut. A maximum of 1000 would give
  // at least 135, so it must end at exactly 100.
  for (const int mpmax : {500, 1000}) {
    BTLMNSINFO& info = put(1, 0, kSmall, 300, 1000);
    info.prm.mpmax = static_cast<int16_t>(mpmax);
    info.prm.mp = 300;
    BtlMns_CopyDlvrToMns();
    BTLMNS* m = mns(1, 0);
    turnstate::setFldAttr(0x10);
    DrawLog log;
    run([m] { return FeatEfc_Coward(m, 539, false); });
    std::vector<int> rolls;
    for (const SynRndDraw& d : log.draws()) {
      // Draws with other bounds are left out, so the second entry is the MP roll. The expected
      // loss is computed from that recorded roll, which is why no seed is set here.
      if (d.bound == 10) rolls.push_back(d.result);
    }
    ASSERT_EQ(rolls.size(), 2u) << "one roll for HP, one for MP";
    const int loss = std::min(mpmax * (90 + rolls[1]) * 15 / 10000, 100);
    EXPECT_EQ(m->prm.mp, 300 - loss) << mpmax;
    if (mpmax == 1000) {
      EXPECT_EQ(loss, 100);
    }
  }
}

TEST_F(FeatEfcTest, ACowardFallingUnderField10GoesThroughTheDeathCheckBeforeTheMp) {
  // With roll 0 the loss is 135, more than the 100 HP left, so the monster falls and its HP must
  // stop at 0.
  put(1, 0, kSmall, 100, 1000);
  BtlMns_CopyDlvrToMns();
  BTLMNS* m = mns(1, 0);
  turnstate::setFldAttr(0x10);
  seedFor(0);
  run([m] { return FeatEfc_Coward(m, 539, false); });
  EXPECT_EQ(m->prm.hp, 0);
  EXPECT_NE(m->prm.death, 0) << "the fall ran its course";
  EXPECT_LT(m->prm.mp, 20);
}

TEST_F(FeatEfcTest, Coward574LowersTheOpponentsTensionOnceWith864Guarding) {
  lineUp();
  put(0, 1, kSmall, 500, 500, {864});
  BtlMns_CopyDlvrToMns();
  // The levels are set after the copy, which builds the battle monsters from the records.
  for (int slot = 0; slot < 4; ++slot) mns(0, slot)->sts.level[8] = 2;
  mns(0, 2)->sts.level[8] = -4;  // already at the lowest
  BTLMNS* m = mns(1, 0);
  run([m] { return FeatEfc_Coward(m, 574, false); });
  EXPECT_EQ(mns(0, 0)->sts.level[8], 1);
  EXPECT_EQ(mns(0, 1)->sts.level[8], 2) << "864 keeps its tension";
  EXPECT_EQ(mns(0, 2)->sts.level[8], -4);
  EXPECT_EQ(run([m] { return FeatEfc_Coward(m, 574, false); }), 3) << "only the message and effect 279";
  // Counts the second run: the message appears again although the tension no longer changes.
  EXPECT_EQ(distinct(8574), 1);
  EXPECT_EQ(mns(0, 0)->sts.level[8], 1);
  EXPECT_NE(m->btl_flg & (1u << 11), 0);
}

TEST_F(FeatEfcTest, AllRangeTensionByTrait) {
  struct Case {
    int feat;
    int level;
    bool guard;  // the monster has 864 with bit 5 clear
    int after;
  };
  // The trait decides the rule, not just the amount. Trait 855 takes both 4 and 3 to -1 but 2 to
  // 0, while 43 brings a positive level to 0 and leaves a negative one alone. The guard blocks the
  // lowering by 43 and 855, yet 542 still raises a guarded monster of its own side from 2 to 3.
  const Case cases[] = {
      {855, 4, false, -1}, {855, 2, false, 0},  {855, -4, false, -4}, {855, 4, true, 4},
      {43, -2, false, -2}, {43, 3, false, 0},   {43, 3, true, 3},     {50, 0, false, -1},
      {565, 1, true, 1},   {542, 2, true, 3},   {57, 5, false, 5},   {355, 2, false, 0},
      {355, -4, false, -4}, {855, 3, false, -1}, {995, 2, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.feat) + " from " + std::to_string(c.level));
    // The affected monster is slot 0 of the side the trait works on.
    const bool own = c.feat == 542 || c.feat == 995;
    // Rewriting the measured slot in each case keeps a guard from an earlier case off it. The list
    // type is spelled out because a bare brace list cannot be an operand of the conditional
    // operator.
    put(own ? 1 : 0, 0, kSmall, 500, 500, c.guard ? std::initializer_list<int>{864} : std::initializer_list<int>{});
    BtlMns_CopyDlvrToMns();
    BTLMNS* actor = mns(1, 1);
    BTLMNS* m = mns(own ? 1 : 0, 0);
    m->sts.level[8] = static_cast<int8_t>(c.level);
    run([actor, &c] { return FeatEfc_AllRngTensionEfc(actor, c.feat); });
    EXPECT_EQ(m->sts.level[8], c.after);
  }
}

TEST_F(FeatEfcTest, AllRangeStatusRollsOnlyOnTheOpponentsAndFollowsUpOnTheHits) {
  // Slots 0 and 2 of the allies take statuses; 1 and 3 resist.
  for (int slot : {1, 3}) mns(0, slot)->info->toler.grade[4] = 1;
  for (int slot = 0; slot < 4; ++slot) mns(0, slot)->sts.level[8] = 2;
  // The trait number set here selects the follow-up; the call itself passes only the actor, the
  // status (13) and the tolerance index (4), the one whose grade was set above.
  FeatEfc_SetFeatNo(571);
  run([this] { return FeatEfc_AllRngStatusEfc(t, 13, 4); });
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(mns(0, slot)->sts.level[13], slot % 2 == 0 ? 1 : 0) << slot;
    EXPECT_EQ(mns(0, slot)->sts.level[8], 1) << "571: every opponent loses one, hit or not";
    EXPECT_EQ(mns(1, slot)->sts.level[13], 0);
  }

  lineUp();
  // The new line-up starts from fresh records, so the resistances have to be set again.
  for (int slot : {1, 3}) mns(0, slot)->info->toler.grade[4] = 1;
  FeatEfc_SetFeatNo(538);
  run([this] { return FeatEfc_AllRngStatusEfc(t, 13, 4); });
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(mns(0, slot)->sts.level[11], slot % 2 == 0 ? 1 : 0) << "538: status 11 on exactly the hit " << slot;
  }
}

TEST_F(FeatEfcTest, AllRangeStatusFollowUpsTouchOnlyTheHits) {
  struct Case {
    int feat;
    bool allResist;
    int hitTension, missTension;  // from 2
    int hitStatus11;
  };
  // From tension 2, trait 572 takes a hit monster to 0 and 573 takes it to 1, while those that
  // resist stay at 2. In the 538 row everyone resists, so status 11 must appear nowhere.
  const Case cases[] = {{572, false, 0, 2, 0}, {573, false, 1, 2, 0}, {538, true, 2, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feat);
    lineUp();
    for (int slot = 0; slot < 4; ++slot) {
      if (c.allResist || slot % 2 == 1) mns(0, slot)->info->toler.grade[4] = 1;
      mns(0, slot)->sts.level[8] = 2;
    }
    FeatEfc_SetFeatNo(static_cast<uint16_t>(c.feat));
    run([this] { return FeatEfc_AllRngStatusEfc(t, 13, 4); });
    for (int slot = 0; slot < 4; ++slot) {
      const bool hit = !c.allResist && slot % 2 == 0;
      EXPECT_EQ(mns(0, slot)->sts.level[8], hit ? c.hitTension : c.missTension) << slot;
      EXPECT_EQ(mns(0, slot)->sts.level[11], hit ? c.hitStatus11 : 0) << "no follow-up without a hit " << slot;
    }
  }
}

TEST_F(FeatEfcTest, TraitActionsRunTheirSkillAndRecordTheOnceTraits) {
  BtlMainDetail::state().target = t;
  BtlTkg_SetCounterActor(a);
  BtlTkg_SetCounterTarget(t);
  BtlMainDetail::state().targetSide = 1;
  // The setter returns the previous setting. It is kept here and handed back below, where the
  // returned value also proves that the action left payment switched on.
  const bool subMp = BtlTkg_SetSubMp(true);
  run([] { return FeatEfc_Action(288); });
  ASSERT_EQ(a->act_record_cnt, 1);
  EXPECT_EQ(a->act_record[0], kOnceSkill);
  EXPECT_TRUE(BtlTkg_SetSubMp(subMp)) << "the payment setting comes back";
  // Starts at 1 because the first action already filled one entry; the loop brings the record
  // exactly to its limit.
  for (int i = 1; i < kBtlMnsActRecordNum; ++i) BtlMns_AddActRecord(a, 1);
  run([] { return FeatEfc_Action(288); });
  EXPECT_EQ(a->act_record_cnt, kBtlMnsActRecordNum) << "a full record keeps its ten";
  EXPECT_EQ(run([] { return FeatEfc_Action(5); }), 1) << "an attack is no trait action";
}

TEST_F(FeatEfcTest, TwoAutomaticRevivalsShareOneMessage) {
  BTLMNS* both[2] = {mns(1, 1), mns(1, 3)};
  for (BTLMNS* m : both) {
    m->prm.hp = 0;
    m->prm.death = 1;
    BtlMns_SetActFeat(m, 37);
  }
  BtlMns_SetActFeat(both[1], 537);
  bool done[2] = {false, false};
  run([&] {
    for (int i = 0; i < 2; ++i) {
      // A finished revival is not called again, while the other goes on. Both advance within the
      // same frame, which is what lets them share a message.
      if (!done[i]) done[i] = FeatEfc_AutoRevive(both[i]) != 0;
    }
    return done[0] && done[1] ? 1 : 0;
  });
  EXPECT_EQ(distinct(8037), 1) << "one message for both";
  EXPECT_EQ(distinct(8537), 0);
  for (BTLMNS* m : both) {
    EXPECT_GT(m->prm.hp, 0);
    EXPECT_FALSE(BtlMns_IsActFeat(m, 37));
    EXPECT_FALSE(BtlMns_IsActFeat(m, 537));
  }
  // Trait 991 comes only to the monster that held 537, even though the message for 537 was not
  // shown.
  EXPECT_TRUE(BtlMns_IsActFeat(both[1], 991)) << "537 comes back with its follow-ups";
  EXPECT_FALSE(BtlMns_IsActFeat(both[0], 991));
}

TEST_F(FeatEfcTest, TheSecondRevivalTraitShowsItsOwnMessageAndClearsTheRevivalStatus) {
  BTLMNS* m = mns(1, 0);
  m->prm.hp = 0;
  m->prm.death = 1;
  // Status 37 and trait 37 are separate numbers: this sets a status level, the next line gives a
  // trait.
  m->sts.level[37] = 1;
  BtlMns_SetActFeat(m, 37);
  BtlMns_SetActFeat(m, 537);
  run([&] { return FeatEfc_AutoRevive(m); });
  // Revived alone, a monster holding both traits shows the message of 537, unlike the shared
  // revival, where only 8037 appears.
  EXPECT_EQ(distinct(8537), 1);
  EXPECT_EQ(distinct(8037), 0);
  EXPECT_GT(m->prm.hp, 0);
  EXPECT_TRUE(BtlMns_IsActFeat(m, 991));
  EXPECT_TRUE(BtlMns_IsActFeat(m, 992));
  EXPECT_EQ(m->sts.level[37], 0) << "status 37 goes with the revival";
}

}  // namespace
