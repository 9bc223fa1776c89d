/*
 * Checks how an effect number turns into file paths, how the files on disk decide what the effect
 * is, and how a particle settings file is read. The existence tests work on real files in the
 * fixture's temporary folder, since the answers depend on what FileUtils finds there.
 */
#include "Resource/Effect.h"

#include <gtest/gtest.h>

#include <string>

#include "DataFolder.h"

namespace {

class EffectTest : public Resource::test::DataFolderTest {};

TEST_F(EffectTest, ValidNumbersAreZeroTo998) {
  // The cases sit on both sides of each bound: 0 and 998 pass, -1 and 999 don't.
  struct Case {
    int n;
    bool valid;
  } cases[] = {{0, true}, {998, true}, {999, false}, {-1, false}, {-5, false}, {1 << 30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(Effect::isValidId(c.n), c.valid);
    if (!c.valid) {
      // An invalid number answers -1, apart from the 0 that a valid number without a complete
      // particle effect gets below.
      EXPECT_EQ(Effect::getKind(c.n), -1);
    }
  }
}

TEST_F(EffectTest, PathsOfAnEffectNumber) {
  std::string pu, material, setting, model;
  Effect::makeParticlePuFilePath(pu, 7);
  Effect::makeParticleMaterialFilePath(material, 7);
  Effect::makeParticleSettingFilePath(setting, 7);
  Effect::makeModelFilePath(model, 7);
  // The number is padded to three digits. Letter case differs between the names: the .pu and
  // .material files use "EFC", the folder, .json and .c3b files "efc". That matters on a
  // case-sensitive file system.
  EXPECT_EQ(pu, "3D/effect/efc_007/EFC_007.pu");
  EXPECT_EQ(material, "3D/effect/efc_007/EFC_m007.material");
  EXPECT_EQ(setting, "3D/effect/efc_007/efc_007.json");
  EXPECT_EQ(model, "3D/effect/efc_007/efc_007.c3b");
  // Reusing the string shows that the path replaces the old contents instead of being appended.
  Effect::makeParticlePuFilePath(pu, 998);
  EXPECT_EQ(pu, "3D/effect/efc_998/EFC_998.pu");
}

TEST_F(EffectTest, AParticleEffectNeedsBothItsSystemAndMaterialFiles) {
  // Effect 1 has only its system file, effect 2 has both particle files, and effect 3 has only a
  // model.
  writeFile("3D/effect/efc_001/EFC_001.pu", "system");
  writeFile("3D/effect/efc_002/EFC_002.pu", "system");
  writeFile("3D/effect/efc_002/EFC_m002.material", "material");
  writeFile("3D/effect/efc_003/efc_003.c3b", "model");
  EXPECT_EQ(Effect::getKind(1), 0);
  EXPECT_FALSE(Effect::existParticle(1));
  EXPECT_EQ(Effect::getKind(2), 1);
  EXPECT_TRUE(Effect::existParticle(2));
  EXPECT_TRUE(Effect::existModel(3));
  EXPECT_FALSE(Effect::existModel(2));
}

TEST_F(EffectTest, ParticleSettingsKeepOnlyNamedEntriesWithAPriority) {
  // Entry "a" shows that a priority of 0 counts as present. "b" has no priority, "c" has a
  // negative one and the fourth entry has no name, so they are dropped, and "d" moves up to index
  // 1.
  writeFile("pu.json", R"({"Material": [{"Name": "a", "RenderPriority": 0}, {"Name": "b"},
    {"Name": "c", "RenderPriority": -1}, {"RenderPriority": 4}, {"Name": "", "RenderPriority": 4},
    {"Name": "d", "RenderPriority": 12, "Other": 1}]})");
  Effect::PUSettingAnalysis reader;
  ASSERT_TRUE(reader.analysisFromFile("pu.json"));
  ASSERT_EQ(reader.getMaterialDataNum(), 2);
  EXPECT_EQ(reader.getMaterialData(0).name, "a");
  EXPECT_EQ(reader.getMaterialData(0).renderPriority, 0);
  EXPECT_EQ(reader.getMaterialData(1).name, "d");
  EXPECT_EQ(reader.getMaterialData(1).renderPriority, 12);
}

TEST_F(EffectTest, ParticleSettingsFailuresLeaveTheListAlone) {
  writeFile("empty.json", "");
  writeFile("bad.json", "{\"Material\": [");
  writeFile("none.json", "{\"Other\": []}");
  writeFile("blank.json", "{}");
  writeFile("zero.json", "{\"Material\": []}");
  for (const char* name : {"missing.json", "empty.json", "bad.json", "none.json", "blank.json"}) {
    SCOPED_TRACE(name);
    Effect::PUSettingAnalysis reader;
    EXPECT_FALSE(reader.analysisFromFile(name));
    EXPECT_EQ(reader.getMaterialDataNum(), 0);
  }
  Effect::PUSettingAnalysis reader;
  // An empty "Material" array is a valid file with nothing in it, unlike a missing "Material",
  // which fails above.
  EXPECT_TRUE(reader.analysisFromFile("zero.json"));
  EXPECT_EQ(reader.getMaterialDataNum(), 0);
}

}  // namespace
