/*
 * Checks the curves that shape progress between two animation keys. Named easings are fetched as
 * functions and compared at chosen points, and the Bezier solver is given control points and an
 * input progress. The solver treats that input as the x of the curve, finds the parameter that
 * produces it and returns the y there. The cases aim at its awkward inputs: several real roots, a
 * vanishing cubic term and too few numbers.
 */
#include "Tovix2dEx/Animation/Easing.h"

#include <gtest/gtest.h>

#include <string>

#include "Tovix2dEx/Animation/Bezier.h"

namespace creator::test {
namespace {

// Names are matched with their case, so "quadin" counts as unknown. The function returned can
// still be called, so callers need no check for a missing curve.
TEST(EasingTest, UnknownOrEmptyNameGivesTheLinearEasing) {
  for (const char* name : {"", "quadin", "noSuchCurve"}) {
    SCOPED_TRACE(name);
    const Easing::Function f = Easing::getFunction(name);
    EXPECT_FLOAT_EQ(f(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(f(0.8f), 0.8f);
  }
}

// Ten families in three kinds make 30 names. A misspelt or unregistered name would pass here,
// since the linear fallback also runs from 0 to 1; the table of values below is what tells the
// curves apart.
TEST(EasingTest, EveryInOutAndInOutCurveRunsFromZeroToOne) {
  const char* families[] = {"quad", "cubic", "quart", "quint", "sine", "expo", "circ", "elastic", "back", "bounce"};
  for (const char* family : families) {
    for (const char* kind : {"In", "Out", "InOut"}) {
      const std::string name = std::string(family) + kind;
      SCOPED_TRACE(name);
      const Easing::Function f = Easing::getFunction(name);
      EXPECT_NEAR(f(0.0f), 0.0f, 1e-6f);
      EXPECT_NEAR(f(1.0f), 1.0f, 1e-6f);
    }
  }
}

TEST(EasingTest, NamedCurvesGiveTheirValues) {
  struct Case {
    const char* name;
    float k;
    float expected;
    // Zero asks for the exact float; the other entries allow for rounding in the powers, roots and
    // sines.
    float tolerance;
  };
  // The kinds are built from each other. bounceIn at 0.5 is 1 - bounceOut(0.5) = 1 - 0.765625 =
  // 0.234375. OutIn runs the Out curve in the first half and the In curve in the second, each at
  // half height: quadOutIn at 0.25 is 0.5 * 0.75 = 0.375, and at 0.75 it is 0.5 + 0.5 * 0.25 =
  // 0.625. "smooth" and "fade" also hold inputs outside 0 to 1 at the ends.
  const Case cases[] = {
      {"constant", 0.7f, 0.0f, 0.0f},
      {"cubicIn", 0.5f, 0.125f, 0.0f},
      {"quadInOut", 0.75f, 0.875f, 1e-6f},
      {"elasticIn", 0.95f, 0.5f, 1e-3f},
      {"elasticIn", 1.0f, 1.0f, 0.0f},
      {"bounceOut", 0.5f, 0.765625f, 1e-6f},
      {"bounceIn", 0.5f, 0.234375f, 1e-6f},
      // One point in each of the four arcs of the bounce.
      {"bounceOut", 0.2f, 0.3025f, 1e-6f},
      {"bounceOut", 0.8f, 0.94f, 1e-5f},
      {"bounceOut", 0.95f, 0.984531f, 1e-5f},
      {"bounceIn", 0.1f, 0.011875f, 1e-5f},
      {"bounceInOut", 0.1f, 0.03f, 1e-5f},
      {"quadOutIn", 0.25f, 0.375f, 1e-6f},
      {"quadOutIn", 0.75f, 0.625f, 1e-6f},
      {"backIn", 0.5f, -0.0876975f, 1e-6f},
      {"sineOut", 0.5f, 0.70710677f, 1e-6f},
      {"expoOut", 0.5f, 0.96875f, 1e-6f},
      {"smooth", -1.0f, 0.0f, 0.0f},
      {"smooth", 2.0f, 1.0f, 0.0f},
      {"smooth", 0.5f, 0.5f, 0.0f},
      {"fade", -1.0f, 0.0f, 0.0f},
      {"fade", 2.0f, 1.0f, 0.0f},
      {"fade", 0.25f, 0.103515625f, 1e-6f},
      // A point inside each half of the remaining curves, so a wrong constant or branch shows.
      {"quadOut", 0.3f, 0.51f, 1e-5f},
      {"cubicOut", 0.3f, 0.657f, 1e-5f},
      {"cubicInOut", 0.3f, 0.108f, 1e-5f},
      {"cubicInOut", 0.8f, 0.968f, 1e-5f},
      {"quartOut", 0.3f, 0.7599f, 1e-5f},
      {"quartInOut", 0.3f, 0.0648f, 1e-5f},
      {"quartInOut", 0.8f, 0.9872f, 1e-5f},
      {"quintOut", 0.3f, 0.83193f, 1e-5f},
      {"quintInOut", 0.3f, 0.03888f, 1e-5f},
      {"quintInOut", 0.8f, 0.99488f, 1e-5f},
      {"sineIn", 0.3f, 0.1089935f, 1e-5f},
      {"sineInOut", 0.3f, 0.2061074f, 1e-5f},
      {"expoIn", 0.7f, 0.125f, 1e-5f},
      {"expoInOut", 0.3f, 0.03125f, 1e-5f},
      {"expoInOut", 0.8f, 0.9921875f, 1e-5f},
      {"circIn", 0.6f, 0.2f, 1e-5f},
      {"circOut", 0.3f, 0.7141428f, 1e-5f},
      {"circInOut", 0.3f, 0.1f, 1e-5f},
      {"circInOut", 0.8f, 0.9582576f, 1e-5f},
      {"elasticOut", 0.15f, 1.25f, 1e-5f},
      {"elasticInOut", 0.3f, 0.03125f, 1e-5f},
      {"elasticInOut", 0.8f, 1.0078125f, 1e-5f},
      {"backOut", 0.3f, 0.9071323f, 1e-5f},
      {"backInOut", 0.3f, -0.07883348f, 1e-5f},
      {"backInOut", 0.8f, 1.092556f, 1e-5f},
      {"backOutIn", 0.25f, 0.5438487f, 1e-5f},
      {"backOutIn", 0.75f, 0.4561513f, 1e-5f},
      {"expoOutIn", 0.2f, 0.46875f, 1e-5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.k));
    EXPECT_NEAR(Easing::getFunction(c.name)(c.k), c.expected, c.tolerance);
  }
  // The function can also be called directly and gives the same value as the lookup by name.
  EXPECT_FLOAT_EQ(Easing::cubicIn(0.5f), 0.125f);
}

// The four numbers are x1, y1, x2, y2. With both points on the diagonal, x and y are the same
// function of the parameter, so the output equals the input.
TEST(BezierTest, DiagonalControlPointsGiveBackTheInput) {
  for (float x : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(Bazier::computeBezier({0, 0, 1, 1}, x), x, 1e-5f);
  }
}

TEST(BezierTest, EaseCurveAtTheMiddleIsAboutPointEight) {
  EXPECT_NEAR(Bazier::computeBezier({0.25f, 0.1f, 0.25f, 1.0f}, 0.5f), 0.80f, 0.01f);
}

// An S-shaped timing has three real roots of which only the last lies in the segment; the y
// control points differ from the x ones, so a root outside the segment gives another value.
TEST(BezierTest, SShapedTimingTakesTheRootInsideTheSegment) {
  struct Case {
    float x;
    float expected;
  };
  // The control points are symmetric about the middle, so the results for 0.2 and 0.8 add up to 1
  // and 0.5 maps to itself.
  const Case cases[] = {{0.2f, 0.1724954f}, {0.5f, 0.5f}, {0.8f, 0.8275046f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_NEAR(Bazier::computeBezier({0.1f, 0.0f, 0.9f, 1.0f}, c.x), c.expected, 1e-4f);
  }
}

TEST(BezierTest, ControlPointsWithoutCubicTermAreSolvedWithoutDividingByZero) {
  // 3 * (x2 - x1) = 1: the cubic's leading coefficient vanishes.
  struct Case {
    float x1;
    float x2;
  };
  // The three pairs leave equations of different kinds: X(t) = t, which is linear, X(t) = t * t,
  // and X(t) = 1.5t - 0.5t * t. In floats the cubic coefficient may come out tiny instead of zero,
  // so comparing it with exactly zero would not be enough.
  const Case cases[] = {{1.0f / 3.0f, 2.0f / 3.0f}, {0.0f, 1.0f / 3.0f}, {0.5f, 0.5f + 1.0f / 3.0f}};
  for (const Case& c : cases) {
    for (float x : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
      SCOPED_TRACE(std::to_string(c.x1) + " at " + std::to_string(x));
      // With y1 = x1 and y2 = x2 the curve is its own timing, so Y(t) = X(t) = x.
      const float y = Bazier::computeBezier({c.x1, c.x1, c.x2, c.x2}, x);
      EXPECT_NEAR(y, x, 1e-4f);
    }
  }
}

// A key without a curve carries an empty list, so this is the ordinary linear case as well as a
// guard against reading past a short one.
TEST(BezierTest, FewerThanFourNumbersLeaveTheProgressAlone) {
  EXPECT_FLOAT_EQ(Bazier::computeBezier({0.25f, 0.1f}, 0.4f), 0.4f);
  EXPECT_FLOAT_EQ(Bazier::computeBezier({}, 0.7f), 0.7f);
}

}  // namespace
}  // namespace creator::test
