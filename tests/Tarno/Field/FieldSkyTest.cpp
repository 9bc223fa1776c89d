/*
 * Checks how the time of day becomes a sky clock, a turn of the sun and moon, and a frame of the
 * sky's animation. The first tests use the formulas alone; the fixture then writes a sky model and
 * an environment to disk and loads them through the resource manager. InitArea takes the model,
 * looks for its rig and puts it under the layer, Update turns the rig and aims the lights, and
 * ExitArea takes the model away again.
 */
#include "Tarno/Field/FieldSky.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FloorFiles.h"
#include "Mobile/ModelBasic.h"
#include "Mobile/RenderNodeMobile.h"
#include "Resource/Manager.h"
#include "Tarno/Field/FieldGraphicsEnv.h"
#include "Tarno/Field/FieldResManager.h"
#include "romgen/ModelFileWriter.h"
#include "tovix2d/3d/Light.h"

namespace {

TEST(FieldSky, SkyClockAndRig) {
  struct Case {
    // The sky clock starts at time 300 and wraps at 21600: time 100 gives 100 - 300 + 21600 =
    // 21400. A rot of 0 in a row means that the turn is not checked there.
    float time, b, rot;
  } cases[] = {{300, 0, -FieldSky::PI / 2}, {15420, 15120, FieldSky::PI / 2}, {100, 21400, 0},
               {7860, 7560, 0}, {21899, 21599, 0}};
  for (const auto& c : cases) {
    const float b = FieldSky::ConvSkyTime(c.time);
    EXPECT_FLOAT_EQ(b, c.b) << c.time;
    if (c.rot != 0) {
      EXPECT_FLOAT_EQ(FieldSky::CalcSunMoonRot(b), c.rot) << c.time;
    }
  }
  // Noon is straight up; the night turns on through 3/2 pi.
  EXPECT_NEAR(FieldSky::CalcSunMoonRot(7560), 0.0f, 1e-6);
  // Day takes 15120 units and night the other 6480. Half the night is 3240, a quarter turn past
  // pi/2, which makes pi.
  EXPECT_NEAR(FieldSky::CalcSunMoonRot(15120 + 3240), FieldSky::PI, 1e-5);
}

TEST(FieldSky, AnimationHalvesBeforeDuskAndDawn) {
  struct Case {
    float b, frame;
  } cases[] = {{0, 0}, {14520, 0}, {14820, 300}, {15119, 599}, {15120, 600}, {20999, 600}, {21300, 900}, {21599, 1199}};
  // Each half of the 1200 frames plays during the 600 units before a change. At 14820, halfway
  // from 14520 to 15120, the frame is 300; it then holds at 600 until 21000 and runs on to the end
  // of the clock.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(FieldSky::ConvAnimFrame(c.b, 1200), c.frame) << c.b;

  FieldSky sky;
  sky.Update(15000);
  EXPECT_EQ(sky.GetAnimFrame(), 0.0f) << "no animation without its length";
  EXPECT_EQ(sky.GetSunMoonRot().z, 0.0f) << "no rig, no turn";
  sky.SetAnimTotal(1200);
  sky.SetHasRig(true);
  sky.Update(15120);  // b 14820
  EXPECT_FLOAT_EQ(sky.GetAnimFrame(), 300);
  // At 14820 the turn is -pi/2 + pi * 14820 / 15120, about 1.51, just short of dusk.
  EXPECT_GT(sky.GetSunMoonRot().z, 1.4f);
}

using romgen::ModelFileWriter;

// Elements 12 to 14 of the matrix hold the translation; the rest stays the identity.
ModelFileWriter::Node at(const std::string& id, float x, float y, float z) {
  ModelFileWriter::Node n;
  n.id = id;
  n.transform = ModelFileWriter::kIdentity;
  n.transform[12] = x;
  n.transform[13] = y;
  n.transform[14] = z;
  return n;
}

// A sky model, with the rig "sun_moon1" holding "sun1" and "moon1" or without it, and an
// environment whose lights are "sun1" and "moon1".
class FieldSkyModelTest : public ::testing::Test {
protected:
  FieldSkyModelTest() : files("field_sky_model_") {
    layer = Vop::Mobile::RenderNodeMobile::Create();
    files.write("3D/map/field/EnvData/env001/env001_L_0.json", std::string(R"({"Light": [{"LightParameter": [{
        "Light1": [{"LightName": "sun1", "LightType": "DirectionalLight", "LightDirection": {"X": 0, "Y": -1, "Z": 0}}],
        "Light2": [{"LightName": "moon1", "LightType": "DirectionalLight", "LightDirection": {"X": 0, "Y": 1, "Z": 0}}],
        "AmbientLight": [{"LightName": "ambient", "LightType": "AmbientLight"}]}]}], "Fog": []})"));
    res.StartLoadEnvData(1);
  }
  // Writes the model and its settings file before loading, and can be called again within a test
  // to replace the sky. With bones false the rig node exists but has no sun or moon below it.
  void writeSky(bool rig, bool bones = true) {
    ModelFileWriter w;
    ModelFileWriter::Node dome = at("dome", 0, 0, 0);
    if (rig) {
      ModelFileWriter::Node node = at("sun_moon1", 0, 0, 0);
      if (bones) {
        node.children.push_back(at("sun1", 0, 1500, 0));
        node.children.push_back(at("moon1", 0, -1500, 0));
      }
      dome.children.push_back(node);
    }
    w.nodes.push_back(dome);
    files.write("3D/map/sky/sky02/sky02.c3b", w.bytes());
    files.write("3D/map/sky/sky02/sky02.json", std::string(R"({"ModelID": "sky02"})"));
    res.StartLoadSkyModel(2);
  }
  FloorFiles files;
  Resource::Manager settings;
  FieldResManager res{&settings};
  tovix2d::RefPtr<Vop::Mobile::RenderNodeMobile> layer;
};

