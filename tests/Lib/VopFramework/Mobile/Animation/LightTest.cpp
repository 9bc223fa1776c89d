/*
 * Checks that a LightSet turns light settings into engine lights and plays their colour
 * animations. LightSet::Create makes one directional light per entry plus an ambient light, and
 * ties animations to lights by name. Blend rate, frame and step set on the set reach its lights,
 * and each light's update then computes a byte colour from animation, weight and blended partner.
 * Expected colours are truncated to whole bytes, which explains many of the odd numbers.
 */
#include "Mobile/Animation/Light.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "Mobile/Animation/CurveFixture.h"
#include "Resource/EnvSettingAnalysis.h"
#include "tovix2d/base/AutoreleasePool.h"

namespace {

using Vop::Mobile::Base::LightSet;

// Light settings as the environment reader leaves them; the colour curves animate red.
struct LightFixture {
  Resource::LightSettingAnalysis setting;

  // The name is what animations are matched against, and the order of calls gives the light's
  // index.
  LightFixture& directional(const std::string& name, float red) {
    Resource::LightSettingAnalysis::LightDirectional d;
    d.name = name;
    d.color.x = red;
    d.direction.y = -1.0f;
    setting.directionals.push_back(d);
    return *this;
  }
  // Each call adds a separate animation holding one constant curve, so the order of calls matters
  // when two of them name the same light.
  LightFixture& animation(const std::string& lightName, int channel, float value) {
    auto a = std::make_unique<Resource::LightAnimSettingAnalysis>();
    auto curve = makeCurve<Resource::LightColorAnimSetting>(lightName, 30.0f, {{0, 1, value}, {30, 1, value}});
    curve->subType = channel;
    curve->loop = true;
    a->animSettings.push_back(std::move(curve));
    setting.animations.push_back(std::move(a));
    return *this;
  }
};

class LightTest : public ::testing::Test {
protected:
  void TearDown() override { tovix2d::AutoreleasePool::current().clear(); }
};

TEST_F(LightTest, OneDirectionalLightPerEntryInOrder) {
  LightFixture f;
  f.setting.ambient.name = "Amb";
  f.setting.ambient.color.y = 0.5f;
  f.directional("Light1", 1.0f).directional("Light3", 0.2f);
  auto set = LightSet::Create(&f.setting);
  ASSERT_EQ(set->GetDirectionNum(), 2);
  EXPECT_EQ(set->GetDirection(0)->getName(), "Light1");
  EXPECT_EQ(set->GetDirection(1)->getName(), "Light3");
  EXPECT_EQ(set->GetDirection(1)->getIndex(), 1);
  EXPECT_EQ(set->GetDirection(0)->getColor().r, 255);
  // Colours go from floats to bytes by truncation: 0.2 x 255 = 51, and the ambient green of 0.5
  // gives 127.5 and so 127.
  EXPECT_EQ(set->GetDirection(1)->getColor().r, 51);
  EXPECT_FLOAT_EQ(set->GetDirection(0)->getDirection().y, -1.0f);
  EXPECT_EQ(set->GetAmbient()->getColor().g, 127);
  EXPECT_EQ(set->GetAmbient()->getName(), "Amb");
  EXPECT_THROW(set->GetDirection(2), std::out_of_range);
  EXPECT_THROW(set->GetDirection(-1), std::out_of_range);
  EXPECT_FALSE(set->IsAnim());
  // Null settings are answered differently by the two factories: a single light comes back as
  // null, while the set throws.
  EXPECT_EQ(Vop::Mobile::Base::DirectionLightBase::create(nullptr, 0), nullptr);
  EXPECT_THROW(Vop::Mobile::Base::DirectionLightBase::create(&f.setting, 2), std::out_of_range);
  EXPECT_THROW(LightSet::Create(nullptr), std::runtime_error);
}

TEST_F(LightTest, TheLastAnimationNamingALightPlaysScaledByItsWeight) {
  LightFixture f;
  f.directional("Light1", 0.0f).directional("Light2", 0.0f);
  // The second entry for "Light1" replaces the first: 1.0 x 0.5 x 255 gives 127, where the first
  // would have given 25. The animation for "Other" matches no light here and is ignored.
  f.animation("Light1", 0, 0.2f).animation("Light1", 0, 1.0f).animation("Other", 0, 1.0f);
  auto set = LightSet::Create(&f.setting);
  EXPECT_TRUE(set->IsAnim());
  set->SetBlendRate(0.5f);
  auto* light = set->GetDirection(0);
  light->update(0.0f);
  // 127.5 truncated; green and blue are not animated and go dark.
  EXPECT_EQ(light->getColor().r, 127);
  EXPECT_EQ(light->getColor().g, 0);
  EXPECT_EQ(light->GetAnimTotalFrame(), 29);
  set->SetFrame(10.5f);
  EXPECT_EQ(light->GetAnimProgressFrame(), 10);
  // A step of 0 now advances two frames instead of one, from 10.5 to 12.5, which reads back as 12.
  set->SetStepFrame(2.0f);
  light->update(0.0f);
  EXPECT_EQ(light->GetAnimProgressFrame(), 12);
  // A whole turn more (at twice the speed): the curve's own loop flag wraps it.
  light->update(0.5f);
  EXPECT_LT(light->GetAnimProgressFrame(), 20);
  // Without an animation nothing changes.
  auto* still = set->GetDirection(1);
  still->setColor(tovix2d::Color3B(1, 2, 3));
  still->update(0.0f);
  EXPECT_EQ(still->getColor().b, 3);
  EXPECT_EQ(still->GetAnimTotalFrame(), 0);
}

TEST_F(LightTest, BlendingAddsTheOtherLightWeightedAndHoldsAt255) {
  struct Case {
    float wa, ra, wb, rb;
    int a, b;
  };
  const Case cases[] = {
      {0.75f, 0.8f, 0.25f, 0.4f, 159, 25},
      // 26 x 0.25 + 153 = 159.5: truncated, not rounded.
      {0.75f, 0.8f, 0.25f, 0.41f, 159, 26},
      {1.0f, 1.0f, 1.0f, 1.0f, 255, 255},
      {1.0f, 0.9f, 1.0f, 0.5f, 255, 127},
  };
  // First case: a's own red is 0.8 x 0.75 x 255 = 153 and b's is 0.4 x 0.25 x 255 = 25.5, stored
  // as 25. a then adds b's byte times b's weight again, 153 + 6.25, which gives 159.
  for (const Case& c : cases) {
    LightFixture fa, fb;
    fa.directional("L", 0.0f).animation("L", 0, c.ra).animation("", 0, c.ra);
    fb.directional("L", 0.0f).animation("L", 0, c.rb).animation("", 0, c.rb);
    auto a = LightSet::Create(&fa.setting);
    auto b = LightSet::Create(&fb.setting);
    a->SetBlendRate(c.wa);
    b->SetBlendRate(c.wb);
    a->SetBlendLightSet(b.get());
    // Updating a's light alone is enough, as it updates its blend partner before adding it; b's
    // colour checked below comes from this call.
    a->GetDirection(0)->update(0.0f);
    EXPECT_EQ(b->GetDirection(0)->getColor().r, c.b) << c.ra << " " << c.rb;
    EXPECT_EQ(a->GetDirection(0)->getColor().r, c.a) << c.ra << " " << c.rb;
    EXPECT_EQ(a->GetAmbient()->GetBlendLight(), b->GetAmbient());
  }
}

TEST_F(LightTest, BlendSetsPairOnlyCommonPlacesAndABlendCycleEnds) {
  LightFixture fa, fb;
  fa.directional("L", 0.0f).directional("M", 0.0f).animation("L", 0, 0.5f);
  fb.directional("L", 0.0f).animation("L", 0, 0.5f);
  auto a = LightSet::Create(&fa.setting);
  auto b = LightSet::Create(&fb.setting);
  // Lights are paired by position. The other set has no second light, so "M" gets no partner.
  a->SetBlendLightSet(b.get());
  EXPECT_EQ(a->GetDirection(0)->GetBlendLight(), b->GetDirection(0));
  EXPECT_EQ(a->GetDirection(1)->GetBlendLight(), nullptr);
  b->SetBlendLightSet(a.get());
  a->GetDirection(0)->update(0.0f);
  // With both weights at 1, adding b once would give 127 + 127 = 254. Reaching 255 shows that b
  // had added a's light in turn before the cycle ended.
  EXPECT_EQ(a->GetDirection(0)->getColor().r, 255);
  // Drop the cycle so the lights can go.
  b->GetDirection(0)->SetBlendLight(nullptr);
  b->GetAmbient()->SetBlendLight(nullptr);
}

TEST_F(LightTest, AnEnvironmentFileGivesItsLightsAndTheirAnimation) {
  const char* json = R"({"Light": [{"LightParameter": [{
      "Light1": [{"LightName": "sun", "LightType": "DirectionalLight", "LightColor": {"R": 1, "G": 1, "B": 1, "A": 1},
                  "LightDirection": {"X": 0, "Y": -1, "Z": 0}}],
      "Light3": [{"LightName": "rim", "LightType": "DirectionalLight", "LightColor": {"R": 0, "G": 0, "B": 1, "A": 1},
                  "LightDirection": {"X": 1, "Y": 0, "Z": 0}}],
      "AmbientLight": [{"LightName": "amb", "LightType": "AmbientLight", "LightColor": {"R": 0.2, "G": 0.2, "B": 0.2}}]}],
    "LightAnimations": [{"Name": "rim", "LoopMode": "true", "ColorAnimation": [{"FloatCurve": "B", "StartFrame": 0,
      "EndFrame": 10, "Frames": [{"Frame": 0, "Value": 0.5, "Type": "Step"}]}]}]}],
    "Fog": [{"FogParameter": [{"FogType": "LinearFogUpdaterCtr", "MinFogDepth": 1, "MaxFogDepth": 2}]}]})";
  Resource::EnvSettingAnalysis env;
  ASSERT_TRUE(env.analysisFromString(json));
  auto set = LightSet::Create(&env.light);
  // The entries are packed in order, so "Light3" takes index 1 although there is no "Light2". A
  // light's name comes from LightName, and that is what the animation for "rim" matches.
  ASSERT_EQ(set->GetDirectionNum(), 2);
  EXPECT_EQ(set->GetDirection(0)->getName(), "sun");
  EXPECT_EQ(set->GetDirection(1)->getName(), "rim");
  EXPECT_TRUE(set->IsAnim());
  set->GetDirection(1)->update(0.0f);
  EXPECT_EQ(set->GetDirection(1)->getColor().b, 127);
  EXPECT_EQ(set->GetAmbient()->getColor().r, 51);
}

}  // namespace
