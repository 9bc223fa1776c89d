/*
 * Checks how statuses are added, cancelled, cleared and queried on a monster, and how the status
 * table reader treats files with a wrong row count or a missing byte. The fixtures write binary
 * tables through the romgen writers, so the expected numbers follow from the rows set here and in
 * the base fixture. A status id indexes both sts.level and sts.turn, and the tests fill those
 * arrays directly to build a starting state.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "Battle/BtlSts.h"
#include "romgen/BtlStsTblWriter.h"

namespace {

class BtlStsTest : public BattleTest {
protected:
  // Status 9 also cancels the max-HP lowering 75.
  void writeStatusTables() override {
    BattleTest::writeStatusTables();
    romgen::BtlStsBitTblWriter cancel;
    cancel.set(9, 10);
    cancel.set(9, 11);
    cancel.set(9, 75);
    m_files.write("BtlStsCancelTbl.bin", cancel.bytes());
  }
  BTLMNS m{};
};

TEST_F(BtlStsTest, AddWithNoChangeStillWritesTheDrawnTurns) {
  DrawLog log;
  // Turns of 0 ask for a draw here, one with bound 8, and it is made even though a delta of 0
  // leaves the level unchanged.
  EXPECT_FALSE(BtlSts_AddStatus(&m, 6, 0, 0, false));
  EXPECT_EQ(m.sts.level[6], 0);
  ASSERT_EQ(log.bounds(), std::vector<int>{8});
  EXPECT_GE(m.sts.turn[6], 3);  // base 2 and at least one drawn turn
}

TEST_F(BtlStsTest, LevelsStayWithinTheRowAndLongerTurnsAreKept) {
  struct Case {
    int start;
    int delta;
    int turns;
    int storedTurns;
    bool changed;
    int level;
    int turnAfter;
  };
  // Status 2 runs from -2 to 2. In the first row 2 + 1 is clamped back to 2, so the answer is
  // false although the turns grow from 3 to 5; in the third 0 - 3 stops at -2, which is still a
  // change.
  const Case cases[] = {
      {2, 1, 5, 3, false, 2, 5},   // at the greatest level: no change, the longer count is stored
      {2, 1, 2, 3, false, 2, 3},   // a shorter count leaves the stored one
      {0, -3, 4, 0, true, -2, 4},  // raised to the least level
      {1, 1, 9, -2, true, 2, -2},  // a fixed count (254) stays
      {1, 0, -1, 3, false, 1, -1}, // a count of 0 or less is stored as it is
  };
  for (const Case& c : cases) {
    m.sts.level[2] = static_cast<int8_t>(c.start);
    // Turns are held in a signed byte, so the fixed count 254 reads back as -2.
    m.sts.turn[2] = static_cast<int8_t>(c.storedTurns);
    EXPECT_EQ(BtlSts_AddStatus(&m, 2, c.delta, c.turns, false), c.changed) << c.start << " + " << c.delta;
    EXPECT_EQ(m.sts.level[2], c.level) << c.start << " + " << c.delta;
    EXPECT_EQ(m.sts.turn[2], c.turnAfter) << c.start << " + " << c.delta;
  }
}

TEST_F(BtlStsTest, RaisingCancelsNamedStatusesExceptFixedOnes) {
  m.sts.level[10] = 1;
  m.sts.turn[10] = 3;
  m.sts.level[11] = 1;
  m.sts.turn[11] = static_cast<int8_t>(kBtlStsTurnFixed);
  // Row 9 of the cancel table names 10 and 11; 10 has 3 turns left and goes, 11 has the fixed
  // count and stays.
  EXPECT_TRUE(BtlSts_AddStatus(&m, 9, 1, 2, false));
  EXPECT_EQ(m.sts.level[10], 0);
  EXPECT_EQ(m.sts.level[11], 1);
  // The same level again cancels nothing.
  m.sts.level[10] = 1;
  EXPECT_FALSE(BtlSts_AddStatus(&m, 9, 1, 2, false));
  EXPECT_EQ(m.sts.level[10], 1);
  // Nor does lowering.
  EXPECT_TRUE(BtlSts_AddStatus(&m, 9, -1, 2, false));
  EXPECT_EQ(m.sts.level[10], 1);
}

TEST_F(BtlStsTest, OccurrenceTableAndMissingRowsRefuseAnAdd) {
  m.sts.level[12] = 1;
  EXPECT_FALSE(BtlSts_AddStatus(&m, 13, 1, 2, false));
  EXPECT_EQ(m.sts.level[13], 0);
  for (int id : {-1, 91, 1000}) EXPECT_FALSE(BtlSts_AddStatus(&m, id, 1, 2, false)) << id;
  EXPECT_EQ(BtlDat_CheckCancelSts(0, 10), 0);
  EXPECT_EQ(BtlDat_CheckOccurSts(-3, 12), 1);
  EXPECT_EQ(BtlDat_CheckOccurSts(13, 95), 1);
}

TEST_F(BtlStsTest, ConditionCodes) {
  struct Case {
    int id;
    int level;
    int turns;
    int code;
  };
  // 255 means no code, while 0 is a real code, the one of status 6. Status 8 gives 15 at level -4
  // and 10 at level 3; status 52 is told apart by its turns, 3 against 5, with the level at 0.
  const Case cases[] = {{8, -4, 0, 15}, {8, 3, 0, 10}, {8, 0, 0, 255}, {52, 0, 3, 17}, {52, 0, 5, 255},
                        {62, 1, 0, 20}, {70, 1, 0, 21}, {6, 1, 0, 0},   {7, 1, 0, 255}};
  for (const Case& c : cases) EXPECT_EQ(BtlSts_GetCondFromSts(c.id, c.level, c.turns), c.code) << c.id << " " << c.level;
}

TEST_F(BtlStsTest, EachStatusOfThePredicates) {
  struct Case {
    int id;
    bool absent;
    bool retry;
    bool canAct;
  };
  // The rows fall into four groups: absent, retry, unable to act without being either, and free to
  // act. An absent or retry status also rules out acting, so canAct is false there too.
  const Case cases[] = {
      {12, true, false, false}, {13, true, false, false}, {14, true, false, false},  {15, true, false, false},
      {32, true, false, false}, {33, false, true, false}, {34, false, true, false},  {59, false, true, false},
      {67, false, true, false}, {77, false, true, false}, {89, false, true, false},  {90, false, true, false},
      {9, false, false, false}, {10, false, false, false}, {30, false, false, false}, {11, false, false, true},
      {31, false, false, true}, {88, false, false, true},
  };
  for (const Case& c : cases) {
    BTLSTS sts{};
    sts.level[c.id] = 1;
    EXPECT_EQ(BtlSts_IsAbsentStatus(&sts), c.absent) << c.id;
    EXPECT_EQ(BtlSts_IsRetryActStatus(&sts), c.retry) << c.id;
    EXPECT_EQ(BtlSts_IsActionStatus(&sts), c.canAct) << c.id;
  }
}

TEST_F(BtlStsTest, PredicatesAndReplay) {
  m.sts.level[81] = 1;
  m.sts.level[80] = 1;
  EXPECT_EQ(BtlSts_GetReplayAct(&m.sts), 296);
  EXPECT_TRUE(BtlSts_IsActionStatus(&m.sts));
  m.sts.level[30] = 1;
  EXPECT_FALSE(BtlSts_IsActionStatus(&m.sts));
  m.sts.level[32] = 1;
  EXPECT_TRUE(BtlSts_IsAbsentStatus(&m.sts));
  BtlSts_ClearReplayActStatus(&m);
  // 0xFFFF is the answer when no replay status is left.
  EXPECT_EQ(BtlSts_GetReplayAct(&m.sts), 0xFFFF);
}

TEST_F(BtlStsTest, ClearingTheLoweringsResetsTheirAmounts) {
  m.sts.level[75] = 1;
  m.down_hpmax = 30;
  EXPECT_TRUE(BtlSts_ClrStatus(&m, 75));
  EXPECT_EQ(m.down_hpmax, 0);
  EXPECT_FALSE(BtlSts_ClrStatus(&m, 75));
  m.sts.level[76] = 1;
  m.down_hpmax = 30;
  m.down_mpmax = 20;
  EXPECT_TRUE(BtlSts_ClrStatus(&m, 76));
  EXPECT_EQ(m.down_mpmax, 0);
  // Clearing 76 gives back the MP amount alone; the HP amount belongs to 75 and stays at 30.
  EXPECT_EQ(m.down_hpmax, 30);
  m.down_hpmax = 0;
  // Cancelled by a new status, the lowering gives its amount back all the same.
  m.sts.level[75] = 1;
  // The count must be a running one, since cancelling spares a status with the fixed count.
  m.sts.turn[75] = 3;
  m.down_hpmax = 30;
  EXPECT_TRUE(BtlSts_AddStatus(&m, 9, 1, 2, false));
  EXPECT_EQ(m.sts.level[75], 0);
  EXPECT_EQ(m.down_hpmax, 0);
}

// The reader takes at most the 91 rows its buffer holds, whatever the header announces, and
// refuses a file that lacks the rows it announces.
TEST(BtlStsTblTest, ReaderClampsToItsRowsAndRefusesShortFiles) {
  BtlDat_ResetStatusTables();
  romgen::BtlStsTblWriter w;
  for (int id = 0; id <= 90; ++id) w.set(id, romgen::StatusRow{});
  // The header claims 5000 rows while the file holds 91 and 64 filler bytes. The load can succeed
  // only because the count is clamped to 91 before the size is checked.
  w.announce(5000);
  std::vector<unsigned char> big = w.bytes();
  big.resize(big.size() + 64, 0xEE);
  ASSERT_TRUE(BtlDat_SetStatusTbl(big.data(), static_cast<uint32_t>(big.size())));
  EXPECT_NE(BtlDat_GetStatusInfo(90), nullptr);
  EXPECT_EQ(BtlDat_GetStatusInfo(91), nullptr);
  EXPECT_EQ(BtlDat_GetStatusInfo(-1), nullptr);

  BtlDat_ResetStatusTables();
  romgen::BtlStsTblWriter few;
  few.set(9, romgen::StatusRow{});
  std::vector<unsigned char> shortFile = few.bytes();
  ASSERT_TRUE(BtlDat_SetStatusTbl(shortFile.data(), static_cast<uint32_t>(shortFile.size())));
  EXPECT_NE(BtlDat_GetStatusInfo(9), nullptr);
  EXPECT_EQ(BtlDat_GetStatusInfo(10), nullptr);
  shortFile.resize(shortFile.size() - 1);
  // Without this reset the rows of the previous load could answer for row 0 and hide what the
  // refused load leaves.
  BtlDat_ResetStatusTables();
  EXPECT_FALSE(BtlDat_SetStatusTbl(shortFile.data(), static_cast<uint32_t>(shortFile.size())));
  EXPECT_EQ(BtlDat_GetStatusInfo(0), nullptr);
  EXPECT_THROW(BtlDat_GetTolDef(16, 0), std::out_of_range);
  EXPECT_THROW(BtlDat_GetTolDef(0, 8), std::out_of_range);
}

// Statuses 60-69 of turn kinds 0-9 without base turns; 40-47 keyed by each effect of the
// condition codes, 48 with its own key for levels of 0 and below.
class BtlStsRowsTest : public BattleTest {
protected:
  void writeStatusTables() override {
    BattleTest::writeStatusTables();
    romgen::BtlStsTblWriter rows;
    // The position in this list is the slot expected for statuses 40 to 47, so 206 on status 40
    // gives slot 0 and 209 on status 47 gives slot 7.
    const int keys[] = {206, 207, 208, 205, 630, 16, 17, 209};
    for (int id = 0; id <= 90; ++id) {
      romgen::StatusRow r;
      r.turnBase = 2;
      if (id >= 60 && id <= 69) {
        r.turnBase = 0;
        r.turnKind = static_cast<unsigned>(id - 60);
      }
      if (id >= 40 && id <= 47) r.efcPlus = keys[id - 40];
      if (id == 48 || id == 49) r.flags = 0x1;
      if (id == 51) r.turnBase = 254;
      if (id == 53) r.turnBase = 255;
      if (id == 48) {
        r.lvMin = -2;
        r.efcPlus = 206;
        r.efcMinus = 207;
      }
      rows.set(id, r);
    }
    m_files.write("BtlStsTbl.bin", rows.bytes());
  }
};

TEST_F(BtlStsRowsTest, DrawnTurnsFollowTheTurnKind) {
  const int table[4][8] = {
      {1, 2, 2, 3, 3, 4, 4, 4}, {1, 1, 1, 2, 2, 3, 3, 4}, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 2, 3, 4}};
  // Ten kinds share four rows; 5 to 9 repeat the rows of 0 to 4 but gain one turn when extra is
  // set. Kind 7 with draw 6 reads row 3, which holds 3, and gives 4 with extra.
  const int rowOfKind[10] = {0, 1, 3, 2, 3, 0, 1, 3, 2, 3};
  for (int kind = 0; kind < 10; ++kind) {
    for (int draw = 0; draw < 8; ++draw) {
      // Seeds are tried from 1 until the first draw of bound 8 gives the wanted number; seeding
      // with it again before each call makes GetStsTurn draw that same number.
      unsigned seed = 1;
      for (;; ++seed) {
        SynRnd_SetRandSeed(seed);
        if (SynRnd_GetRand(8) == draw) break;
      }
      for (bool extra : {false, true}) {
        SynRnd_SetRandSeed(seed);
        const int expected = table[rowOfKind[kind]][draw] + (extra && kind > 4 ? 1 : 0);
        EXPECT_EQ(BtlSts_GetStsTurn(60 + kind, extra), expected) << "kind " << kind << " draw " << draw << " " << extra;
      }
    }
  }
}

TEST_F(BtlStsRowsTest, FixedBaseTurnsComeWithoutADraw) {
  DrawLog log;
  // Base turns of 254 come back as -2 and 255 as -1, the same bytes read as signed.
  EXPECT_EQ(BtlSts_GetStsTurn(51, true), -2);
  EXPECT_EQ(BtlSts_GetStsTurn(53, true), -1);
  EXPECT_TRUE(log.bounds().empty());
}

TEST_F(BtlStsRowsTest, WholeCureListsFlaggedStatusesOnTheirHarmfulSide) {
  struct Case {
    int id;
    int level;
    int turn;
    bool listed;
  };
  // 48 runs -2..1 and 49 0..1, both flagged; 50 is not flagged.
  const Case cases[] = {{49, 1, 3, true},  {49, 1, 254, false}, {49, 0, 3, false}, {48, -1, 3, true},
                        {48, 1, 3, false}, {50, 1, 3, false}};
  // The harmful side is above 0 for 49 and below 0 for 48, whose least level is -2. A turn count
  // of 254 is fixed and keeps status 49 off the list.
  for (const Case& c : cases) {
    BTLSTS sts{};
    sts.level[c.id] = static_cast<int8_t>(c.level);
    sts.turn[c.id] = static_cast<int8_t>(c.turn);
    EXPECT_EQ(BtlSts_IsInflStatus(&sts, c.id), c.listed) << c.id << " at " << c.level << " for " << c.turn;
  }
}

TEST_F(BtlStsRowsTest, EffectKeysGiveTheirSlots) {
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(BtlSts_GetEfcFromSts(40 + i, 1), i) << 40 + i;
    EXPECT_EQ(BtlSts_GetCondFromSts(40 + i, 1, 0), i) << 40 + i;
  }
  EXPECT_EQ(BtlSts_GetEfcFromSts(48, 1), 0);
  // Level 0 goes with the negative side: it uses efcMinus 207, slot 1, while level 1 uses efcPlus
  // 206, slot 0.
  EXPECT_EQ(BtlSts_GetEfcFromSts(48, -1), 1);
  EXPECT_EQ(BtlSts_GetEfcFromSts(48, 0), 1);
  EXPECT_EQ(BtlSts_GetEfcFromSts(50, 1), 255);
}

}  // namespace
