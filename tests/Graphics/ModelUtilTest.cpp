/*
 * Checks the render priority offset, animation speed and loop helpers of ModelUtil against a real
 * model built from a small box model on disk. The fixture writes the model's files and loads one
 * model for each test, which then calls the helpers and reads the result back through the model's
 * own getters. The priority tests also change the model directly between calls, to show which
 * value the helper works from. The last test adds a material animation file and needs a second
 * manager and model of its own.
 */
#include "Graphics/ModelUtil.h"

#include <gtest/gtest.h>

#include "BoxModel.h"
#include "Lib/Tovix2dEx/EngineFixture.h"
#include "Mobile/ModelBasic.h"
#include "Tovix2dEx/Animate3D.h"
#include "tovix2d/3d/Animation3D.h"

namespace {

using Vop::Mobile::ModelBasic;

class ModelUtilTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    boxmodel::write([this](const std::string& n, const std::string& b) { writeFile(n, b); });
    model = ModelBasic::create(manager, Resource::MONSTER, boxmodel::kFolder, "m_box");
    ASSERT_NE(model, nullptr);
  }
  // Runs even when the assertion in SetUp failed, so the model may still be null here. The model
  // has to go before the engine does, and the animation cache is static, so it would otherwise
  // carry over into the next test.
  void TearDown() override {
    if (model != nullptr) model->cleanup();  // it runs actions on itself until cleaned up
    tovix2d::Animation3D::clearCache();
    EngineTest::TearDown();
  }
  Resource::Manager manager;
  ModelBasic* model = nullptr;
};

TEST_F(ModelUtilTest, PriorityOffsetStaysWithinItsLimits) {
  struct Step {
    enum Op { OFS, DEF, OFS_STORED, SET } op;  // SET: someone else sets the priority
    int value;
    int expected;
  };
  // Each case starts from its own default priority, and the steps run in order on one offset
  // object. With default 5 and limits 0 to 10, an offset of 20 would give 25 and is held at 10,
  // while -20 is held at 0.
  struct Case {
    int def;
    std::vector<Step> steps;
  } cases[] = {
      {5, {{Step::OFS, 20, 10}, {Step::DEF, 0, 5}, {Step::OFS, -20, 0}, {Step::DEF, 0, 5}}},
      // A default outside the limits is never touched.
      {12, {{Step::OFS, 3, 12}, {Step::DEF, 0, 12}, {Step::OFS, -5, 12}, {Step::SET, 7, 7}, {Step::DEF, 0, 7}}},
      // Both limits hold the default.
      {10, {{Step::OFS, -3, 7}, {Step::DEF, 0, 10}}},
      {0, {{Step::OFS, 4, 4}, {Step::DEF, 0, 0}}},
  };
  for (const Case& c : cases) {
    model->setRenderPriority(c.def);
    ModelUtil::PriorityOffset p;
    ASSERT_TRUE(p.Setup(model, 0, 0, 10));
    for (const Step& s : c.steps) {
      if (s.op == Step::OFS) p.ChangeToOfs(s.value);
      if (s.op == Step::DEF) p.ChangeToDef();
      if (s.op == Step::SET) model->setRenderPriority(s.value);
      EXPECT_EQ(model->getRenderPriority(), s.expected) << c.def << " " << s.value;
    }
    // Ends this offset's hold on the model before the next case sets a new default.
    p.Cleanup();
  }
  EXPECT_FALSE(ModelUtil::PriorityOffset().Setup(nullptr, 1, 0, 10));
}