TEST_F(FieldSkyModelTest, RigTurnsTheSunAndPointsItsLight) {
  writeSky(true);
  FieldGraphicsEnv env(layer, 2);
  env.CreateEnv(&res, false);
  FieldSky sky;
  sky.InitArea(&res, layer, &env);
  ASSERT_NE(sky.GetModel(), nullptr);
  EXPECT_EQ(sky.GetModel()->getParent(), layer.get());
  ASSERT_TRUE(sky.HasRig());
  EXPECT_NEAR(sky.GetSunLocal().y, 1500.0f, 1e-3f);
  // Time 300 starts the day: the rig lies at -pi/2 and the sun on the +x side.
  sky.Update(300.0f);
  // A turn of -pi/2 about z carries (0, 1500) to (1500, 0), and the moon opposite to (-1500, 0).
  EXPECT_NEAR(sky.GetSunWorld().x, 1500.0f, 1e-2f);
  EXPECT_NEAR(sky.GetSunWorld().y, 0.0f, 1e-2f);
  EXPECT_NEAR(sky.GetMoonWorld().x, -1500.0f, 1e-2f);
  tovix2d::DirectionLight* sun = nullptr;
  for (const auto& light : env.GetLights()) {
    // The rig's bone and the environment's light share the name "sun1", which lets the test find
    // the light that the sky has turned.
    if (light->getName() == "sun1") sun = dynamic_cast<tovix2d::DirectionLight*>(light.get());
  }
  ASSERT_NE(sun, nullptr);
  EXPECT_NEAR(sun->getDirection().x, -1.0f, 1e-4f) << "the light shines from the sun towards the middle";
  // Dusk: the sun has gone round to the -x side.
  sky.Update(15420.0f);
  EXPECT_NEAR(sky.GetSunWorld().x, -1500.0f, 1e-2f);
  sky.SetSkyPos(Vop::Mobile::Vector3(100.0f, 0.0f, 0.0f));
  // No Update is needed after SetSkyPos: -1500 + 100 = -1400 is there at once.
  EXPECT_NEAR(sky.GetSunWorld().x, -1400.0f, 1e-2f) << "the sky's place moves the sun with it";
  sky.ExitArea();
  EXPECT_EQ(sky.GetModel(), nullptr);
  EXPECT_EQ(layer->getChildren().size(), 3u) << "only the environment's three lights stay";
}

TEST_F(FieldSkyModelTest, WithoutRigTheSunKeepsItsDefaultAndWithoutModelNothingShows) {
  writeSky(false);
  FieldSky sky;
  sky.InitArea(&res, layer, nullptr);
  ASSERT_NE(sky.GetModel(), nullptr);
  EXPECT_FALSE(sky.HasRig());
  sky.Update(300.0f);
  // Without a rig nothing turns, so the sun stays straight up at 2000 even at the start of the
  // day.
  EXPECT_FLOAT_EQ(sky.GetSunWorld().y, 2000.0f);
  EXPECT_FLOAT_EQ(sky.GetMoonWorld().y, -2000.0f);
  sky.ExitArea();
  // A rig without its sun and moon bones turns the default positions.
  writeSky(true, false);
  FieldSky bare;
  bare.InitArea(&res, layer, nullptr);
  ASSERT_TRUE(bare.HasRig());
  EXPECT_FLOAT_EQ(bare.GetSunLocal().y, 2000.0f);
  bare.Update(300.0f);
  // The same turn as with bones, applied to the default height of 2000.
  EXPECT_NEAR(bare.GetSunWorld().x, 2000.0f, 1e-2f);
  EXPECT_NEAR(bare.GetMoonWorld().x, -2000.0f, 1e-2f);
  bare.ExitArea();
  // This manager has loaded no sky, so InitArea finds no model, and the later calls must cope with
  // that.
  FieldResManager empty{&settings};
  FieldSky none;
  none.InitArea(&empty, layer, nullptr);
  EXPECT_EQ(none.GetModel(), nullptr);
  none.Update(300.0f);
  none.Pause(true);
  // No environment was made here and both earlier skies left through ExitArea, so the layer ends
  // up empty.
  EXPECT_EQ(layer->getChildren().size(), 0u);
}

}  // namespace
