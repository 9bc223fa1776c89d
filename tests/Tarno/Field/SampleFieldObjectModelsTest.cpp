// The sample NPC and surface models load through the field's resource manager with the
// motions the field objects play; the sky map has its meteor craters.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameData/RecordAccess.h"
#include "Lib/Tovix2dEx/EngineFixture.h"
#include "Mobile/ModelBasic.h"
#include "Resource/Manager.h"
#include "SampleData.h"
#include "Tarno/Field/FieldMeteorLinks.h"
#include "Tarno/Field/FieldResManager.h"
#include "tovix2d/3d/Animation3D.h"

namespace {

class SampleFieldObjectModelsTest : public Tovix2dEx::test::EngineTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-fieldobj-", {"files", "models"}, &s_out));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_out); }
  void SetUp() override {
    EngineTest::SetUp();
    tovix2d::FileUtils::getInstance()->setRootFolder(s_out.string());
  }
  void TearDown() override {
    res.reset();
    tovix2d::Animation3D::clearCache();
    EngineTest::TearDown();
  }

  static std::filesystem::path s_out;
  Resource::Manager manager;
  std::unique_ptr<FieldResManager> res = std::make_unique<FieldResManager>(&manager);
};

std::filesystem::path SampleFieldObjectModelsTest::s_out;

TEST_F(SampleFieldObjectModelsTest, NpcsAndTheSurfaceHaveTheirMotions) {
  struct Case {
    int npcNo;  // -1: object surface 0
    int motions;
  };
  // A person stands, talks and walks with 0-3; a monster shown as a person walks with 9 and
  // stands with 12.
  const Case cases[] = {{3, 4}, {148, 13}, {-1, 1}};
  for (const Case& c : cases) {
    const int slot = c.npcNo >= 0 ? res->StartLoadNpc(c.npcNo) : res->LoadObjectSurface(0);
    ASSERT_GE(slot, 0) << c.npcNo;
    Vop::Mobile::ModelBasic* model = res->cloneModel(slot);
    ASSERT_NE(model, nullptr) << c.npcNo;
    EXPECT_EQ(model->getSkeletalAnimsCount(), c.motions) << c.npcNo;
    for (int i = 0; i < c.motions; ++i) EXPECT_TRUE(model->isSkeletalAnim(i)) << c.npcNo << " motion " << i;
    model->cleanup();
  }
}

// A map's ground takes the map table's decay texture of the current decay level; a map
// without a row in that table takes none.
TEST_F(SampleFieldObjectModelsTest, AMapGroundTakesTheDecayTextureOfItsLevel) {
  struct Case {
    const char* map;
    int level;
    int texture;
  };
  for (const Case c : {Case{"MAA08", 0, 0}, Case{"MAA08", 4, 2}, Case{"AWA01", 4, 0}}) {
    SCOPED_TRACE(testing::Message() << c.map << " at decay level " << c.level);
    SynGame_SetDizavDecayLevel(c.level);
    res->StartLoadMapData(c.map);
    ASSERT_TRUE(res->getPath(FieldResManager::kSlotMapGround).has_value());
    EXPECT_EQ(res->getAddTex(FieldResManager::kSlotMapGround), c.texture);
    res->ReleaseMapData();
  }
  SynGame_SetDizavDecayLevel(0);
}

TEST_F(SampleFieldObjectModelsTest, TheSkyMapHasThreeCratersBesideItsOtherLocators) {
  const std::vector<Vop::Mobile::Vector3> craters = ReadMeteorCraters(*res, "DWA01");
  ASSERT_EQ(craters.size(), 3u) << "the bridge terminal c_01 is no crater";
  const float expected[3][3] = {{0.0f, 12.0f, -420.0f}, {380.0f, 6.0f, 40.0f}, {-360.0f, 0.0f, 150.0f}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(craters[i].x, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(craters[i].y, expected[i][1]) << i;
    EXPECT_FLOAT_EQ(craters[i].z, expected[i][2]) << i;
  }
  EXPECT_TRUE(ReadMeteorCraters(*res, "AWA01").empty()) << "a map without locators";
  EXPECT_TRUE(ReadMeteorCraters(*res, nullptr).empty());
}

}  // namespace
