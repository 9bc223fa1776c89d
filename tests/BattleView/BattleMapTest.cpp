/*
 * Checks the battle stage code on two levels. The first fixture writes small stand point and
 * arrangement tables, reads them before each test and compares positions, angles and camera names;
 * plain tests beside it cover the static parsers and the id lookups. The second fixture builds
 * sample stage data on disk, puts up a BattleMain with a render root and recording hooks, then
 * follows models, lights, fog, shadow light, world effects and the battle camera through set-up
 * and release. Its maps and cameras are never handed the view or root, so both must exist before
 * Read or Init runs.
 */
#include "BattleView/BattleMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "BattleView/BattleCamera.h"
#include "BattleView/BattleMain.h"
#include "BattleView/BattleMapID.h"
#include "GameData/TableFiles.h"
#include "Graphics/GfxRenderRoot.h"
#include "Graphics/ShadowCamera.h"
#include "Graphics/ShadowMapManager.h"
#include "Lib/Tovix2dEx/EngineFixture.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/Animation/Fog.h"
#include "Mobile/ModelBasic.h"
#include "SampleData.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/3d/Animation3D.h"
#include "romgen/BtlPosGTblWriter.h"
#include "romgen/BtlPosTblWriter.h"

namespace {

constexpr float kPi = 3.14159265f;

class BattleMapTest : public ::testing::Test {
protected:
  void SetUp() override {
    romgen::BtlPosTblWriter points;
    // Each stand point is x, z and an angle in degrees, all derived from its index, so a wrong row
    // shows in the result: point 4 is x 10, z 104, angle 20.
    for (int n = 0; n < 10; ++n) {
      points.set(n, {static_cast<int16_t>(10 * n - 30), static_cast<int16_t>(100 + n), static_cast<int16_t>(5 * n)});
    }
    m_files.write("BtlPosTbl.bin", points.bytes());
    romgen::BtlPosGTblWriter arrangements;
    // After the name come the two large-size x offsets, the two small-size ones, then the depth of
    // the human. The rows share no value, so reading the wrong row or column fails a test.
    arrangements.add({"bc_a", 40, 90, 20, 60, 180});
    arrangements.add({"bc_b", -5, 7, 3, 11, -150});
    m_files.write("BtlPosGTbl.bin", arrangements.bytes());
    // A fatal failure in SetUp keeps the test body from running, so no test works on tables that
    // were not read.
    ASSERT_EQ(m_map.Read(3), 1);
  }

