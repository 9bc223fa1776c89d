/*
 * Steps FieldWeather frame by frame and checks how one blend value, 0 for fine and 1 for bad,
 * drives the rain or snow effect, the sky clouds, the lights and the fog. ChangeWeather sets the
 * target and a length in frames; Update(true) then moves the blend by one frame of that length.
 * The effect tests pass in a RecordingEffects, declared before the weather because the weather
 * still deletes its effect through it when destroyed. The fixture near the end writes area files
 * to a temporary folder and loads them, so that the blend can be read from lights, fogs and sky
 * materials.
 */
#include "Tarno/Field/FieldWeather.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FloorFiles.h"
#include "RecordingEffects.h"
#include "Mobile/Animation/Fog.h"
#include "Mobile/Animation/Light.h"
#include "Mobile/ModelBasic.h"
#include "Mobile/RenderNodeMobile.h"
#include "Resource/Manager.h"
#include "Tarno/Field/FieldGraphicsEnv.h"
#include "Tarno/Field/FieldResManager.h"
#include "Tarno/Field/FieldSky.h"
#include "romgen/ModelFileWriter.h"

namespace {

// After n updates of a change of length L the blend has moved by n / L: run(w, 5) in a change of
// 10 moves it by 0.5.
void run(FieldWeather& w, int frames) {
  for (int i = 0; i < frames; ++i) w.Update(true);
}

// As the area set-up leaves it: fine, the change complete.
void settleFine(FieldWeather& w) {
  // With a length of 1 the single Update below finishes the change, so frame counts in the tests
  // start from a blend of 0.
  w.ChangeWeather(0, 1.0f);
  w.Update(true);
}

TEST(FieldWeatherEffects, EachWorldHasItsOwnRainOrSnow) {
  // The offset is a shift along z: the next test sees -60 arrive as offsetZ for kind 541. Kind 0
  // means no effect.
  struct Case {
    int world;
    int kind;
    float offset;
  } cases[] = {{0, 540, 0}, {1, 541, -60}, {2, 542, -150}, {3, 543, 0}, {5, 544, 0}, {4, 0, 0}, {6, 0, 0}, {7, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(FieldWeather::GetEffectId(c.world, 1), c.kind) << c.world;
    EXPECT_EQ(FieldWeather::GetEffectId(c.world, 0), 0) << "fine weather shows nothing";
    EXPECT_FLOAT_EQ(FieldWeather::GetEffectOffset(c.kind), c.offset) << c.kind;
  }
  FieldWeather w(1);
  // Values other than 0, so that writing a zero offset for kind 0 would be noticed.
  Vop::Mobile::Vector3 offset(5, 5, 5);
  EXPECT_EQ(w.SetEffect(0, &offset), -1);
  EXPECT_FLOAT_EQ(offset.x, 5.0f) << "no kind leaves the offset alone";
}

TEST(FieldWeatherEffects, AreaSetUpShowsTheEffectAtFullAlphaInOneUpdate) {
  RecordingEffects fx;
  {
    FieldWeather w(1, &fx);
    w.SetUseEffect(true);
    w.ChangeWeather(1, 1.0f);
    w.Update(true);
    ASSERT_EQ(fx.sets.size(), 1u);
    EXPECT_EQ(fx.sets[0].kind, 541);
    EXPECT_FLOAT_EQ(fx.sets[0].offsetZ, -60.0f);
    EXPECT_FLOAT_EQ(fx.alpha[1], 1.0f);
    EXPECT_FLOAT_EQ(w.GetBlend(), 1.0f);
    EXPECT_EQ(w.GetVisualState(), 1);
    w.PauseEffect(true);
    EXPECT_TRUE(fx.paused[1]);
  }
  EXPECT_EQ(fx.deleted, std::vector<int>{1}) << "a dropped weather takes its effect with it";
}

TEST(FieldWeatherEffects, RainFadesOutOverTheFirstFifthAndInOverTheLast) {
  RecordingEffects fx;
  FieldWeather w(0, &fx);
  w.SetUseEffect(true);
  settleFine(w);
  w.ChangeWeather(1, 100.0f);
  run(w, 80);
  EXPECT_TRUE(fx.sets.empty()) << "the rain waits for the last fifth";
  w.Update(true);
  ASSERT_EQ(fx.sets.size(), 1u);
  EXPECT_NEAR(fx.alpha[1], 0.05f, 1e-4f);
  run(w, 19);
  EXPECT_FLOAT_EQ(fx.alpha[1], 1.0f);
  EXPECT_EQ(w.GetVisualState(), 1);

  // The look counts as bad once the blend is above 0.8.
  FieldWeather look(4, &fx);
  // This weather shares fx but never turns effects on, so it adds nothing to the record that the
  // checks on w below rely on.
  settleFine(look);
  look.ChangeWeather(1, 10.0f);
  std::vector<int> states;
  for (int i = 0; i < 10; ++i) {
    look.Update(true);
    states.push_back(look.GetVisualState());
  }
  EXPECT_EQ(states, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 1, 1}));

