/*
 * Exercises the battle AI from its data tables up to the choice of a target. The fixture writes
 * small made-up tables to files and lets the real loaders read them, so an expected number in a
 * test usually traces back to a row written in writeStatusTables or SetUp. Tests then fill both
 * parties, set levels, parameters or chosen actions straight on the battle monsters, and call one
 * layer: table lookups, the action order, conditions, or the target set that filters and scans
 * narrow down. Tables, parties, chosen actions and the order are shared state outside the fixture
 * object, so tests reset or rebuild them before they depend on them. Where a result is random,
 * DrawLog supplies the drawn numbers and the test works out the expected answer from them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "Battle/Action.h"
#include "Battle/Btl.h"
#include "Battle/BtlAIDat.h"
#include "Battle/BtlAIFunc.h"
#include "Battle/BtlAITgtFunc.h"
#include "Battle/BtlMain.h"
#include "Data/Serialize/Process.h"
#include "romgen/ActTblWriter.h"
#include "romgen/AITblWriter.h"

namespace {

// Actions 100-107 have the priority classes 3, 2, 1, 0, -1, -2, -3, -4; 108 has class 5.
constexpr int kClassAct = 100;
// SetUp gives action kClassAct + i the class kClasses[i], which is 3 - i. Tests use that
// arithmetic directly: kClassAct + 3 is the plain class 0, and kClassAct + 6 is class -3.
constexpr int kClasses[] = {3, 2, 1, 0, -1, -2, -3, -4};

// Fixture that adds the six AI tables and its own action table to the base battle set-up. Changing
// a row here changes the expected values of the tests that look the row up, so search for the row
// number first.
class BtlAITest : public BattleTest {
protected:
  // The base tables are written first, then the AI tables are reset and their files written. The
  // rows are chosen at the edges: first and last row, lowest and highest bit, smallest and largest
  // signed byte.
  void writeStatusTables() override {
    BattleTest::writeStatusTables();
    BtlAIDat_ResetTables();
    romgen::AIBaseTblWriter base;
    base.set(0, {{1, 2, 3, 4}, {5, 6, 7, 8}, 0x01});
    base.set(511, {{9, 9, 9, 9}, {9, 9, 9, 9}, 0x20});
    m_files.write("AIBaseTbl.bin", base.bytes());
    romgen::AIActionTblWriter action;
    // 6499 rows are spread over actions 0 to 510, so the single row added for action 511 below is
    // number 6499, the last of 6500. The bounds test relies on this when it expects first and last
    // to be equal for action 511.
    for (int i = 0; i < 6499; ++i) action.add(i % 511, {static_cast<unsigned>(i % 512), 1, -1});
    action.add(511, {0x1FF, -128, 127});
    m_files.write("AIActionTbl.bin", action.bytes());
    romgen::AIActConditionTblWriter levels;
    // 0x05 sets bits 0 and 2, so a mask of 1 << 2 finds something in row 3 and a mask of 1 << 1
    // does not.
    levels.set(3, 0x05);
    m_files.write("AIActionConditionTbl.bin", levels.bytes());
    romgen::AITargetTblWriter target;
    // Column c of action 10 holds 10 + c, so a looked-up value tells which column was read: 15
    // means column 5.
    target.set(10, {10, 11, 12, 13, 14, 15, 16, 17});
    m_files.write("AITargetTbl.bin", target.bytes());
    romgen::AITgtConditionTblWriter tgt;
    // Rows 7 and 8 hold the lowest and the highest of the 64 condition bits, to catch a shift that
    // loses either end.
    tgt.set(7, 0);
    tgt.set(8, 63);
    tgt.set(9, 1);   // status 24, then 88
    tgt.set(9, 39);  // no test
    m_files.write("AITgtConditionTbl.bin", tgt.bytes());
    romgen::AIChangeTblWriter change;
    // Row i carries condition 100 + i and the values i and -i, so row 29 reads back as 129 and
    // -29.
    for (int i = 0; i < 30; ++i) change.add({static_cast<unsigned>(100 + i), static_cast<int>(i), -static_cast<int>(i)});
    m_files.write("AIChangeTbl.bin", change.bytes());
  }

  // Replaces the action table after the base set-up. Later tests depend on these rows by number,
  // some of them only through the tolerance or range set here.
  void SetUp() override {
    BattleTest::SetUp();
    romgen::ActTblWriter acts;
    for (int i = 0; i < 8; ++i) {
      romgen::ActRow r;
      r.oneAct = kClasses[i];
      acts.set(kClassAct + i, r);
    }
    romgen::ActRow five;
    five.oneAct = 5;
    acts.set(108, five);
    // Action 6 is the one BtlAI_SetNop writes, so it gets a row of its own with default values.
    acts.set(6, romgen::ActRow{});
    // Actions 7 and 9 differ from the default row in their range alone, 2 for self and 1 for the
    // foe. Together with action 100, whose range is left at its default, they cover the three
    // target classes checked in WritingChosenActions.
    romgen::ActRow self;
    self.range = 2;
    acts.set(7, self);
    romgen::ActRow foe;
    foe.range = 1;
    acts.set(9, foe);
    // Action 11 is a foe action with tolerance kind 3. The last check of the condition order test
    // needs it, because condition 20 looks up the tolerance kind through the action.
    romgen::ActRow toler = foe;
    toler.toler = 3;
    acts.set(11, toler);
    // The order is release, write, read: the held table goes first, and the read then takes the
    // file just written.
    Action_ReleaseActTbl();
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
  }

  // The AI tables outlive the fixture object, so they are dropped before the base class cleans up.
  // The next test then starts its own read.
  void TearDown() override {
    BtlAIDat_ResetTables();
    BattleTest::TearDown();
  }

  // Fills both parties (n each) through the copy-in, every monster with agility `quick`.
  static void parties(int allies, int enemies, int quick = 100) {
    // put fills the source record and BtlMns_CopyDlvrToMns carries it over to the battle monster,
    // so the agility has to be set before the copy. Values that tests set later on the battle
    // monsters themselves last until the next copy-in.
    for (int side = 0; side < 2; ++side) {
      for (int slot = 0; slot < (side == 0 ? allies : enemies); ++slot) put(side, slot, kSmall, 50, 100).prm.quick = static_cast<int16_t>(quick);
    }
    BtlMns_CopyDlvrToMns();
  }

  // Goes from a place in the order to the actor, from the actor to its chosen action, and from
  // there to the class in the action table. The place must be occupied, since the action pointer
  // is used without a test.
  static int classAt(int position) {
    int side = 0;
    int slot = 0;
    BtlAI_GetActorFromPrio(position, &side, &slot);
    return Action_GetActInfo(BtlAI_GetActorAction(side, slot)->act_no)->one_act;
  }
};

// --- tables ---

TEST_F(BtlAITest, LoaderReadsTheSixTablesOfTheirExactSizes) {
  // The sizes follow from the rows: 512 x 9 bytes for the base table, 6500 x 4 plus 512 x 4 for
  // the action rows and their index, 512 x 1, 512 x 8 x 2, 512 x 8, and 30 x 4 + 4 for the change
  // table.
  const uint32_t sizes[] = {4608, 28048, 512, 8192, 4096, 124};
  for (int t = 0; t < kAITblNum; ++t) {
    EXPECT_TRUE(BtlAIDat_IsLoaded(t)) << BtlAIDat_GetTableName(t);
    EXPECT_EQ(BtlAIDat_GetTableSize(t), sizes[t]);
  }
  EXPECT_EQ(BtlAIDat_GetAIBaseInfo(0)->score_use[3], 8);
  EXPECT_EQ(BtlAIDat_GetAIBaseInfo(511)->flag, 0x20);
  // The lookup answers the masked bits themselves and not 0 or 1: 0x05 under the mask 4 gives 4.
  EXPECT_EQ(BtlAIDat_GetAIActConditionAttr(3, 1u << 2), 4);
  EXPECT_EQ(BtlAIDat_GetAIActConditionAttr(3, 1u << 1), 0);
}

TEST_F(BtlAITest, SecondStartWhileReadingStartsNoSecondRead) {
  BtlAIDat_ResetTables();
  EXPECT_EQ(BtlAIDat_ReadAIChangeTbl(), 1);
  // The replacement has the right size of 124 bytes, so a second read would succeed and show
  // itself through a wrong row instead of through a failed load.
  m_files.write("AIChangeTbl.bin", std::vector<unsigned char>(124, 0xEE));  // a second read would see this
  EXPECT_EQ(BtlAIDat_ReadAIChangeTbl(), 1);
  // The limit on polls turns a read that never ends into a failed check instead of a hanging test
  // run.
  int polls = 0;
  while (BtlAIDat_CheckReadEndAIChangeTbl() == 0 && polls < 1000) ++polls;
  // Asking again after the end keeps answering 1, so callers may poll a finished read as often as
  // they like.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(BtlAIDat_CheckReadEndAIChangeTbl(), 1);
  // Row 1 was written as 100 + 1, so 101 proves that the contents come from the first file.
  EXPECT_EQ(BtlAIDat_GetAIChangeFix(1)->cond_no, 101);
}

TEST_F(BtlAITest, ShortOrMissingTableEndsItsReadUnloaded) {
  BtlAIDat_ResetTables();
  // One byte short of the 4608 the table needs. The bytes are 1 and not 0, so the flag check below
  // would notice if any of this content had been kept.
  m_files.write("AIBaseTbl.bin", std::vector<unsigned char>(4607, 1));
  BtlAIDat_ReadAIBaseTbl();
  int polls = 0;
  while (BtlAIDat_CheckReadEndAIBaseTbl() == 0 && polls < 1000) ++polls;
  // A failed read must still report its end, or a caller waiting for it would wait forever.
  // Whether the table is usable is a separate question, answered by BtlAIDat_IsLoaded.
  EXPECT_LT(polls, 1000);
  EXPECT_FALSE(BtlAIDat_IsLoaded(0));
  EXPECT_EQ(BtlAIDat_GetAIBaseInfo(0)->flag, 0);
}

TEST_F(BtlAITest, LookupsTestTheirBounds) {
  // 77 and 88 are markers: a refused lookup must leave both outputs as they were.
  int first = 77;
  int last = 88;
  EXPECT_FALSE(BtlAIDat_GetAIActionIndex(512, &first, &last));
  EXPECT_FALSE(BtlAIDat_GetAIActionIndex(-1, &first, &last));
  EXPECT_EQ(first, 77);
  EXPECT_EQ(last, 88);
  ASSERT_TRUE(BtlAIDat_GetAIActionIndex(511, &first, &last));
  EXPECT_EQ(first, 6499);
  EXPECT_EQ(last, 6499);
  const AI_ACTION_FIX* row = BtlAIDat_GetAIActionFix(6499);
  EXPECT_EQ(row->cond_no, 0x1FF);
  EXPECT_EQ(row->val_true, -128);
  EXPECT_EQ(row->val_false, 127);

  // The lambdas capture nothing, so they convert to a plain function pointer. Each makes one call
  // just outside a bound.
  struct Case {
    const char* what;
    void (*call)();
  };
  const Case throwing[] = {
      {"action row 6500", [] { BtlAIDat_GetAIActionFix(6500); }},
      {"action row -1", [] { BtlAIDat_GetAIActionFix(-1); }},
      {"base 512", [] { BtlAIDat_GetAIBaseInfo(512); }},
      {"condition 512", [] { BtlAIDat_GetAIActConditionAttr(512, 0xFF); }},
      {"target action 512", [] { BtlAIDat_GetAITargetFunc(0, 0, 512); }},
      {"target column 8", [] { BtlAIDat_GetAITargetFunc(0, 8, 10); }},
      {"target condition bit 64", [] { BtlAIDat_CheckAITgtConditionAttr(8, 64); }},
      {"target condition row 512", [] { BtlAIDat_CheckAITgtConditionAttr(512, 0); }},
      {"change row 30", [] { BtlAIDat_GetAIChangeFix(30); }},
  };
  for (const Case& c : throwing) {
    try {
      c.call();
      ADD_FAILURE() << c.what << " did not throw";
    } catch (const std::out_of_range& e) {
      // The message is compared along with the type, so an out_of_range raised with another text
      // does not pass.
      EXPECT_STREQ(e.what(), "array::at") << c.what;
    }
  }
  EXPECT_EQ(BtlAIDat_CheckAITgtConditionAttr(7, 0), 1);
  EXPECT_EQ(BtlAIDat_CheckAITgtConditionAttr(7, 63), 0);
  EXPECT_EQ(BtlAIDat_CheckAITgtConditionAttr(8, 63), 1);
  EXPECT_EQ(BtlAIDat_CheckAITgtConditionAttr(8, 0), 0);
  EXPECT_EQ(BtlAIDat_GetAIChangeFix(29)->cond_no, 129);
  EXPECT_EQ(BtlAIDat_GetAIChangeFix(29)->val_false, -29);
  ASSERT_TRUE(BtlAIDat_GetAIChangeIndex(&first, &last));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 29);
  EXPECT_EQ(BtlAIDat_GetAITargetFunc(0, 2, 10), 12);  // the ally side is always under manual AI
  // Wild enemies of levels 0-2 read columns 5-7; a tamer's enemies read their level.
  const struct {
    int type;
    int level;
    int no;
  } columns[] = {{0, 0, 15}, {0, 2, 17}, {1, 0, 10}, {1, 2, 12}};
  for (const auto& c : columns) {
    // In a type 0 battle the enemy side adds 5 to the level: level 2 reads column 7 and gives 17.
    // In type 1 the same level reads column 2 and gives 12. The ally side reads column 2 in both.
    Btl_SetBtlType(c.type);
    EXPECT_EQ(BtlAIDat_GetAITargetFunc(1, c.level, 10), c.no) << "type " << c.type << " level " << c.level;
    EXPECT_EQ(BtlAIDat_GetAITargetFunc(0, c.level, 10), 10 + c.level) << "type " << c.type;
  }
  // Puts the battle type back, so that the calls below do not run under the last type of the loop.
  Btl_SetBtlType(0);
  // The non-raising form answers the same and refuses exactly where the lookup raises.
  int no = -7;
  EXPECT_TRUE(BtlAIDat_TryGetAITargetFunc(0, 2, 10, &no));
  EXPECT_EQ(no, 12);
  no = -7;
  // Each pair breaks one bound: action too large, column too large, column negative, action
  // negative. Both forms are called with the same pair, so they cannot drift apart unnoticed.
  for (const auto& [level, act] : {std::pair<int, int>{0, 512}, {8, 10}, {-1, 10}, {0, -1}}) {
    EXPECT_FALSE(BtlAIDat_TryGetAITargetFunc(0, level, act, &no)) << level << " " << act;
    EXPECT_THROW(BtlAIDat_GetAITargetFunc(0, level, act), std::out_of_range);
  }
  EXPECT_EQ(no, -7) << "left untouched";
}

// --- action records and order ---

TEST_F(BtlAITest, PriorityTableDrawsSpeedsThenTieBytes) {
  parties(2, 2);
  DrawLog log;
  EXPECT_EQ(BtlAI_MakePrioTbl(2, 2), 4);
  const std::vector<int> bounds = log.bounds();
  // All speeds are drawn first, one per monster with a bound of 51, and then one tie byte per
  // monster. A change in number or order of the draws shifts every later random result, which is
  // why the bounds are compared exactly.
  EXPECT_EQ(bounds, (std::vector<int>{51, 51, 51, 51, 256, 256, 256, 256}));
  // Each speed is agility x (50 + draw) / 100 and the order is by speed, fastest first.
  int last = 1 << 30;
  for (int i = 0; i < 4; ++i) {
    const AI_PRIO* e = BtlAI_GetPrioEntry(i);
    EXPECT_LE(e->speed, last);
    last = e->speed;
  }
  // The place behind the last actor is marked as empty, with side -1 and speed 0.
  EXPECT_EQ(BtlAI_GetPrioEntry(4)->side, -1);
  EXPECT_EQ(BtlAI_GetPrioEntry(4)->speed, 0);
  std::vector<int> speeds;
  std::vector<int> drawn;
  for (int i = 0; i < 4; ++i) {
    speeds.push_back(BtlAI_GetPrioEntry(i)->speed);
    // With agility 100 and a draw of 30 the speed is 100 x 80 / 100 = 80. The draws are in monster
    // order and the table is in speed order, so both lists are sorted before they are compared.
    drawn.push_back(100 * (50 + log.draws()[static_cast<std::size_t>(i)].result) / 100);
  }
  std::sort(speeds.begin(), speeds.end());
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(speeds, drawn);
}

TEST_F(BtlAITest, ClassesGoInTheFieldsOrder) {
  struct Case {
    uint32_t fldAttr;
    int order[8];
  };
  // Field attribute 2 exchanges classes 3 and -1 and brings class 2 to the front: the order
  // becomes 2, -1, 1, 0, 3 and then the rest unchanged.
  const Case cases[] = {{0, {3, 2, 1, 0, -1, -2, -3, -4}}, {2, {2, -1, 1, 0, 3, -2, -3, -4}}};
  parties(4, 4);
  for (const Case& c : cases) {
    // Attributes are added to what the field already has, so each case clears them first.
    BtlMain_InitFldAttr();
    BtlMain_AddFldAttr(static_cast<unsigned short>(c.fldAttr), 0, 0);
    // Slot order is the reverse of the class order, so every class must move.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(BtlAI_SetBtlAiEnmyTbl(i % 4, 0, 0, 0, 0));
    // Ally i gets class i - 4 and enemy i gets class i. In slot order the classes thus run from -4
    // up to 3, the exact reverse of the plain field's order.
    for (int i = 0; i < 4; ++i) {
      BtlAI_ChangeAct(kClassAct + 7 - i, 0, i, 0);
      BtlAI_ChangeAct(kClassAct + 3 - i, 1, i, 0);
    }
    ASSERT_EQ(BtlAI_MakePrioTbl(4, 4), 8);
    // Speeds are still drawn at random here, but they decide only within a class. No class occurs
    // twice, so the result is fixed.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(classAt(i), c.order[i]) << "field " << c.fldAttr << " place " << i;
  }
}

TEST_F(BtlAITest, UnlistedClassGoesLastAndReversedFieldPutsTheSlowerFirst) {
  parties(2, 0);
  BtlAI_ChangeAct(108, 0, 0, 0);  // class 5
  BtlAI_ChangeAct(kClassAct + 4, 0, 1, 0);  // class -4
  BtlAI_MakePrioTbl(2, 0);
  // Action 104 has class -1, which the order lists. Class 5 is the larger number, yet it stands
  // behind because it is not listed.
  EXPECT_EQ(classAt(0), -1);
  EXPECT_EQ(classAt(1), 5);

  // The speeds are 5 to 10 and 250 to 500. The ranges do not meet, so the comparison below holds
  // for any draw.
  BtlMns_GetBtlMns(0, 0)->prm.quick = 10;
  BtlMns_GetBtlMns(0, 1)->prm.quick = 500;
  BtlAI_ChangeAct(kClassAct, 0, 0, 0);
  BtlAI_ChangeAct(kClassAct, 0, 1, 0);
  // Attribute 2 also turns the order around within a class: both monsters now use the same class 3
  // action, and the slower one comes first.
  BtlMain_AddFldAttr(2, 0, 0);
  BtlAI_MakePrioTbl(2, 0);
  EXPECT_LT(BtlAI_GetPrioEntry(0)->speed, BtlAI_GetPrioEntry(1)->speed);
}

TEST_F(BtlAITest, EqualSpeedAndClassAreOrderedByTheDrawnBytes) {
  parties(2, 1, 0);  // agility 0: every speed is 0
  DrawLog log;
  BtlAI_MakePrioTbl(2, 1);
  const auto& d = log.draws();
  // Three speed draws come first although every speed is 0, so the tie bytes are at places 3 to 5.
  ASSERT_EQ(d.size(), 6u);
  // Entries start as ally 0, ally 1, enemy 0; the larger byte goes first.
  struct Who {
    int side, slot, byte;
  };
  std::vector<Who> start = {{0, 0, d[3].result}, {0, 1, d[4].result}, {1, 0, d[5].result}};
  // A stable sort keeps the starting order for equal bytes, which is also what the table is
  // expected to do when two monsters draw the same byte.
  std::stable_sort(start.begin(), start.end(), [](const Who& a, const Who& b) { return a.byte > b.byte; });
  for (int i = 0; i < 3; ++i) {
    int side = 0;
    int slot = 0;
    BtlAI_GetActorFromPrio(i, &side, &slot);
    EXPECT_EQ(side, start[static_cast<std::size_t>(i)].side);
    EXPECT_EQ(slot, start[static_cast<std::size_t>(i)].slot);
  }
}

TEST_F(BtlAITest, Status55LetsOneSideActOnceBeforeAPositiveClass) {
  parties(2, 0);
  // Class 1 goes before class -3, so ally 0 takes its side's one action and ally 1 is the one left
  // over.
  BtlAI_ChangeAct(kClassAct + 2, 0, 0, 0);  // class 1
  BtlAI_ChangeAct(kClassAct + 6, 0, 1, 0);  // class -3
  BtlMns_GetBtlMns(0, 0)->sts.level[55] = 1;
  BtlMns_GetBtlMns(0, 1)->sts.level[55] = 1;
  BtlAI_MakePrioTbl(2, 0);
  EXPECT_EQ(BtlAI_GetActorAction(0, 0)->act_no, kClassAct + 2);
  // Building the order already rewrites the action of the second monster: no action, no target
  // place, and marked fixed so that it is not chosen anew.
  const BTLAI_ACT* second = BtlAI_GetActorAction(0, 1);
  EXPECT_EQ(second->act_no, kBtlAINopAct);
  EXPECT_EQ(second->tgt_pno, -1);
  EXPECT_EQ(second->fixed, 1);
}

// Under status 55 the first plain (class 0) action of a side stays; a later one of that side
// moves up to stand right behind the nearest earlier entry of its side.
TEST_F(BtlAITest, Status55MovesALaterPlainActionUpBehindItsSide) {
  parties(2, 1);
  // The three speed ranges do not overlap. By speed alone the order would be ally 0, enemy 0, ally
  // 1, whatever is drawn.
  BtlMns_GetBtlMns(0, 0)->prm.quick = 1000;  // speeds 500-1000
  BtlMns_GetBtlMns(1, 0)->prm.quick = 400;   // 200-400
  BtlMns_GetBtlMns(0, 1)->prm.quick = 100;   // 50-100
  for (const auto& [side, slot] : {std::pair<int, int>{0, 0}, {0, 1}, {1, 0}}) BtlAI_ChangeAct(kClassAct + 3, side, slot, 0);
  BtlMns_GetBtlMns(0, 0)->sts.level[55] = 1;
  BtlMns_GetBtlMns(0, 1)->sts.level[55] = 1;
  ASSERT_EQ(BtlAI_MakePrioTbl(2, 1), 3);
  // Ally 1 moves past the faster enemy to stand behind ally 0.
  const std::pair<int, int> order[] = {{0, 0}, {0, 1}, {1, 0}};
  for (int i = 0; i < 3; ++i) {
    int side = -1;
    int slot = -1;
    BtlAI_GetActorFromPrio(i, &side, &slot);
    EXPECT_EQ(std::make_pair(side, slot), order[i]) << "place " << i;
  }
  // The plain action is only moved. It is not replaced by the empty action, unlike the second
  // action in the test with class 1.
  EXPECT_EQ(BtlAI_GetActorAction(0, 1)->act_no, kClassAct + 3);
}

// The wire form of a chosen action: the five fields in order, the action little-endian.
TEST_F(BtlAITest, ChosenActionTravelsFieldByField) {
  // 0x1234 has two different bytes, so a swapped byte order would show as 0x12, 0x34. The -1
  // checks that a negative one-byte value survives the way out and back.
  BTLAI_ACT a{0x1234, 1, -1, 1, 0};
  Serialize::Converter converter;
  Serialize::Processor writer(converter);
  Serialize::process(writer, a);
  EXPECT_EQ(converter.bytes(), (std::vector<signed char>{0x34, 0x12, 1, -1, 1, 0}));
  BTLAI_ACT back{};
  Serialize::Restorer restorer(converter.bytes());
  Serialize::Processor reader(restorer);
  Serialize::process(reader, back);
  // The whole record is compared as bytes, so a field left out by the reader would show as the 0
  // it was created with.
  EXPECT_EQ(std::memcmp(&back, &a, sizeof(a)), 0);
}

TEST_F(BtlAITest, WritingChosenActions) {
  EXPECT_TRUE(BtlAI_SetBtlAiAllyTbl(2, 11, 1, 5));
  const BTLAI_ACT* a = BtlAI_GetActorAction(0, 2);
  EXPECT_EQ(a->act_no, 11);
  EXPECT_EQ(a->tgt_side, 1);
  // Target place 5 does not exist in a party of four and is stored as 0, while the write itself
  // still succeeds.
  EXPECT_EQ(a->tgt_pno, 0);
  EXPECT_EQ(a->fixed, 1);
  // A negative action is refused and the earlier choice stays. The pointer a still refers to the
  // same record, so the next line reads its present contents.
  EXPECT_FALSE(BtlAI_SetBtlAiAllyTbl(2, -1, 0, 3));
  EXPECT_EQ(a->act_no, 11);
  EXPECT_FALSE(BtlAI_SetBtlAiAllyTbl(4, 11, 0, 3));  // no slot 4
  EXPECT_TRUE(BtlAI_SetBtlAiEnmyTbl(1, 12, 0, 3, 0));
  EXPECT_EQ(BtlAI_GetActorAction(3, 1)->fixed, 0);  // any side but 0 is the enemy array
  BtlAI_SetNop(1, 1);
  EXPECT_EQ(BtlAI_GetActorAction(1, 1)->act_no, 6);
  EXPECT_EQ(BtlAI_GetActorAction(1, 1)->tgt_pno, -1);
  EXPECT_EQ(BtlAI_GetActorAction(1, 1)->fixed, 1);
  // Clears the fixed mark that BtlAI_SetNop has just set, which opens the slot for another choice.
  BtlAI_SetSecondEnable(1, 1);
  EXPECT_EQ(BtlAI_GetActorAction(1, 1)->fixed, 0);
  // Slot 4 answers with a null pointer, so callers must test it when the slot number is not known
  // to be below 4.
  EXPECT_EQ(BtlAI_GetActorAction(0, 4), nullptr);
  // A changed action aims at the own side only for target class 0; the self class 2 and the
  // foe class 1 aim at the other side.
  for (const auto& [act, own] : {std::pair<int, bool>{kClassAct, true}, {7, false}, {9, false}}) {
    for (int side : {0, 1}) {
      BtlAI_ChangeAct(act, side, 2, 3);
      EXPECT_EQ(BtlAI_GetActorAction(side, 2)->tgt_side, own ? side : 1 - side) << act << " side " << side;
      EXPECT_EQ(BtlAI_GetActorAction(side, 2)->tgt_pno, 3);
    }
  }
}

TEST_F(BtlAITest, ExcludedActions) {
  // Action 0 is never reported as excluded, however often it is added.
  for (int i = 0; i < kBtlAIExcludeNum; ++i) BtlAI_AddExcludeActParty(0, 1);
  EXPECT_FALSE(BtlAI_CheckExcludeActParty(0, 1));
  BtlAI_ResetExcludeActParty();
  BtlAI_AddExcludeActParty(40, 1);
  // Adding twice and taking away once leaves nothing behind: entries are not counted.
  BtlAI_AddExcludeActParty(40, 1);
  EXPECT_TRUE(BtlAI_CheckExcludeActParty(40, 1));
  // The two sides keep separate lists, so an action excluded for side 1 stays allowed for side 0.
  EXPECT_FALSE(BtlAI_CheckExcludeActParty(40, 0));
  BtlAI_SubExcludeActParty(40, 1);
  EXPECT_FALSE(BtlAI_CheckExcludeActParty(40, 1));
  // A repeated action takes one place: 31 others still fit beside it.
  BtlAI_AddExcludeActParty(40, 1);
  BtlAI_AddExcludeActParty(40, 1);
  // Actions 101 to 131 fill the remaining 31 places. Had action 40 taken two, 131 would not have
  // fitted.
  for (int i = 1; i <= kBtlAIExcludeNum - 1; ++i) BtlAI_AddExcludeActParty(100 + i, 1);
  EXPECT_TRUE(BtlAI_CheckExcludeActParty(100 + kBtlAIExcludeNum - 1, 1));
  BtlAI_ResetExcludeActParty();
  // Tries one action more than the list can hold. The last one is dropped and the earlier ones are
  // kept, rather than the oldest being pushed out.
  for (int i = 1; i <= kBtlAIExcludeNum + 1; ++i) BtlAI_AddExcludeActParty(i, 0);
  EXPECT_TRUE(BtlAI_CheckExcludeActParty(kBtlAIExcludeNum, 0));
  EXPECT_FALSE(BtlAI_CheckExcludeActParty(kBtlAIExcludeNum + 1, 0));  // a full list stays
}

TEST_F(BtlAITest, OrderQueriesAndRearranging) {
  // Agility 0 leaves the order to the tie bytes, so the test reads the order first and phrases its
  // questions by place, not by monster.
  parties(2, 1, 0);
  BtlAI_MakePrioTbl(2, 1);
  int side[3];
  int slot[3];
  for (int i = 0; i < 3; ++i) BtlAI_GetActorFromPrio(i, &side[i], &slot[i]);
  EXPECT_TRUE(BtlAI_IsFirstActMonster(side[0], slot[0]));
  EXPECT_TRUE(BtlAI_IsLastActMonster(side[2], slot[2]));
  // With the turn at place 0, the monster there no longer counts as waiting, while the one at
  // place 1 does.
  EXPECT_FALSE(BltAI_CheckActionYet(0, side[0], slot[0]));
  EXPECT_TRUE(BltAI_CheckActionYet(0, side[1], slot[1]));
  // Place 8 is one past the eight places of two full parties. It answers 0xFFFF, and the call
  // works without output pointers.
  EXPECT_EQ(BtlAI_GetActorFromPrio(8), 0xFFFF);
  // Moving the first to the end closes the gap: the order 0, 1, 2 becomes 1, 2, 0.
  BtlAI_ChangeBtlAiPrioTblEnd(side[0], slot[0]);
  EXPECT_TRUE(BtlAI_IsLastActMonster(side[0], slot[0]));
  EXPECT_TRUE(BtlAI_IsFirstActMonster(side[1], slot[1]));
  // Adds the difference to 3, so the count ends at 3 whatever it was before.
  BtlMain_AddMnsCnt(3 - BtlMain_GetMnsCnt());
  EXPECT_TRUE(BtlAI_IsAllActEnd(0));
}

// First of its side, or last of all: an ally behind another answers yes only when it is last.
TEST_F(BtlAITest, FirstOfItsSideOrLastOfAll) {
  parties(2, 1);
  struct Case {
    int quick[3];  // ally 0, ally 1, enemy 0
    bool answer[3];
  };
  // Speeds are 500 to 1000, 200 to 400 and 50 to 100, so the order follows from the agility alone.
  // In the second case it is ally 0, ally 1, enemy 0: ally 1 is neither the first of its side nor
  // the last of all and gets the one false.
  const Case cases[] = {{{1000, 100, 400}, {true, true, true}}, {{1000, 400, 100}, {true, false, true}},
                        {{400, 1000, 100}, {false, true, true}}};
  const std::pair<int, int> who[3] = {{0, 0}, {0, 1}, {1, 0}};
  for (const Case& c : cases) {
    for (int i = 0; i < 3; ++i) BtlMns_GetBtlMns(who[i].first, who[i].second)->prm.quick = static_cast<int16_t>(c.quick[i]);
    ASSERT_EQ(BtlAI_MakePrioTbl(2, 1), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(BtlAI_IsLastOrFirstSideActMonster(who[i].first, who[i].second), c.answer[i])
          << c.quick[0] << "/" << c.quick[1] << "/" << c.quick[2] << " monster " << i;
    }
  }
}

// A joint action's partner is placed right behind the first monster, or first of all when the
// first monster is not among the joined ones; without the partner nothing moves.
TEST_F(BtlAITest, JointActionPartnerFollowsTheFirstMonster) {
  parties(2, 1);
  BTLMNS* first = BtlMns_GetBtlMns(0, 0);
  BTLMNS* partner = BtlMns_GetBtlMns(0, 1);
  first->prm.quick = 1000;
  BtlMns_GetBtlMns(1, 0)->prm.quick = 400;
  partner->prm.quick = 100;
  struct Case {
    bool firstJoined;
    bool partnerJoined;
    std::pair<int, int> order[3];
  };
  // Without a joint action the order is ally 0, enemy 0, ally 1. In the first case the partner
  // moves up one place, in the second it goes to the front, and in the third the order stays.
  const Case cases[] = {{true, true, {{0, 0}, {0, 1}, {1, 0}}},
                        {false, true, {{0, 1}, {0, 0}, {1, 0}}},
                        {true, false, {{0, 0}, {1, 0}, {0, 1}}}};
  for (const Case& c : cases) {
    // The order is rebuilt for each case, because the previous call has moved its entries.
    ASSERT_EQ(BtlAI_MakePrioTbl(2, 1), 3);
    first->overlap = c.firstJoined ? 1 : 0;
    partner->overlap = c.partnerJoined ? 1 : 0;
    BtlAI_ChangeActPrioOverlap(first, partner);
    for (int i = 0; i < 3; ++i) {
      int side = -1;
      int slot = -1;
      BtlAI_GetActorFromPrio(i, &side, &slot);
      EXPECT_EQ(std::make_pair(side, slot), c.order[i]) << c.firstJoined << c.partnerJoined << " place " << i;
    }
  }
  // The joined marks are cleared again, so no later use of these monsters sees them as partners.
  first->overlap = 0;
  partner->overlap = 0;
}

TEST_F(BtlAITest, KeyWorldTactics) {
  const int expected[] = {0, 1, 2, 3, 4};
  int seen[5] = {};
  for (int i = 0; i < 400; ++i) {
    // A new log for each round, so entry 0 is the draw of this call.
    DrawLog log;
    const int t = BtlAI_GetRandCustomKeyEnmyTact();
    const int r = log.draws().at(0).result;
    // The bands are 0-59, 60-64, 65-69, 70-79 and 80 upwards. A draw of 64 gives tactic 1 and 65
    // gives tactic 2. The many rounds are there to reach the two bands that are only 5 wide.
    const int want = r < 60 ? 0 : r < 65 ? 1 : r < 70 ? 2 : r < 80 ? 3 : 4;
    ASSERT_EQ(t, want) << "r " << r;
    ++seen[t];
  }
  for (int t : expected) EXPECT_GT(seen[t], 0) << t;
}

// --- condition frame ---

TEST_F(BtlAITest, ConditionTableIsReachedOnlyThroughABoundedIndex) {
  BTLAI_FUNC_INFO info{};
  // -1 is a marker: none of the calls below may touch the score, not even the condition that
  // holds.
  info.score = -1;
  // A number outside the table still yields a function that can be called, so callers need no null
  // test. The check itself then answers false.
  for (int no : {-1, 512, 70000}) {
    EXPECT_FALSE(BtlAIFunc_CheckCondition(no, &info)) << no;
    EXPECT_NE(BtlAIFunc_GetAIActFunc(no), nullptr);
  }
  EXPECT_TRUE(BtlAIFunc_CheckCondition(0, &info));  // entry 0 always holds
  EXPECT_NE(BtlAIFunc_GetAIActFunc(511), nullptr);
  EXPECT_EQ(info.score, -1);
  EXPECT_NE(BtlAIFunc_GetAIActFunc(0), BtlAIFunc_GetAIActFunc(1));  // each entry its own
}

TEST_F(BtlAITest, PartyStatusQueries) {
  parties(0, 0);
  BTLMNS* prty = BtlMns_GetBtlMns(0, 0);
  // For an empty party "all" holds and "any" does not. Callers that need somebody present must
  // test that separately.
  EXPECT_TRUE(BtlAIFunc_CheckPrtyStsAll(prty, 3, 1, 0));  // nobody present
  EXPECT_FALSE(BtlAIFunc_CheckPrtyStsAny(prty, 3, 1, 0));
  parties(3, 0);
  // Status 88 is set while 24 stays 0. A question for 24 finds it, and questions for the
  // neighbours 23 and 25 do not.
  prty[1].sts.level[88] = 1;
  EXPECT_TRUE(BtlAIFunc_CheckPrtyStsAny(prty, 24, 1, 0));
  EXPECT_FALSE(BtlAIFunc_CheckPrtyStsAny(prty, 23, 1, 0));
  EXPECT_FALSE(BtlAIFunc_CheckPrtyStsAll(prty, 24, 1, 0));
  for (int i = 0; i < 3; ++i) prty[i].sts.level[88] = 1;
  EXPECT_TRUE(BtlAIFunc_CheckPrtyStsAll(prty, 24, 1, 0));  // status 88 answers for 24
  EXPECT_FALSE(BtlAIFunc_CheckPrtyStsAll(prty, 25, 1, 0));
  for (int i = 0; i < 3; ++i) prty[i].sts.level[88] = static_cast<int8_t>(i == 1 ? 1 : 0);
  // The levels of status 2 are now -1, 0, 0. Mode 1 at -1 finds slot 0 but not the whole party,
  // while mode 2 at 0 accepts all three.
  prty[0].sts.level[2] = -1;
  EXPECT_TRUE(BtlAIFunc_CheckPrtyStsAny(prty, 2, -1, 1));
  EXPECT_FALSE(BtlAIFunc_CheckPrtyStsAll(prty, 2, -1, 1));
  EXPECT_TRUE(BtlAIFunc_CheckPrtyStsAll(prty, 2, 0, 2));
  EXPECT_FALSE(BtlAIFunc_CheckPrtyStsAny(prty, 91, 0, 0));  // no such status
  // A living-dead fourth member is left out of a raised status 1-5 or 22 only.
  parties(4, 0);
  BtlMain_SetLivingDeadMns(0, 3);
  const struct {
    int sts;
    bool all;
  } dead[] = {{1, true}, {2, true}, {3, true}, {5, true}, {22, true}, {6, false}, {21, false}, {23, false}};
  for (const auto& c : dead) {
    // Slots 0 to 2 have the status and the living-dead slot 3 does not. "All" can then be true
    // only if slot 3 is skipped, which happens for statuses 1 to 5 and 22 but not for 6, 21 or 23.
    for (int i = 0; i < 3; ++i) prty[i].sts.level[c.sts] = 1;
    EXPECT_EQ(BtlAIFunc_CheckPrtyStsAll(prty, c.sts, 1, 0), c.all) << "status " << c.sts;
    // Now the levels are turned round and the question is for level 0. Slot 3 is not skipped here,
    // so its level of 1 makes the answer false for every status in the list.
    for (int i = 0; i < 4; ++i) prty[i].sts.level[c.sts] = static_cast<int8_t>(i == 3 ? 1 : 0);
    EXPECT_FALSE(BtlAIFunc_CheckPrtyStsAll(prty, c.sts, 0, 1)) << "status " << c.sts << " asked at 0";
    prty[3].sts.level[c.sts] = 0;
  }
  BtlMain_ResetLivingDeadMns(&prty[3]);
}

TEST_F(BtlAITest, ActionCountComesFromTheMultiActionTraits) {
  parties(2, 0);
  EXPECT_EQ(BtlAI_GetMnsActCnt(0, 0), 1);
  BTLMNS* m = BtlMns_GetBtlMns(0, 1);
  // Traits are read from the monster's info record and status levels from the battle monster. The
  // count adds both: 2 from the trait and 1 from status 53 give 3.
  m->info->feat.id[0] = 4;  // two actions a turn
  EXPECT_EQ(BtlAI_GetMnsActCnt(0, 1), 2);
  m->sts.level[53] = 1;  // and one more
  EXPECT_EQ(BtlAI_GetMnsActCnt(0, 1), 3);
  // A place that does not exist counts as one action, the same as a monster without any such
  // trait.
  EXPECT_EQ(BtlAI_GetMnsActCnt(4, 0), 1);  // no such place
  // The attack rate of the first multi-action trait in the fixed order, either form of it.
  struct Case {
    std::vector<uint16_t> traits;
    float rate;
  };
  // The last rows hold two traits each. With 199 in front of 282 the rate is 3.0, which is 282's,
  // so the fixed trait order decides and not the position in the list.
  const Case cases[] = {{{}, 1.0f},      {{4}, 2.0f},        {{76}, 1.5f},       {{77}, 2.0f},
                        {{119}, 2.5f},   {{620}, 2.0f},      {{282}, 3.0f},      {{199}, 3.5f},
                        {{200}, 4.0f},   {{199, 282}, 3.0f}, {{200, 119}, 2.5f}, {{576}, 1.5f}};
  for (const Case& c : cases) {
    // Clears all trait slots first. Otherwise a case with one trait would still see the second
    // trait of the case before.
    std::memset(m->info->feat.id, 0, sizeof(m->info->feat.id));
    for (size_t k = 0; k < c.traits.size(); ++k) m->info->feat.id[k] = c.traits[k];
    EXPECT_FLOAT_EQ(BtlAIFunc_GetFeatAtckRate(m), c.rate) << (c.traits.empty() ? 0 : c.traits[0]);
  }
}

TEST_F(BtlAITest, PartyHpQueries) {
  parties(2, 0);
  BTLMNS* prty = BtlMns_GetBtlMns(0, 0);
  BTLAI_FUNC_INFO info{};
  info.mns = prty;
  info.prty = prty;
  struct Case {
    int hp0, hp1;
    bool twoUnderHalf, underHalf, allOver3Q;
  };
  // Maximum HP is 100. 50 counts as under half and 51 does not, so 50/51 meets the single question
  // but not the one for two. At the other end 76 is over three quarters and 75 is not.
  const Case cases[] = {
      {50, 51, false, true, false}, {50, 50, true, true, false}, {76, 100, false, false, true}, {75, 100, false, false, false}};
  for (const Case& c : cases) {
    prty[0].prm.hp = static_cast<int16_t>(c.hp0);
    prty[1].prm.hp = static_cast<int16_t>(c.hp1);
    EXPECT_EQ(BtlAIFunc_IsPrtyHpTwoUnderHalf(&info), c.twoUnderHalf) << c.hp0 << "/" << c.hp1;
    EXPECT_EQ(BtlAIFunc_IsPrtyHpUnderHalf(&info), c.underHalf) << c.hp0 << "/" << c.hp1;
    EXPECT_EQ(BtlAIFunc_IsPrtyHpAllOver3Q(&info), c.allOver3Q) << c.hp0 << "/" << c.hp1;
  }
  // The enemy side is empty here. The average is 0, so the number of members must not be used as a
  // divisor without a test.
  EXPECT_EQ(BtlAIFunc_GetPrtyAvgDefense(BtlMns_GetBtlMns(1, 0)), 0);
  // Both allies have the same agility, so the average must equal the value of one of them.
  EXPECT_EQ(BtlAIFunc_GetPrtyAvgQuick(prty), BtlMns_GetPrmQuick(&prty[0], true));
}

// --- target frame ---

TEST_F(BtlAITest, TargetTableIsReachedOnlyThroughABoundedIndex) {
  parties(1, 4);
  BTLAI_TGT_INFO info{BtlMns_GetBtlMns(0, 0), BtlMns_GetBtlMns(1, 0), 0};
  DrawLog log;
  // Entry 0, an entry beyond the real ones, and the largest number the type can hold all answer
  // slot 0. None of them draws a random number, so a bad table row does not shift later draws.
  for (unsigned no : {0u, 255u, 256u, 65535u}) EXPECT_EQ(BtlAITgtFunc_GetFunc(static_cast<unsigned short>(no))(&info), 0);
  EXPECT_TRUE(log.draws().empty());
}

TEST_F(BtlAITest, RandomPickStartsAtTheDrawnSlotAndWraps) {
  int seen[4] = {};
  for (int i = 0; i < 200; ++i) {
    // With candidates in slots 0 and 1, draws 0 and 1 hit directly, while 2 and 3 run past the
    // empty slots and wrap to slot 0. The choice is therefore not even: slot 0 wins for three
    // draws out of four.
    BtlAITgtSet set{{1, 1, 0, 0}};
    DrawLog log;
    BtlAITgtFunc_PickRandom(&set);
    ASSERT_EQ(log.draws().size(), 1u);
    const int r = log.draws()[0].result;
    ++seen[r];
    EXPECT_EQ(BtlAITgtFunc_GetSlot(set), r == 1 ? 1 : 0) << "r " << r;
    // The set itself is narrowed to the chosen slot, so later steps see a single candidate.
    EXPECT_EQ(set.c[0] + set.c[1] + set.c[2] + set.c[3], 1);
  }
  for (int r = 0; r < 4; ++r) EXPECT_GT(seen[r], 0) << r;
  // A single candidate still costs one draw, though the result cannot change.
  BtlAITgtSet one{{0, 0, 1, 0}};
  DrawLog log;
  BtlAITgtFunc_PickRandom(&one);
  EXPECT_EQ(log.draws().size(), 1u);
  EXPECT_EQ(BtlAITgtFunc_GetSlot(one), 2);
  // An empty set draws nothing, so the log keeps its one entry. Slot 0 is the answer for a set
  // without candidates.
  BtlAITgtSet none{};
  BtlAITgtFunc_PickRandom(&none);
  EXPECT_EQ(log.draws().size(), 1u);
  EXPECT_EQ(BtlAITgtFunc_GetSlot(none), 0);
}

TEST_F(BtlAITest, ScansNeverEmptyTheSet) {
  parties(1, 3);
  BTLMNS* prty = BtlMns_GetBtlMns(1, 0);
  BtlAITgtSet set = BtlAITgtFunc_StartSet(prty, BtlAITgtStart::kExisting);
  EXPECT_EQ(set.c[3], 0);
  // The levels are -1, -2 and -3. The scan for the maximum starts at 0 and no slot reaches it, so
  // nothing is kept as the best, and the set must then stay whole instead of becoming empty.
  for (int i = 0; i < 3; ++i) prty[i].sts.level[8] = static_cast<int8_t>(-1 - i);
  BtlAITgtSet before = set;
  BtlAITgtFunc_KeepTensionMax(&set, prty);  // every value below the start value 0
  EXPECT_EQ(std::memcmp(&set, &before, 4), 0);
  BtlAITgtFunc_KeepTolerMin(&set, prty, 0);
  EXPECT_EQ(std::memcmp(&set, &before, 4), 0);
  prty[0].prm.hp = 30;
  prty[1].prm.hp = 30;
  BtlAITgtFunc_KeepPrmMin(&set, prty, 0);  // ties both stay
  EXPECT_EQ(set.c[0] + set.c[1] + set.c[2], 2);
  EXPECT_EQ(set.c[2], 0);
  // Two of the first kind weigh against one of the second: 2 x 20 + 10 beats 2 x 10 + 35.
  prty[0].prm.hp = 20;
  prty[0].prm.defense = 10;
  prty[1].prm.hp = 10;
  prty[1].prm.defense = 35;
  BtlAITgtSet two{{1, 1, 0, 0}};
  // The sum weighs the first parameter twice: slot 0 has 50 and slot 1 has 55, and the smaller sum
  // stays. Parameters 0 and 5 are HP and defence here.
  BtlAITgtFunc_KeepPrm2Min(&two, prty, 0, 5);
  EXPECT_EQ(BtlAITgtFunc_GetSlot(two), 0);
  BtlAITgtSet empty{};
  BtlAITgtFunc_KeepPrmMin(&empty, prty, 0);
  EXPECT_EQ(BtlAITgtFunc_GetSlot(empty), 0);
}

TEST_F(BtlAITest, ConditionFilterFollowsTheRowsBits) {
  parties(1, 3);
  BTLMNS* prty = BtlMns_GetBtlMns(1, 0);
  BTLAI_TGT_INFO info{BtlMns_GetBtlMns(0, 0), prty, 0};
  // Row 9: condition 1 (status 24, then 88) and 39 (no test). Everyone under 24: the first
  // step changes nothing, the 88 step still drops slot 1.
  for (int i = 0; i < 3; ++i) prty[i].sts.level[24] = 1;
  prty[1].sts.level[88] = 1;
  BtlAITgtSet set = BtlAITgtFunc_StartSet(prty, BtlAITgtStart::kExisting);
  BtlAITgtFunc_FilterCondition(&set, &info, 9);
  EXPECT_EQ(set.c[0], 1);
  EXPECT_EQ(set.c[1], 0);
  EXPECT_EQ(set.c[2], 1);
}

// --- target conditions ---

// One row of AITgtConditionTbl per case: the condition's bit alone (row = condition), or two
// bits (rows 100 on) for the order.
static void setTgtConditions(std::initializer_list<std::pair<int, int>> bits) {
  // Each call builds a new table with nothing but the given bits and puts it straight into memory
  // as table 4, without a file. Pairs are row and bit, and a row named twice gets both bits. The
  // assertion ends this helper only, not the calling test.
  romgen::AITgtConditionTblWriter tgt;
  for (const auto& b : bits) tgt.set(b.first, b.second);
  const std::vector<unsigned char> bytes = tgt.bytes();
  ASSERT_TRUE(BtlAIDat_SetTable(4, bytes.data(), static_cast<uint32_t>(bytes.size())));
}

// The status each status condition drops at, and a level just short of it that it keeps.
struct TgtStsCase {
  // A condition that looks at several statuses has one entry for each, so that every status is
  // shown to be enough by itself.
  int cond, sts, drop, keep;
};
// Where drop is 1, keep is -1: a lowered level must not count as having the status. Conditions 26
// to 33 come in pairs on the same status, one dropping at 2 and one at -2, and each must keep the
// level 1 or -1 just before its bound.
constexpr TgtStsCase kTgtStsCases[] = {
    {0, 30, 1, -1},  {1, 24, 1, -1},  {1, 88, 1, -1},  {2, 31, 1, -1},  {3, 27, 1, -1},  {4, 37, 1, -1},
    {7, 19, 1, -1},  {7, 20, 1, -1},  {7, 21, 1, -1},  {8, 16, 1, -1},  {9, 18, 1, -1},  {10, 17, 1, -1},
    {11, 23, 1, -1}, {12, 42, 1, -1}, {13, 9, 1, -1},  {14, 10, 1, -1}, {15, 12, 1, -1}, {15, 13, 1, -1},
    {15, 14, 1, -1}, {15, 15, 1, -1}, {15, 32, 1, -1}, {16, 11, 1, -1}, {17, 6, 3, 2},   {18, 6, 4, 3},
    {19, 69, 1, -1}, {26, 1, 2, 1},   {27, 1, -2, -1}, {28, 2, 2, 1},   {29, 2, -2, -1}, {30, 3, 2, 1},
    {31, 3, -2, -1}, {32, 4, 2, 1},   {33, 4, -2, -1}, {38, 5, 2, 1},   {44, 38, 1, -1}, {45, 39, 1, -1},
    {46, 26, 1, -1}, {47, 63, 1, -1}, {48, 70, 1, -1}, {49, 59, 1, -1},
};

// Action lists for slots 0 and 1; slot 2 knows none.
static void knowsEach(BTLMNS* e, std::initializer_list<int> a, std::initializer_list<int> b) {
  int i = 0;
  for (auto acts : {a, b, std::initializer_list<int>{}}) {
    // ai_kind 0 makes the AI read act_list rather than the six action slots. The count is set to 0
    // first, because the append below writes at act_num and advances it.
    e[i].ai_kind = 0;
    e[i].act_num = 0;
    for (int act : acts) e[i].act_list[e[i].act_num++] = static_cast<uint16_t>(act);
    ++i;
  }
}

// Slot 0 is plain, slot 1 at the level the condition drops, slot 2 just short of it.
TEST_F(BtlAITest, TargetStatusConditionsDropAtTheirLevel) {
  for (const TgtStsCase& k : kTgtStsCases) {
    // The parties are rebuilt for each entry, so the levels of the previous one do not reach into
    // this case.
    parties(1, 3);
    setTgtConditions({{k.cond, k.cond}});
    BTLMNS* prty = BtlMns_GetBtlMns(1, 0);
    prty[1].sts.level[k.sts] = static_cast<int8_t>(k.drop);
    prty[2].sts.level[k.sts] = static_cast<int8_t>(k.keep);
    BTLAI_TGT_INFO info{BtlMns_GetBtlMns(0, 0), prty, 0};
    BtlAITgtSet set = BtlAITgtFunc_StartSet(prty, BtlAITgtStart::kExisting);
    BtlAITgtFunc_FilterCondition(&set, &info, k.cond);
    // The length 4 is given explicitly because the text contains zero bytes and would otherwise
    // end at the first. The expected set is slots 0 and 2.
    EXPECT_EQ(std::string(set.c, set.c + 4), std::string("\1\0\1\0", 4)) << "condition " << k.cond << " status " << k.sts;
  }
}

// The conditions on parameters, the held item and the tolerances: slot 1 is dropped, slots 0
// and 2 (the bound itself where there is one) stay.
TEST_F(BtlAITest, TargetParameterConditionsDropTheirCase) {
  romgen::ActTblWriter acts;
  romgen::ActRow resisted;
  resisted.toler = 6;
  resisted.toler2 = 7;
  acts.set(300, resisted);
  romgen::ActRow costly;
  costly.mp = 5;
  acts.set(301, costly);
  acts.set(302, romgen::ActRow{});
  romgen::ActRow attack;  // the plain attack: at most 27 and at least 23 here
  attack.actClass = 1;
  attack.prmKind = 3;
  acts.set(0, attack);
  // Actions 320 to 323 carry one mark bit each. Conditions 35 to 37 use them in pairs, one list
  // with the mark that is dropped and one with a neighbouring mark that is not.
  for (int bit = 0; bit < 4; ++bit) {
    romgen::ActRow marked;
    marked.attr = 1u << bit;
    acts.set(320 + bit, marked);
  }
  // Actions 324 and 325 differ only in prmLo, 1 and 0. Condition 34 drops the monster that knows
  // the first.
  romgen::ActRow bounded;
  bounded.prmLo = 1;
  acts.set(324, bounded);
  bounded.prmLo = 0;
  acts.set(325, bounded);
  Action_ReleaseActTbl();
  m_files.write("ActTbl.bin", acts.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  struct Case {
    int cond;
    int act;
    // Runs before the copy-in and changes the source records, which the battle monsters are then
    // made from.
    std::function<void(BTLMNSINFO& actor, BTLMNSINFO* e[3])> before;
    // Runs after the copy-in and changes the battle monsters, for status levels, action lists and
    // current HP that the copy would otherwise overwrite.
    std::function<void(BTLMNS* e)> after;
  };
  // The bounds sit between slots 1 and 2. For condition 40 the actor's attack of 50 gives a limit
  // of 100: defence 100 is dropped and 99 stays. For condition 42 the limit is 40: HP 40 is
  // dropped and 41 stays. For condition 41 the greatest damage is 27: HP 27 is dropped and 28
  // stays.
  const Case cases[] = {
      {20, 300,  // the lower of the two tolerances, at most 4
       [](BTLMNSINFO&, BTLMNSINFO* e[3]) {
         // The lower tolerances are 2, 5 and 4. Slot 0 stays although one of its two is 6, and
         // slot 1 goes because even its lower one is above 4.
         e[0]->toler.grade[6] = 6, e[0]->toler.grade[7] = 2;
         e[1]->toler.grade[6] = 5, e[1]->toler.grade[7] = 6;
         e[2]->toler.grade[6] = 4, e[2]->toler.grade[7] = 6;
       },
       nullptr},
      {22, 0, [](BTLMNSINFO&, BTLMNSINFO* e[3]) { e[1]->prm.hp = 100, e[2]->prm.hp = 99; }, nullptr},
      {23, 0, [](BTLMNSINFO&, BTLMNSINFO* e[3]) { e[0]->prm.mp = 10, e[2]->prm.mp = 19; }, nullptr},
      {24, 0, [](BTLMNSINFO&, BTLMNSINFO* e[3]) { e[1]->prm.mp = 0, e[2]->prm.mp = 1; }, nullptr},
      {25, 0, nullptr,  // a list costing MP, an empty list, a list costing none
       [](BTLMNS* e) {
         // Slot 2 gets an empty list. It stays, whereas slot 1, whose one action costs nothing, is
         // dropped.
         for (int i = 0; i < 3; ++i) e[i].ai_kind = 0, e[i].act_num = 0;
         e[0].act_list[e[0].act_num++] = 301;
         e[1].act_list[e[1].act_num++] = 302;
       }},
      {40, 0,  // defence below twice the actor's attack
       [](BTLMNSINFO& a, BTLMNSINFO* e[3]) { a.prm.attack = 50, e[0]->prm.defense = 10, e[1]->prm.defense = 100, e[2]->prm.defense = 99; },
       nullptr},
      {42, 0,  // HP above the actor's maximum HP
       [](BTLMNSINFO& a, BTLMNSINFO*[3]) { a.prm.hpmax = 40; },
       [](BTLMNS* e) { e[1].prm.hp = 40, e[2].prm.hp = 41; }},
      {43, 0, [](BTLMNSINFO&, BTLMNSINFO* e[3]) { e[1]->item = 7; }, nullptr},
      {21, 0,  // a metal monster the plain attack cannot hurt, one with lowered tolerances
       [](BTLMNSINFO&, BTLMNSINFO* e[3]) {
         // Slots 1 and 2 are the same in trait and defence. What keeps slot 2 is the lowered
         // status 22 set on it after the copy.
         e[1]->feat.id[0] = e[2]->feat.id[0] = 2;
         e[1]->prm.defense = e[2]->prm.defense = 250;
       },
       [](BTLMNS* e) { e[2].sts.level[22] = -1; }},
      {41, 0, nullptr, [](BTLMNS* e) { e[1].prm.hp = 27, e[2].prm.hp = 28; }},  // HP above the greatest damage
      {34, 0, nullptr, [](BTLMNS* e) { knowsEach(e, {324}, {325}); }},
      {35, 0, nullptr, [](BTLMNS* e) { knowsEach(e, {321}, {320}); }},
      {36, 0, nullptr, [](BTLMNS* e) { knowsEach(e, {323}, {322}); }},
      {37, 0, nullptr, [](BTLMNS* e) { knowsEach(e, {322}, {323}); }},
      {5, 0, nullptr, [](BTLMNS*) { BtlAI_GetActorAction(1, 1)->act_no = 149, BtlAI_GetActorAction(1, 2)->act_no = 148; }},
      {6, 0, nullptr, [](BTLMNS*) { BtlAI_GetActorAction(1, 1)->act_no = 1, BtlAI_GetActorAction(1, 2)->act_no = 2; }},
  };
  for (const Case& k : cases) {
    BTLMNSINFO& actor = put(0, 0, kSmall, 50, 100);
    BTLMNSINFO* e[3];
    for (int slot = 0; slot < 3; ++slot) e[slot] = &put(1, slot, kSmall, 50, 100);
    // An entry of nullptr makes an empty std::function, and calling that would throw, so both
    // steps are tested first.
    if (k.before) k.before(actor, e);
    BtlMns_CopyDlvrToMns();
    BTLMNS* prty = BtlMns_GetBtlMns(1, 0);
    if (k.after) k.after(prty);
    setTgtConditions({{k.cond, k.cond}});
    BTLAI_TGT_INFO info{BtlMns_GetBtlMns(0, 0), prty, k.act};
    BtlAITgtSet set = BtlAITgtFunc_StartSet(prty, BtlAITgtStart::kExisting);
    BtlAITgtFunc_FilterCondition(&set, &info, k.cond);
    EXPECT_EQ(std::string(set.c, set.c + 4), std::string("\1\0\1\0", 4)) << "condition " << k.cond;
  }
}

// Of two conditions that each would drop the last candidate left by the other, the one
// applied first decides: slot 0 has both statuses, slot 1 the second's, slot 2 the first's.
TEST_F(BtlAITest, TargetConditionsApplyInTheirFixedOrder) {
  // Neighbours in the fixed order, each with a status and the level it drops at.
  struct Cond {
    int no, sts, level;
  };
  // The status of each condition is one that drops by itself. The list order is the order under
  // test, so a condition added to the filter belongs at the place where it is applied.
  const Cond kCond[] = {{48, 70, 1}, {1, 24, 1},  {2, 31, 1},  {46, 26, 1}, {47, 63, 1}, {49, 59, 1}, {0, 30, 1},
                        {3, 27, 1},  {7, 19, 1},  {8, 16, 1},  {45, 39, 1}, {44, 38, 1}, {9, 18, 1},  {10, 17, 1},
                        {11, 23, 1}, {12, 42, 1}, {4, 37, 1},  {26, 1, 2},  {28, 2, 2},  {30, 3, 2},  {32, 4, 2},
                        {38, 5, 2},  {13, 9, 1},  {14, 10, 1}, {15, 12, 1}, {16, 11, 1}, {19, 69, 1}};
  constexpr int kNum = static_cast<int>(sizeof(kCond) / sizeof(kCond[0]));
  // Testing neighbours is enough: 27 conditions give 26 pairs, and each pair links to the next,
  // which fixes the whole order.
  for (int i = 0; i + 1 < kNum; ++i) {
    const Cond first = kCond[i];
    const Cond second = kCond[i + 1];
    parties(1, 3);
    setTgtConditions({{100, first.no}, {100, second.no}});
    BTLMNS* prty = BtlMns_GetBtlMns(1, 0);
    // If the first condition runs first, it drops slots 0 and 2, and slot 1 survives as the last
    // candidate that the second may not drop. Applied the other way round, slots 0 and 1 would go
    // and slot 2 would be left.
    prty[0].sts.level[first.sts] = static_cast<int8_t>(first.level);
    prty[0].sts.level[second.sts] = static_cast<int8_t>(second.level);
    prty[1].sts.level[second.sts] = static_cast<int8_t>(second.level);
    prty[2].sts.level[first.sts] = static_cast<int8_t>(first.level);
    BTLAI_TGT_INFO info{BtlMns_GetBtlMns(0, 0), prty, 0};
    BtlAITgtSet set = BtlAITgtFunc_StartSet(prty, BtlAITgtStart::kExisting);
    BtlAITgtFunc_FilterCondition(&set, &info, 100);
    EXPECT_EQ(std::string(set.c, set.c + 4), std::string("\0\1\0\0", 4))
        << "condition " << first.no << " before " << second.no;
  }
  // Condition 20 (action 11's tolerance kind 3 at most 4) comes right after 48.
  parties(1, 3);
  setTgtConditions({{100, 48}, {100, 20}});
  BTLMNS* prty = BtlMns_GetBtlMns(1, 0);
  // Tolerances are 5, 5 and 0, so condition 20 would drop slots 0 and 1. Condition 48 drops 0 and
  // 2, and slot 1 is left only when 48 comes first.
  for (int i = 0; i < 3; ++i) prty[i].info->toler.grade[3] = static_cast<uint8_t>(i == 2 ? 0 : 5);
  prty[0].sts.level[70] = 1;
  prty[2].sts.level[70] = 1;
  BTLAI_TGT_INFO info{BtlMns_GetBtlMns(0, 0), prty, 11};
  BtlAITgtSet set = BtlAITgtFunc_StartSet(prty, BtlAITgtStart::kExisting);
  BtlAITgtFunc_FilterCondition(&set, &info, 100);
  EXPECT_EQ(std::string(set.c, set.c + 4), std::string("\0\1\0\0", 4)) << "condition 48 before 20";
}

// The value scans at their start values and bounds, one row a scan on three enemies (slot 3
// empty but for its death flag). Action 0 doubles with status 1 at level 2.
TEST_F(BtlAITest, TargetScansKeepTheirExtremes) {
  romgen::ActTblWriter acts;
  // The mark 0x200 on action 0 is what lets the status 1 boost count in the attack scan. Action 5
  // has no marks and serves as the counterpart.
  romgen::ActRow boosted;
  boosted.attr = 0x200;
  acts.set(0, boosted);
  acts.set(5, romgen::ActRow{});
  romgen::ActRow marked;
  marked.attr = 0x800000;
  acts.set(310, marked);
  Action_ReleaseActTbl();
  m_files.write("ActTbl.bin", acts.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  struct Case {
    const char* name;
    std::function<void(BTLMNSINFO* e[3])> before;
    std::function<void(BTLMNS* e)> after;
    // The scan receives the set of present enemies, the acting ally and the enemy party, and
    // narrows the set in place.
    std::function<void(BtlAITgtSet* set, BTLMNS* actor, BTLMNS* e)> scan;
    // One digit per slot from 0 to 3: "0100" means that slot 1 alone is left.
    const char* kept;
  };
  // Sets the action lists of all three enemies and switches them to reading the list. It is copied
  // into the lambdas that use it, because those run later from inside the table.
  auto lists = [](BTLMNS* e, std::initializer_list<int> a, std::initializer_list<int> b, std::initializer_list<int> c) {
    int i = 0;
    for (auto acts : {a, b, c}) {
      e[i].ai_kind = 0;
      e[i].act_num = 0;
      for (int act : acts) e[i].act_list[e[i].act_num++] = static_cast<uint16_t>(act);
      ++i;
    }
  };
  // Many cases put a value exactly on the scan's start value, where a change from "below" to "at
  // most" would alter the result. In the attack case slot 0 reaches 130 + 32 = 162 and slot 1
  // reaches 100 + 50 = 150, so the unboosted monster wins. In the gold case slot 1 has 10 + 25 =
  // 35 against 30.
  const Case cases[] = {
      {"drop rate 99 counts, 0 and above 99 do not",
       [](BTLMNSINFO* e[3]) { e[0]->drop[0].rarity = 0, e[1]->drop[0].rarity = 99, e[2]->drop[0].rarity = 100; }, nullptr,
       [](BtlAITgtSet* s, BTLMNS*, BTLMNS* e) { BtlAITgtFunc_KeepDropRateMin(s, e); }, "0100"},
      {"tolerance 7 is the start",
       [](BTLMNSINFO* e[3]) { e[0]->toler.grade[6] = 7, e[1]->toler.grade[6] = 7, e[2]->toler.grade[6] = 8; }, nullptr,
       [](BtlAITgtSet* s, BTLMNS*, BTLMNS* e) { BtlAITgtFunc_KeepTolerMin(s, e, 6); }, "1100"},
      {"every tolerance above 7 changes nothing",
       [](BTLMNSINFO* e[3]) { e[0]->toler.grade[6] = 8, e[1]->toler.grade[6] = 8, e[2]->toler.grade[6] = 9; }, nullptr,
       [](BtlAITgtSet* s, BTLMNS*, BTLMNS* e) { BtlAITgtFunc_KeepTolerMin(s, e, 6); }, "1110"},
      {"no maximum MP counts as full",
       [](BTLMNSINFO* e[3]) { e[2]->prm.mp = 19; }, [](BTLMNS* e) { e[0].prm.mp = 0, e[0].prm.mpmax = 0; },
       [](BtlAITgtSet* s, BTLMNS*, BTLMNS* e) { BtlAITgtFunc_KeepMpRateMin(s, e); }, "0010"},
      {"tension sum of 4 is kept, the actor's slot is not",
       nullptr, [](BTLMNS* e) { e[1].sts.level[8] = 3, e[2].sts.level[8] = 4; },
       [](BtlAITgtSet* s, BTLMNS* actor, BTLMNS* e) {
         // The actor's tension of 1 is added to each target's: slot 1 reaches 3 + 1 = 4 and is
         // kept, slot 2 reaches 4 + 1 = 5 and is over the limit.
         actor->sts.level[8] = 1;
         BtlAITgtFunc_KeepTensionSumMax4(s, actor, e);
       },
       "0100"},
      {"higher tolerance once, lower twice",
       [](BTLMNSINFO* e[3]) {
         e[0]->toler.grade[10] = 1, e[0]->toler.grade[11] = 4;  // 4 + 2 x 1
         e[1]->toler.grade[10] = 3, e[1]->toler.grade[11] = 2;  // 3 + 2 x 2
         // This makes 5 + 2 x 5 = 15, against 6 for slot 0 and 7 for slot 1, so the lowest sum is
         // slot 0.
         e[2]->toler.grade[10] = 5, e[2]->toler.grade[11] = 5;
       },
       nullptr, [](BtlAITgtSet* s, BTLMNS*, BTLMNS* e) { BtlAITgtFunc_KeepTolerPairMin(s, e); }, "1000"},
      {"HP over defence below 0 still counts",
       [](BTLMNSINFO* e[3]) { e[0]->prm.defense = 100, e[1]->prm.defense = 60, e[2]->prm.defense = 200; }, nullptr,
       [](BtlAITgtSet* s, BTLMNS*, BTLMNS* e) { BtlAITgtFunc_KeepPrmOverDefMax(s, e, 0); }, "0100"},
      {"boosted attack adds a quarter of the boost",
       [](BTLMNSINFO* e[3]) { e[0]->prm.attack = 130, e[1]->prm.attack = 100, e[2]->prm.attack = 10; },
       [](BTLMNS* e) { e[1].sts.level[1] = 2; },  // 130 + 32 against 100 + 50
       [](BtlAITgtSet* s, BTLMNS*, BTLMNS* e) { BtlAITgtFunc_KeepPrmMax(s, e, 10); }, "1000"},
      {"an empty list has no action of class mark 0x01",
       nullptr, [lists](BTLMNS* e) { lists(e, {0}, {}, {5}); },
       [](BtlAITgtSet* s, BTLMNS*, BTLMNS* e) { BtlAITgtFunc_KeepBaseFlag1(s, e); }, "1000"},
      {"an empty list may hold the action",
       nullptr, [lists](BTLMNS* e) { lists(e, {55}, {}, {54}); },
       [](BtlAITgtSet* s, BTLMNS*, BTLMNS* e) { BtlAITgtFunc_KeepHasAct(s, e, 55); }, "1100"},
      {"a repeated action counts once in the six slots, every time in the list",
       [](BTLMNSINFO* e[3]) {
         // Three equal entries in the six slots count as one action. Slot 1 repeats the action
         // twice in its list and counts 2, which beats both others.
         const uint16_t slots[6] = {310, 310, 310, 0, 0, 0};
         std::memcpy(e[0]->act_flg, slots, sizeof(slots));
       },
       [lists](BTLMNS* e) {
         lists(e, {}, {310, 310}, {310});
         // Must follow the call above, which sets ai_kind to 0 for all three. With 1 the monster
         // is read from its six slots instead of its list.
         e[0].ai_kind = 1;
       },
       [](BtlAITgtSet* s, BTLMNS*, BTLMNS* e) { BtlAITgtFunc_KeepMostActAttr(s, e, 0x800000); }, "0100"},
      {"gold counts both amounts",
       [](BTLMNSINFO* e[3]) { e[0]->gold = 30, e[1]->gold = 10, e[1]->gold_extra = 25; }, nullptr,
       [](BtlAITgtSet* s, BTLMNS*, BTLMNS* e) { BtlAITgtFunc_KeepGoldMax(s, e); }, "0100"},
      {"a highest parameter below 0 changes nothing", nullptr,
       [](BTLMNS* e) { e[0].sts.level[8] = -1, e[1].sts.level[8] = -2, e[2].sts.level[8] = -3; },
       [](BtlAITgtSet* s, BTLMNS*, BTLMNS* e) { BtlAITgtFunc_KeepPrmMax(s, e, 8); }, "1110"},
      {"the MP rate uses the lowered maximum",
       [](BTLMNSINFO* e[3]) { e[0]->prm.mp = 10, e[1]->prm.mp = 10, e[2]->prm.mp = 12; },
       [](BTLMNS* e) { e[1].down_mpmax = 10; },
       [](BtlAITgtSet* s, BTLMNS*, BTLMNS* e) { BtlAITgtFunc_KeepMpRateMin(s, e); }, "1000"},
      {"fallen needs the slot present",
       nullptr, [](BTLMNS* e) { e[1].prm.death = 1, e[3].prm.death = 1; },
       [](BtlAITgtSet* s, BTLMNS*, BTLMNS* e) { *s = BtlAITgtFunc_StartSet(e, BtlAITgtStart::kFallen); }, "0100"},
  };
  for (const Case& k : cases) {
    // The actor is written anew as well, since one case changes its tension.
    put(0, 0, kSmall, 50, 100);
    BTLMNSINFO* e[3];
    for (int slot = 0; slot < 3; ++slot) e[slot] = &put(1, slot, kSmall, 50, 100);
    if (k.before) k.before(e);
    BtlMns_CopyDlvrToMns();
    BTLMNS* prty = BtlMns_GetBtlMns(1, 0);
    if (k.after) k.after(prty);
    // Slot 3 holds no monster, so it is not in the starting set. The scan for the fallen replaces
    // this set with one of its own.
    BtlAITgtSet set = BtlAITgtFunc_StartSet(prty, BtlAITgtStart::kExisting);
    k.scan(&set, BtlMns_GetBtlMns(0, 0), prty);
    std::string kept;
    for (uint8_t c : set.c) kept += c != 0 ? '1' : '0';
    EXPECT_EQ(kept, k.kept) << k.name;
  }
}

}  // namespace
