/*
 * Loads small environment JSON files through FieldResManager and checks the lights, fogs and fog
 * parameters that FieldGraphicsEnv builds from them under a scene node. File 0 holds the fine
 * weather and file 1, which may be absent, the bad weather. Loading has to start before CreateEnv,
 * which reads the sets from the manager. The fine set is what hangs in the scene, while an
 * animated bad set is kept beside it at weight 0 for blending. Everything added to the node has to
 * be gone once the environment is destroyed.
 */
#include "Tarno/Field/FieldGraphicsEnv.h"

#include <gtest/gtest.h>

#include <string>

#include "FloorFiles.h"
#include "Mobile/Animation/Fog.h"
#include "Mobile/Animation/Light.h"
#include "Resource/Manager.h"
#include "Tarno/Field/FieldResManager.h"
#include "tovix2d/2d/Node.h"

namespace {

// A light set with "sun1", "moon1" and an ambient light, and one fog; each animated or not (a
// light animation names the light it drives).
std::string envText(bool animated, float fogMin, float fogMax, float density) {
  // The text brings its own leading comma, so it can be left out and the JSON around it stays
  // valid.
  const std::string lightAnim = animated ? R"(, "LightAnimations": [{"Name": "sun1", "LoopMode": "false", "ColorAnimation": [
      {"FloatCurve": "R", "StartFrame": 0, "EndFrame": 1200,
       "Frames": [{"Frame": 0, "Value": 1, "Type": "Linear"}, {"Frame": 1200, "Value": 0.3, "Type": "Linear"}]}]}])"
                                         : "";
  const std::string fogAnim = animated ? R"(, "FogAnimations": [{"Name": "day", "LoopMode": "false", "ColorAnimation": [
      {"FloatCurve": "R", "StartFrame": 0, "EndFrame": 1200,
       "Frames": [{"Frame": 0, "Value": 0.7, "Type": "Linear"}, {"Frame": 1200, "Value": 0.2, "Type": "Linear"}]}]}])"
                                       : "";
  // This piece closes LightParameter but leaves the light set open, so that the light animations
  // land beside the parameters in the same object.
  return R"({"Light": [{"LightParameter": [{
      "Light1": [{"LightName": "sun1", "LightType": "DirectionalLight", "LightDirection": {"X": 0, "Y": -1, "Z": 0}}],
      "Light2": [{"LightName": "moon1", "LightType": "DirectionalLight", "LightDirection": {"X": 0, "Y": 1, "Z": 0}}],
      "AmbientLight": [{"LightName": "ambient", "LightType": "AmbientLight"}]}])" +
         lightAnim + R"(}],
    "Fog": [{"FogParameter": [{"FogType": "LinearFogUpdaterCtr", "FogName": "mist", "MinFogDepth": )" +
         std::to_string(fogMin) + R"(, "MaxFogDepth": )" + std::to_string(fogMax) + R"(, "Density": )" +
         std::to_string(density) + "}]" + fogAnim + "}]}";
}

class FieldGraphicsEnvTest : public ::testing::Test {
protected:
  FieldGraphicsEnvTest() : files("field_graphics_env_") { root = tovix2d::Node::create(); }
  // The directory and file name carry environment 5, so tests must load number 5 to find these
  // files. The file number picks the weather: 0 is fine, 1 is bad. The target files are passed in
  // because each case below writes to its own set.
  static void writeEnv(FloorFiles& files, int file, bool animated, float fogMin, float fogMax, float density) {
    files.write("3D/map/field/EnvData/env005/env005_L_" + std::to_string(file) + ".json",
                envText(animated, fogMin, fogMax, density));
  }
  FloorFiles files;
  Resource::Manager settings;
  tovix2d::RefPtr<tovix2d::Node> root;
};

TEST_F(FieldGraphicsEnvTest, FineSetIsShownAndTheBadOneOnlyBlends) {
  struct Case {
    bool bad;       // the bad-weather file exists
    bool animated;  // both sets carry animations
    // Two places need both the bad file and animations. In the other cases one place remains, and
    // it holds null when the sets are not animated.
    std::size_t animPlaces;
    float badMin;  // second fog parameter: the bad fog's, or the fine fog's again
  } cases[] = {
      {true, true, 2, 30.0f},
      {false, true, 1, 60.0f},
      {true, false, 1, 30.0f},
      {false, false, 1, 60.0f},
  };
  for (const Case& c : cases) {
    // Each case gets its own files and manager, so the bad set written by one case cannot turn up
    // in the next.
    FloorFiles caseFiles("field_graphics_env_case_");
    Resource::Manager caseSettings;
    FieldResManager res{&caseSettings};
    writeEnv(caseFiles, 0, c.animated, 60, 900, 0);
    if (c.bad) writeEnv(caseFiles, 1, c.animated, 30, 400, 0.4f);
    res.StartLoadEnvData(5);
    {
      // The inner block ends the environment's life before the node is checked for leftovers and
      // before the data is released.
      FieldGraphicsEnv env(root, 6);
      env.CreateEnv(&res, false);
      EXPECT_EQ(env.GetLights().size(), 3u) << "ambient, sun1 and moon1 of the fine set";
      // The count is 4 with the bad file present too: its lights and fog are not added to the
      // node.
      EXPECT_EQ(root->getChildren().size(), 4u) << "three lights and the fine fog";
      EXPECT_EQ(env.GetAnimLightSets().size(), c.animPlaces) << c.bad << c.animated;
      EXPECT_EQ(env.GetAnimFogs().size(), c.animPlaces) << c.bad << c.animated;
      EXPECT_EQ(env.GetAnimLightSets()[0] != nullptr, c.animated);
      EXPECT_EQ(env.GetAnimFogs()[0] != nullptr, c.animated);
      if (c.animated) {
        // The fine weather is what shows; the bad weather waits at weight 0 as its partner.
        Vop::Mobile::Base::LightSet* fine = env.GetAnimLightSets()[0];
        EXPECT_FLOAT_EQ(fine->GetDirection(0)->weight, 1.0f) << c.bad;
        EXPECT_FLOAT_EQ(env.GetAnimFogs()[0]->weight, 1.0f) << c.bad;
        if (c.bad) {
          Vop::Mobile::Base::LightSet* bad = env.GetAnimLightSets()[1];
          EXPECT_FLOAT_EQ(bad->GetDirection(0)->weight, 0.0f);
          // The fine light points at its bad counterpart, so blending needs the same direction
          // index in both sets.
          EXPECT_EQ(fine->GetDirection(0)->GetBlendLight(), bad->GetDirection(0));
          EXPECT_FLOAT_EQ(env.GetAnimFogs()[1]->weight, 0.0f);
        }
      }
      // There are two entries even without a bad file. The second then repeats the fine fog, which
      // is why badMin is 60 in those cases.
      ASSERT_EQ(env.GetFogParams().size(), 2u);
      EXPECT_FLOAT_EQ(env.GetFogParams()[0].minDepth, 60.0f);
      EXPECT_FLOAT_EQ(env.GetFogParams()[0].maxDepth, 900.0f);
      EXPECT_FLOAT_EQ(env.GetFogParams()[1].minDepth, c.badMin) << c.bad;
      Vop::Mobile::Base::FogBase* fog = env.GetMainFogUpdater();
      ASSERT_NE(fog, nullptr);
      EXPECT_EQ(fog->cameraMask, 6);
      EXPECT_FLOAT_EQ(fog->farOverride, 16000.0f) << "the field camera's far clip";
      EXPECT_FLOAT_EQ(fog->fieldOfView, 45.0f);
      // Each setter returns the value it replaces: density gives back the file's 0, then the 0.25
      // just set, and the depths give back 60 and 900.
      EXPECT_FLOAT_EQ(env.SetFogDensity(0.25f), 0.0f);
      EXPECT_FLOAT_EQ(env.SetFogDensity(0.5f), 0.25f);
      EXPECT_FLOAT_EQ(env.SetFogMinDepth(10.0f), 60.0f);
      EXPECT_FLOAT_EQ(env.SetFogMaxDepth(100.0f), 900.0f);
    }
    EXPECT_EQ(root->getChildren().size(), 0u) << "the destructor takes everything out";
    res.ReleaseEnvData();
  }
}

TEST_F(FieldGraphicsEnvTest, WithoutEnvironmentNothingIsMade) {
  FieldResManager res{&settings};
  FieldGraphicsEnv env(root, 2);
  // No load was started, so the manager has no environment to offer; the next call passes no
  // manager at all. Both have to leave the object empty.
  env.CreateEnv(&res, true);
  env.CreateEnv(nullptr, false);
  EXPECT_TRUE(env.GetLights().empty());
  EXPECT_TRUE(env.GetFogs().empty());
  EXPECT_TRUE(env.GetFogParams().empty());
  EXPECT_EQ(env.GetMainFogUpdater(), nullptr);
  // With no fog to change, the setter still answers 0.
  EXPECT_FLOAT_EQ(env.SetFogDensity(1.0f), 0.0f);
}

}  // namespace
