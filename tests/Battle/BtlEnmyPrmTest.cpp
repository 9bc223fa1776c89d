/*
 * Checks the enemy parameter table, which is read from a file by polling, and the encounter table
 * that copies rows out of it. A read answers -1 while it waits, then 1 when loaded or 0 when it
 * failed. SetUp writes six rows whose values carry their index, so a value read back tells its
 * row.
 */
#include "Battle/BtlEnmyPrm.h"

#include <gtest/gtest.h>

#include "Battle/BtlDat.h"
#include "../GameData/TableFiles.h"
#include "romgen/BtlEnmyPrmWriter.h"

namespace {

class BtlEnmyPrmTest : public ::testing::Test {
protected:
  void SetUp() override {
    romgen::BtlEnmyPrmWriter w;
    for (unsigned i = 0; i < 6; ++i) {
      romgen::EnmyPrmRow r;
      // Row 2 is inside the table but has kind 0, so its index is valid while its parameters are
      // not.
      r.kind = i == 2 ? 0 : 100 + i;
      r.step = 1;
      r.tactics = 3;
      r.aiAct = {0, 10 + i, 0, 0, 0, 44};
      r.gold = 1000 + i;
      r.exp = 70000 + i;
      r.level = static_cast<unsigned>(5 + i);
      r.prm = {100, 20, 30, 40, 50, 60};
      r.sctPrm = {1, 2, 3, 4, 5, -6};
      r.skillCand = {7, 8, 0, 0, 0};
      w.add(r);
    }
    m_bytes = w.bytes();
    m_files.write("BtlEnmyPrm.bin", m_bytes);
    // Drops any table still loaded, so that the first call begins a new read and answers -1.
    BtlEnmyPrm_Release();
    ASSERT_EQ(BtlEnmyPrm_ReadAync(), -1);
    ASSERT_EQ(BtlEnmyPrm_ReadAync(), 1);
  }
  void TearDown() override {
    BtlDat_ReleaseEnmyTbl();
    BtlEnmyPrm_Release();
  }
  TableFiles m_files;
  std::vector<unsigned char> m_bytes;
};

TEST_F(BtlEnmyPrmTest, RowsAndValidity) {
  EXPECT_TRUE(BtlEnmyPrm_IsValid(5));
  EXPECT_FALSE(BtlEnmyPrm_IsValid(6));
  EXPECT_FALSE(BtlEnmyPrm_IsValid(-1));
  EXPECT_TRUE(BtlEnmyPrm_IsValid(2));
  EXPECT_FALSE(BtlEnmyPrm_IsValidParam(2));
  EXPECT_TRUE(BtlEnmyPrm_IsValidParam(3));
  const BTLENMYPRM* row = BtlEnmyPrm_Info(4);
  EXPECT_EQ(row->kind, 104);
  // Tactics 3 sits in the upper four bits and step 1 in the lower.
  EXPECT_EQ(row->step_tactics, 0x31);
  EXPECT_EQ(BtlEnmyPrm_AiAct(row, 1), 14);
  EXPECT_EQ(BtlEnmyPrm_AiAct(row, 5), 44);
  EXPECT_EQ(row->gold, 1004u);
  EXPECT_EQ(row->exp, 70004u);
  EXPECT_EQ(row->level, 9);
  EXPECT_EQ(row->sct_prm.prm[5], -6);
  EXPECT_EQ(row->skill_cand[1], 8);
  // An index past the end yields a row of kind 0, not null, so callers can read it.
  EXPECT_EQ(BtlEnmyPrm_Info(6)->kind, 0);
  EXPECT_NE(BtlEnmyPrm_TopAddr(), nullptr);
}

TEST_F(BtlEnmyPrmTest, EncounterRowsCopyTheRowBeforeTheId) {
  // Ids count from 1: id 5 copies row 4, kind 104. Id 0 gives row 0 just as id 1 does, and -1
  // leaves an empty slot.
  BtlDat_ReadEnmyTbl(BTLDAT_PARTY{{5, -1, 0, 1}});
  EXPECT_EQ(BtlDat_GetEnmyTbl(0)->kind, 104);
  EXPECT_EQ(BtlDat_GetEnmyTbl(1)->kind, 0);
  EXPECT_EQ(BtlDat_GetEnmyTbl(1)->gold, 0u);
  EXPECT_EQ(BtlDat_GetEnmyTbl(2)->kind, 100);
  EXPECT_EQ(BtlDat_GetEnmyTbl(3)->kind, 100);
  EXPECT_EQ(BtlDat_GetEnmyTbl(4), nullptr);
  // An id past the table, as a damaged party table or peer could send, gives an empty slot.
  BtlDat_ReadEnmyTbl(BTLDAT_PARTY{{7, 70000, 6, 0}});
  EXPECT_EQ(BtlDat_GetEnmyTbl(0)->kind, 0);
  EXPECT_EQ(BtlDat_GetEnmyTbl(1)->kind, 0);
  EXPECT_EQ(BtlDat_GetEnmyTbl(2)->kind, 105);
  EXPECT_TRUE(BtlDat_ReleaseEnmyTbl());
  // The second release finds nothing to free and says so.
  EXPECT_FALSE(BtlDat_ReleaseEnmyTbl());
  EXPECT_EQ(BtlDat_GetEnmyTbl(0), nullptr);
}

TEST_F(BtlEnmyPrmTest, DamagedOrMissingFileEndsTheWaitWithZero) {
  // Changes a copy, so m_bytes keeps the good file.
  std::vector<unsigned char> damaged = m_bytes;
  damaged[4] = 7;  // one row more than the file holds
  m_files.write("BtlEnmyPrm.bin", damaged);
  BtlEnmyPrm_Release();
  EXPECT_EQ(BtlEnmyPrm_ReadAync(), -1);
  EXPECT_EQ(BtlEnmyPrm_ReadAync(), 0);
  EXPECT_FALSE(BtlEnmyPrm_IsValid(0));
  m_files.remove("BtlEnmyPrm.bin");
  BtlEnmyPrm_Release();
  EXPECT_EQ(BtlEnmyPrm_ReadAync(), -1);
  EXPECT_EQ(BtlEnmyPrm_ReadAync(), 0);
  EXPECT_EQ(BtlEnmyPrm_TopAddr(), nullptr);
}

}  // namespace
