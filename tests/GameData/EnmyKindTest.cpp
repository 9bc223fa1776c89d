/*
 * Checks the monster kind table: loading it from a file, and the lookups that turn a row into
 * rank, size, camera, sex, growth and farm position. The rows differ in rank and size class but
 * share nearly all other values, so a result can be traced to the field it came from. The table,
 * the custom monster record and the save data are shared between tests, so what a test changes
 * there has to be put back by the fixture or by the test itself.
 */
#include "GameData/EnmyKind.h"

#include <gtest/gtest.h>

#include <cstring>

#include "GameData/MonsterInfo.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SaveData.h"
#include "Math/Random.h"
#include "TableFiles.h"
#include "romgen/EnmyKindTblWriter.h"

namespace {

romgen::EnmyKindRow kindRow(unsigned rank, unsigned sizeClass) {
  romgen::EnmyKindRow r;
  r.rank = rank;
  r.family = 2;
  r.sizeClass = sizeClass;
  // One camera per size band, smallest first: classes 1 and 2 take 11, 4 and 5 take 12, 8 takes
  // 13, 9 and 11 take 14.
  r.camera = {11, 12, 13, 14};
  r.zOffset = {100, 250, 300, 400};
  r.weaponTypes = 0xFF;
  // One group per stat with a value for each of four level bands; no number repeats, so a result
  // names both its stat and its band.
  r.grow = {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}, {17, 18, 19, 20}, {21, 22, 23, 24}}};
  r.footSe = 19;
  r.modelName = "m123";
  return r;
}

class EnmyKindTest : public ::testing::Test {
protected:
  void SetUp() override {
    romgen::EnmyKindTblWriter w;
    w.set(1, kindRow(3, 1));
    w.set(2, kindRow(7, 4));
    w.set(3, kindRow(9, 9));
    w.set(4, kindRow(5, 2));
    w.set(5, kindRow(1, 5));
    w.set(6, kindRow(2, 11));
    w.set(7, kindRow(6, 8));
    w.set(8, kindRow(8, 0));
    romgen::EnmyKindRow custom = kindRow(2, 1);
    custom.sexRatio = 30;
    w.set(705, custom);
    m_bytes = w.bytes();
    m_files.write("EnmyKindTbl.bin", m_bytes);
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  }
  void TearDown() override {
    EnmyKind_ResetCustomMonsterData();
    EnmyKind_ReleaseEnmyKindTbl();
  }
  TableFiles m_files;
  std::vector<unsigned char> m_bytes;
};

TEST_F(EnmyKindTest, RankRisesWithPlusUpToFourAndSix) {
  // The plus value sets a floor and does not lower a rank: at plus 25 rank 3 becomes 4 while rank
  // 5 stays, and at plus 50 both become 6. Step 1 gives 9 for ranks 3 and 7 alike, and kind 0,
  // which has no row set, stays 0.
  struct Case {
    int kind, step, plus, rank;
  } cases[] = {
      {1, 0, 24, 3}, {1, 0, 25, 4}, {1, 0, 49, 4}, {1, 0, 50, 6}, {2, 0, 100, 7}, {4, 0, 25, 5},
      {4, 0, 50, 6}, {7, 0, 50, 6}, {1, 1, 0, 9},  {2, 1, 0, 9},  {0, 0, 50, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnmyKind_GetRank(c.kind, c.step, c.plus), c.rank) << c.kind << " plus " << c.plus;
  }
  EXPECT_EQ(EnmyKind_GetDispStringRank(9), 8);
  EXPECT_EQ(EnmyKind_GetDispStringRank(7), 7);
  EXPECT_EQ(EnmyKind_GetDefStep(3), 1);
  EXPECT_EQ(EnmyKind_GetDefStep(2), 0);
  EXPECT_EQ(EnmyKind_GetDefStep(8), 0) << "only rank 9 starts at the second step";
}

