#include "Battle/BtlCt.h"

#include <gtest/gtest.h>

#include "BtlSeqFixture.h"
#include "Battle/Action.h"
#include "Battle/Btl.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlAtck.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlTension.h"
#include "Battle/BtlTkg.h"
#include "Battle/BattleHooks.h"
#include "Battle/BtlStsTbl.h"
#include "BattleView/BattleCharacter.h"
#include "GameData/SynRnd.h"
#include "romgen/ActTblWriter.h"
#include "RecordingSounds.h"

namespace {

constexpr int kLastResort = 324;  // the skill of trait 233, once per battle

// The enemy in slot 0 has acted; the allies answer it.
class BtlCtTest : public BtlSeqTest {
protected:
  void SetUp() override {
    BtlSeqTest::SetUp();
    romgen::ActTblWriter acts;
    romgen::ActRow atk;
    atk.actClass = 1;
    atk.range = 1;
    atk.prmKind = 3;
    atk.attr = 0x10;
    acts.set(0, atk);
    romgen::ActRow spell;
    spell.actClass = 6;
    spell.range = 1;
    spell.prmKind = 3;
    spell.valMin = spell.valMax = spell.valMinEnmy = spell.valMaxEnmy = 30;
    acts.set(kLastResort, spell);
    romgen::ActRow tension;
    tension.valMin = tension.valMinEnmy = 1;
    acts.set(397, tension);
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    Btl_SetBtlType(1);
    BtlCt_InitStaticVariable();
    BtlAtck_InitStaticVariable();
    BtlTkg_InitStaticVariable();
    BtlTension_InitStaticVariable();
    lineUp(500);
  }

  void lineUp(int enemyHp) {
    for (int slot = 0; slot < 4; ++slot) put(0, slot, kSmall, 500, 500);
    put(1, 0, kSmall, enemyHp, enemyHp > 500 ? enemyHp : 500);
    BtlMns_CopyDlvrToMns();
    a = BtlMns_GetBtlMns(1, 0);
    t = BtlMns_GetBtlMns(0, 0);
    BtlMainDetail::state().actor = a;
    BtlMainDetail::state().target = t;
  }

  // The whole sequence; the number of frames.
  static int run() {
    BtlCt_Init(false);
    for (int frame = 1; frame <= 3000; ++frame) {
      if (BtlCt_Main() != 0) return frame;
      BtlMns_Update();
    }
    ADD_FAILURE() << "the counters never ended";
    return 3000;
  }

