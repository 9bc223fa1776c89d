/*
 * Checks the skill lookups against small tables that are generated, written to disk and loaded
 * through the real read functions. The fixture builds one skill table whose rows each stand for a
 * special case, and keeps its bytes so that tests can damage a copy. The loaded tables are global,
 * so they are released after each test. Levels are counted in two ways: Skill_GetSkillLvNow gives
 * the number of levels reached, while the other calls here take or return an index from zero.
 */
#include "GameData/Skill.h"

#include <gtest/gtest.h>

#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "TableFiles.h"
#include "romgen/SkillEvoTblWriter.h"
#include "romgen/SkillSpEvoTblWriter.h"
#include "romgen/SkillTblWriter.h"

namespace {

// A level with neither action nor trait counts as empty, whatever its points are.
romgen::SkillRow::Level level(unsigned points, unsigned action, unsigned feat = 0) {
  romgen::SkillRow::Level l;
  l.points = points;
  l.action = action;
  l.feat = feat;
  return l;
}

class SkillTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Eight rows, 0 to 7. Row 4 is never set, so it serves as a skill that lies inside the table
    // but is not valid.
    romgen::SkillTblWriter w(8);
    romgen::SkillRow ladder;  // thresholds 0, 10, 30: two actions and a trait
    ladder.level[0] = level(0, 10);
    ladder.level[1] = level(10, 11);
    // Lists the actions this one replaces: 11 stands above 10. The rank checks and
    // Skill_GetSkillTblChangeID look here.
    ladder.level[1].lower = {10, 0, 0, 0};
    ladder.level[2] = level(30, 0, 149);
    ladder.level[2].lower = {148, 0, 0, 0};
    w.set(1, ladder);
    romgen::SkillRow gap;  // an empty level stops the walk
    gap.level[0] = level(5, 20);
    gap.level[2] = level(6, 21);
    w.set(2, gap);
    romgen::SkillRow actTraitAct;
    actTraitAct.level[0] = level(0, 30);
    actTraitAct.level[1] = level(1, 0, 128);
    actTraitAct.level[2] = level(2, 31);
    actTraitAct.spoiler = true;
    w.set(3, actTraitAct);
    romgen::SkillRow three;  // thresholds 5, 10, 20: the highest index is 2
    three.level[0] = level(5, 40);
    three.level[1] = level(10, 41);
    three.level[2] = level(20, 42);
    w.set(6, three);
    romgen::SkillRow two;  // thresholds 5, 10: the highest index is 1
    two.level[0] = level(5, 50);
    two.level[1] = level(10, 51);
    w.set(7, two);
    romgen::SkillRow traitFirst;  // level 1 grants a trait only
    traitFirst.level[0] = level(0, 0, 150);
    w.set(5, traitFirst);
    m_bytes = w.bytes();
    // The file has to be there before the read call below.
    m_files.write("SkillTbl.bin", m_bytes);
    ASSERT_TRUE(Skill_ReadSkillTblData());
  }
  // googletest calls this even when a test or SetUp stopped at an ASSERT, so no table reaches the
  // next test.
  void TearDown() override {
    Skill_ReleaseSkillTblData();
    Skill_ReleaseSkillEvoTblData();
    Skill_ReleaseSkillSpEvoTblData();
  }
  TableFiles m_files;
  std::vector<unsigned char> m_bytes;
};

TEST_F(SkillTest, LevelFollowsThePointThresholds) {
  const SKILLTBL_STRC* row = Skill_GetSkillTblData(1);
  ASSERT_NE(row, nullptr);
  struct Case {
    // A threshold counts as reached when the points equal it. 29 points pass 0 and 10 but not 30,
    // which makes two levels.
    int points, level;
  } cases[] = {{0, 1}, {9, 1}, {10, 2}, {29, 2}, {30, 3}, {255, 3}};
  for (const Case& c : cases) EXPECT_EQ(Skill_GetSkillLvNow(row, c.points), c.level) << c.points;
  EXPECT_EQ(Skill_GetSkillMaxLv(row), 0);  // its first threshold is 0
  EXPECT_TRUE(Skill_IsSkillMaster(row, 0));
  EXPECT_EQ(Skill_GetSkillTblMasterID(row, 2), 149);
  EXPECT_EQ(Skill_GetSkillTblMasterID(row, 1), 11);
  EXPECT_EQ(Skill_GetSkillTblChangeID(row, 1, 0), 10);
  // Level index 2 grants a trait, so its lower entry 148 is a trait and no action to replace; the
  // answer is 0.
  EXPECT_EQ(Skill_GetSkillTblChangeID(row, 2, 0), 0);
}

