#include "Tarno/Field/FieldSky.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldSky, SkyClockAndRig) {
  struct Case {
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
  EXPECT_NEAR(FieldSky::CalcSunMoonRot(15120 + 3240), FieldSky::PI, 1e-5);
}

TEST(FieldSky, AnimationHalvesBeforeDuskAndDawn) {
  struct Case {
    float b, frame;
  } cases[] = {{0, 0}, {14520, 0}, {14820, 300}, {15119, 599}, {15120, 600}, {20999, 600}, {21300, 900}, {21599, 1199}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(FieldSky::ConvAnimFrame(c.b, 1200), c.frame) << c.b;

  FieldSky sky;
  sky.Update(15000);
  EXPECT_EQ(sky.GetAnimFrame(), 0.0f) << "no animation without its length";
  EXPECT_EQ(sky.GetSunMoonRot().z, 0.0f) << "no rig, no turn";
  sky.SetAnimTotal(1200);
  sky.SetHasRig(true);
  sky.Update(15120);  // b 14820
  EXPECT_FLOAT_EQ(sky.GetAnimFrame(), 300);
  EXPECT_GT(sky.GetSunMoonRot().z, 1.4f);
}

}  // namespace
