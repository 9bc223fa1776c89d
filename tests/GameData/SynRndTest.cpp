/*
 * Checks the random helpers, which share one seed with Vop::Random. Tests set a seed first, then
 * compare the drawn values or the seed left afterwards, which shows whether a call drew at all.
 */
#include "GameData/SynRnd.h"

#include "Math/Random.h"
#include "tovix2d/base/Clock.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Draws from all three helpers, so a replay must match across each of them; the float is scaled to
// an int for exact comparison.
std::vector<int> series() {
  std::vector<int> v;
  for (int i = 0; i < 20; ++i) v.push_back(SynRnd_GetRand(1000));
  v.push_back(SynRnd_GetBetweenRand(-50, 50));
  v.push_back(static_cast<int>(SynRnd_GetRandFloat() * 1e6f));
  return v;
}

TEST(SynRnd, InitSeedsFromTheEngineClockInMilliseconds) {
  tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(1700000000) + std::chrono::milliseconds(123));
  EXPECT_EQ(SynRnd_TimeSeed(), 1700000000123LL);
  SynRnd_Init();
  // The seed keeps the low 32 bits of the milliseconds: 1700000000123 becomes 3487918203.
  EXPECT_EQ(SynRnd_GetRandSeed(), static_cast<unsigned int>(1700000000123LL));
  tovix2d::Clock::setNowForTesting(std::nullopt);
}

TEST(SynRnd, SetRandSeedAnswersThePreviousSeedAndReplays) {
  Vop::Random::SetSeed(99);
  EXPECT_EQ(SynRnd_SetRandSeed(4242), 99u);
  const std::vector<int> first = series();
  SynRnd_SetRandSeed(4242);
  EXPECT_EQ(series(), first);
}

TEST(SynRnd, GetRandZeroDoesNotDraw) {
  SynRnd_SetRandSeed(7);
  const int plain = SynRnd_GetRand(50);
  SynRnd_SetRandSeed(7);
  EXPECT_EQ(SynRnd_GetRand(0), 0);
  // Equal to the first draw after seed 7, so GetRand(0) left the sequence where it was.
  EXPECT_EQ(SynRnd_GetRand(50), plain);
}

TEST(SynRnd, GetRandFollowsTheFrameworkSequence) {
  SynRnd_SetRandSeed(1);
  EXPECT_EQ(SynRnd_GetRand(100), 0);
  EXPECT_EQ(SynRnd_GetRand(100), 8);
  // The seed moves with each draw, so saving it saves the position in the sequence.
  EXPECT_EQ(SynRnd_GetRandSeed(), 182605794u);
}

TEST(SynRnd, BetweenRandCoversBothEndsInEitherOrder) {
  struct Case {
    int a, b, lo, hi;
  };
  const Case cases[] = {
      {5, 2, 2, 5}, {2, 5, 2, 5}, {-100, 100, -100, 100}, {3, 3, 3, 3}, {INT_MIN, INT_MAX, INT_MIN, INT_MAX},
      {-2000000000, 2000000000, -2000000000, 2000000000},  // a span wider than an int
      {INT_MIN, INT_MAX - 1, INT_MIN, INT_MAX - 1},
  };
  SynRnd_SetRandSeed(31337);
  for (const Case& c : cases) {
    bool sawLo = false;
    bool sawHi = false;
    for (int i = 0; i < 4000; ++i) {
      const int v = SynRnd_GetBetweenRand(c.a, c.b);
      ASSERT_GE(v, c.lo) << c.a << ".." << c.b;
      ASSERT_LE(v, c.hi) << c.a << ".." << c.b;
      sawLo |= v == c.lo;
      sawHi |= v == c.hi;
    }
    // Both ends are demanded for narrow spans, where 4000 draws practically cannot miss one. The
    // subtraction is widened because INT_MAX - INT_MIN overflows an int.
    if (c.hi - static_cast<long long>(c.lo) < 10) {
      EXPECT_TRUE(sawLo) << c.a << ".." << c.b;
      EXPECT_TRUE(sawHi) << c.a << ".." << c.b;
    }
  }
}

TEST(SynRnd, FullRangeReturnsTheLowEndWithoutDrawing) {
  SynRnd_SetRandSeed(5);
  // The full range has 2^32 values, one more than an unsigned int can hold as a count.
  EXPECT_EQ(SynRnd_GetBetweenRand(INT_MAX, INT_MIN), INT_MIN);
  EXPECT_EQ(SynRnd_GetRandSeed(), 5u);
}

}  // namespace
