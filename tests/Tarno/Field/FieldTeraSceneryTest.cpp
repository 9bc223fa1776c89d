// The land around the Dedazaduzi's back: the sample scenery of area "AWA01" made on the back
// maps, placed so that the Dedazaduzi's point lies under the back, shaken by its steps and
// released with the map.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "Lib/Tovix2dEx/EngineFixture.h"
#include "Mobile/ModelBasic.h"
#include "Mobile/RenderNodeMobile.h"
#include "Resource/Manager.h"
#include "SampleData.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "Tarno/Field/FieldResManager.h"
#include "Tarno/Field/FieldTeraControllerADD.h"
#include "Tarno/Field/FieldTeraMonsterData.h"
#include "Tarno/Field/FieldTeraScenery.h"
#include "tovix2d/3d/Animation3D.h"
#include "tovix2d/platform/FileUtils.h"

using Vop::Mobile::Vector3;

namespace {

// The sample scenery: three pieces of land (slots 0, 1 and 5) and the area's ground.
constexpr int kSamplePieces[] = {0, 1, 5};

class FieldTeraSceneryTest : public Tovix2dEx::test::EngineTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-terascenery-", {"files", "models"}, &s_rom));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_rom); }

  void SetUp() override {
    EngineTest::SetUp();
    useRoot(s_rom);
    layer = Vop::Mobile::RenderNodeMobile::Create();
    FieldTeraScenery::Links links;
    links.res = [this] { return res.get(); };
    links.layer = [this] { return layer.get(); };
    scenery = std::make_shared<FieldTeraScenery>(std::move(links));
    FieldTeraScenery::Bind(scenery, svc);
    // Point 0 and point 1 of the Dedazaduzi in the land's own coordinates.
    for (const Vector3& at : {kPoint[0], kPoint[1]}) {
      FieldObjectPosData::OBJECT_POS_DATA d;
      d.pos = at;
      d.scale = Vector3(2.0f, 2.0f, 2.0f);
      pos.teraNulls.push_back(d);
    }
    svc.posData = &pos;
    svc.stopWait = [this] { return stopWait; };
    SynGame_SetDedazaduziPoint(0);
    SynGame_SetTeraMoveCnt(0);
    SynGame_SetTeraArrival(false);
  }
  void TearDown() override {
    scenery.reset();
    svc = FieldTeraServices();
    res.reset();
    tovix2d::Animation3D::clearCache();
    EngineTest::TearDown();
  }
  void useRoot(const std::filesystem::path& root) {
    tovix2d::FileUtils::getInstance()->setRootFolder(root.string());
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  // Every model, the extra one last.
  template <typename F>
  void eachModel(F&& f) const {
    for (int slot : kSamplePieces) {
      const MapModel* m = scenery->GetModel(slot);
      ASSERT_NE(m, nullptr) << slot;
      f(*m);
    }
    ASSERT_NE(scenery->GetExtraModel(), nullptr);
    f(*scenery->GetExtraModel());
  }
  void expectReleased() const {
    EXPECT_FALSE(scenery->IsCreated());
    EXPECT_EQ(scenery->GetModelNum(), 0);
    EXPECT_EQ(layer->getChildren().size(), 0u) << "the models left the layer";
    for (int i = 0; i < FieldResManager::kSceneryNum; ++i) EXPECT_FALSE(res->IsLoadScenery(i)) << i;
    EXPECT_FALSE(res->IsLoaded(FieldTeraScenery::kExtraResource));
  }

  const Vector3 kPoint[2] = {Vector3(100.0f, 3.0f, 50.0f), Vector3(-300.0f, 0.0f, 120.0f)};
  static std::filesystem::path s_rom;
  Resource::Manager manager;
  std::unique_ptr<FieldResManager> res = std::make_unique<FieldResManager>(&manager);
  tovix2d::RefPtr<Vop::Mobile::RenderNodeMobile> layer;
  std::shared_ptr<FieldTeraScenery> scenery;
  FieldObjectPosData pos;
  FieldTeraServices svc;
  FieldTeraMonsterData data;
  bool stopWait = false;
};

std::filesystem::path FieldTeraSceneryTest::s_rom;

// The resting Dedazaduzi's point q lies under the back: the land is turned by the point's angle
// and moved so that q comes to the origin, at the height of common value 4.
TEST_F(FieldTeraSceneryTest, Add01MakesAModelPerLoadedPieceAndTheGroundAndPutsThePointUnderTheBack) {
  data.Init("ADD01");
  ASSERT_NE(data.add01, nullptr);
  const float height = data.value[4];
  struct Case {
    int point;
    float dir;  // degrees
    Vector3 placed;
  };
  const Vector3 q0 = kPoint[0], q1 = kPoint[1];
  const Case cases[] = {
      {0, 0.0f, Vector3(-q0.x, height, -q0.z)},
      {1, 180.0f, Vector3(q1.x, height, q1.z)},
      {1, 90.0f, Vector3(-q1.z, height, q1.x)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.dir);
    data.add01->pointDir[k.point] = k.dir;
    SynGame_SetDedazaduziPoint(static_cast<unsigned char>(k.point));
    FieldTeraControllerADD01 c(&data, &svc);
    ASSERT_TRUE(c.InitMap());
    ASSERT_TRUE(scenery->IsCreated());
    EXPECT_EQ(scenery->GetModelNum(), 3);
    EXPECT_EQ(layer->getChildren().size(), 4u);
    c.Update();
    eachModel([&](const MapModel& m) {
      ASSERT_NE(m.GetModel(), nullptr);
      EXPECT_NEAR(m.m_pos.x, k.placed.x, 1e-3f);
      EXPECT_NEAR(m.m_pos.y, k.placed.y, 1e-3f);
      EXPECT_NEAR(m.m_pos.z, k.placed.z, 1e-3f);
      // The drawn land puts the point at the origin of the back.
      const Vector3 q = kPoint[k.point];
      const tovix2d::Vec3 under =
          m.GetModel()->getNodeToParentTransform().transformPoint(tovix2d::Vec3(q.x, 0.0f, q.z));
      EXPECT_NEAR(under.x, 0.0f, 1e-2f);
      EXPECT_NEAR(under.z, 0.0f, 1e-2f);
      EXPECT_NEAR(under.y, height, 1e-2f);
    });
    EXPECT_TRUE(c.GetSceneryPos().equals(scenery->GetExtraModel()->m_pos));
    c.ExitMap();
    expectReleased();
  }
}

TEST_F(FieldTeraSceneryTest, Add02StepShakesEveryModelAndThePositionFollowsTheShakenModels) {
  data.Init("ADD02");
  ASSERT_NE(data.add02, nullptr);
  // A period of two frames samples the shake's sine at its zeros: four show it.
  data.add02->quakeCycle = 4;
  const auto& a = *data.add02;
  ASSERT_GT(a.quakeFrame, 0);
  FieldTeraControllerADD02 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  EXPECT_EQ(scenery->GetModelNum(), 3);
  c.Update();  // sets out
  // The steps before the landing one shake nothing.
  for (int frame = 1; frame <= a.quakeFrame; ++frame) c.MoveProduction(false);
  eachModel([](const MapModel& m) { EXPECT_EQ(m.GetEarthQuake().mFrames, 0); });
  c.MoveProduction(false);
  eachModel([&](const MapModel& m) {
    EXPECT_EQ(m.GetEarthQuake().mFrames, a.quakeTime);
    EXPECT_EQ(m.GetEarthQuake().mPeriod, a.quakeCycle);
    EXPECT_FLOAT_EQ(m.GetEarthQuake().mAmplitude, a.quakePower);
  });
  // The shake moves the models, also in stop-wait, and the journey goes on from where they are.
  stopWait = true;
  bool shook = false;
  for (int frame = 0; frame < a.quakeTime; ++frame) {
    const Vector3 before = c.GetSceneryPos();
    c.Update();
    const Vector3 at = scenery->GetExtraModel()->m_pos;
    EXPECT_TRUE(c.GetSceneryPos().equals(at));
    shook = shook || std::fabs(scenery->GetExtraModel()->GetEarthQuake().mOffset) > 1e-4f;
    EXPECT_FALSE(at.equals(before)) << "the scenery moves each frame";
    eachModel([&](const MapModel& m) {
      EXPECT_TRUE(m.m_pos.equals(at));
      const tovix2d::Vec3 drawn = m.GetModel()->getPosition3D();
      EXPECT_FLOAT_EQ(drawn.y, at.y);
    });
  }
  EXPECT_TRUE(shook);
  c.ExitMap();
  expectReleased();
  EXPECT_EQ(SynGame_GetTeraMoveCnt(), c.GetMoveCount());
}

// Without the scenery's files the journey still has a position: the extra model's, without a
// drawn model.
TEST_F(FieldTeraSceneryTest, WithoutTheSceneryFilesTheExtraModelStillCarriesTheJourney) {
  data.Init("ADD02");
  ASSERT_NE(data.add02, nullptr);
  useRoot(path(""));
  FieldTeraControllerADD02 c(&data, &svc);
  ASSERT_TRUE(c.InitMap());
  EXPECT_EQ(scenery->GetModelNum(), 0);
  ASSERT_NE(scenery->GetExtraModel(), nullptr);
  EXPECT_EQ(scenery->GetExtraModel()->GetModel(), nullptr);
  EXPECT_EQ(layer->getChildren().size(), 0u);
  const Vector3 start = c.GetSceneryPos();
  for (int i = 0; i < 5; ++i) c.Update();
  EXPECT_FALSE(c.GetSceneryPos().equals(start));
  EXPECT_TRUE(c.GetSceneryPos().equals(scenery->GetExtraModel()->m_pos));
  c.ExitMap();
  EXPECT_FALSE(scenery->IsCreated());
}

}  // namespace
