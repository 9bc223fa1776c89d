/*
 * Runs the duel of field traits, in which traits that set the field are shown in turn and the last
 * one decides it. BtlSTDuel_IsStartTokuseiDuel judges a trait list, BtlSTDuel_Init moves the field
 * traits out of that list into the duel's own, and BtlSTDuel_Main advances one frame per call
 * until it returns nonzero. The tests follow the messages frame by frame and then read the field
 * attribute, its side and the appeal points from shared battle state, which is reset before a run.
 */
#include "Battle/BtlSTDuel.h"

#include <gtest/gtest.h>

#include <vector>

#include "BtlSeqFixture.h"
#include "Battle/Action.h"
#include "Battle/Btl.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMainState.h"
#include "Battle/FeatTbl.h"
#include "romgen/ActTblWriter.h"
#include "romgen/FeatTblWriter.h"

namespace {

// Field traits and their work actions: 127 → 226 (bit 2), 236 → 219 (bit 1, extra turns).
constexpr int kShade = 127;
constexpr int kFog = 236;
constexpr int kPlainTrait = 5;

class BtlSTDuelTest : public BtlSeqTest {
protected:
  void SetUp() override {
    BtlSeqTest::SetUp();
    romgen::FeatTblWriter feats(1000);
    // A trait counts as a field trait through its work action, so the rows need nothing else.
    // kPlainTrait gets no row of its own and serves as the counterexample.
    romgen::FeatRow shade;
    shade.work = 226;
    feats.set(kShade, shade);
    romgen::FeatRow fog;
    fog.work = 219;
    feats.set(kFog, fog);
    m_files.write("FeatTbl.bin", feats.bytes());
    ASSERT_EQ(Feat_ReadFeatTbl(), 1);
    romgen::ActTblWriter acts;
    acts.set(219, romgen::ActRow{});
    acts.set(226, romgen::ActRow{});
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    BtlSTDuel_InitStaticVariable();
    Btl_SetBtlType(2);
  }
  void TearDown() override {
    BtlSTDuel_Term();
    Feat_ReleaseFeatTbl();
    Btl_SetBtlType(1);
    BtlSeqTest::TearDown();
  }

  void lineUp(std::initializer_list<int> allyFeats = {}) {
    put(0, 0, kSmall, 500, 500, allyFeats);
    put(1, 0, kSmall, 500, 500);
    BtlMns_CopyDlvrToMns();
    a = BtlMns_GetBtlMns(0, 0);
    t = BtlMns_GetBtlMns(1, 0);
    // Cleared so that the bits read after a duel were set by that duel.
    turnstate::setFldAttr(0);
  }

  // The duel from Init; each frame's last message (group * 1000 + number).
  std::vector<int> run(BtlFeatPrio* list, int length) {
    BtlSTDuel_Init(list, length);
    // A window of group 0 stands for "nothing opened since".
    D2BtlOpenWndMsgData(0, 0, 0, true, 0, 0);
    std::vector<int> shown;
    for (int frame = 0; frame < 1000; ++frame) {
      const bool ended = BtlSTDuel_Main() != 0;
      int group = 0, number = 0;
      lastMsg(&group, &number);
      // Packs both numbers into one: trait 127 announced in group 8 becomes 8127.
      shown.push_back(group * 1000 + number);
      if (ended) return shown;
    }
    ADD_FAILURE() << "the duel never ended";
    return shown;
  }

  // Frames count from 1, which leaves 0 free to mean that the message was not shown.
  static int firstFrameOf(const std::vector<int>& v, int msg) {
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (v[i] == msg) return static_cast<int>(i) + 1;
    }
    return 0;
  }
};

TEST_F(BtlSTDuelTest, OnlyTwoFieldTraitsAgainstATamerDuel) {
  lineUp();
  struct Case {
    int type;
    std::vector<int> feats;
    bool duel;
  };
  const Case cases[] = {
      {2, {kShade, kFog}, true},
      {2, {kShade, kPlainTrait, kFog}, true},
      {1, {kShade, kFog}, false},
      {2, {kShade, kPlainTrait}, false},
      {2, {kShade, 0, kFog}, false},  // trait 0 ends the list
  };
  for (const Case& c : cases) {
    Btl_SetBtlType(static_cast<uint8_t>(c.type));
    std::vector<BtlFeatPrio> list;
    for (int f : c.feats) list.push_back({static_cast<uint16_t>(f), a});
    // The closing entry is part of the length passed on, so two traits make a list of three.
    list.push_back({0, nullptr});
    EXPECT_EQ(BtlSTDuel_IsStartTokuseiDuel(list.data(), static_cast<int>(list.size())), c.duel) << c.type;
  }
}

