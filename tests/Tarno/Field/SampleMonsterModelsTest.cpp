#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FieldMonsterFixture.h"
#include "Lib/Tovix2dEx/EngineFixture.h"
#include "Mobile/ModelBasic.h"
#include "SampleData.h"
#include "Tarno/Field/FieldEncountData.h"
#include "Tarno/Field/FieldResManager.h"
#include "tovix2d/3d/Animation3D.h"

namespace {

namespace fs = std::filesystem;
using Vop::Mobile::ModelBasic;

// The field monsters of the sample map as the field loads them: every kind its singles name has a
// model, and the clip names give the motion numbers the behaviours ask for.
class SampleMonsterModelsTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-sample-monsters-", {"files", "models", "scenarioskip"}, &m_out));
    tovix2d::FileUtils::getInstance()->setRootFolder(m_out.string());
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  void TearDown() override {
    for (ModelBasic* m : m_models) m->cleanup();
    m_models.clear();
    tovix2d::Animation3D::clearCache();
    fs::remove_all(m_out);
    EngineTest::TearDown();
  }

  // The clip names of the field model of a kind; empty when it does not load.
  std::vector<std::string> clipsOf(int kind) {
    char path[64];
    std::snprintf(path, sizeof path, "3D/chara/monster/m%03d/m%03d", kind, kind);
    ModelBasic* m = ModelBasic::create(manager, Resource::MONSTER, path);
    if (m == nullptr) return {};
    m_models.push_back(m);
    std::vector<std::string> names;
    for (int i = 0; i < m->getSkeletalAnimsCount(); ++i) names.push_back(m->getSkeletalAnimName(i));
    return names;
  }

  Resource::Manager manager;
  fs::path m_out;
  std::vector<ModelBasic*> m_models;
};

TEST_F(SampleMonsterModelsTest, TheMapsKindsHaveModelsWithTheBehavioursClips) {
  FieldResManager res;
  FieldEncountData data;
  data.Init("MAA08", &res);
  ASSERT_GT(data.GetSingleNum(), 0);
  // Stand, walk and run of every behaviour; the box models made for the field (kinds 2 and 11)
  // carry the whole set, also the reactions' clips; kind 1 is the battle box, standing only.
  const std::vector<int> full = {0, 2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 22};
  for (int i = 0; i < data.GetSingleNum(); ++i) {
    const int kind = data.GetSingleMonsterDataIdx(i)->kind;
    SCOPED_TRACE(kind);
    monster_test::TestMonster m(0);
    m.names = clipsOf(kind);
    ASSERT_FALSE(m.names.empty()) << "no model or no clips";
    EXPECT_GE(m.MotionIDToMotionIdx(FieldMonster::MOTION_STAND), 0);
    if (kind == 1) continue;
    for (int n : full) EXPECT_GE(m.MotionIDToMotionIdx(n), 0) << "motion " << n;
  }
}

// A kind without a model file gives no model, which the field then leaves out.
TEST_F(SampleMonsterModelsTest, AKindWithoutAModelLoadsNothing) { EXPECT_TRUE(clipsOf(999).empty()); }

}  // namespace