TEST_F(SkillTest, MasteryNeedsEveryLevelWithAThreshold) {
  struct Case {
    int skill;
    int maxLv;
    // The points of the highest level are the border: skill 6 is not mastered with 19 points and
    // is with 20, skill 7 changes between 9 and 10.
    int masteredAt;
  } cases[] = {{6, 2, 20}, {7, 1, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skill);
    const SKILLTBL_STRC* row = Skill_GetSkillTblData(c.skill);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Skill_GetSkillMaxLv(row), c.maxLv);
    EXPECT_FALSE(Skill_IsSkillMaster(row, c.masteredAt - 1));
    EXPECT_TRUE(Skill_IsSkillMaster(row, c.masteredAt));
  }
}

TEST_F(SkillTest, LevelWithoutContentStopsTheWalk) {
  const SKILLTBL_STRC* row = Skill_GetSkillTblData(2);
  // 100 points would also pay for the third level at 6, but the empty second one ends the count at
  // 1. With 4 points not even the first threshold, 5, is met.
  EXPECT_EQ(Skill_GetSkillLvNow(row, 100), 1);
  EXPECT_EQ(Skill_GetSkillLvNow(row, 4), 0);
  EXPECT_EQ(Skill_GetSkillMaxLv(row), 0);
  EXPECT_FALSE(Skill_IsSkillMaster(row, 4));
}

TEST_F(SkillTest, ActionsOfReachedLevelsSkipTraits) {
  uint16_t out[10] = {};
  // Index 2 covers levels 0 to 2. They hold action 30, trait 128 and action 31, so two actions are
  // written without a hole between them.
  EXPECT_EQ(Skill_GetActNo(3, 2, out, 10), 2);
  EXPECT_EQ(out[0], 30);
  EXPECT_EQ(out[1], 31);
  EXPECT_EQ(Skill_GetActNo(60, 2, out, 10), 0);
  // The capacity given bounds what is written.
  uint16_t small[2] = {0, 0xAAAA};
  EXPECT_EQ(Skill_GetActNo(3, 2, small, 1), 1);
  EXPECT_EQ(small[0], 30);
  EXPECT_EQ(small[1], 0xAAAA);
  EXPECT_EQ(Skill_GetActNo(3, 2, small, 0), 0);
  EXPECT_EQ(Skill_GetActNo(3, 2, small, -1), 0);
  EXPECT_EQ(Skill_GetActNo(3, 2, nullptr, 10), 0);
  EXPECT_TRUE(Skill_IsSpoilerSkill(3));
  EXPECT_FALSE(Skill_IsSpoilerSkill(1));
  // Any non-zero spoiler byte marks a spoiler.
  std::vector<unsigned char> image = m_bytes;
  // The rows follow an 8-byte header, so row 1 starts one row size after byte 8.
  image[8 + 1 * sizeof(SKILLTBL_STRC) + offsetof(SKILLTBL_STRC, spoiler)] = 2;
  Skill_SetSkillTbl(image.data());
  EXPECT_TRUE(Skill_IsSpoilerSkill(1));
  // The local buffer ends with this test, so the table is detached from it first.
  Skill_SetSkillTbl(nullptr);
}

TEST_F(SkillTest, HigherRankChecks) {
  // Exactly 10 points reach the level that grants 11, and 11 names 10 as lower. One point less
  // leaves it out of reach and gives 0. The trait pair 148 and 149 works the same way at 30
  // points.
  EXPECT_EQ(Skill_CheckHighLankSkill(1, 10, 10), 11);
  EXPECT_EQ(Skill_CheckHighLankSkill(1, 9, 10), 0);
  EXPECT_EQ(Skill_CheckHighLankFeat(1, 30, 148), 149);
  EXPECT_EQ(Skill_CheckHighLankFeat(1, 29, 148), 0);
}

TEST_F(SkillTest, SkillOutsideTheRowsHasNoRow) {
  // 8 is the first number past the last row, 7.
  for (int s : {-1, 8, 9, 70000}) {
    EXPECT_EQ(Skill_GetSkillTblData(s), nullptr) << s;
    EXPECT_FALSE(Skill_IsValid(s));
  }
  EXPECT_TRUE(Skill_IsValid(1));
  EXPECT_FALSE(Skill_IsValid(4));
  EXPECT_TRUE(Skill_IsValid(5)) << "a trait gives level 1 its content";
}

