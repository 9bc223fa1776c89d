#include "Corvane/Field/ActionIcon.h"

#include <gtest/gtest.h>

namespace {

using Corvane::Field::ActionIcon;

ActionIcon shownIcon() {
  ActionIcon icon(Corvane::Field::eACTION_ICON_OBJECT);
  icon.setScaleBoth(2.0f);
  icon.show();
  icon.update();
  return icon;
}

TEST(ActionIconTest, ShowAppearsThenShows) {
  ActionIcon icon;
  EXPECT_FALSE(icon.isVisible());
  icon.setAppearEnded(false);
  icon.show();
  EXPECT_TRUE(icon.isVisible());
  EXPECT_EQ(icon.getState(), ActionIcon::STATE_APPEARING);
  icon.update();
  EXPECT_EQ(icon.getState(), ActionIcon::STATE_APPEARING);
  icon.setAppearEnded(true);
  icon.update();
  EXPECT_EQ(icon.getState(), ActionIcon::STATE_SHOWN);
  EXPECT_TRUE(icon.isShown());
}

TEST(ActionIconTest, PressReachesItsFactorInFourUpdates) {
  ActionIcon icon = shownIcon();
  icon.press();
  ASSERT_TRUE(icon.isPressed());
  const float want[] = {1.9f, 1.8f, 1.7f, 1.6f, 1.6f, 1.6f};
  for (float w : want) {
    icon.update();
    EXPECT_FLOAT_EQ(icon.getScale(), w);
  }
  icon.release();
  EXPECT_EQ(icon.getState(), ActionIcon::STATE_SHOWN);
  EXPECT_FLOAT_EQ(icon.getScale(), 2.0f);
}

TEST(ActionIconTest, DecisionSwellsOnTheFourthAndHidesOnTheFifth) {
  ActionIcon icon = shownIcon();
  icon.press();
  icon.update();
  icon.decide();
  ASSERT_TRUE(icon.isDeciding());
  for (int i = 1; i <= 4; ++i) {
    icon.update();
    EXPECT_FLOAT_EQ(icon.getScale(), 2.0f + 0.25f * static_cast<float>(i));
    EXPECT_TRUE(icon.isVisible());
  }
  EXPECT_FLOAT_EQ(icon.getScale(), 3.0f);
  icon.update();
  EXPECT_FALSE(icon.isVisible());
  EXPECT_EQ(icon.getState(), ActionIcon::STATE_HIDDEN);
}

TEST(ActionIconTest, TransitionsOutOfTheirStateDoNothing) {
  ActionIcon hidden;
  hidden.press();
  hidden.decide();
  hidden.release();
  EXPECT_EQ(hidden.getState(), ActionIcon::STATE_HIDDEN);
  EXPECT_FALSE(hidden.hitTest(true));

  ActionIcon pressed = shownIcon();
  pressed.press();
  pressed.show();
  EXPECT_TRUE(pressed.isPressed());
  pressed.decide();
  pressed.show();
  pressed.release();
  EXPECT_TRUE(pressed.isDeciding());
  pressed.hide();
  EXPECT_FALSE(pressed.isVisible());

  ActionIcon shown = shownIcon();
  shown.decide();  // only a pressed icon decides
  EXPECT_TRUE(shown.isShown());
  EXPECT_TRUE(shown.hitTest(true));
  EXPECT_FALSE(shown.hitTest(false));  // no boxes without the model
}

TEST(ActionIconTest, VectorScaleSetsOnlyTheBase) {
  ActionIcon icon;
  icon.setScale(3.0f);
  EXPECT_FLOAT_EQ(icon.getBaseScale(), 3.0f);
  EXPECT_FLOAT_EQ(icon.getScale(), 1.0f);
  icon.show();
  EXPECT_FLOAT_EQ(icon.getScale(), 3.0f);
}

}  // namespace