  // Declared before m_map and so destroyed after it; this object outlives the map that reads its
  // files.
  TableFiles m_files;
  BattleMap m_map;
};

// Side 1 negates z and keeps x: point 4 is (10, 0, 104) for side 0 and (10, 0, -104) for side 1.
// Height is not in the table and stays 0.
TEST_F(BattleMapTest, SideOneStandsMirroredInDepthOnly) {
  for (int n = 0; n < 10; ++n) {
    const Vop::Mobile::Vector3 near = m_map.GetMapPos(0, n);
    const Vop::Mobile::Vector3 far = m_map.GetMapPos(1, n);
    EXPECT_FLOAT_EQ(near.x, 10.0f * n - 30.0f) << n;
    EXPECT_FLOAT_EQ(far.x, near.x) << n;
    EXPECT_FLOAT_EQ(near.z, 100.0f + n) << n;
    EXPECT_FLOAT_EQ(far.z, -near.z) << n;
    EXPECT_FLOAT_EQ(near.y, 0.0f);
  }
}

TEST_F(BattleMapTest, SideZeroFacesTheOtherWay) {
  // Point 4 holds 20 degrees. Side 1 uses it as it is, side 0 adds a half turn and gets 200, both
  // returned in radians.
  EXPECT_NEAR(m_map.GetMapDir(1, 4), 20.0f * kPi / 180.0f, 1e-5f);
  EXPECT_NEAR(m_map.GetMapDir(0, 4), 200.0f * kPi / 180.0f, 1e-5f);
  // The static form takes no stand point, so only the half turn of side 0 remains.
  EXPECT_NEAR(BattleMap::GetMapDir(0), kPi, 1e-5f);
  EXPECT_FLOAT_EQ(BattleMap::GetMapDir(1), 0.0f);
  // Each side's effects play at its own end of the stage.
  EXPECT_FLOAT_EQ(BattleMap::GetMapEffectPos(0).z, 64.0f);
  EXPECT_FLOAT_EQ(BattleMap::GetMapEffectPos(1).z, -64.0f);
}

TEST_F(BattleMapTest, PairPlacementMirrorsThePairAndTakesTheDepthOfItsSize) {
  struct Case {
    int side, dataSize, which;
    float x, z;
  };
  // x comes from the arrangement and z from a stand point: number 6 (z 106) for data size 1,
  // number 9 (z 109) for size 2. Row bc_a gives 20 and 60 for size 1, so side 1 has A at 20 and B
  // at 60, while side 0 has A at -60 and B at -20; A is at the lower x on both sides. A position
  // that is neither A nor B, such as 7, gets x 0 but keeps its depth.
  const Case cases[] = {
      {0, 1, BattleMap::eGSPOS_A, -60, 106}, {0, 1, BattleMap::eGSPOS_B, -20, 106},
      {1, 1, BattleMap::eGSPOS_A, 20, -106}, {1, 1, BattleMap::eGSPOS_B, 60, -106},
      {0, 2, BattleMap::eGSPOS_A, -90, 109}, {1, 2, BattleMap::eGSPOS_B, 90, -109},
      {1, 2, 7, 0, -109},
  };
  for (const Case& c : cases) {
    const Vop::Mobile::Vector3 p = m_map.PosSmallLarge(c.side, c.dataSize, 0, static_cast<BattleMap::eGSPOS>(c.which));
    EXPECT_FLOAT_EQ(p.x, c.x) << c.side << " " << c.dataSize << " " << c.which;
    EXPECT_FLOAT_EQ(p.z, c.z) << c.side << " " << c.dataSize << " " << c.which;
  }
  // The human's depth has the opposite rule to the stand points: side 0 takes the table's -150
  // unchanged and side 1 negates it.
  EXPECT_FLOAT_EQ(m_map.GetHumanMapPos(0, 1).z, -150.0f);
  EXPECT_FLOAT_EQ(m_map.GetHumanMapPos(1, 1).z, 150.0f);
  EXPECT_EQ(m_map.LargeCamaraName(1), "bc_b");
}

// Stand and arrangement numbers come from kind data; one outside its table is the origin.
TEST_F(BattleMapTest, NumbersOutsideTheTablesGiveTheOrigin) {
  // The table has ten points, so 10 is the first number past its end. The missing point counts as
  // angle 0, and side 0 still adds its half turn, hence pi below.
  for (int n : {-1, 10, 1000}) {
    EXPECT_FLOAT_EQ(m_map.GetMapPos(0, n).z, 0.0f) << n;
    EXPECT_NEAR(m_map.GetMapDir(0, n), kPi, 1e-5f) << n;
  }
  // Only rows 0 and 1 were written, so 2 is the first number past the end.
  for (int n : {-1, 2, 99}) {
    EXPECT_FLOAT_EQ(m_map.PosSmallLarge(0, 1, n, BattleMap::eGSPOS_A).x, 0.0f) << n;
    EXPECT_FLOAT_EQ(m_map.GetHumanMapPos(0, n).z, 0.0f) << n;
    EXPECT_EQ(m_map.LargeCamaraName(n), "") << n;
  }
}

TEST_F(BattleMapTest, ArrangementsEndAtTheFirstEmptyName) {
  romgen::BtlPosGTblWriter w;
  w.add({"bc_a"});
  w.add({"bc_b"});
  w.add({""});
  w.add({"bc_c"});
  w.add({"bc_d"});
  m_files.write("BtlPosGTbl.bin", w.bytes());
  // The second Read has to replace the two rows loaded in SetUp. Of the five new rows, those after
  // the empty name are dropped even though they have names.
  m_map.Read(0);
  EXPECT_EQ(m_map.LargeCamaraNum(), 2);
}

// The strength is state of the map and needs no Read: it starts at the normal value, and the
// normal setter must bring it back after a giant battle.
TEST(BattleMapTables, AGiantMonsterBattleBlursTheDistanceMore) {
  BattleMap map;
  EXPECT_FLOAT_EQ(map.DepthOfFieldAlpha(), 0.3f);
  map.SetTeraBattleDepthOfField();
  EXPECT_FLOAT_EQ(map.DepthOfFieldAlpha(), 0.5f);
  map.SetNormalBattleDepthOfField();
  EXPECT_FLOAT_EQ(map.DepthOfFieldAlpha(), 0.3f);
}

TEST(BattleMapTables, ShortAndOddFilesAreReadWithinTheirBytes) {
  // A cut stand table keeps what it holds; the rest is the origin.
  romgen::BtlPosTblWriter points;
  points.set(0, {7, 8, 9});
  points.set(2, {1, 2, 3});
  BattleMap::StandPoint read[BattleMap::kStandPointNum];
  // A record is three 16-bit numbers, 6 bytes, so 16 bytes hold records 0 and 1 and the first 4
  // bytes of record 2. Its x is within those bytes, yet a part record must not be used.
  const std::vector<unsigned char> cutPoints = cut(points.bytes(), 16);
  BattleMap::ParseStandPoints(cutPoints.data(), cutPoints.size(), read);
  EXPECT_EQ(read[0].z, 8);
  EXPECT_EQ(read[2].x, 0) << "record 2 is not whole";
  // A name filling all 22 bytes is cut at 21; a trailing part record is not read.
  std::vector<unsigned char> g(32 + 10, 'n');
  // A record is 32 bytes: 22 of name and 10 for five numbers. These 42 bytes are therefore one
  // whole record and a remainder. The last name byte is kept for the terminator, which makes
  // strlen stop at 21.
  const std::vector<BattleMap::Arrangement> a = BattleMap::ParseArrangements(g.data(), g.size());
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(std::strlen(a[0].name), 21u);
  EXPECT_TRUE(BattleMap::ParseArrangements(nullptr, 64).empty());
}

TEST(BattleMapTables, OnlyTheEightListedStagesRunTheWorldEffect) {
  const int withEffect[] = {73, 74, 77, 78, 81, 82, 85, 86};
  // The range takes in -1 and kNum, so ids just outside the table must answer false as well.
  for (int id = -1; id <= BattleMapID::kNum; ++id) {
    const bool expected = std::find(std::begin(withEffect), std::end(withEffect), id) != std::end(withEffect);
    EXPECT_EQ(BattleMap::HasWorldEffect(id), expected) << id;
  }
}

TEST(BattleMapIDTest, NamesAndFolders) {
  EXPECT_STREQ(BattleMapID::ModelName(0), "bf_AWA011a");
  EXPECT_STREQ(BattleMapID::DirName(0), "AWA01");
  EXPECT_STREQ(BattleMapID::ModelName(73), "bf_DWA011c");
  EXPECT_STREQ(BattleMapID::DirName(156), "QAA05");
  // The folder is the five characters after "bf_", whatever suffix follows: bf_FWA101a_iv01 gives
  // FWA10.
  EXPECT_STREQ(BattleMapID::DirName(117), "FWA10") << "bf_FWA101a_iv01";
  EXPECT_EQ(BattleMapID::ModelNameToId("bf_MAA321a"), 99) << "the first of two ids";
  // Unknown and null names fall back to 0, which is also the id of a real stage, so the result
  // alone does not tell a caller that the lookup failed.
  EXPECT_EQ(BattleMapID::ModelNameToId("bf_nothing"), 0);
  EXPECT_EQ(BattleMapID::ModelNameToId(nullptr), 0);
  EXPECT_FALSE(BattleMapID::IsValid(157));
  EXPECT_FALSE(BattleMapID::IsValid(-1));
  EXPECT_STREQ(BattleMapID::ModelName(157), "");
}

}  // namespace

