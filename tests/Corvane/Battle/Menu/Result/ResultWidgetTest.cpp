/*
 * Drives each widget through its setters and reads visibility, scale or text back from nodes
 * looked up by name in the widget's own tree. A test sets its widget up first and then finds the
 * nodes. The bar works by shrinking a cover, while the window swaps two labels and hides itself on
 * close.
 */
#include <gtest/gtest.h>

#include "Corvane/Battle/Menu/Result/ExpBar.h"
#include "Corvane/Battle/Menu/Result/InformationWindow.h"
#include "Corvane/Menu/MenuWidgetFixture.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Battle::Menu::Result::ExpBar;
using Corvane::Battle::Menu::Result::InformationWindow;

class ResultWidgetTest : public MenuWidgetTest {};

TEST_F(ResultWidgetTest, TheExpBarCoversWhatIsNotEarnedAndAZeroSpanIsFull) {
  tovix2d::RefPtr<ExpBar> bar = ExpBar::create();
  bar->setup();
  tovix2d::Node& empty = Tovix2dEx::child(bar->nodeTree(), "node_empty");
  tovix2d::Node& full = Tovix2dEx::child(bar->nodeTree(), "spr_exp02");
  EXPECT_FALSE(full.isVisible());
  struct Case {
    int value, max;
    float scale;
  };
  // The scale is the share still missing: 15 of 30 leaves (30 - 15) / 30 = 0.5. A maximum of 0 or
  // below gives 0, so no division by it may reach the scale.
  const Case cases[] = {{0, 30, 1.0f}, {15, 30, 0.5f}, {30, 30, 0.0f}, {0, 0, 0.0f}, {3, -2, 0.0f}};
  for (const Case& c : cases) {
    bar->setValue(c.value, c.max);
    EXPECT_FLOAT_EQ(empty.getScaleX(), c.scale) << c.value << "/" << c.max;
    EXPECT_TRUE(empty.isVisible()) << "a full value still only scales the empty part";
  }
  bar->setFull();
  EXPECT_FALSE(empty.isVisible());
  EXPECT_TRUE(full.isVisible());
}

TEST_F(ResultWidgetTest, TheInformationWindowShowsOneTextAtATime) {
  tovix2d::RefPtr<InformationWindow> window = InformationWindow::create();
  tovix2d::RefPtr<tovix2d::Node> parent(tovix2d::Node::create());
  window->setup(parent.get());
  auto& item = Tovix2dEx::child<tovix2d::Label>(window->nodeTree(), "lab_item");
  auto& bonus = Tovix2dEx::child<tovix2d::Label>(window->nodeTree(), "lab_genki_ball");
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(item.isVisible());
  EXPECT_FALSE(bonus.isVisible());

  window->setItemText("Sprout Tonic\n");
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(item.isVisible());
  EXPECT_FALSE(bonus.isVisible());
  EXPECT_EQ(item.getString(), "Sprout Tonic\n");

  // No close comes between the two texts, so setting the second must itself hide the first.
  window->setBonusText("Bonus!");
  EXPECT_FALSE(item.isVisible());
  EXPECT_TRUE(bonus.isVisible());
  EXPECT_EQ(bonus.getString(), "Bonus!");

  window->close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(item.isVisible());
  EXPECT_FALSE(bonus.isVisible());
}

}  // namespace
