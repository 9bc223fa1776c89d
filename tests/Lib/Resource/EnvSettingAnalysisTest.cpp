/*
 * Checks the readers for a map's lights and fog and for camera animation, using JSON given as
 * strings. EnvSettingAnalysis fills a light half and a fog half from one document and succeeds
 * only when both do. The fragments below are joined by object(), so a test can leave out or
 * replace one half and see what the other still delivers. Fog and camera are also read on their
 * own.
 */
#include "Resource/EnvSettingAnalysis.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Resource;

// A bare member without the outer braces, to be joined by object(). Light2 is absent and Light4
// stands before Light3, so both gaps and file order are covered.
const char kLight[] = R"("Light": [{"LightParameter": [{
    "Light1": [{"LightName": "key", "LightType": "DirectionalLight", "LightColor": {"R": 1, "G": 0.5, "B": 0.25, "A": 1},
                "LightDirection": {"X": 0, "Y": -1, "Z": 0.5}}],
    "Light4": [{"LightName": "fill", "LightType": "DirectionalLight"}],
    "Light3": [{"LightName": "rim", "LightType": "DirectionalLight"}],
    "AmbientLight": [{"LightName": "amb", "LightType": "AmbientLight", "LightColor": {"R": 0.2}}]}],
    "LightAnimations": [{"Name": "flash", "LoopMode": "false",
                         "ColorAnimation": [{"FloatCurve": "G", "EndFrame": 30}]}]}])";
const char kFog[] = R"("Fog": [{"FogParameter": [{"FogType": "ExponentFogUpdaterCtr", "FogName": "mist",
    "MinFogDepth": 10, "MaxFogDepth": 200, "Density": 0.5, "FogColor": {"B": 1}}],
    "FogAnimations": [{"Name": "pulse", "LoopMode": "true",
                       "ColorAnimation": [{"FloatCurve": "R"}, {"FloatCurve": "B", "StartFrame": 3}]}]}])";

// Joins members into one JSON object. The size is 1 only while the string holds just the brace, so
// the first part gets no comma: two parts A and B give "{A, B}".
std::string object(std::initializer_list<const char*> parts) {
  std::string s = "{";
  for (const char* p : parts) s += (s.size() > 1 ? ", " : "") + std::string(p);
  return s + "}";
}

TEST(EnvSettingAnalysisTest, LightsInOrderOfThosePresent) {
  EnvSettingAnalysis env;
  ASSERT_TRUE(env.analysisFromString(object({kLight, kFog}).c_str()));
  const auto& light = env.light;
  // The list is packed, so an index is not the light's number: Light1, Light3 and Light4 land at
  // 0, 1 and 2.
  ASSERT_EQ(light.directionals.size(), 3u);
  EXPECT_EQ(light.directionals[0].name, "key");
  EXPECT_EQ(light.directionals[0].type, LightSettingAnalysis::kDirectional);
  EXPECT_EQ(light.directionals[0].color.y, 0.5f);
  EXPECT_EQ(light.directionals[0].direction.y, -1.0f);
  EXPECT_EQ(light.directionals[0].direction.z, 0.5f);
  EXPECT_EQ(light.directionals[1].name, "rim");
  // A light without "LightColor" reads as zero in the components checked here, alpha included, not
  // as white.
  EXPECT_EQ(light.directionals[1].color.x + light.directionals[1].color.w, 0.0f);
  // By the number in the key, whatever the order in the file.
  EXPECT_EQ(light.directionals[2].name, "fill");
  EXPECT_EQ(light.ambient.name, "amb");
  EXPECT_EQ(light.ambient.type, LightSettingAnalysis::kAmbient);
  EXPECT_FLOAT_EQ(light.ambient.color.x, 0.2f);
  ASSERT_EQ(light.animations.size(), 1u);
  const auto& flash = *light.animations[0];
  EXPECT_EQ(flash.name, "flash");
  EXPECT_FALSE(flash.loop);
  ASSERT_EQ(flash.animSettings.size(), 1u);
  const auto* g = dynamic_cast<const LightColorAnimSetting*>(flash.animSettings[0].get());
  ASSERT_NE(g, nullptr);
  // Channels count from 0 in the order R, G, B, so "G" is 1.
  EXPECT_EQ(g->getSubType(), 1);
  EXPECT_EQ(g->endTime, 30.0f * 0.033333335f);
}

TEST(EnvSettingAnalysisTest, FogParametersAndLoopingChannelCurves) {
  EnvSettingAnalysis env;
  ASSERT_TRUE(env.analysisFromString(object({kLight, kFog}).c_str()));
  ASSERT_EQ(env.fog.fogs.size(), 1u);
  const auto& f = env.fog.fogs[0];
  EXPECT_EQ(f.type, 1);
  EXPECT_EQ(f.name, "mist");
  EXPECT_EQ(f.minDepth, 10.0f);
  EXPECT_EQ(f.maxDepth, 200.0f);
  EXPECT_EQ(f.density, 0.5f);
  // R, G and B are stored in x, y and z, so the only channel given, B, is found in z.
  EXPECT_EQ(f.color.z, 1.0f);
  ASSERT_EQ(env.fog.animations.size(), 1u);
  const auto& pulse = *env.fog.animations[0];
  ASSERT_EQ(pulse.animSettings.size(), 2u);
  // The animation has curves for R and B and none for G, hence 0 and 2.
  const int channels[] = {0, 2};
  for (int i = 0; i < 2; ++i) {
    const auto* c = dynamic_cast<const FogColorAnimSetting*>(pulse.animSettings[i].get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getSubType(), channels[i]);
    // The "ColorAnimation" entries carry neither name nor loop flag. Each curve gets both from the
    // animation that contains it.
    EXPECT_EQ(c->name, "pulse");
    EXPECT_TRUE(c->isLoop());
  }
  EXPECT_EQ(FogSettingAnalysis::typeOf("LinearFogUpdaterCtr"), 0);
  EXPECT_EQ(FogSettingAnalysis::typeOf("ExponentSquareFogUpdaterCtr"), 2);
}