  w.ChangeWeather(0, 100.0f);
  EXPECT_EQ(w.GetOutgoing().handle, 1);
  EXPECT_EQ(w.GetPendingKind(), 0) << "fine weather has no effect to bring in";
  run(w, 10);
  EXPECT_NEAR(fx.alpha[1], 0.5f, 1e-4f);
  run(w, 10);
  EXPECT_NEAR(fx.alpha[1], 0.0f, 1e-4f);
  EXPECT_TRUE(fx.deleted.empty()) << "the faded effect stays until the change is done";
  // Makes 99 of 100 updates. Deletion hangs on the end of the whole change, not on the alpha,
  // which was already 0 at update 20.
  run(w, 79);
  EXPECT_TRUE(fx.deleted.empty()) << "one frame before the end the fine look is not yet whole";
  w.Update(true);
  EXPECT_EQ(fx.deleted, std::vector<int>{1});
  EXPECT_EQ(w.GetOutgoing().handle, -1);
  EXPECT_FLOAT_EQ(w.GetBlend(), 0.0f);
}

TEST(FieldWeatherEffects, TurningBadAgainBringsTheFadingEffectBack) {
  RecordingEffects fx;
  FieldWeather w(2, &fx);
  w.SetUseEffect(true);
  w.ChangeWeather(1, 1.0f);
  w.Update(true);
  w.ChangeWeather(0, 100.0f);
  run(w, 30);
  // Thirty of 100 updates bring the blend down to 0.7. The return value is the place of that look
  // on the new change, 0.7 * 100 = 70, so 30 more updates complete it.
  EXPECT_NEAR(w.ChangeWeather(1, 100.0f), 70.0f, 1e-3f) << "the reversal continues from the same look";
  // The effect had faded to 0 but was not yet deleted, so it can move from the outgoing slot to
  // the incoming one under its old handle.
  EXPECT_EQ(w.GetIncoming().handle, 1);
  EXPECT_EQ(w.GetOutgoing().handle, -1);
  run(w, 30);
  EXPECT_EQ(fx.sets.size(), 1u) << "no second snow";
  EXPECT_FLOAT_EQ(fx.alpha[1], 1.0f);
  EXPECT_TRUE(fx.deleted.empty());
}

// World 0 has a rain kind and fx is attached, so it is the absent SetUseEffect(true) that keeps
// the effect away.
TEST(FieldWeatherEffects, WithoutEffectsOnTheFloorOnlyTheLookChanges) {
  RecordingEffects fx;
  FieldWeather w(0, &fx);
  settleFine(w);
  w.ChangeWeather(1, 10.0f);
  run(w, 10);
  EXPECT_TRUE(fx.sets.empty());
  EXPECT_FLOAT_EQ(w.GetBlend(), 1.0f);
  w.Update(false);
  EXPECT_FLOAT_EQ(w.GetBlend(), 1.0f);
}

