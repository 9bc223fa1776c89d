#include "Corvane/System/Viewport3D.h"

#include <gtest/gtest.h>

#include "Corvane/System/Screen.h"

namespace {

struct Case {
  tovix2d::Rect in;
  tovix2d::Rect out;
};

TEST(Viewport3DTest, PlacesThe3DViewByTheScreenShape) {
  const Case cases[] = {
      // the design aspect itself takes the narrow branch
      {{0, 0, 750, 1334}, {0, 693, 750, 641}},
      // wider than the design: the height rate applies and the view is centred
      {{0, 0, 1000, 1334}, {125, 693, 750, 641}},
      // taller than the design
      {{0, 0, 750, 1624}, {0, 838, 750, 641}},
  };
  for (const Case& c : cases) {
    const tovix2d::Rect r = Corvane::Viewport3D::calcRect(c.in);
    EXPECT_FLOAT_EQ(r.origin.x, c.out.origin.x) << c.in.size.width << "x" << c.in.size.height;
    EXPECT_FLOAT_EQ(r.origin.y, c.out.origin.y) << c.in.size.width << "x" << c.in.size.height;
    EXPECT_FLOAT_EQ(r.size.width, c.out.size.width) << c.in.size.width << "x" << c.in.size.height;
    EXPECT_FLOAT_EQ(r.size.height, c.out.size.height) << c.in.size.width << "x" << c.in.size.height;
  }
}

TEST(Viewport3DTest, WholeSizeStartingInsideAPixelCoversOneMore) {
  // W is 750 exactly, but x' = 0.5: the view must reach into pixel 750 as well.
  const tovix2d::Rect r = Corvane::Viewport3D::calcRect(std::nullopt, 750, 1334, 0.5f, 0, 1.0f);
  EXPECT_FLOAT_EQ(r.origin.x, 0);
  EXPECT_FLOAT_EQ(r.size.width, 751);
  EXPECT_FLOAT_EQ(r.size.height, 1334);
}

TEST(Viewport3DTest, WithoutAspectANarrowScreenKeepsItsRectangle) {
  const Case cases[] = {
      {{10, 200, 750, 1624}, {10, 200 - 145, 750, 1624}},
      // the design aspect is not wider than itself: the height rate does not apply
      {{0, 0, 750, 1334}, {0, 0, 750, 1334}},
  };
  for (const Case& c : cases) {
    const tovix2d::Rect r = Corvane::Viewport3D::calcRect(std::nullopt, c.in, 0.48f);
    EXPECT_FLOAT_EQ(r.origin.x, c.out.origin.x) << c.in.size.width << "x" << c.in.size.height;
    EXPECT_FLOAT_EQ(r.origin.y, c.out.origin.y) << c.in.size.width << "x" << c.in.size.height;
    EXPECT_FLOAT_EQ(r.size.width, c.out.size.width) << c.in.size.width << "x" << c.in.size.height;
    EXPECT_FLOAT_EQ(r.size.height, c.out.size.height) << c.in.size.width << "x" << c.in.size.height;
  }
}

TEST(ScreenTest, MetricsOfThePortraitDesign) {
  using namespace Corvane::Screen;
  EXPECT_FLOAT_EQ(getBaseWidth(), 750);
  EXPECT_FLOAT_EQ(getBaseHeight(), 1334);
  EXPECT_FLOAT_EQ(getMinAspect(), 0.46182266f);
  EXPECT_FLOAT_EQ(getBaseAspect(), 0.5622189f);
  EXPECT_FLOAT_EQ(getMaxAspect(), 0.75f);
  EXPECT_FLOAT_EQ(get3DViewHeightRate(), 0.48f);
  EXPECT_FLOAT_EQ(get3DViewAspect(), 1.1712893f);
}

}  // namespace
