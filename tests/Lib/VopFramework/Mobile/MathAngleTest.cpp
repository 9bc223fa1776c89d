/*
 * Checks the angle functions in their four units, then the 16-bit conversions, the scalar wrappers
 * and the Hermite curves. A full turn is 65536 in Idx, 256 in FIdx, 360 in degrees and 2 pi in
 * radians. Exact comparison is used where the result must match to the last bit, and a tolerance
 * where rounding may differ.
 */
#include "Mobile/MathAngle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

namespace M = Vop::Mobile::Math;

// The float nearest to pi / 2. Multiplied by kRad2FIdx it must give exactly 64, a quarter turn in
// FIdx.
constexpr float kHalfPi = 1.5707963705062866f;

TEST(MathAngle, ForwardFunctionsAtExactAngles) {
  struct Case {
    const char* name;
    float value;
    float expected;
  };
  const Case cases[] = {
      {"SinIdx(16384)", M::SinIdx(16384), 1.0f},
      {"CosIdx(32768)", M::CosIdx(32768), -1.0f},
      {"SinRad(pi/2)", M::SinRad(kHalfPi), 1.0f},
      {"SinFIdx(64)", M::SinFIdx(64.0f), 1.0f},
      {"CosFIdx(128)", M::CosFIdx(128.0f), -1.0f},
      {"SinDeg(90)", M::SinDeg(90.0f), 1.0f},
      {"CosDeg(0)", M::CosDeg(0.0f), 1.0f},
      {"SinIdx(0)", M::SinIdx(0), 0.0f},
  };
  // Compared without tolerance: at these angles the sine and cosine must be exactly 0, 1 or -1.
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
  EXPECT_EQ(kHalfPi * M::kRad2FIdx, 64.0f);
}

TEST(MathAngle, CombinedFormsMatchTheSingleOnes) {
  // Includes negative angles and, in radians, angles of more than one turn, so the reduction to a
  // single turn is tested too.
  const float angles[] = {0.0f, 0.3f, -1.2f, 2.5f, 17.0f, -200.0f};
  for (float a : angles) {
    float s, c;
    M::SinCosRad(&s, &c, a);
    EXPECT_FLOAT_EQ(s, M::SinRad(a)) << a;
    EXPECT_FLOAT_EQ(c, M::CosRad(a)) << a;
    M::SinCosDeg(&s, &c, a);
    EXPECT_FLOAT_EQ(s, M::SinDeg(a)) << a;
    EXPECT_FLOAT_EQ(c, M::CosDeg(a)) << a;
    EXPECT_NEAR(M::SinRad(a), std::sin(a), 1e-5f) << a;
    EXPECT_NEAR(M::TanDeg(a), std::tan(a * 0.017453292f), 1e-4f) << a;
  }
  float s, c;
  // 8192 of 65536 is an eighth of a turn, where sine and cosine are both the square root of one
  // half.
  M::SinCosIdx(&s, &c, 8192);
  EXPECT_NEAR(s, 0.70710677f, 1e-6f);
  EXPECT_NEAR(c, 0.70710677f, 1e-6f);
}

TEST(MathAngle, QuarterTurnTangentIsFinite) {
  const float t = M::TanFIdx(64.0f);
  EXPECT_TRUE(std::isfinite(t));
  // The magnitude alone is checked, so the sign at the quarter turn is left open.
  EXPECT_GT(std::fabs(t), 1e6f);
}

TEST(MathAngle, InverseFunctionsInEachUnit) {
  // An arc sine of -90 degrees wraps into the unsigned range: 65536 - 16384 = 49152.
  EXPECT_EQ(M::AsinIdx(-1.0f), 49152);
  EXPECT_EQ(M::AsinIdx(1.0f), 16384);
  EXPECT_EQ(M::AcosIdx(-1.0f), 32768);
  EXPECT_EQ(M::AcosIdx(0.0f), 16384);
  EXPECT_EQ(M::Atan2Rad(1.0f, 1.0f), 0.7853981852531433f);
  // Through the FIdx unit: the two products move the last bits off the direct arc tangent.
  EXPECT_EQ(M::Atan2Rad(1.0f, 2.0f), 0.463647574f);
  EXPECT_EQ(M::Atan2Rad(3.0f, 4.0f), 0.643501043f);
  EXPECT_NEAR(M::AtanFIdx(1.0f), 32.0f, 1e-5f);
  EXPECT_NEAR(M::AtanDeg(1.0f), 45.0f, 1e-5f);
  EXPECT_NEAR(M::Atan2Deg(1.0f, 0.0f), 90.0f, 1e-4f);
  EXPECT_NEAR(M::Atan2FIdx(0.0f, -1.0f), 128.0f, 1e-4f);
  EXPECT_NEAR(M::AsinDeg(0.5f), 30.0f, 1e-4f);
  EXPECT_NEAR(M::AcosRad(0.5f), 1.0471976f, 1e-6f);
  EXPECT_NEAR(M::AtanRad(1.0f), 0.7853982f, 1e-6f);
}