// An area with fine and bad animated lights and fogs, and a sky with the bad-weather clouds.
class FieldWeatherBlendTest : public ::testing::Test {
protected:
  // Each group of files has to be written before the StartLoad call that reads it. The number 3
  // selects the env003 and sky03 paths.
  FieldWeatherBlendTest() : files("field_weather_blend_") {
    layer = Vop::Mobile::RenderNodeMobile::Create();
    writeEnv(0, 0.1f);
    writeEnv(1, 0.5f);
    res.StartLoadEnvData(3);
    using W = romgen::ModelFileWriter;
    W w;
    W::Mesh mesh;
    mesh.attribs = {{3, W::POSITION}, {3, W::NORMAL}, {2, W::TEX_COORD}};
    W::addBox(mesh, "dome_part", {0, 0, 0}, {100, 100, 100});
    W::addBox(mesh, "ground_part", {0, -60, 0}, {100, 10, 100});
    w.meshes.push_back(mesh);
    // Both parts hang on one node and differ in material, so the test can tell a fade by material
    // from a fade of the whole node.
    W::Node dome;
    dome.id = "dome";
    dome.parts.push_back({"dome_part", "cloud_nasty", {}});
    dome.parts.push_back({"ground_part", "ground", {}});
    w.nodes.push_back(dome);
    w.materials.push_back({"cloud_nasty", {}});
    w.materials.push_back({"ground", {}});
    files.write("3D/map/sky/sky03/sky03.c3b", w.bytes());
    files.write("3D/map/sky/sky03/sky03.json", std::string(R"({"ModelID": "sky03", "Material": [
        {"mesh": "dome", "ObjectMaterial": "cloud_nasty", "MaterialFile": "none.material"},
        {"mesh": "dome", "ObjectMaterial": "ground", "MaterialFile": "none.material"}]})"));
    res.StartLoadSkyModel(3);
  }
  // Releases the loaded data while res, settings and the folder still exist; members are destroyed
  // after this body, in reverse order of declaration.
  ~FieldWeatherBlendTest() override {
    res.ReleaseEnvData();
    res.ReleaseSkyModel();
  }
  // File 0 is the fine set and file 1 the bad one. They differ only in fog density, so a blended
  // density shows how much of each went in.
  void writeEnv(int file, float density) {
    files.write("3D/map/field/EnvData/env003/env003_L_" + std::to_string(file) + ".json",
                std::string(R"({"Light": [{"LightParameter": [{
      "Light1": [{"LightName": "sun1", "LightType": "DirectionalLight", "LightDirection": {"X": 0, "Y": -1, "Z": 0}}],
      "AmbientLight": [{"LightName": "ambient", "LightType": "AmbientLight"}]}],
      "LightAnimations": [{"Name": "sun1", "LoopMode": "false", "ColorAnimation": [
        {"FloatCurve": "R", "StartFrame": 0, "EndFrame": 100,
         "Frames": [{"Frame": 0, "Value": 1, "Type": "Linear"}, {"Frame": 100, "Value": 0.5, "Type": "Linear"}]}]}]}],
    "Fog": [{"FogParameter": [{"FogType": "LinearFogUpdaterCtr", "FogName": "mist", "MinFogDepth": 10,
      "MaxFogDepth": 500, "Density": )") + std::to_string(density) + R"(}],
      "FogAnimations": [{"Name": "day", "LoopMode": "false", "ColorAnimation": [
        {"FloatCurve": "R", "StartFrame": 0, "EndFrame": 100,
         "Frames": [{"Frame": 0, "Value": 0.7, "Type": "Linear"}, {"Frame": 100, "Value": 0.2, "Type": "Linear"}]}]}]}]})");
  }
  static float materialAlpha(const Vop::Mobile::ModelBasic* model, const std::string& name) {
    for (const auto& info : model->meshInfos())
      if (info.materialName == name) return info.diffuseAlpha;
    // No real alpha is negative, so a missing material fails the comparison instead of passing as
    // faded out.
    return -1.0f;
  }
  // Declared first so that the folder is removed last; settings must likewise precede res, which
  // is given its address.
  FloorFiles files;
  Resource::Manager settings;
  FieldResManager res{&settings};
  tovix2d::RefPtr<Vop::Mobile::RenderNodeMobile> layer;
};

TEST_F(FieldWeatherBlendTest, HalfwayBlendsLightsFogAndClouds) {
  FieldGraphicsEnv env(layer, 2);
  env.CreateEnv(&res, false);
  ASSERT_EQ(env.GetAnimLightSets().size(), 2u);
  ASSERT_EQ(env.GetAnimFogs().size(), 2u);
  FieldSky sky;
  sky.InitArea(&res, layer, &env);
  ASSERT_NE(sky.GetModel(), nullptr);
  // The empty and the null name are skipped, so a count of 3 yields one material.
  const char* const names[] = {"cloud_nasty", "", nullptr};
  FieldWeather w(0);
  w.SetSkyModel(sky.GetModel(), names, 3);
  EXPECT_EQ(w.GetSkyMaterials(), std::vector<std::string>{"cloud_nasty"});
  w.SetEnv(&env);
  settleFine(w);
  w.ChangeWeather(1, 10.0f);
  run(w, 5);
  ASSERT_FLOAT_EQ(w.GetBlend(), 0.5f);
  EXPECT_FLOAT_EQ(materialAlpha(sky.GetModel(), "cloud_nasty"), 0.5f);
  EXPECT_FLOAT_EQ(materialAlpha(sky.GetModel(), "ground"), 1.0f) << "only the named clouds fade";
  EXPECT_FLOAT_EQ(env.GetAnimLightSets()[0]->GetAmbient()->weight, 0.5f);
  EXPECT_FLOAT_EQ(env.GetAnimLightSets()[1]->GetAmbient()->weight, 0.5f);
  Vop::Mobile::Base::FogBase* fine = env.GetAnimFogs()[0].get();
  Vop::Mobile::Base::FogBase* bad = env.GetAnimFogs()[1].get();
  EXPECT_FLOAT_EQ(fine->weight, 0.5f);
  EXPECT_FLOAT_EQ(bad->weight, 0.5f);
  // At blend 0.5 the square is 0.25, giving 0.075 + 0.125 = 0.2, where a linear mix would give
  // 0.3.
  EXPECT_NEAR(fine->density, 0.75f * 0.1f + 0.25f * 0.5f, 1e-5f) << "the bad density comes in with the square";
  run(w, 5);
  EXPECT_FLOAT_EQ(materialAlpha(sky.GetModel(), "cloud_nasty"), 1.0f);
  EXPECT_FLOAT_EQ(env.GetAnimLightSets()[0]->GetAmbient()->weight, 0.0f);
  EXPECT_FLOAT_EQ(bad->weight, 1.0f);
  EXPECT_NEAR(fine->density, 0.5f, 1e-5f);
  sky.ExitArea();
}

}  // namespace