TEST_F(EnmyKindTest, KindOutsideTheTableReadsAsEmptyRow) {
  for (int kind : {-1, 2048, 40000}) {
    EXPECT_FALSE(EnmyKind_CheckValid(kind));
    EXPECT_EQ(EnmyKind_GetRank(kind, 0, 100), 0);
    // Reading the first character needs a string, so an unknown kind has to give an empty name
    // rather than null.
    EXPECT_EQ(EnmyKind_GetModelName(kind)[0], '\0');
  }
  EXPECT_TRUE(EnmyKind_CheckValid(1));
  EXPECT_STREQ(EnmyKind_GetModelName(1), "m123");
}

TEST_F(EnmyKindTest, ReadRefusesShortTableAndKeepsTheLoadedOne) {
  // Eight bytes and 2047 rows of 150 bytes: one row short of the 2048 expected.
  m_files.write("EnmyKindTbl.bin", cut(m_bytes, 8 + 2047 * 150));
  EXPECT_EQ(EnmyKind_ReadEnmyKindTbl(), 0);
  EXPECT_EQ(EnmyKind_GetRank(2, 0, 0), 7);
  m_files.remove("EnmyKindTbl.bin");
  EXPECT_EQ(EnmyKind_ReadEnmyKindTbl(), 0);
  EXPECT_EQ(EnmyKind_GetRank(2, 0, 0), 7);
  int count = 0;
  EnmyKind_GetEnmyKindTbl(&count);
  EXPECT_EQ(count, 2048);
}

TEST_F(EnmyKindTest, AsyncReadEndsOnAMissingFile) {
  m_files.remove("EnmyKindTbl.bin");
  // The first call starts the read and answers -1; the next reports 0 for failure or 1 for success
  // and ends that read, so the call after it starts a new one.
  EXPECT_EQ(EnmyKind_ReadEnmyKindTblAsync(), -1);
  EXPECT_EQ(EnmyKind_ReadEnmyKindTblAsync(), 0);
  m_files.write("EnmyKindTbl.bin", m_bytes);
  EXPECT_EQ(EnmyKind_ReadEnmyKindTblAsync(), -1);
  EXPECT_EQ(EnmyKind_ReadEnmyKindTblAsync(), 1);
}

TEST_F(EnmyKindTest, ReleaseLeavesNoRows) {
  // TearDown releases the table again after this test, so a second release has to work on an empty
  // table.
  EnmyKind_ReleaseEnmyKindTbl();
  EXPECT_FALSE(EnmyKind_CheckValid(1));
  int count = -1;
  EXPECT_EQ(EnmyKind_GetEnmyKindTbl(&count), nullptr);
  EXPECT_EQ(count, 0);
}

TEST_F(EnmyKindTest, SizeTraitSetsSizeDataSizeAndCamera) {
  OPTIONAL_FEAT small = {};
  // Kind 3 has size class 9, yet trait 263 makes it count as class 1 with data size 0 and the
  // first camera. Trait 130 below is no size trait and leaves the 9.
  small.newFeat = 263;
  EXPECT_EQ(SynGame_GetMonsterSize(3, &small), 1);
  EXPECT_EQ(SynGame_GetMonsterDataSize(3, &small), 0);
  EXPECT_EQ(EnmyKind_GetCameraID(3, &small), 11);
  EXPECT_EQ(EnmyKind_GetCameraID(3, nullptr), 14);
  // Offsets are stored in hundredths: the last band's 400 reads as 4.0.
  EXPECT_FLOAT_EQ(EnmyKind_GetMonsterZOffsetPos(3, nullptr), 4.0f);
  OPTIONAL_FEAT notSize = {};
  notSize.newFeat = 130;
  EXPECT_EQ(SynGame_GetMonsterSize(3, &notSize), 9);
  struct Case {
    int kind, dataSize;
  } cases[] = {{4, 0}, {5, 1}, {6, 3}, {7, 2}};
  for (const Case& c : cases) EXPECT_EQ(EnmyKind_GetDataSize(c.kind), c.dataSize) << c.kind;
  const int sizeFeats[][2] = {{238, 3}, {29, 2}, {28, 1}, {263, 0}, {264, 0}};
  for (const auto& sf : sizeFeats) {
    OPTIONAL_FEAT o = {};
    o.newFeat = static_cast<uint16_t>(sf[0]);
    EXPECT_EQ(SynGame_GetMonsterDataSize(1, &o), sf[1]) << sf[0];
  }
}

