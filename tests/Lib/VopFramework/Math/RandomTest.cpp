/*
 * Pins down the exact numbers of a shared generator and how its seed can be saved and restored.
 * SetSeed starts the sequence, Rand, RandInt and RandFloat move it on, and Seed then returns a
 * value from which SetSeed continues. The Dist variants leave Seed as it was. The state is global,
 * so each test of the sequence seeds it first.
 */
#include "Math/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace R = Vop::Random;

TEST(Random, SequenceFromSeedOne) {
  R::SetSeed(1);
  // Each draw is the state times 48271 modulo 2147483647. From 1 that gives 48271, and its square
  // 2330089441 less the modulus gives 182605794.
  EXPECT_EQ(R::Rand(), 48271);
  EXPECT_EQ(R::Rand(), 182605794);
  EXPECT_EQ(R::Seed(), 182605794u);
}

TEST(Random, ZeroAndModulusSeedBothStartAtStateOne) {
  // Both seeds are 0 modulo 2147483647, and a state of 0 would stay 0 under multiplication, so the
  // engine starts at 1 instead.
  for (unsigned int seed : {0u, 2147483647u}) {
    R::SetSeed(seed);
    EXPECT_EQ(R::Seed(), seed);
    EXPECT_EQ(R::Rand(), 48271) << seed;
  }
  R::SetSeed(2147483648u);  // reduced to 1 for the state, reported unreduced
  EXPECT_EQ(R::Seed(), 2147483648u);
  EXPECT_EQ(R::Rand(), 48271);
}

TEST(Random, RandIntZeroNeitherDrawsNorMovesTheSeed) {
  R::SetSeed(77);
  EXPECT_EQ(R::RandInt(0), 0);
  EXPECT_EQ(R::Seed(), 77u);
  const int a = R::Rand();
  R::SetSeed(77);
  EXPECT_EQ(R::Rand(), a);
}

TEST(Random, RandIntRanges) {
  struct Case {
    int n, lo, hi;
  };
  // The draw is scaled by a fraction below 1 and cut toward zero, so n itself is not reached: -5
  // gives -4 to 0.
  const Case cases[] = {{1, 0, 0}, {6, 0, 5}, {100, 0, 99}, {-5, -4, 0}, {-1, 0, 0}, {2147483647, 0, 2147483646}};
  R::SetSeed(12345);
  for (const Case& c : cases) {
    for (int i = 0; i < 2000; ++i) {
      const int v = R::RandInt(c.n);
      ASSERT_GE(v, c.lo) << c.n;
      ASSERT_LE(v, c.hi) << c.n;
    }
  }
  // RandInt(1) still advances the sequence.
  R::SetSeed(1);
  EXPECT_EQ(R::RandInt(1), 0);
  EXPECT_EQ(R::Seed(), 48271u);
}

TEST(Random, RandIntScalesTheDraw) {
  R::SetSeed(1);
  // 48271 / 2^31 * 100 truncates to 0; 182605794 / 2^31 * 100 to 8.
  EXPECT_EQ(R::RandInt(100), 0);
  EXPECT_EQ(R::RandInt(100), 8);
}

TEST(Random, SaveAndRestoreContinuesTheSequence) {
  R::SetSeed(2024);
  R::RandInt(10);
  const unsigned int s = R::Seed();
  const int uninterrupted = R::RandInt(100);
  R::SetSeed(s);

  const unsigned int saved = R::Seed();
  // These draws disturb the state on purpose; the saved seed alone must be enough to get back.
  R::SetSeed(123);
  R::Rand();
  R::RandInt(7);
  R::RandFloat();
  R::SetSeed(saved);
  EXPECT_EQ(R::RandInt(100), uninterrupted);
}

TEST(Random, DistributionDrawsDoNotUpdateTheSeed) {
  R::SetSeed(5);
  R::Rand();
  const unsigned int s = R::Seed();
  const float f = R::RandFloatDist();
  EXPECT_GE(f, 0.0f);
  EXPECT_LE(f, 1.0f);
  // Because the seed stands still, restoring it returns to the state before the distribution
  // draws.
  EXPECT_EQ(R::Seed(), s);
  for (int i = 0; i < 200; ++i) {
    const int v = R::RandIntDist(10);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 9);
    const int w = R::RandIntDist(-3);
    ASSERT_GE(w, -2);
    ASSERT_LE(w, 0);
  }
  EXPECT_EQ(R::Seed(), s);
  EXPECT_EQ(R::RandIntDist(0), 0);
}

TEST(Random, RandFloatDistIsTheCanonicalDraw) {
  R::SetSeed(1);
  // The first draw is 48271 and the engine's smallest output is 1, hence 48270 over the range.
  EXPECT_FLOAT_EQ(R::RandFloatDist(), static_cast<float>(48270 / 2147483648.0));
}

TEST(Random, RandFloatStaysInTheUnitInterval) {
  R::SetSeed(1);
  EXPECT_FLOAT_EQ(R::RandFloat(), static_cast<float>(48270 / 2147483648.0));
  EXPECT_EQ(R::Seed(), 48271u);
  // The largest state scales to just below the modulus and comes out as 1.0.
  R::SetSeed(2147483646u);
  R::SetSeed(R::Seed());
  for (int i = 0; i < 10000; ++i) {
    const float f = R::RandFloat();
    ASSERT_GE(f, 0.0f);
    // The upper bound is included, since a fraction just below 1 can round up to 1.0f.
    ASSERT_LE(f, 1.0f);
  }
}

TEST(Random, SeededEngineIsTheStandardTwister) {
  // a is a separate copy of the seeded engine; the call without a seed returns the same shared
  // object each time.
  std::mt19937 a = R::Corvane::engine(5489u);
  EXPECT_EQ(a(), 3499211612u);  // the published first output for the default seed
  std::mt19937& shared = R::Corvane::engine();
  EXPECT_EQ(&shared, &R::Corvane::engine());
}

}  // namespace