namespace {

// The sample stages as the data builder makes them, a scene object lending
// the resource manager and recording world-effect hooks, and a render root.
class BattleMapStageTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-sample-stage-", {"files", "models"}, &m_out));
    tovix2d::FileUtils::getInstance()->setRootFolder(m_out.string());
    m_view = std::make_unique<BattleMain>();
    BattleMain::Services s;
    s.resources = &m_resources;
    s.startWorldEffect = [this](int id, Vop::Mobile::RenderNodeMobile* root, Vop::Mobile::Base::CameraBase*) {
      // The root is compared when the hook is called, not when it is made, so m_root may be
      // created after the services are set.
      effects.push_back("start " + std::to_string(id) + (root == m_root.get() ? " at the root" : ""));
      return 5;
    };
    s.endWorldEffect = [this](int id, int handle) {
      effects.push_back("end " + std::to_string(id) + " " + std::to_string(handle));
    };
    m_view->SetServices(s);
    m_root = Tovix2dEx::createNode<GfxRenderRoot>(0x80000);
    m_view->SetGfxRoot(m_root.get());
  }
  void TearDown() override {
    // The view holds a plain pointer to the root, so it goes first. The animation cache is cleared
    // before the sample folder is deleted, and the engine is shut down last.
    m_view.reset();
    m_root = nullptr;
    tovix2d::Animation3D::clearCache();
    std::filesystem::remove_all(m_out);
    EngineTest::TearDown();
  }

  std::filesystem::path m_out;
  Resource::Manager m_resources;
  std::unique_ptr<BattleMain> m_view;
  tovix2d::RefPtr<GfxRenderRoot> m_root;
  std::vector<std::string> effects;
};

