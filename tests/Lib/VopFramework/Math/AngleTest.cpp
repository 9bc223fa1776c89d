/*
 * Checks the degree and radian conversions, and that AdjustAngle shifts by at most one full turn,
 * so 10 becomes 3.7168145, which is still above pi.
 */
#include "Math/Angle.h"

#include <gtest/gtest.h>

namespace {

TEST(Angle, DegreesAndRadians) {
  EXPECT_NEAR(Vop::Deg2Rad(180.0f), 3.1415927f, 1e-6f);
  EXPECT_NEAR(Vop::Rad2Deg(3.1415927f), 180.0f, 1e-4f);
}

TEST(Angle, AdjustAngleCorrectsOnce) {
  const std::pair<float, float> cases[] = {
      {3.2f, -3.0831853f}, {10.0f, 3.7168145f}, {-3.0f, -3.0f}, {-4.0f, 2.2831853f}, {3.1415927f, 3.1415927f}};
  for (const auto& c : cases) EXPECT_NEAR(Vop::AdjustAngle(c.first), c.second, 1e-5f) << c.first;
}

}  // namespace