TEST_F(BtlSTDuelTest, InitTakesTheFieldTraitsOutAndCountsOnlyItsOwn) {
  lineUp();
  // The second round shows that Init starts its own list afresh: the count is 2 again and not 4.
  for (int round = 0; round < 2; ++round) {
    BtlFeatPrio list[6] = {{kShade, a}, {kPlainTrait, a}, {kFog, t}, {kPlainTrait, t}, {0, nullptr}, {0, nullptr}};
    BtlSTDuel_Init(list, 6);
    ASSERT_EQ(BtlSTDuelView::count(), 2) << "round " << round;
    EXPECT_EQ(BtlSTDuelView::entry(0)->feat, kShade);
    EXPECT_EQ(BtlSTDuelView::entry(1)->mns, t);
    // The remaining traits move up in order and the freed places become empty: 127, 5, 236, 5
    // turns into 5, 5, 0.
    EXPECT_EQ(list[0].feat, kPlainTrait);
    EXPECT_EQ(list[1].feat, kPlainTrait);
    EXPECT_EQ(list[2].feat, 0);
    EXPECT_EQ(list[5].mns, nullptr);
  }
  BtlFeatPrio none[3] = {{kPlainTrait, a}, {0, nullptr}, {0, nullptr}};
  BtlSTDuel_Init(none, 3);
  EXPECT_EQ(BtlSTDuel_Main(), 1) << "no field trait: over on the first frame";
}

TEST_F(BtlSTDuelTest, TheFirstIsAnnouncedAndTheLastOnesAttributeWins) {
  struct Case {
    std::initializer_list<int> enemyFeats;  // of the winner
    int extra;
  };
  for (const Case& c : {Case{{}, 0}, Case{{368}, 1}, Case{{868}, 2}}) {
    // Seated by hand because lineUp can give traits to the ally only, and here the enemy, last in
    // the list, is the winner.
    put(0, 0, kSmall, 500, 500);
    put(1, 0, kSmall, 500, 500, c.enemyFeats);
    BtlMns_CopyDlvrToMns();
    a = BtlMns_GetBtlMns(0, 0);
    t = BtlMns_GetBtlMns(1, 0);
    turnstate::setFldAttr(0);
    // The extra turns live in shared state, so a value from the case before would blur this one.
    BtlMainDetail::state().fldExtra[1] = 0;
    BtlFeatPrio list[3] = {{kShade, a}, {kFog, t}, {0, nullptr}};
    const std::vector<int> shown = run(list, 3);
    // The mask covers both traits' bits, 0x1 for the fog and 0x2 for the shade, so a leftover from
    // the first trait would show.
    EXPECT_EQ(BtlMain_GetFldAttr() & 0x3, 0x1) << "the last one's bit only";
    EXPECT_EQ(BtlMainDetail::state().fldExtra[1], c.extra);
    const int first = firstFrameOf(shown, 8000 + kShade);
    const int last = firstFrameOf(shown, 8000 + kFog);
    EXPECT_GT(first, 0);
    EXPECT_GT(last, first + 15) << "the first is shown, then faded";
    // Without extra turns this looks for 8368 and expects not to find it; trait 868 has its own
    // message, 8868.
    const int mist = firstFrameOf(shown, 8000 + (c.extra == 2 ? 868 : 368));
    if (c.extra == 0) {
      EXPECT_EQ(mist, 0);
    } else {
      // A trait of the mist hides the work action: its own message first, 30 frames.
      EXPECT_GT(mist, first);
      EXPECT_GE(last - mist, 30);
    }
  }
}

TEST_F(BtlSTDuelTest, TheLastOnesSideTakesItsAttributeAndTheAppeal) {
  lineUp();
  Btl_SetRule(1ull << 22);  // appeal points counted
  BtlAppeal_InitStaticVariable();
  // The order is turned round: the ally's shade comes last, so bit 0x2, side 0 and the appeal
  // points all go to the ally.
  BtlFeatPrio list[3] = {{kFog, t}, {kShade, a}, {0, nullptr}};
  run(list, 3);
  EXPECT_EQ(BtlMain_GetFldAttr() & 0x3, 0x2) << "the shade's bit only";
  EXPECT_EQ(BtlMainDetail::state().fldSide, 0) << "the field of the shade's side";
  EXPECT_GT(BtlAppeal_GetPending(0), 0);
  EXPECT_EQ(BtlAppeal_GetPending(1), 0);
  // The fixture's own TearDown puts back the battle type but not the rule bits.
  Btl_SetRule(0);
}

}  // namespace