  static BTLMNS* ally(int slot) { return BtlMns_GetBtlMns(0, slot); }
};

TEST_F(BtlCtTest, NothingProvokedEndsOnTheThirdFrame) { EXPECT_EQ(run(), 3); }

TEST_F(BtlCtTest, TwoStatusCountersMakeOneReactionOfTwoRepetitions) {
  struct Case {
    int first;
    int second;
  };
  for (const Case& c : {Case{104, 104}, Case{604, 104}}) {
    lineUp(500);
    BtlMns_SetActFeat(ally(1), c.first);
    BtlMns_SetActFeat(ally(2), c.second);
    ally(1)->ct_sts = 1;  // a parameter status with room for two levels
    ally(2)->ct_sts = 1;
    BtlCt_Init(false);
    ASSERT_EQ(BtlCt_Main(), 0);
    ASSERT_EQ(BtlCtView::entryNum(), 1) << c.first;
    const BtlCtView::Entry e = BtlCtView::entry(0);
    EXPECT_EQ(e.reactor, ally(1)) << "played by the first";
    EXPECT_EQ(e.kind, 1);
    EXPECT_EQ(e.repeat, 2);
    EXPECT_FALSE(BtlMns_IsActFeat(ally(1), c.first));
    EXPECT_FALSE(BtlMns_IsActFeat(ally(2), c.second));
    for (int i = 0; i < 1000 && BtlCt_Main() == 0; ++i) BtlMns_Update();
    EXPECT_EQ(a->sts.level[1], 2) << "raised by the repetitions";
  }
}

// The reactions in their order of priority, their kinds and fixed arguments (-1: the trait's
// work value), and which are gathered only on the first pass.
TEST_F(BtlCtTest, ReactionsAreGatheredInTheirOrderAndLaterPassesSkipTheFirstPassOnes) {
  struct Row {
    int trait;
    int kind;
    int arg;
    bool firstPass;
  };
  const Row rows[] = {
      {754, 2, 401, false}, {254, 2, 267, false}, {733, 2, 403, false}, {233, 2, 324, false},
      {732, 2, 402, false}, {232, 2, 325, false}, {560, 2, 391, false}, {367, 2, 416, false},
      {867, 2, 418, false}, {569, 3, 397, false}, {991, 2, -1, false},  {992, 2, -1, false},
      {604, 1, 0, true},    {104, 1, 0, true},    {985, 2, -1, true},   {986, 2, -1, true},
      {987, 2, -1, true},   {988, 2, -1, true},   {511, 1, 6, true},    {11, 1, 6, true},
      {512, 1, 9, true},    {12, 1, 9, true},     {563, 2, 396, true},  {63, 1, 9, true},
      {980, 3, -1, false},  {981, 3, -1, false},  {864, 3, 410, false}, {364, 3, 409, false},
      {865, 2, 412, false}, {365, 2, 411, false}, {510, 0, 0, true},    {10, 0, 0, true},
      {549, 0, 0, true},    {49, 0, 0, true},     {982, 2, -1, false},  {983, 2, -1, false},
      {361, 2, 407, false}, {861, 2, 407, false}, {963, 2, 408, false}, {567, 2, 78, true},
      {67, 2, 78, true},    {765, 2, 256, true},  {265, 2, 256, true},  {603, 3, 386, true},
      {103, 3, 269, true},  {737, 2, 395, true},  {237, 2, 323, true},
  };
  constexpr int kChunk = 12;  // within the list's room
  const int n = static_cast<int>(sizeof(rows) / sizeof(rows[0]));
  for (bool later : {false, true}) {
    for (int from = 0; from < n; from += kChunk) {
      lineUp(500);
      BtlCt_InitStaticVariable();
      BTLMNS* reactor = ally(1);
      if (later) {
        BtlCt_Init(false);
        ASSERT_EQ(BtlCt_Main(), 0) << "an empty first pass hands over to the other side";
        reactor = a;
      }
      std::vector<const Row*> want;
      for (int i = from; i < std::min(n, from + kChunk); ++i) {
        BtlMns_SetActFeat(reactor, rows[i].trait);
        // 104 joins the entry of 604 as one more repetition.
        const bool joins = rows[i].trait == 104 && !want.empty() && want.back()->trait == 604;
        if (!(later && rows[i].firstPass) && !joins) want.push_back(&rows[i]);
      }
      if (!later) BtlCt_Init(false);
      BtlCt_Main();
      if (want.empty()) continue;
      ASSERT_EQ(BtlCtView::entryNum(), static_cast<int>(want.size())) << from << (later ? " later" : "");
      for (std::size_t i = 0; i < want.size(); ++i) {
        const BtlCtView::Entry e = BtlCtView::entry(static_cast<int>(i));
        EXPECT_EQ(e.feat, want[i]->trait) << i;
        EXPECT_EQ(e.kind, want[i]->kind) << want[i]->trait;
        if (want[i]->arg >= 0) {
          EXPECT_EQ(e.arg, want[i]->arg) << want[i]->trait;
        }
      }
    }
  }
}

// A status counter sounds by its status (6 and 9 have their own, others none) and passes over a
// target already at the status's top level, without a message.
TEST_F(BtlCtTest, AStatusCounterSoundsByItsStatusAndSkipsAFullStatus) {
  const RecordingSounds recorder;
  std::vector<uint32_t>& sounds = RecordingSounds::played();
  struct Case {
    int trait;
    int status;
    bool full;
    std::vector<uint32_t> sounds;
  };
  const Case cases[] = {
      {11, 6, false, {16778070u}},
      {12, 9, false, {16778072u}},
      {104, 1, false, {}},
      {11, 6, true, {}},
  };
  for (const Case& c : cases) {
    lineUp(500);
    ally(1)->ct_sts = static_cast<uint8_t>(c.status);
    const int top = BtlDat_GetStatusInfo(c.status)->lv_max;
    if (c.full) a->sts.level[c.status] = static_cast<uint8_t>(top);
    const int before = a->sts.level[c.status];
    BtlMns_SetActFeat(ally(1), c.trait);
    D2BtlOpenWndMsgData(0, 0, 0, true, 0, 0);
    sounds.clear();
    const uint64_t rule = Btl_SetRule(1ull << 22);  // a battle that counts appeal points
    BtlAppeal_InitStaticVariable();
    const int frames = run();
    Btl_SetRule(rule);
    // A status given by a counter is worth 20 points to the reactor's side at turn 0.
    EXPECT_EQ(BtlAppeal_GetPending(0), c.full ? 0 : 20) << c.trait;
    EXPECT_EQ(BtlAppeal_GetPending(1), 0) << c.trait;
    EXPECT_EQ(sounds, c.sounds) << c.trait;
    // Build, message, turn to the target, 31 frames to the status, 16 to the end of the entry,
    // the next entry, then the other side's empty pass ends the run; a skipped one takes the
    // entry's frame and the next only.
    EXPECT_EQ(frames, c.full ? 6 : 54) << c.trait;
    EXPECT_EQ(a->sts.level[c.status], c.full ? top : std::min(top, before + 1)) << c.trait;
    int group = 0, number = 0;
    lastMsg(&group, &number);
    EXPECT_EQ(group == 8 && number == c.trait, !c.full) << c.trait;
  }
}

TEST_F(BtlCtTest, StrikeBacksOfTraits49And549DoubleAndQuadrupleTheDamage) {
  struct Case {
    int feat;
    int factor;
  };
  int plain = 0;
  for (const Case& c : {Case{10, 1}, Case{49, 2}, Case{549, 4}}) {
    lineUp(9000);
    BtlMns_SetActFeat(ally(0), c.feat);
    SynRnd_SetRandSeed(77);
    D2BtlOpenWndMsgData(0, 0, 0, true, 0, 0);
    run();
    int group = 0, number = 0;
    lastMsg(&group, &number);
    EXPECT_EQ(group * 1000 + number, 8000 + c.feat) << "the trait's message, not the attack's own";
    const int taken = 9000 - a->prm.hp;
    if (c.factor == 1) {
      plain = taken;
      ASSERT_GT(plain, 0);
    } else {
      EXPECT_EQ(taken, plain * c.factor) << c.feat;
    }
  }
}

TEST_F(BtlCtTest, TheTensionOf569NeedsBothSidesStanding) {
  struct Case {
    bool enemyDown;
    int entries;
  };
  for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
    lineUp(500);
    if (c.enemyDown) {
      a->prm.hp = 0;
      a->prm.death = 1;
    }
    BtlMns_SetActFeat(ally(3), 569);
    BtlCt_Init(false);
    BtlCt_Main();
    EXPECT_EQ(BtlCtView::entryNum(), c.entries) << c.enemyDown;
    if (c.entries == 1) {
      EXPECT_EQ(BtlCtView::entry(0).kind, 3);
      EXPECT_EQ(BtlCtView::entry(0).arg, 397);
    }
  }
}

