/*
 * Writes small parameter archives, loads them through FieldParam and checks the hit offsets that
 * are read back by monster kind. Init fills the table from the loaded archive and Exit empties it;
 * a kind without data reads as a zero vector.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ParamArchiveTest.h"
#include "Tarno/Field/FieldMonsterHitParam.h"
#include "Tarno/Field/FieldParam.h"
#include "romgen/FieldMonsterParamWriter.h"
#include "romgen/GzipWriter.h"
#include "romgen/XbbWriter.h"

namespace {

class FieldMonsterHitParamTest : public ParamArchiveTest {
protected:
  FieldMonsterHitParamTest() : ParamArchiveTest("field_monster_hit_") {}
};

TEST_F(FieldMonsterHitParamTest, EachKindHasItsOwnRowAndOtherKindsNone) {
  romgen::FieldMonsterParamWriter params;
  params.setHit(0, {1.0f, 2.0f, 3.0f});
  params.setHit(512, {-4.0f, 5.5f, 0.25f});
  params.setHit(2047, {7.0f, 8.0f, 9.0f});
  // Gives the same kind different values in another table, so that reading the wrong one would
  // show up as 100.
  params.setEffect(512, {100.0f, 100.0f, 100.0f});
  writeArchive(params.bytes());
  FieldParam param;
  ASSERT_TRUE(param.Load());
  FieldMonsterHitParam hits;
  hits.Init(&param);
  // The archive is released before the first lookup, so the offsets must not depend on its memory.
  param.Release();
  struct Case {
    int kind;
    Vop::Mobile::Vector3 offset;
  };
  // Kinds 0 and 2047 are the two ends of the table; -1 and 2048 lie just outside it.
  const Case cases[] = {{0, {1.0f, 2.0f, 3.0f}},   {512, {-4.0f, 5.5f, 0.25f}}, {2047, {7.0f, 8.0f, 9.0f}},
                        {1, {}},                   {-1, {}},                    {2048, {}}};
  for (const Case& c : cases) EXPECT_EQ(hits.GetMonsterHitOfs(c.kind), c.offset) << c.kind;
  hits.Exit();
  EXPECT_FALSE(hits.IsInit());
  EXPECT_EQ(hits.GetMonsterHitOfs(0), Vop::Mobile::Vector3()) << "released";
}

TEST_F(FieldMonsterHitParamTest, AShortMemberFillsOnlyWhatItHoldsAndAMissingOneNothing) {
  // One whole kind and two values of the next.
  std::vector<unsigned char> member(20, 0);
  // A kind takes three floats, 12 bytes, so these 20 bytes end after the y of kind 1 and its z
  // stays 0.
  const float values[] = {1.5f, 2.5f, 3.5f, 4.5f, 5.5f};
  std::memcpy(member.data(), values, sizeof(values));
  romgen::XbbWriter xbb;
  xbb.add("FieldEffect.bin", std::vector<unsigned char>(24, 0));
  xbb.add("MonsterHit.bin", member);
  writeArchive(romgen::writeGzip(xbb.bytes()));
  FieldParam param;
  ASSERT_TRUE(param.Load());
  FieldMonsterHitParam hits;
  hits.Init(&param);
  EXPECT_EQ(hits.GetMonsterHitOfs(0), Vop::Mobile::Vector3(1.5f, 2.5f, 3.5f));
  EXPECT_EQ(hits.GetMonsterHitOfs(1), Vop::Mobile::Vector3(4.5f, 5.5f, 0.0f));
  EXPECT_EQ(hits.GetMonsterHitOfs(2047), Vop::Mobile::Vector3());

  // A second Init replaces the block; without an archive every kind reads zero.
  FieldParam none;
  // This archive was never loaded. The table still counts as initialised, but the 1.5 held for
  // kind 0 must be gone.
  hits.Init(&none);
  EXPECT_TRUE(hits.IsInit());
  EXPECT_EQ(hits.GetMonsterHitOfs(0), Vop::Mobile::Vector3());
  hits.Init(nullptr);
  EXPECT_EQ(hits.GetMonsterHitOfs(0), Vop::Mobile::Vector3());
}

}  // namespace