TEST_F(ModelUtilTest, ChangeToTheSameOffsetAppliesOnce) {
  model->setRenderPriority(5);
  ModelUtil::PriorityOffset p;
  p.Setup(model, 0, 0, 10);
  p.ChangeToOfs(3);
  EXPECT_EQ(model->getRenderPriority(), 8);
  model->setRenderPriority(1);  // a change by someone else stays
  p.ChangeToOfs(3);
  EXPECT_EQ(model->getRenderPriority(), 1);
  // A new offset counts from the default taken at Setup, not from the current priority: 5 + 4
  // gives 9, although the model stands at 1.
  p.ChangeToOfs(4);
  EXPECT_EQ(model->getRenderPriority(), 9);
  p.Cleanup();
  EXPECT_EQ(model->getRenderPriority(), 5);
  EXPECT_TRUE(p.IsDefault());
  // At the default, the stored offset itself is applied.
  p.Setup(model, 3, 0, 10);
  // The offset equals the stored one, yet it is applied, since a repeat is skipped only while an
  // offset is already in effect: 5 + 3 gives 8.
  p.ChangeToOfs(3);
  EXPECT_EQ(model->getRenderPriority(), 8);
  p.Cleanup();
}

TEST_F(ModelUtilTest, StepFrameSetsEveryKindAndTheQuality) {
  model->attachAnim(0, 0);
  ModelUtil::SetAnimStepFrame(model, 1.5f);
  EXPECT_FLOAT_EQ(model->getCurrentSkeletalAnimStepFrame(), 1.5f);
  EXPECT_FLOAT_EQ(model->getCurrentMaterialAnimStepFrame(), 1.5f);
  EXPECT_FLOAT_EQ(model->getCurrentVisibilityAnimStepFrame(), 1.5f);
  EXPECT_TRUE(model->isCurrentSkeletalAnimQualityHigh());
  ModelUtil::SetAnimStepFrame(model, 1.0f);
  EXPECT_FALSE(model->isCurrentSkeletalAnimQualityHigh());
  // Any fraction interpolates, a slow one too; a whole speed above one does not.
  ModelUtil::SetAnimStepFrame(model, 0.5f);
  EXPECT_TRUE(model->isCurrentSkeletalAnimQualityHigh());
  ModelUtil::SetAnimStepFrame(model, 2.0f);
  EXPECT_FALSE(model->isCurrentSkeletalAnimQualityHigh());
  ModelUtil::SetAnimStepFrame(model, 1.0f);
  ModelUtil::SetLoop(model, false);
  // Steps the animation directly by 80 frames of 1/30 second, about 2.7 seconds, without running
  // the engine. The speed was put back to 1 above, as the last check left it at 2.
  for (int i = 0; i < 80; ++i) model->getInterpolator()->current()->step(1.0f / 30.0f);
  EXPECT_TRUE(model->isCurrentSkeletalAnimEnd());
  EXPECT_EQ(ModelUtil::CreateResGraphicsFile(nullptr, nullptr, 0, 0u), nullptr);
  EXPECT_EQ(ModelUtil::AddMotion(nullptr, nullptr, 0), -1);
}

// The material speed goes to every group, not only the first sampler's: a colour-only material
// animation (its group is the diffuse colour's) runs at the speed too.
TEST_F(ModelUtilTest, StepFrameReachesEveryMaterialGroup) {
  const std::string colourOnly = R"({"MaterialAnimations": [
    {"Type": "MaterialColor", "FloatCurve": "R", "Pram": "Diffuse", "Name": "m_box_body", "StartFrame": 0,
     "EndFrame": 60, "Frames": [{"Frame": 0, "Value": 0, "Type": "Linear"}, {"Frame": 60, "Value": 1, "Type": "Linear"}]}]})";
  writeFile(std::string(boxmodel::kFolder) + "/m_box_glow.json", colourOnly);
  // The fixture's manager loaded this folder before the new file was written, so a manager that
  // has loaded nothing yet builds this model.
  Resource::Manager fresh;
  ModelBasic* coloured = ModelBasic::create(fresh, Resource::MONSTER, boxmodel::kFolder, "m_box");
  ASSERT_NE(coloured, nullptr);
  coloured->attachAnim(0, 0);
  ASSERT_TRUE(coloured->isCurrentMaterialAnim(0));
  ModelUtil::SetAnimStepFrame(coloured, 1.5f);
  EXPECT_FLOAT_EQ(coloured->getCurrentMaterialAnimStepFrame(), 1.5f);
  // TearDown cleans up only the fixture's model, so this one has to be cleaned up here.
  coloured->cleanup();
}

}  // namespace
