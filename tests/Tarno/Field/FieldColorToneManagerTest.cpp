#include "Tarno/Field/FieldColorToneManager.h"

#include <gtest/gtest.h>

namespace {

using Tone = FieldColorToneManager;

Tone::Frame ground(float r1, float g1, float b1, float r2, float g2, float b2) {
  Tone::Frame f;
  f.ground.v[0] = r1;
  f.ground.v[1] = g1;
  f.ground.v[2] = b1;
  f.ground.v[3] = r2;
  f.ground.v[4] = g2;
  f.ground.v[5] = b2;
  return f;
}

// Updates until the manager is back to watching; answers how many it took.
int runChange(Tone& t, const Tone::Frame& f) {
  int n = 0;
  do {
    t.Update(f);
    ++n;
  } while (t.GetState() == 2 && n < 1000);
  return n;
}

TEST(FieldColorToneManager, ChangeTakesOneUpdateMoreThanItsFrames) {
  Tone t;
  t.Update(ground(0, 0, 0, 0, 0, 0));
  EXPECT_EQ(t.GetState(), 1);
  const Tone::Frame red = ground(1, 0, 0, 1, 0, 0);
  t.Update(red);  // starts the change
  ASSERT_EQ(t.GetState(), 2);
  // Both triples equal: one phase of 30 frames, 31 updates.
  EXPECT_EQ(runChange(t, red), 31);
  EXPECT_FLOAT_EQ(t.GetCameraTone()[0], 1.0f);
  // Halfway through a change the colour is halfway.
  Tone h;
  h.Update(ground(0, 0, 0, 0, 0, 0));
  h.Update(red);
  for (int i = 0; i < 15; ++i) h.Update(red);
  EXPECT_NEAR(h.GetCameraTone()[0], 0.5f, 1e-6);
}

TEST(FieldColorToneManager, DifferentTriplesRunASecondPhase) {
  Tone t;
  t.Update(ground(0, 0, 0, 0, 0, 0));
  const Tone::Frame two = ground(1, 0, 0, 0, 0, 1);
  t.Update(two);
  EXPECT_EQ(runChange(t, two), 62);
  EXPECT_FLOAT_EQ(t.GetCameraTone()[0], 0.0f);
  EXPECT_FLOAT_EQ(t.GetCameraTone()[2], 1.0f);
  // Reached: nothing more starts.
  t.Update(two);
  EXPECT_EQ(t.GetState(), 1);

  // The camera starts on the second triple of the ground, and a change leaves from there.
  Tone s;
  s.Update(ground(1, 0, 0, 0, 0, 1));
  EXPECT_FLOAT_EQ(s.GetCameraTone()[0], 0.0f);
  EXPECT_FLOAT_EQ(s.GetCameraTone()[2], 1.0f);
  const Tone::Frame grey = ground(0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f);
  s.Update(grey);
  s.Update(grey);
  EXPECT_NEAR(s.GetCameraTone()[0], 0.5f / 30.0f, 1e-6);
  EXPECT_NEAR(s.GetCameraTone()[2], 29.0f / 30.0f + 0.5f / 30.0f, 1e-6);
}

TEST(FieldColorToneManager, ForcedToneStaysAndToneOffGoesDark) {
  Tone t;
  const Tone::Frame green = ground(0, 1, 0, 0, 1, 0);
  t.Update(green);
  t.ForceChangeColorTone(0, 0, 0, 1);
  t.Update(green);
  EXPECT_EQ(runChange(t, green), 2);
  EXPECT_FLOAT_EQ(t.GetCameraTone()[1], 0.0f);
  for (int i = 0; i < 50; ++i) t.Update(green);
  EXPECT_FLOAT_EQ(t.GetCameraTone()[1], 0.0f) << "the ground does not win over a forced tone";
  EXPECT_TRUE(t.IsForced());
  t.Init();
  EXPECT_FALSE(t.IsForced());

  EXPECT_TRUE(Tone::IsToneOff(true, 1, false, 0));
  EXPECT_FALSE(Tone::IsToneOff(true, 0, false, 20000));
  EXPECT_TRUE(Tone::IsToneOff(false, 0, true, 15120));
  EXPECT_FALSE(Tone::IsToneOff(false, 1, true, 15119));
  Tone off;
  off.Update(green);
  Tone::Frame dark = green;
  dark.toneOff = true;
  off.Update(dark);
  runChange(off, dark);
  EXPECT_FLOAT_EQ(off.GetCameraTone()[1], 0.0f);
  // Without a camera nothing moves.
  Tone none;
  Tone::Frame noCamera = green;
  noCamera.hasCamera = false;
  none.Update(noCamera);
  EXPECT_EQ(none.GetState(), 0);
}

}  // namespace