TEST_F(EnmyKindTest, CameraFollowsTheSizeBandOfEachSizeClass) {
  struct Case {
    int kind, sizeClass, camera;
  } cases[] = {{1, 1, 11}, {4, 2, 11}, {2, 4, 12}, {5, 5, 12}, {7, 8, 13}, {3, 9, 14}, {6, 11, 14}};
  for (const Case& c : cases) EXPECT_EQ(EnmyKind_GetCameraID(c.kind, nullptr), c.camera) << "size " << c.sizeClass;
}

TEST_F(EnmyKindTest, LargeCustomMonstersTakeTheNumberOfTheirBodyType) {
  CUSTOMMONSTER_PARAM body = {};
  // Body type 4 comes into play for kind 705 with trait 238 or 29, giving 125 and 119. With trait
  // 28 or none the row's cameras 12 and 11 are used, as they are for kind 3, which is not custom.
  body.kind = 4;
  struct Case {
    int kind;
    uint16_t sizeFeat;
    int largeNo;
  } cases[] = {{705, 238, 125}, {705, 29, 119}, {705, 28, 12}, {705, 0, 11}, {3, 0, 14}, {3, 29, 13}};
  for (const Case& c : cases) {
    OPTIONAL_FEAT feat = {};
    feat.newFeat = c.sizeFeat;
    EXPECT_EQ(EnmyKind_GetLargeNo(c.kind, &feat, &body), c.largeNo) << c.kind << " trait " << c.sizeFeat;
  }
}

// Sex 2 below 5 (met or scouted) or 15 (bred) of a first draw out of 100, else sex 1 below the
// row's ratio in a second draw.
TEST_F(EnmyKindTest, SexRollsFollowTheNeutralShareAndTheRatio) {
  for (int neutral : {5, 15}) {
    int seen[3] = {};
    Vop::Random::SetSeed(777);
    for (int roll = 0; roll < 3000; ++roll) {
      // The seed is noted here and put back below, so the call under test takes the same draws
      // from which the expected sex was worked out.
      const unsigned seed = Vop::Random::Seed();
      int expected = 2;
      if (Vop::Random::RandInt(100) >= neutral) expected = Vop::Random::RandInt(100) < 30 ? 1 : 0;
      Vop::Random::SetSeed(seed);
      const int got = neutral == 5 ? EnmyKind_GetMonsterSex(705) : EnmyKind_GetCouplingSex(705);
      ASSERT_EQ(got, expected) << "seed " << seed << " neutral " << neutral;
      ++seen[got];
    }
    // Makes sure that the rolls reached all three outcomes; the comparison above would also pass
    // if a neutral one had not come up.
    for (int sex = 0; sex < 3; ++sex) EXPECT_GT(seen[sex], 0) << sex;
  }
}

TEST_F(EnmyKindTest, GrowthBandsFollowTheLevel) {
  EXPECT_EQ(EnmyKind_GetGrowHpMax(1, 10), 1);
  EXPECT_EQ(EnmyKind_GetGrowHpMax(1, 11), 2);
  EXPECT_EQ(EnmyKind_GetGrowHpMax(1, 50), 3);
  EXPECT_EQ(EnmyKind_GetGrowHpMax(1, 51), 4);
  EXPECT_EQ(EnmyKind_GetGrowHpMax(1, -3), 1);
  EXPECT_EQ(EnmyKind_GetGrowWise(1, 51), 24);
  EXPECT_EQ(EnmyKind_GetGrowQuick(1, 41), 19);
}