TEST_F(SkillTest, DamagedHeaderIsRefusedAndTheLoadedTableStays) {
  std::vector<unsigned char> damaged = m_bytes;
  damaged[4] = 0xFF;  // announces far more rows than the file holds
  m_files.write("SkillTbl.bin", damaged);
  EXPECT_FALSE(Skill_ReadSkillTblData());
  // Seven bytes are fewer than the header itself, so not even the row count can be read in full.
  m_files.write("SkillTbl.bin", cut(m_bytes, 7));
  EXPECT_FALSE(Skill_ReadSkillTblData());
  EXPECT_TRUE(Skill_IsValid(1));
  m_files.remove("SkillTbl.bin");
  // With no file, the first call reports the failure as -1 and the next one gives 0. Neither drops
  // the table loaded in SetUp.
  EXPECT_EQ(Skill_ReadSkillTblDataAsync(), -1);
  EXPECT_EQ(Skill_ReadSkillTblDataAsync(), 0);
  EXPECT_TRUE(Skill_IsValid(1));
}

TEST_F(SkillTest, EvolutionRowsAreBoundedByTheirCount) {
  romgen::SkillEvoTblWriter evo;
  evo.add({1, 1, 21});
  evo.add({2, 0, 0});
  m_files.write("SkillEvoTbl.bin", evo.bytes());
  // Before a table is loaded even row 0 must give null.
  EXPECT_EQ(Skill_GetSkillEvoTblData(0), nullptr);
  ASSERT_TRUE(Skill_ReadSkillEvoTblData());
  ASSERT_NE(Skill_GetSkillEvoTblData(0), nullptr);
  EXPECT_EQ(Skill_GetSkillEvoTblData(0)->evo_skill, 21);
  EXPECT_EQ(Skill_GetSkillEvoTblData(-1), nullptr);
  // Two rows were added, so index 2 is the first one outside.
  EXPECT_EQ(Skill_GetSkillEvoTblData(2), nullptr);
  romgen::SkillSpEvoTblWriter sp;
  romgen::SkillSpEvoTblWriter::Row r;
  r.skill = {3, 19, 0, 0, 0, 0};
  r.points = {50, 50, 0, 0, 0, 0};
  r.result = 21;
  sp.add(r);
  // Keeps the header and 27 bytes, which ends inside the only row; the count then promises more
  // than the file holds.
  m_files.write("SkillSpEvoTbl.bin", cut(sp.bytes(), 8 + 27));
  EXPECT_FALSE(Skill_ReadSkillSpEvoTblData());
  m_files.write("SkillSpEvoTbl.bin", sp.bytes());
  ASSERT_TRUE(Skill_ReadSkillSpEvoTblData());
  EXPECT_EQ(Skill_GetSkillSpEvoTblData(0)->result_skill, 21);
  EXPECT_EQ(Skill_GetSkillSpEvoTblData(0)->need_point[1], 50);
  Skill_ReleaseSkillSpEvoTblData();
  EXPECT_EQ(Skill_GetSkillSpEvoTblData(0), nullptr);
}

TEST_F(SkillTest, RecordUpdateWaitsForNeoBreedingOnStepOneMonsters) {
  // The flag is global, so it is set to a known value here and set back to 0 in the last line. The
  // zero checks that follow also need skill 3 and action 30 to be unrecorded when the test starts.
  SynGame_SetEvtBitFlg(1250, 0);
  Skill_UpdateRecord(1, 1, 3, 2);
  EXPECT_EQ(SynGame_GetSkillFoundRecord(3), 0);
  EXPECT_EQ(SynGame_GetActionFoundRecord(30), 0);
  // Index 1 is recorded as level 2, one more than the index. All levels up to it are noted, so
  // action 30 and trait 128 are found, while action 31 at index 2 is not.
  Skill_UpdateRecord(1, 0, 3, 1);
  EXPECT_EQ(SynGame_GetSkillFoundRecord(3), 1);
  EXPECT_EQ(SynGame_GetSkillLevelRecord(3), 2);
  EXPECT_EQ(SynGame_GetActionFoundRecord(30), 1);
  EXPECT_EQ(SynGame_GetFeatFoundRecord(128), 1);
  EXPECT_EQ(SynGame_GetActionFoundRecord(31), 0);
  // A lower level never lowers the record.
  Skill_UpdateRecord(1, 0, 3, 0);
  EXPECT_EQ(SynGame_GetSkillLevelRecord(3), 2);
  // With the flag set, the same call that changed nothing at the start now records level 3 and
  // action 31.
  SynGame_SetEvtBitFlg(1250, 1);
  Skill_UpdateRecord(1, 1, 3, 2);
  EXPECT_EQ(SynGame_GetSkillLevelRecord(3), 3);
  EXPECT_EQ(SynGame_GetActionFoundRecord(31), 1);
  SynGame_SetEvtBitFlg(1250, 0);
}

}  // namespace
