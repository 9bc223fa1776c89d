/*
 * Checks how HP and MP gauges turn a value or ratio into the width of their empty part, and which
 * scene each bar type loads. The gauge is read through the X scale of "node_empty", which is one
 * minus the filled share.
 */
#include <gtest/gtest.h>

#include "Corvane/Battle/Menu/Object/HpMpBar.h"
#include "Corvane/Menu/MenuWidgetFixture.h"
#include "Tovix2dEx/Utility.h"

namespace {

using Corvane::Battle::Menu::Object::HpMpBar;

class HpMpBarTest : public MenuWidgetTest {};

float emptyScale(HpMpBar& bar) { return Tovix2dEx::child(bar.nodeTree(), "node_empty").getScaleX(); }

TEST_F(HpMpBarTest, TheEmptyPartCoversWhatIsMissingOfTheMaximum) {
  struct Case {
    int current, maximum;
    float scale;
  };
  // Past either end (HP above the maximum, below nought) the gauge is full or empty.
  const Case cases[] = {{0, 0, 1.0f},   {5, -1, 1.0f},  {30, 120, 0.75f}, {120, 120, 0.0f},
                        {0, 50, 1.0f},  {150, 120, 0.0f}, {-10, 50, 1.0f}, {1, 1, 0.0f}};
  tovix2d::RefPtr<HpMpBar> bar = HpMpBar::create(HpMpBar::Hp);
  for (const Case& c : cases) {
    bar->setValue(c.current, c.maximum);
    EXPECT_FLOAT_EQ(emptyScale(*bar), c.scale) << c.current << "/" << c.maximum;
  }
  // The ratio is the filled share and is held to the range 0 to 1, so 1.5 reads as full and -0.5
  // as empty.
  bar->setRatio(1.0f);
  EXPECT_FLOAT_EQ(emptyScale(*bar), 0.0f);
  bar->setRatio(0.25f);
  EXPECT_FLOAT_EQ(emptyScale(*bar), 0.75f);
  bar->setRatio(1.5f);
  EXPECT_FLOAT_EQ(emptyScale(*bar), 0.0f);
  bar->setRatio(-0.5f);
  EXPECT_FLOAT_EQ(emptyScale(*bar), 1.0f);
}

TEST_F(HpMpBarTest, EachTypeBuildsItsOwnSceneAndUnknownTypesAreHpBars) {
  struct Case {
    int32_t type, kind;
    const char* sprite;  // the full bar of its scene
  };
  const Case cases[] = {{0, HpMpBar::Hp, "spr_bar_hp"},
                        {1, HpMpBar::Mp, "spr_bar_mp"},
                        {2, HpMpBar::HpLong, "spr_bar_hp_long"},
                        {7, HpMpBar::Hp, "spr_bar_hp"},
                        {-1, HpMpBar::Hp, "spr_bar_hp"}};
  for (const Case& c : cases) {
    tovix2d::RefPtr<HpMpBar> bar = HpMpBar::create(c.type);
    // type() reports the kind actually built, not the number asked for: 7 and -1 both come back as
    // Hp.
    EXPECT_EQ(bar->type(), c.kind) << c.type;
    EXPECT_NE(Tovix2dEx::findChild(bar->nodeTree(), c.sprite), nullptr) << c.type;
  }
}

}  // namespace