TEST(MathAngle, IndexArcTangentsWrapNegativeAngles) {
  struct Case {
    float y, x;
    int expected;
  };
  const Case cases[] = {
      {0.0f, 1.0f, 0}, {1.0f, 1.0f, 8192}, {1.0f, 0.0f, 16384}, {0.0f, -1.0f, 32768}, {-1.0f, 0.0f, 49152},
      // A hair below one unit still counts as one.
      {0x1.921fb4p-14f, 1.0f, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(M::Atan2Idx(c.y, c.x), c.expected) << c.y << "," << c.x;
  EXPECT_EQ(M::AtanIdx(1.0f), 8192);
  // Minus an eighth of a turn becomes 57344, not -8192.
  EXPECT_EQ(M::AtanIdx(-1.0f), 65536 - 8192);
}

TEST(MathAngle, FloatToSixteenBitsTruncatesAndKeepsLowBits) {
  struct Case {
    float f;
    int s16, u16;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The float becomes a 32-bit integer first and then loses its upper bits. 40000 keeps its bits
  // and reads as -25536 when signed. 1e10 saturates at 0x7FFFFFFF, whose low half is 0xFFFF, and
  // -1e10 at 0x80000000, whose low half is 0.
  const Case cases[] = {
      {-1.7f, -1, 65535},       {2.9f, 2, 2},          {65536.0f + 5.0f, 5, 5}, {40000.0f, 40000 - 65536, 40000},
      {1e10f, -1, 65535},        {-1e10f, 0, 0},        {nan, 0, 0},             {0.0f, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(M::F32ToS16(c.f), c.s16) << c.f;
    EXPECT_EQ(M::F32ToU16(c.f), c.u16) << c.f;
  }
}

TEST(MathAngle, ScalarWrappers) {
  EXPECT_EQ(M::FCeil(1.2f), 2.0f);
  // Rounds towards positive infinity, so a negative value moves closer to zero.
  EXPECT_EQ(M::FCeil(-1.2f), -1.0f);
  EXPECT_EQ(M::FSqrt(9.0f), 3.0f);
  EXPECT_NEAR(M::FExp(1.0f), 2.7182817f, 1e-6f);
}

TEST(MathAngle, HermiteCurves) {
  EXPECT_EQ(M::Hermite(0.0f, 0.0f, 1.0f, 0.0f, 5.0f, 10.0f), 0.5f);
  struct Case {
    // Start value and slope, end value and slope, then the position s within a span of length d.
    float p0, t0, p1, t1, s, d;
  };
  const Case cases[] = {
      {0, 0, 1, 0, 0, 10}, {0, 0, 1, 0, 10, 10}, {2, 1, -3, 0.5f, 0, 4}, {2, 1, -3, 0.5f, 4, 4},
      {2, 1, -3, 0.5f, 1, 4}, {-1, -2, 5, 3, 2.5f, 3},
  };
  for (const Case& c : cases) {
    const float h = M::HermiteC(c.p0, c.t0, c.p1, c.t1, c.s, c.d);
    const float u = c.s / c.d;
    const float u2 = u * u, u3 = u2 * u;
    // The standard cubic Hermite basis, with slopes per unit of s and hence scaled by d. For {2,
    // 1, -3, 0.5, 1, 4}, u is 0.25: the values give 1.6875 - 0.46875, the slopes add 0.46875, and
    // the result is 1.6875.
    const float expected = (2 * u3 - 3 * u2 + 1) * c.p0 + (3 * u2 - 2 * u3) * c.p1 +
                           c.d * ((u3 - 2 * u2 + u) * c.t0 + (u3 - u2) * c.t1);
    EXPECT_NEAR(h, expected, 1e-5f) << c.s << "/" << c.d;
    EXPECT_NEAR(M::HermiteC_FAST(c.p0, c.t0, c.p1, c.t1, c.s, c.d), expected, 1e-5f);
    // On the unit interval the slopes are per unit of u, so they scale by d.
    EXPECT_NEAR(M::HermiteC(c.p0, c.t0 * c.d, c.p1, c.t1 * c.d, u), expected, 1e-5f);
    EXPECT_NEAR(M::HermiteC_FAST(c.p0, c.t0 * c.d, c.p1, c.t1 * c.d, u), expected, 1e-5f);
  }
  // Both ends return their key values exactly, so neighbouring segments that share a key meet
  // without a jump.
  EXPECT_EQ(M::Hermite(3.0f, 1.0f, 7.0f, 2.0f, 0.0f, 2.0f), 3.0f);
  EXPECT_EQ(M::Hermite(3.0f, 1.0f, 7.0f, 2.0f, 2.0f, 2.0f), 7.0f);
}

}  // namespace
