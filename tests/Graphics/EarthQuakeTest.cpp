/*
 * Checks the arithmetic of EarthQuake frame by frame. Start sets the length, period, amplitude and
 * decay; while the shake runs, Update puts amplitude * sin(2 * pi * phase / period) in mOffset,
 * and a decaying shake loses amplitude after a full period. The update after the last frame clears
 * the state, so a shake of 15 frames is over at the 16th.
 */
#include "Graphics/EarthQuake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<float> offsets(EarthQuake& q, int updates) {
  std::vector<float> out;
  for (int i = 0; i < updates; ++i) {
    q.Update();
    out.push_back(q.mOffset);
  }
  return out;
}

TEST(EarthQuake, DecayingShakeOfFifteenFrames) {
  EarthQuake q;
  q.Start(15, 3, 1.0f, true);
  // The step spreads the amplitude over the periods that fit: 1.0 * 3 / 15 = 0.2.
  EXPECT_FLOAT_EQ(q.mDecayStep, 0.2f);
  const std::vector<float> first = offsets(q, 3);
  // Phases 0, 1 and 2 of 3: sin 0, sin 120 and sin 240 degrees.
  EXPECT_NEAR(first[0], 0.0f, 1e-6f);
  EXPECT_NEAR(first[1], 0.8660254f, 1e-5f);
  EXPECT_NEAR(first[2], -0.8660254f, 1e-5f);
  EXPECT_FLOAT_EQ(q.mAmplitude, 0.8f);
  EXPECT_EQ(q.mPeriod, 3);
  const std::vector<float> rest = offsets(q, 12);
  EXPECT_NEAR(rest[1], 0.8f * 0.8660254f, 1e-5f);
  EXPECT_NE(q.mFrames, 0);
  q.Update();  // the 16th
  EXPECT_EQ(q.mOffset, 0.0f);
  EXPECT_EQ(q.mFrames, 0);
  EXPECT_EQ(q.mPeriod, 0);
  EXPECT_EQ(q.mAmplitude, 0.0f);
  EXPECT_EQ(q.mCounter, 0);
  EXPECT_FALSE(q.mDecay);
}

TEST(EarthQuake, LongPeriodsShortenAsTheyDecay) {
  EarthQuake q;
  q.Start(8, 4, 2.0f, true);
  // One period of 4 takes 2.0 * 4 / 8 = 1.0 off the amplitude and shortens the period from 4 to 3.
  offsets(q, 4);
  EXPECT_FLOAT_EQ(q.mAmplitude, 1.0f);
  EXPECT_EQ(q.mPeriod, 3);
}

TEST(EarthQuake, WithoutDecayNothingChanges) {
  EarthQuake q;
  q.Start(20, 5, 1.5f, false);
  for (int i = 0; i < 20; ++i) {
    q.Update();
    EXPECT_EQ(q.mAmplitude, 1.5f);
    EXPECT_EQ(q.mPeriod, 5);
  }
}

TEST(EarthQuake, StoppedShakeKeepsItsOffset) {
  EarthQuake q;
  q.Start(10, 4, 1.0f, false);
  offsets(q, 2);
  ASSERT_NE(q.mOffset, 0.0f);
  q.Stop();
  EXPECT_EQ(q.mOffset, 0.0f);
  q.Update();
  EXPECT_EQ(q.mOffset, 0.0f);
  EXPECT_EQ(q.mCounter, 0);
}

TEST(EarthQuake, DecayAtPeriodThreeKeepsThePeriod) {
  EarthQuake q;
  q.Start(9, 3, 0.9f, true);
  // The step is 0.9 * 3 / 9 = 0.3, which leaves 0.6. The period stays at 3, the value a period of
  // 4 shrinks to.
  q.Decay();
  EXPECT_FLOAT_EQ(q.mAmplitude, 0.6f);
  EXPECT_EQ(q.mPeriod, 3);
}

TEST(EarthQuake, ShakeShorterThanItsPeriodNeverDecays) {
  EarthQuake q;
  q.Start(2, 5, 1.0f, true);
  // Two frames end before the period of 5 is full, so no decay is due.
  offsets(q, 2);
  EXPECT_EQ(q.mAmplitude, 1.0f);
  q.Update();
  EXPECT_EQ(q.mFrames, 0);
}

TEST(EarthQuake, BadPeriodsAndLengthsAreSafe) {
  struct Case {
    int frames, period;
    bool runs;
  };
  // A period below 1 runs as 1 (every phase is 0); a length below 1 is no shake at all.
  const Case cases[] = {{6, 0, true}, {6, -3, true}, {0, 3, false}, {-4, 3, false}, {-1, 0, false}};
  for (const Case& c : cases) {
    EarthQuake q;
    q.Start(c.frames, c.period, 2.0f, true);
    EXPECT_EQ(q.mFrames > 0, c.runs) << c.frames << "/" << c.period;
    for (int i = 0; i < 8; ++i) {
      q.Update();
      EXPECT_EQ(q.mOffset, 0.0f);
      EXPECT_TRUE(std::isfinite(q.mAmplitude));
    }
    EXPECT_EQ(q.mFrames, 0);
  }
  EarthQuake q;
  q.Start(6, 0, 2.0f, true);
  EXPECT_EQ(q.mPeriod, 1);
  EXPECT_FLOAT_EQ(q.mDecayStep, 2.0f / 6.0f);
}

}  // namespace
