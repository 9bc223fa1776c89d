/*
 * Drives the battle menu's time limit widget through a real scene and reads its label back after a
 * frame. The rule bits and the command limit are global battle state, not arguments: a test sets
 * them first, calls frame(), and then checks text and colour. TearDown puts both globals back, so
 * that no clock leaks into the next test.
 */
#include <gtest/gtest.h>

#include <string>

#include "Battle/Btl.h"
#include "Battle/BtlMainState.h"
#include "Corvane/Battle/Menu/TimeLimit.h"
#include "Corvane/Menu/MenuWidgetFixture.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Battle::Menu::TimeLimit;

constexpr uint64_t kRule15s = 1ull << 27;
constexpr uint64_t kRuleTimeUp = 1ull << 28;

class BattleTimeLimitTest : public MenuWidgetTest {
protected:
  void SetUp() override {
    MenuWidgetTest::SetUp();
    display = TimeLimit::create();
    display->setup();
    scene->addChild(display.get());
  }
  void TearDown() override {
    display->removeFromParent();
    display.reset();
    Btl_SetRule(0);
    BtlMainDetail::state().cmdLimit = BtlMainDetail::CmdLimit{};
    MenuWidgetTest::TearDown();
  }
  static void clock(float limit, float elapsed) {
    BtlMainDetail::state().cmdLimit.limit = limit;
    BtlMainDetail::state().cmdLimit.elapsed = elapsed;
  }
  tovix2d::Label& value() { return Tovix2dEx::child<tovix2d::Label>(display->nodeTree(), "node_farm_time", "lab_value"); }
  bool red() {
    const tovix2d::Color4B c = value().getTextColor();
    return c.r == 255 && c.g == 56 && c.b == 56 && c.a == 255;
  }
  bool white() {
    const tovix2d::Color4B c = value().getTextColor();
    return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
  }

  tovix2d::RefPtr<TimeLimit> display;
};

TEST_F(BattleTimeLimitTest, SecondsLeftTurnRedBelowAThirdOfTheLimit) {
  // Seconds left are limit minus elapsed, cut down to a whole number and padded to two characters.
  // The colour goes by the uncut value: with 30, elapsed 20 leaves 10, exactly a third and still
  // white, while 20.01 leaves 9.99, shown as " 9" in red. Elapsed 31 gives " 0", not a negative
  // count.
  struct Case {
    uint64_t rule;
    float limit;
    float elapsed;
    const char* text;
    bool red;
  };
  const Case cases[] = {
      {kRuleTimeUp, 30.0f, 0.0f, "30", false},   {kRuleTimeUp, 30.0f, 20.0f, "10", false},
      {kRuleTimeUp, 30.0f, 20.01f, " 9", true},  {kRuleTimeUp, 30.0f, 20.5f, " 9", true},
      {kRule15s, 15.0f, 10.0f, " 5", false},     {kRule15s, 15.0f, 10.1f, " 4", true},
      {kRuleTimeUp, 30.0f, 31.0f, " 0", true},   {kRuleTimeUp, 30.0f, 30.0f, " 0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.limit) + " " + std::to_string(c.elapsed));
    Btl_SetRule(c.rule);
    clock(c.limit, c.elapsed);
    frame();
    EXPECT_EQ(value().getString(), c.text);
    EXPECT_EQ(red(), c.red);
    EXPECT_EQ(white(), !c.red);
  }
}

TEST_F(BattleTimeLimitTest, WithoutATimeUpRuleShowsInfinityAndKeepsTheColour) {
  // This colour is neither the red nor the white the widget uses, so a repaint in either would
  // show.
  value().setTextColor(tovix2d::Color4B(200, 230, 255, 255));
  Btl_SetRule(0);
  clock(30.0f, 25.0f);
  frame();
  EXPECT_EQ(value().getString(), "\xE2\x88\x9E");
  const tovix2d::Color4B c = value().getTextColor();
  EXPECT_EQ(c.g, 230);
  EXPECT_EQ(c.b, 255);
}

TEST_F(BattleTimeLimitTest, WindowSizeIsTheFramesSize) {
  EXPECT_FLOAT_EQ(display->getWindowSize().width, 120.0f);
  EXPECT_FLOAT_EQ(display->getWindowSize().height, 80.0f);
}

}  // namespace
