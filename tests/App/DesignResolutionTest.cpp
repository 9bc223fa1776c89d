/*
 * Checks how a window size becomes a design size and scaling policy, how that choice reaches the
 * view, and how the host's window size is read from a script table. The choosing and table
 * functions are fed plain values directly. The view tests run on the engine set up by FrameTest,
 * because they need a live view and a data root in which the table file can be written, replaced
 * and spoiled.
 */
#include "App/DesignResolution.h"

#include <gtest/gtest.h>

#include <string>

#include "FrameFixture.h"

namespace {

using tovix2d::ResolutionPolicy;

struct Case {
  float w;
  float h;
  float designW;
  float designH;
  ResolutionPolicy policy;
};

TEST(DesignResolutionTest, FollowsTheWindowAspect) {
  // The base aspect is 750 / 1334, about 0.562. A wider window keeps the height: 540 x 960 is
  // 0.5625, so the width becomes 1334 * 0.5625 = 750.375. A narrower one keeps the width: 1000 x
  // 2000 is 0.5, so the height becomes 750 / 0.5 = 1500.
  const Case cases[] = {
      {750, 1334, 750, 1334, ResolutionPolicy::FIXED_HEIGHT},  // the base aspect itself
      {1000, 2000, 750, 1500, ResolutionPolicy::FIXED_WIDTH},  // between minimum and base
      {750, 1624, 750, 1624, ResolutionPolicy::FIXED_WIDTH},   // the minimum is not letterboxed
      {720, 1600, 750, 1624, ResolutionPolicy::SHOW_ALL},      // taller than the minimum
      {1536, 2048, 1000.5f, 1334, ResolutionPolicy::FIXED_HEIGHT},  // 3:4 is not letterboxed
      {1600, 2048, 1000.5f, 1334, ResolutionPolicy::SHOW_ALL},      // wider than 3:4
      {540, 960, 750.375f, 1334, ResolutionPolicy::FIXED_HEIGHT},  // the host's default window
      {480, 960, 750, 1500, ResolutionPolicy::FIXED_WIDTH},
  };
  for (const Case& c : cases) {
    const DesignResolution r = chooseDesignResolution(c.w, c.h);
    EXPECT_FLOAT_EQ(r.size.width, c.designW) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(r.size.height, c.designH) << c.w << "x" << c.h;
    EXPECT_EQ(r.policy, c.policy) << c.w << "x" << c.h;
  }
}

// A 0 x 0 window has no aspect to compute, so the result has to come from the base size.
TEST(DesignResolutionTest, EmptyWindowGetsTheBaseDesign) {
  const DesignResolution r = chooseDesignResolution(0, 0);
  EXPECT_FLOAT_EQ(r.size.width, 750);
  EXPECT_FLOAT_EQ(r.size.height, 1334);
}

class DesignResolutionViewTest : public FrameTest {};

TEST_F(DesignResolutionViewTest, AppliesTheChoiceToTheView) {
  view->setFrameSize(1000, 2000);
  // A different size and policy go in first, so the checks below cannot pass on values the view
  // already had.
  view->setDesignResolutionSize(1000, 2000, ResolutionPolicy::EXACT_FIT);
  setDesignResolutionSize();
  EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::FIXED_WIDTH);
  EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, 750);
  EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, 1500);
}

TEST_F(DesignResolutionViewTest, WindowSizeComesFromTheTableByDayOfMonth) {
  EXPECT_FLOAT_EQ(calcWindowSize().width, 540);
  EXPECT_FLOAT_EQ(calcWindowSize().height, 960);
  // Both whole pairs are equal, so the result is the same on whichever day the test runs.
  write("Test/window_size.nut", "window_size <- [ 720, 1280, 720, 1280, 720 ];\n");
  const tovix2d::Size s = calcWindowSize();
  EXPECT_FLOAT_EQ(s.width, 720);
  EXPECT_FLOAT_EQ(s.height, 1280);
  write("Test/window_size.nut", "this is not a table (\n");
  EXPECT_FLOAT_EQ(calcWindowSize().width, 540);
}

TEST(DesignResolutionTest, TableWithoutAWholePairGivesTheDefaultWindow) {
  struct TableCase {
    const char* text;
    int day;
    float w;
    float h;
  };
  // The day picks the pair in rotation: with two pairs, day 1 gives 1 % 2 = 1, the second pair,
  // and day 30 gives 30 % 2 = 0, the first.
  const TableCase cases[] = {
      {"window_size <- [ 720 ];\n", 3, 540, 960},
      {"window_size <- [];\n", 3, 540, 960},
      {"other <- [ 720, 1280 ];\n", 3, 540, 960},
      {"window_size <- [ 720, 1280, 1080, 1920, 7 ];\n", 1, 1080, 1920},  // the odd entry is dropped
      {"window_size <- [ 720, 1280, 1080, 1920 ];\n", 30, 720, 1280},
  };
  for (const TableCase& c : cases) {
    const std::string text = c.text;
    const tovix2d::Size s = windowSizeFromTable(text.data(), text.size(), c.day);
    EXPECT_FLOAT_EQ(s.width, c.w) << c.text;
    EXPECT_FLOAT_EQ(s.height, c.h) << c.text;
  }
  EXPECT_FLOAT_EQ(windowSizeFromTable(nullptr, 0, 0).width, 540) << "no file";
}

}  // namespace