TEST_F(BattleMapStageTest, StageModelLightsAndFogJoinTheRootAndLeaveOnRelease) {
  BattleMap map;
  ASSERT_EQ(map.Read(0), 1);
  // Holding a reference keeps the model alive past Release, so its parent can still be checked
  // afterwards; env does the same for the lights and fog.
  const tovix2d::RefPtr<Vop::Mobile::ModelBasic> stage(map.GetModel());
  ASSERT_TRUE(stage) << BattleMap::StageFolder(0);
  EXPECT_EQ(stage->getParent(), m_root.get());
  ASSERT_NE(map.GetFog(), nullptr);
  EXPECT_EQ(map.GetFog()->cameraMask, BattleCamera::CAMERA_MASK);
  EXPECT_FLOAT_EQ(map.GetFog()->fieldOfView, 30.0f);
  EXPECT_FLOAT_EQ(map.GetFog()->endOffset, 2.0f);
  // The ambient light, the sun, then the fog.
  const std::vector<tovix2d::RefPtr<tovix2d::Node>> env = map.GetEnvNodes();
  ASSERT_EQ(env.size(), 3u);
  EXPECT_EQ(env.back().get(), map.GetFog());
  for (const auto& n : env) {
    EXPECT_EQ(n->getParent(), m_root.get());
    EXPECT_EQ(n->getCameraMask(), BattleCamera::CAMERA_MASK);
  }
  EXPECT_TRUE(effects.empty()) << "map 0 has no world effect";

  // Brightness runs from 0, black, to 31, the model's full colour. Alpha stays 1, so a dark stage
  // does not turn transparent.
  map.SetBrightness(0);
  EXPECT_FLOAT_EQ(stage->constantColor4.x, 0.0f);
  EXPECT_FLOAT_EQ(stage->constantColor4.w, 1.0f);
  map.SetBrightness(31);
  EXPECT_FLOAT_EQ(stage->constantColor4.y, 1.0f);

  map.Release();
  EXPECT_EQ(map.GetModel(), nullptr);
  EXPECT_EQ(stage->getParent(), nullptr);
  EXPECT_EQ(map.GetFog(), nullptr);
  EXPECT_TRUE(map.GetEnvNodes().empty());
  for (const auto& n : env) EXPECT_EQ(n->getParent(), nullptr);
  EXPECT_TRUE(effects.empty()) << "no effect resource to release";
}

// The battle's shadow light shines straight down, whatever the field left in the camera.
TEST_F(BattleMapStageTest, ShadowLightLooksStraightDown) {
  ShadowMapManager shadows;
  ShadowCamera camera(Vop::Mobile::Vector3(0, 50, 0), Vop::Mobile::Vector3(0, 0, 0), Vop::Mobile::Vector3(0, 0, 1), 1,
                      10, 5);
  shadows.SetShadowCamera(&camera);
  m_root->SetShadowMapManager(&shadows);
  // Both values start out wrong, a slanted direction and a reversed up, so the checks below can
  // pass only if UpdateShadow sets them.
  camera.GetDefaultUpdater().m_direction = Vop::Mobile::Vector3(1.0f, -1.0f, 0.0f);
  camera.GetDefaultUpdater().m_up = Vop::Mobile::Vector3(0.0f, 0.0f, -1.0f);
  BattleMap map;
  map.UpdateShadow();
  // The manager and camera are locals while the root lasts until TearDown, so the root must let go
  // of them before they are destroyed.
  m_root->SetShadowMapManager(nullptr);
  EXPECT_FLOAT_EQ(camera.GetDefaultUpdater().m_direction.x, 0.0f);
  EXPECT_FLOAT_EQ(camera.GetDefaultUpdater().m_direction.y, -1.0f);
  EXPECT_FLOAT_EQ(camera.GetDefaultUpdater().m_up.z, 1.0f);
  EXPECT_NEAR(camera.m_position.x, camera.m_target.x, 1e-4f) << "the camera was moved to the new light";
  EXPECT_GT(camera.m_position.y, camera.m_target.y);
}

