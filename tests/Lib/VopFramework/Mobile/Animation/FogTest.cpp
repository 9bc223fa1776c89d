/*
 * Checks the fog's depth table and its animated colour. FogFixture fills a settings object,
 * FogBase::create builds a fog from one of its entries, and a visit under a suitable camera makes
 * the fog compute 128 rows of factors, where 1 is clear and 0 is full fog. The table is cached, so
 * the order of parameter changes and visits matters in these tests. Colour takes a separate path:
 * update advances the attached animation, applies the weight and adds the blended fog.
 */
#include "Mobile/Animation/Fog.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "Mobile/Animation/CurveFixture.h"
#include "Mobile/MathAngle.h"
#include "Resource/EnvSettingAnalysis.h"
#include "tovix2d/2d/Camera.h"
#include "tovix2d/base/AutoreleasePool.h"

namespace {

using Vop::Mobile::Base::FogBase;

// The builder calls return the fixture itself, so fogs and animations can be chained; their order
// gives the indices used by create and AttachAnim.
struct FogFixture {
  Resource::FogSettingAnalysis setting;

  // Type 0 is linear, 1 exponential and 2 exponential with the exponent squared. The red of 0.1
  // lets a test tell the settings' colour from an animated one.
  FogFixture& fog(int type, float minDepth, float maxDepth, float density, float alpha = 1.0f) {
    Resource::FogSettingAnalysis::FogInfo info;
    info.type = type;
    info.minDepth = minDepth;
    info.maxDepth = maxDepth;
    info.density = density;
    info.color.x = 0.1f;
    info.color.w = alpha;
    setting.fogs.push_back(info);
    return *this;
  }
  // Adds one animation with constant, looping curves for red (0) and green (1). Blue gets no curve
  // on purpose, so tests can see what becomes of a channel that is not animated.
  FogFixture& animation(float red, float green) {
    auto a = std::make_unique<Resource::FogAnimSettingAnalysis>();
    for (int ch = 0; ch < 2; ++ch) {
      const float v = ch == 0 ? red : green;
      auto curve = makeCurve<Resource::FogColorAnimSetting>("fog", 30.0f, {{0, 1, v}, {30, 1, v}});
      curve->subType = ch;
      curve->loop = true;
      a->animSettings.push_back(std::move(curve));
    }
    setting.animations.push_back(std::move(a));
    return *this;
  }
};

class FogTest : public ::testing::Test {
protected:
  void SetUp() override {
    camera = tovix2d::Camera::createPerspective(60.0f, 1.0f, 1.0f, 1000.0f);
    // The fog builds its table just for cameras with a matching flag; without this the visits
    // would leave the table untouched.
    camera->setCameraFlagBits(2);
  }
  // The visiting camera is static state, so it is reset before the camera is released and the pool
  // is emptied.
  void TearDown() override {
    tovix2d::Camera::setVisitingCamera(nullptr);
    camera = nullptr;
    tovix2d::AutoreleasePool::current().clear();
  }
  // The fog takes the near and far planes from the visiting camera, which therefore has to be set
  // around the call.
  void visit(FogBase* fog, tovix2d::Camera* by) {
    tovix2d::Camera::setVisitingCamera(by);
    fog->visit(nullptr, tovix2d::Mat4(), 0);
    tovix2d::Camera::setVisitingCamera(nullptr);
  }