TEST_F(BtlCtTest, TheReactionListKeepsToItsRoomAndEndsEmpty) {
  for (int slot = 0; slot < 4; ++slot) {
    for (int feat : {754, 254, 733, 233, 732}) BtlMns_SetActFeat(ally(slot), feat);
  }
  BtlCt_Init(false);
  BtlCt_Main();
  EXPECT_EQ(BtlCtView::entryNum(), 16);
  EXPECT_EQ(BtlCtView::entry(16).reactor, nullptr) << "the entry after the last reads empty";
  for (int slot = 0; slot < 4; ++slot) EXPECT_FALSE(BtlMns_IsActFeat(ally(slot), 754)) << slot;
}

TEST_F(BtlCtTest, ALastResortSkillIsRecordedOnceAndWithoutAModelItsReactorFalls) {
  struct Case {
    const char* name;
    bool model;
    int recorded;  // entries already in the record
    int after;
    bool falls;
  };
  const Case cases[] = {
      {"cast and recorded", true, 0, 1, false},
      {"a full record keeps its ten", true, kBtlMnsActRecordNum, kBtlMnsActRecordNum, false},
      {"no model: the reactor falls", false, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lineUp(500);
    BattleCharacter chr(1, 0, 137);
    if (c.model) a->chr = &chr;
    BTLMNS* r = ally(1);
    for (int i = 0; i < c.recorded; ++i) BtlMns_AddActRecord(r, 1);
    BtlMns_SetActFeat(r, 233);
    run();
    a->chr = nullptr;
    EXPECT_EQ(r->act_record_cnt, c.after);
    if (c.after > c.recorded) {
      EXPECT_EQ(r->act_record[c.recorded], kLastResort);
    }
    EXPECT_EQ(r->prm.hp == 0, c.falls);
    EXPECT_EQ(a->prm.hp < 500, !c.falls);
  }
}

// A later reaction whose target or reactor has gone by its turn is passed over without its
// message.
TEST_F(BtlCtTest, AReactionOfAFallenTargetOrReactorIsPassedOver) {
  struct Case {
    const char* name;
    int trait;
    bool targetDown;  // the acting enemy falls before the reactions play
    bool reactorDown;
  };
  const Case cases[] = {
      {"strike back at a fallen target", 10, true, false},
      {"status from a fallen reactor", 11, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lineUp(500);
    // A first entry (the list's first is played as gathered); the one after it is passed over.
    ally(0)->ct_sts = 1;
    BtlMns_SetActFeat(ally(0), 104);
    ally(1)->ct_sts = 6;
    BtlMns_SetActFeat(ally(1), c.trait);
    BtlCt_Init(false);
    ASSERT_EQ(BtlCt_Main(), 0);
    ASSERT_EQ(BtlCtView::entryNum(), 2);
    if (c.targetDown) {
      a->prm.hp = 0;
      a->prm.death = 1;
    }
    if (c.reactorDown) {
      ally(1)->prm.hp = 0;
      ally(1)->prm.death = 1;
    }
    D2BtlOpenWndMsgData(0, 0, 0, true, 0, 0);
    for (int i = 0; i < 3000 && BtlCt_Main() == 0; ++i) BtlMns_Update();
    int group = 0, number = 0;
    lastMsg(&group, &number);
    EXPECT_FALSE(group == 8 && number == c.trait) << number;
    EXPECT_EQ(a->sts.level[6], 0);
  }
}

// The other side's pass aims at the action's target; an action on its own side turns it to a
// living monster across.
TEST_F(BtlCtTest, TheOtherSidesPassAimsAcrossFromAnOwnSideTarget) {
  EXPECT_EQ(BtlCt_Init(true), t);
  BtlMainDetail::state().target = a;
  BTLMNS* across = BtlCt_Init(true);
  ASSERT_NE(across, nullptr);
  EXPECT_EQ(across->side, 0);
  BtlMainDetail::state().target = nullptr;
  EXPECT_EQ(BtlCt_Init(true), nullptr);
}

}  // namespace