TEST_F(BattleMapStageTest, WorldEffectStagesStartItOnceAndEndItOnRelease) {
  BattleMap map;
  map.Read(73);
  EXPECT_NE(map.GetModel(), nullptr) << BattleMap::StageFolder(73);
  // 5 is what the start hook returned. The map keeps it to pass to the end hook, and -1 stands for
  // no running effect, which is why a second Release calls nothing.
  EXPECT_EQ(map.GetWorldEffectHandle(), 5);
  EXPECT_EQ(effects, (std::vector<std::string>{"start 701 at the root"}));
  map.Release();
  EXPECT_EQ(map.GetWorldEffectHandle(), -1);
  EXPECT_EQ(effects, (std::vector<std::string>{"start 701 at the root", "end 701 5"}));
  map.Release();
  EXPECT_EQ(effects.size(), 2u) << "ended once";
}

// The stages the sample's battles name have their model, its sun and its fog: a field floor's
// (map 3), the free battle's (map 99) and the online duel's (map 126), as their set-ups name them.
TEST_F(BattleMapStageTest, TheStagesTheSampleBattlesNameAreDrawn) {
  for (int id : {3, 99, 126}) {
    BattleMap map;
    map.Read(id);
    EXPECT_NE(map.GetModel(), nullptr) << BattleMap::StageFolder(id);
    EXPECT_NE(map.GetFog(), nullptr) << BattleMap::StageFolder(id);
    EXPECT_EQ(map.GetEnvNodes().size(), 3u) << BattleMap::StageFolder(id);
    map.Release();
  }
}

TEST_F(BattleMapStageTest, AStageWithoutFilesIsNotDrawn) {
  BattleMap map;
  // Read returns 1 even when the stage has no files, so a caller must ask GetModel whether there
  // is one. Update, SetBrightness and Release have to cope with its absence.
  EXPECT_EQ(map.Read(20), 1);
  EXPECT_EQ(map.GetModel(), nullptr);
  EXPECT_EQ(map.GetFog(), nullptr);
  EXPECT_TRUE(map.GetEnvNodes().empty());
  map.Update();
  map.SetBrightness(3);
  map.Release();
}

TEST_F(BattleMapStageTest, BattleCameraHandsItsCameraToTheRootAndFollowsEyeAndTarget) {
  BattleCamera camera(16.0f / 9.0f);
  // The angle is 50 degrees divided by the aspect ratio: at 16:9 that is 28.125 degrees, about
  // 0.491 radians.
  EXPECT_NEAR(camera.GetFov(), (50.0f / (16.0f / 9.0f)) * kPi / 180.0f, 1e-5f);
  EXPECT_EQ(camera.GetCurrentCamera(), nullptr);
  EXPECT_EQ(camera.Init(), 1);
  ASSERT_NE(camera.GetCurrentCamera(), nullptr);
  EXPECT_EQ(m_root->GetCameraBase(), camera.GetCurrentCamera());
  EXPECT_FLOAT_EQ(camera.GetStereo()->DepthLevel(), 100.0f);
  EXPECT_FLOAT_EQ(camera.GetStereo()->DepthRange(), 0.4f);
  EXPECT_FLOAT_EQ(camera.GetCurrentCamera()->GetFar(), 6000.0f);
  camera.eye = {10.0f, 20.0f, 30.0f};
  camera.target = {1.0f, 2.0f, 3.0f};
  // Update carries the public eye and target over to the camera that Init created, so it has to
  // run after they change.
  camera.Update();
  const Vop::Mobile::Vector3 eye = camera.GetCurrentCamera()->transform.GetTranslate();
  EXPECT_FLOAT_EQ(eye.x, 10.0f);
  EXPECT_FLOAT_EQ(eye.z, 30.0f);
  EXPECT_FLOAT_EQ(camera.GetCurrentCamera()->GetTarget().y, 2.0f);
  // Exit undoes Init on both ends: the root drops its pointer and the camera is gone, so the root
  // keeps no pointer to it.
  camera.Exit();
  EXPECT_EQ(m_root->GetCameraBase(), nullptr);
  EXPECT_EQ(camera.GetCurrentCamera(), nullptr);
}

}  // namespace