  tovix2d::RefPtr<tovix2d::Camera> camera;
};

TEST_F(FogTest, LinearTableRampsBetweenStartAndEnd) {
  FogFixture f;
  f.fog(0, 10.0f, 100.0f, 1.0f);
  FogBase* fog = FogBase::create(&f.setting, 0);
  visit(fog, camera.get());
  const auto& table = fog->GetFactorTable();
  EXPECT_EQ(table[0].x, 1.0f);
  EXPECT_EQ(table[127].x, 0.0f);
  EXPECT_EQ(table[127].y, 0.0f);
  int firstRamp = -1;
  for (int i = 1; i < 128; ++i) {
    const float t = static_cast<float>(i) / 127.0f;
    // Rows are evenly spaced in 1 / depth, not in depth, between near 1 and far 1000. Row 64 is
    // thus only about 2 deep, and the ramp from 10 to 100 falls in rows 115 to 125.
    const float d = 1.0f / ((1.0f - t) / 1.0f + t / 1000.0f);
    const float expected = d <= 10.0f ? 1.0f : d > 100.0f ? 0.0f : (100.0f - d) / 90.0f;
    EXPECT_NEAR(table[i].x, expected, 1e-5f) << i;
    if (firstRamp < 0 && d > 10.0f) firstRamp = i;
    // The second column holds the difference to the next row's factor; the last row has no next
    // one and holds 0.
    EXPECT_FLOAT_EQ(table[i - 1].y, table[i].x - table[i - 1].x) << i;
  }
  ASSERT_GT(firstRamp, 0);
  EXPECT_EQ(table[firstRamp - 1].x, 1.0f);
  EXPECT_LT(table[firstRamp].x, 1.0f);
  EXPECT_GT(table[firstRamp].x, 0.0f);
}

TEST_F(FogTest, ExponentialKindsAtTheDepthHalfwayBetweenStartAndEnd) {
  // The factor depends on x = (depth - start) / (end - start), offsets included. Kind 1 gives
  // exp(-x * density) and kind 2 exp(-(x * density)^2): at x = 0.5 and density 1 that is exp(-0.5)
  // and exp(-0.25). The linear kind gives 1 - x and ignores the density.
  struct Case {
    int kind;
    float density, expected;
    // Start 20 (as the setting's or as its offset) puts 60 halfway and counts from 20.
    float start = 0.0f, startOffset = 0.0f, depth = 50.0f, endOffset = 0.0f;
  };
  const Case cases[] = {
      {2, 2.0f, Vop::Mobile::Math::FExp(-1.0f)},
      {1, 2.0f, Vop::Mobile::Math::FExp(-1.0f)},
      {1, 1.0f, Vop::Mobile::Math::FExp(-0.5f)},
      {2, 1.0f, Vop::Mobile::Math::FExp(-0.25f)},
      {0, 5.0f, 0.5f},
      {1, 2.0f, Vop::Mobile::Math::FExp(-1.0f), 20.0f, 0.0f, 60.0f},
      {2, 2.0f, Vop::Mobile::Math::FExp(-1.0f), 20.0f, 0.0f, 60.0f},
      {0, 1.0f, 0.5f, 20.0f, 0.0f, 60.0f},
      {0, 1.0f, 0.5f, 0.0f, 20.0f, 60.0f},
      {1, 2.0f, Vop::Mobile::Math::FExp(-1.0f), 0.0f, 20.0f, 60.0f},
      // The end offset moves the end: 80 instead of 100.
      {0, 1.0f, 0.375f, 0.0f, 0.0f, 50.0f, -20.0f},
  };
  for (const Case& c : cases) {
    FogFixture f;
    f.fog(c.kind, c.start, 100.0f, c.density);
    FogBase* fog = FogBase::create(&f.setting, 0);
    // The offsets are set before the first visit because a later change to them alone would not
    // rebuild the table.
    fog->startOffset = c.startOffset;
    fog->endOffset = c.endOffset;
    // Near and far at one depth put every row there.
    fog->nearOverride = c.depth;
    fog->farOverride = c.depth;
    visit(fog, camera.get());
    EXPECT_NEAR(fog->GetFactorTable()[64].x, c.expected, 1e-5f)
        << c.kind << " " << c.density << " " << c.start << " " << c.startOffset;
    EXPECT_FLOAT_EQ(fog->GetTableNear(), c.depth);
  }
  // At the end depth itself the curve still holds; only past it the factor is 0.
  const struct {
    float depth, expected;
  } ends[] = {{100.0f, Vop::Mobile::Math::FExp(-1.0f)}, {100.5f, 0.0f}};
  for (const auto& c : ends) {
    FogFixture f;
    f.fog(1, 0.0f, 100.0f, 1.0f);
    FogBase* fog = FogBase::create(&f.setting, 0);
    fog->nearOverride = fog->farOverride = c.depth;
    visit(fog, camera.get());
    EXPECT_NEAR(fog->GetFactorTable()[64].x, c.expected, 1e-5f) << c.depth;
  }
}

TEST_F(FogTest, AFogWithoutSettingsIsDisabled) {
  Resource::FogSettingAnalysis empty;
  // A null setting and one without fogs act alike: the index is not checked, the range falls back
  // to 1 to 4000, and the table is 1 throughout. Once there is an entry, an index past the end
  // throws.
  for (const Resource::FogSettingAnalysis* setting : {static_cast<const Resource::FogSettingAnalysis*>(nullptr),
                                                      static_cast<const Resource::FogSettingAnalysis*>(&empty)}) {
    FogBase* fog = FogBase::create(setting, 3);
    EXPECT_TRUE(fog->IsFogInvalid());
    EXPECT_EQ(fog->start, 1.0f);
    EXPECT_EQ(fog->end, 4000.0f);
    EXPECT_EQ(fog->density, 1.0f);
    visit(fog, camera.get());
    for (const auto& row : fog->GetFactorTable()) {
      EXPECT_EQ(row.x, 1.0f);
      EXPECT_EQ(row.y, 0.0f);
    }
    fog->AttachAnim(0);
    EXPECT_FALSE(fog->HasCurrentAnim());
  }
  FogFixture f;
  f.fog(0, 1.0f, 2.0f, 1.0f);
  EXPECT_THROW(FogBase::create(&f.setting, 1), std::out_of_range);
}

TEST_F(FogTest, TheTableIsRebuiltOnlyForItsCamerasAndChangedParameters) {
  FogFixture f;
  f.fog(0, 10.0f, 100.0f, 1.0f);
  FogBase* fog = FogBase::create(&f.setting, 0);
  tovix2d::RefPtr<tovix2d::Camera> defaultCamera(tovix2d::Camera::createPerspective(60.0f, 1.0f, 1.0f, 1000.0f));
  visit(fog, defaultCamera.get());
  // Row 0 of a built linear table would be 1, so the 0 shows that this camera's visit built
  // nothing.
  EXPECT_EQ(fog->GetFactorTable()[0].x, 0.0f);

  visit(fog, camera.get());
  const float before = fog->GetFactorTable()[40].x;
  // Neither the colour nor the offsets are part of the table's key: the table stays.
  fog->color = Vop::Mobile::Vector4(1, 1, 1, 1);
  fog->startOffset = 500.0f;
  visit(fog, camera.get());
  EXPECT_EQ(fog->GetFactorTable()[40].x, before);
  // A far override is, and the rebuild then takes the offset too.
  fog->farOverride = 900.0f;
  visit(fog, camera.get());
  EXPECT_FLOAT_EQ(fog->GetTableFar(), 900.0f);
  EXPECT_EQ(fog->GetFactorTable()[40].x, 1.0f);
  // Switching the fog off or on also triggers a rebuild. The last row shows it best: it lies at
  // the far plane, past the fog's end, so it is 0 with fog and 1 without.
  fog->SetFogInvalid(true);
  visit(fog, camera.get());
  EXPECT_EQ(fog->GetFactorTable()[127].x, 1.0f);
  fog->SetFogInvalid(false);
  visit(fog, camera.get());
  EXPECT_EQ(fog->GetFactorTable()[127].x, 0.0f);
}

TEST_F(FogTest, AnimatedColourScaledByTheWeightOnceAndBlended) {
  FogFixture fa, fb;
  fa.fog(0, 1.0f, 2.0f, 1.0f, 0.8f).animation(0.6f, 0.4f).animation(0.2f, 0.2f);
  fb.fog(0, 1.0f, 2.0f, 1.0f, 1.0f).animation(1.0f, 1.0f);
  FogBase* a = FogBase::create(&fa.setting, 0);
  FogBase* b = FogBase::create(&fb.setting, 0);
  EXPECT_EQ(a->GetAnimNum(), 2);
  // An index past the last animation leaves the fog without one and does not throw, while a
  // negative index does. With nothing attached, update keeps the settings' colour.
  a->AttachAnim(5);
  EXPECT_FALSE(a->HasCurrentAnim());
  a->update(0.0f);
  EXPECT_FLOAT_EQ(a->color.x, 0.1f);
  EXPECT_THROW(a->AttachAnim(-1), std::out_of_range);

  a->AttachAnim(0);
  // Red becomes 0.6 x 0.5 = 0.3 and alpha 0.8 x 0.5 = 0.4. Repeating the update shows that the
  // weight is not applied to its own result.
  a->weight = 0.5f;
  for (int frame = 0; frame < 3; ++frame) {
    a->update(0.0f);
    EXPECT_FLOAT_EQ(a->color.x, 0.3f);
    EXPECT_FLOAT_EQ(a->color.y, 0.2f);
    EXPECT_FLOAT_EQ(a->color.z, 0.0f);
    // The alpha is the settings' alpha times the weight at every update, not compounded.
    EXPECT_FLOAT_EQ(a->color.w, 0.4f);
  }
  EXPECT_EQ(a->GetAnimTotalFrame(), 29);
  a->SetFrame(7.5f);
  EXPECT_EQ(a->GetAnimProgressFrame(), 7);
  // Ten frames on, then a whole turn more: the curves' own loop flag wraps them.
  a->update(10.0f / 30.0f);
  EXPECT_EQ(a->GetAnimProgressFrame(), 17);
  a->update(1.0f);
  EXPECT_LT(a->GetAnimProgressFrame(), 20);

  b->AttachAnim(0);
  b->weight = 0.25f;
  a->SetBlendFog(b);
  // Updating a also updates b, which is never updated directly here. b's red becomes 1.0 x 0.25,
  // and a adds that times b's weight once more: 0.3 + 0.0625.
  a->update(0.0f);
  EXPECT_FLOAT_EQ(a->color.x, 0.3f + 0.25f * 0.25f);
  EXPECT_FLOAT_EQ(a->color.w, 0.4f + 0.25f * 0.25f);
  // A fog that blends its own blender back ends the round instead of recursing.
  b->SetBlendFog(a);
  a->update(0.0f);
  b->SetBlendFog(nullptr);
  a->SetBlendFog(nullptr);
}

}  // namespace