TEST(EnvSettingAnalysisTest, AMissingHalfFailsTheFileButTheOtherHalfIsFilled) {
  EnvSettingAnalysis noFog;
  EXPECT_FALSE(noFog.analysisFromString(object({kLight}).c_str()));
  // One missing half doesn't stop the other from being read, so an object whose reading returned
  // false can still hold usable data.
  EXPECT_EQ(noFog.light.directionals.size(), 3u);
  EnvSettingAnalysis noLight;
  EXPECT_FALSE(noLight.analysisFromString(object({kFog}).c_str()));
  EXPECT_EQ(noLight.fog.fogs.size(), 1u);
  // Three light halves that are present but not enough: no entry at all, no parameters, and a
  // Light2 with an ambient light but no Light1. The fog is complete each time, so the failure
  // comes from the light.
  for (const char* light : {R"("Light": [])", R"("Light": [{"LightParameter": []}])",
                            R"("Light": [{"LightParameter": [{"Light2": [{}], "AmbientLight": [{}]}]}])"}) {
    SCOPED_TRACE(light);
    EnvSettingAnalysis env;
    EXPECT_FALSE(env.analysisFromString(object({light, kFog}).c_str()));
  }
}

TEST(EnvSettingAnalysisTest, AFogGroupWithoutParametersStopsTheReading) {
  FogSettingAnalysis fog;
  // The second group has no "FogParameter" and ends the reading. Its animation "y" is not added,
  // and the third group is not reached although it has parameters. What the first group gave
  // stays.
  EXPECT_FALSE(fog.analysisFromString(R"({"Fog": [
    {"FogParameter": [{"FogType": "LinearFogUpdaterCtr", "FogName": "a"}], "FogAnimations": [{"Name": "x"}]},
    {"FogAnimations": [{"Name": "y"}]},
    {"FogParameter": [{"FogName": "c"}]}]})"));
  ASSERT_EQ(fog.fogs.size(), 1u);
  EXPECT_EQ(fog.fogs[0].name, "a");
  ASSERT_EQ(fog.animations.size(), 1u);
  EXPECT_EQ(fog.animations[0]->name, "x");
  EXPECT_TRUE(fog.animations[0]->animSettings.empty());  // no "ColorAnimation": a name and no curves
}

TEST(EnvSettingAnalysisTest, CameraCurvesTargetThenTransformPerGroup) {
  CameraAnimSettingAnalysis camera;
  ASSERT_TRUE(camera.analysisFromString(R"({
    "Name": "cam01", "Translate": [{"X": 1, "Y": 2, "Z": 3}], "AimTargetPosition": [{"Y": 5}],
    "CameraAnimations": [
      {"Transform": [{"CamName": "t0", "FloatCurve": "Y", "StartFrame": 0, "EndFrame": 90}],
       "ViewUpdater.TargetPosition": [{"CamName": "a0", "FloatCurve": "Z"}]},
      {"ViewUpdater.TargetPosition": [{"CamName": "a1", "FloatCurve": "X"}],
       "Transform": [{"CamName": "t1", "FloatCurve": "Z",
                      "Frames": [{"Frame": 1, "Value": 4, "Type": "Linear"}]}]}]})"));
  EXPECT_EQ(camera.cameraName, "cam01");
  EXPECT_EQ(camera.position.z, 3.0f);
  // Only Y is given for the target, and that is enough to set it.
  EXPECT_EQ(camera.targetPosition.y, 5.0f);
  ASSERT_EQ(camera.animSettings.size(), 4u);
  // Target curves come before transform curves within each group, whatever the order in the file:
  // the first group lists "t0" first, yet "a0" precedes it. The target is 1 for
  // "ViewUpdater.TargetPosition" and 0 for "Transform", and the component is 0, 1 or 2 for X, Y or
  // Z.
  struct Expect {
    const char* name;
    int target, component;
  } expected[] = {{"a0", 1, 2}, {"t0", 0, 1}, {"a1", 1, 0}, {"t1", 0, 2}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const auto* c = dynamic_cast<const CameraAnimSetting*>(camera.animSettings[i].get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, expected[i].name);
    EXPECT_EQ(c->target, expected[i].target);
    EXPECT_EQ(c->component, expected[i].component);
    EXPECT_EQ(c->classType, 2);
  }
  EXPECT_EQ(camera.animSettings[1]->endTime, 90.0f * 0.033333335f);
  // The frame constant is slightly above 1/30, so frame 90 ends just after 3 seconds. Code
  // comparing with a whole 3.0f must allow for that.
  EXPECT_FLOAT_EQ(camera.animSettings[1]->endTime, 3.0000002f);
  EXPECT_EQ(camera.animSettings[3]->keys.size(), 1u);
  CameraAnimSettingAnalysis none;
  // A name doesn't save a file whose list of animations is empty.
  EXPECT_FALSE(none.analysisFromString(R"({"CameraAnimations": [], "Name": "x"})"));
}

}  // namespace
