/*
 * Checks which effects a map preloads, how the per-kind effect offsets are read from the parameter
 * archive, and what happens when effects cannot be loaded. The offset tests write an archive, load
 * it through FieldParam and pass that to Init, which fills the offset table until Exit clears it.
 * Lookups outside the table or at another attach point give a zero offset.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ParamArchiveTest.h"
#include "Tarno/Field/FieldEffectManager.h"
#include "Tarno/Field/FieldParam.h"
#include "romgen/FieldMonsterParamWriter.h"
#include "romgen/GzipWriter.h"
#include "romgen/XbbWriter.h"

namespace {

class FieldEffectManagerTest : public ParamArchiveTest {
protected:
  FieldEffectManagerTest() : ParamArchiveTest("field_effect_") {}
};

TEST_F(FieldEffectManagerTest, MapsPreloadTheCommonEffectsAndTheirOwn) {
  // The vectors are compared whole, so the order counts: common effects first, then the map's own.
  const std::vector<int> common = {1, 3, 4, 5, 386, 853, 854, 855, 516, 517, 603, 594, 597, 596, 6, 604};
  struct Case {
    const char* key;
    std::vector<int> extra;
  };
  // The key has to match exactly. One character more or less, as in AWA011 and AWA0, gives the
  // common list only, and so does null.
  const Case cases[] = {{"AWA01", {514, 515, 521}},
                        {"BWA01", {612, 613, 614, 615, 616}},
                        {"CWA01", {624, 623, 619, 618}},
                        {"AWA011", {}},
                        {"AWA0", {}},
                        {"MAA08", {}},
                        {nullptr, {}}};
  for (const Case& c : cases) {
    std::vector<int> expected = common;
    expected.insert(expected.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(FieldEffectManager::GetMapEffectIds(c.key), expected) << (c.key ? c.key : "null");
  }
}

TEST_F(FieldEffectManagerTest, KindOffsetsComeOnlyAtAttachPointOne) {
  romgen::FieldMonsterParamWriter params;
  params.setEffect(7, {1.0f, 2.0f, 3.0f});
  // 2047 is the last kind that the table holds; the cases below also ask for 2048 and -1.
  params.setEffect(2047, {4.0f, 5.0f, 6.0f});
  writeArchive(params.bytes());
  FieldParam param;
  ASSERT_TRUE(param.Load());
  FieldEffectManager effects;
  effects.Init(param);
  struct Case {
    int attach, kind;
    float x, y, z;
  };
  const Case cases[] = {{1, 7, 1.0f, 2.0f, 3.0f},    {0, 7, 0.0f, 0.0f, 0.0f},    {2, 7, 0.0f, 0.0f, 0.0f},
                        {1, 2047, 4.0f, 5.0f, 6.0f}, {1, 2048, 0.0f, 0.0f, 0.0f}, {1, -1, 0.0f, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    const Vop::Mobile::Vector3* offset = effects.BoneEffectOffset(c.attach, c.kind);
    // An invalid kind or attach point still returns a pointer, to a zero vector, so callers get no
    // null here.
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(*offset, Vop::Mobile::Vector3(c.x, c.y, c.z)) << c.attach << " " << c.kind;
  }
  effects.Exit();
  EXPECT_EQ(effects.GetMonsterEffectOffset(7), Vop::Mobile::Vector3());
}

TEST_F(FieldEffectManagerTest, ShortOffsetMemberFillsOnlyWhatItHolds) {
  // Two whole kinds and half of a third.
  std::vector<unsigned char> member(30, 0);
  const float values[] = {1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f};
  // Seven floats take 28 of the 30 bytes. At 12 bytes a kind, kinds 0 and 1 are complete and kind
  // 2 has only its x of 7.5.
  std::memcpy(member.data(), values, 28);
  romgen::XbbWriter xbb;
  xbb.add("FieldEffect.bin", member);
  xbb.add("MonsterHit.bin", std::vector<unsigned char>(24, 0));
  writeArchive(romgen::writeGzip(xbb.bytes()));
  FieldParam param;
  ASSERT_TRUE(param.Load());
  FieldEffectManager effects;
  effects.Init(param);
  // The table keeps its full size however short the member is, and the rest reads as zero.
  EXPECT_EQ(effects.GetMonsterEffect().size(), FieldEffectManager::kOffsetBytes);
  EXPECT_EQ(effects.GetMonsterEffectOffset(0), Vop::Mobile::Vector3(1.5f, 2.5f, 3.5f));
  EXPECT_EQ(effects.GetMonsterEffectOffset(1), Vop::Mobile::Vector3(4.5f, 5.5f, 6.5f));
  EXPECT_EQ(effects.GetMonsterEffectOffset(2), Vop::Mobile::Vector3(7.5f, 0.0f, 0.0f));
  EXPECT_EQ(effects.GetMonsterEffectOffset(2047), Vop::Mobile::Vector3());
}

TEST_F(FieldEffectManagerTest, EffectsThatDoNotLoadAreNotKept) {
  FieldEffectManager effects;
  effects.LoadMapEffect("AWA01");
  EXPECT_TRUE(effects.GetLoadedEffects().empty()) << "no effect resources in this folder";
  // Release and Exit must also cope with nothing having been loaded.
  effects.ReleaseMapEffect();
  effects.Exit();
}

}  // namespace