TEST_F(EnmyKindTest, WeaponTypeSevenIsNeverEquippable) {
  EXPECT_TRUE(EnmyKind_CheckEquip(1, 6));
  // The row's weapon types are 0xFF, so bit 7 is set and the refusal comes from the check, not
  // from the data.
  EXPECT_FALSE(EnmyKind_CheckEquip(1, 7));
  EXPECT_FALSE(EnmyKind_CheckEquip(1, -1));
}

TEST_F(EnmyKindTest, FootStepSoundAndBookKinds) {
  EXPECT_EQ(EnmyKind_GetFootSe(1), 0x01000317u);
  EXPECT_EQ(EnmyKind_GetFootSe(0), 0u);
  EXPECT_TRUE(EnmyKind_CheckDemonBook(642));
  EXPECT_TRUE(EnmyKind_CheckGoldenDemonBook(857));
  EXPECT_FALSE(EnmyKind_CheckDemonBook(644));
  EXPECT_EQ(SyncPHP_GetMonsterInfoSize(), 360);
}

TEST_F(EnmyKindTest, PersonalityKindFollowsTheCustomRecordInUse) {
  EXPECT_EQ(EnmyKind_GetKindToPersonalityKind(12), 12);
  SynGame_GetGameData()->custommonster_param[1].character = 2;
  // With no custom record set, 706 takes its character from save record 1. The numbers here fit
  // 1110 + 7 x (kind - 705) + character: 1117 + 2 = 1119.
  EXPECT_EQ(EnmyKind_GetKindToPersonalityKind(706), 1119);
  CUSTOMMONSTER_PARAM other = {};
  other.character = 6;
  // A record set this way applies to both 705 and 706 and hides the save record until it is reset.
  EnmyKind_SetCustomMonsterData(&other);
  EXPECT_EQ(EnmyKind_GetKindToPersonalityKind(705), 1116);
  EXPECT_EQ(EnmyKind_GetKindToPersonalityKind(706), 1123);
  other.character = 200;
  EnmyKind_SetCustomMonsterData(&other);
  // Character 200 leads to no personality kind, so the kind itself comes back.
  EXPECT_EQ(EnmyKind_GetKindToPersonalityKind(705), 705);
  EnmyKind_ResetCustomMonsterData();
  EXPECT_EQ(EnmyKind_GetKindToPersonalityKind(706), 1119);
  // The game data outlives the fixture, so the character goes back to 0 for later tests.
  SynGame_GetGameData()->custommonster_param[1].character = 0;
}

TEST_F(EnmyKindTest, FarmPositionOfGiantsAndOthers) {
  OPTIONAL_FEAT giant = {};
  giant.newFeat = 238;
  romgen::EnmyKindTblWriter w;
  for (int p = 0; p <= 11; ++p) {
    romgen::EnmyKindRow r = kindRow(2, p < 6 ? 9 : 1);
    // Kinds 100 to 105 hold positions 0 to 5 at size class 9, and 106 to 111 hold 5 to 10 at class
    // 1: p = 8 gives 2 + 5 = 7, which reads as 1.
    r.farmPos = static_cast<unsigned>(p % 6 + (p < 6 ? 0 : 5));
    w.set(100 + p, r);
  }
  romgen::EnmyKindRow small = kindRow(2, 1);
  small.farmPos = 3;
  w.set(112, small);
  m_files.write("EnmyKindTbl.bin", w.bytes());
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  const int giantPos[6] = {5, 7, 2, 5, 5, 5};
  for (int p = 0; p < 6; ++p) EXPECT_EQ(EnmyKind_GetFarmPos(100 + p, nullptr), giantPos[p]) << p;
  const int otherPos[6] = {3, 2, 1, 3, 3, 3};
  for (int p = 0; p < 6; ++p) EXPECT_EQ(EnmyKind_GetFarmPos(106 + p, nullptr), otherPos[p]) << p;
  // The giant trait turns row position 3 into 9, although a kind of size class 9 with position 3
  // reads as 5.
  EXPECT_EQ(EnmyKind_GetFarmPos(112, &giant), 9);
  EXPECT_EQ(EnmyKind_GetFarmPos(112, nullptr), 3);
}

}  // namespace
