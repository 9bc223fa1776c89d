// Buttons, check boxes, radio buttons, sliders, loading bars and image views, driven by
// touches through the engine's dispatcher.
#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "tovix2d/ui/Button.h"
#include "tovix2d/ui/CheckBox.h"
#include "tovix2d/ui/ImageView.h"
#include "tovix2d/ui/LoadingBar.h"
#include "tovix2d/ui/RadioButtonGroup.h"
#include "tovix2d/ui/Slider.h"

namespace tovix2d::test {
namespace {

using ui::Widget;

// Shares one set of small images and one event log between the tests. Buttons come from
// placedButton, and touches go through down, move and up with a touch number and a point in the
// scene. A widget has to be in the scene before a touch can reach it.
class ButtonsTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The sizes matter: the positions, percentages and scales expected below are worked out from
    // them, such as 100 by 40 for a button and 200 by 10 for a bar.
    writePng("ui/normal.png", 100, 40);
    writePng("ui/pressed.png", 100, 40);
    writePng("ui/disabled.png", 100, 40);
    writePng("ui/box.png", 30, 30);
    writePng("ui/mark.png", 20, 20);
    writePng("ui/bar.png", 200, 10);
    writePng("ui/ball.png", 20, 20);
  }

  // Centres a 100 by 40 button on (200, 200), so it takes touches from x 150 to 250 and y 180 to
  // 220. An empty name for the pressed image gives a button without one. Both listeners write to
  // the fixture, so buttons made in the same test share the log and the count.
  ui::Button* placedButton(const std::string& pressed) {
    ui::Button* b = ui::Button::create("ui/normal.png", pressed, "ui/disabled.png");
    b->setPosition(Vec2(200, 200));
    b->addTouchEventListener([this](Ref*, Widget::TouchEventType t) { events.push_back(static_cast<int>(t)); });
    b->addClickEventListener([this](Ref*) { ++clicks; });
    scene->addChild(b);
    return b;
  }

  // Touch event types as numbers, in order of arrival: 0 for the press, 1 for a move, 2 for a
  // release inside and 3 for a release outside.
  std::vector<int> events;
  int clicks = 0;
};

TEST_F(ButtonsTest, PressedStateFollowsTheTouchInsideAndOutside) {
  ui::Button* b = placedButton("ui/pressed.png");
  EXPECT_EQ(b->getContentSize(), Size(100, 40));
  EXPECT_TRUE(b->getRendererNormal()->isVisible());
  down(1, Vec2(210, 205));
  EXPECT_TRUE(b->isHighlighted());
  EXPECT_TRUE(b->getRendererClicked()->isVisible());
  EXPECT_FALSE(b->getRendererNormal()->isVisible());
  // At x 400 the finger is far past the right edge at 250. The button drops its highlight but
  // keeps following the touch, which is why coming back lights it again.
  move(1, Vec2(400, 205));
  EXPECT_FALSE(b->isHighlighted());
  EXPECT_TRUE(b->getRendererNormal()->isVisible());
  move(1, Vec2(240, 215));
  EXPECT_TRUE(b->isHighlighted());
  up(1, Vec2(240, 215));
  EXPECT_FALSE(b->isHighlighted());
  EXPECT_EQ(clicks, 1);
  // One press, two moves and one release. The move that ended outside is reported like the one
  // that came back.
  EXPECT_EQ(events, (std::vector<int>{0, 1, 1, 2}));

  events.clear();
  // Here the finger lifts outside with no move reported first, so the release alone must decide:
  // it ends as 3, not 2, and the click count stays at 1.
  down(2, Vec2(200, 200));
  up(2, Vec2(10, 10));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(events, (std::vector<int>{0, 3}));
}

TEST_F(ButtonsTest, TouchesOutsideHiddenOrDisabledButtonsDoNothing) {
  ui::Button* b = placedButton("ui/pressed.png");
  // 50 to the left of the button's edge at x 150.
  down(1, Vec2(100, 200));
  up(1, Vec2(100, 200));
  b->setVisible(false);
  down(2, Vec2(200, 200));
  up(2, Vec2(200, 200));
  // Each obstacle is lifted before the next is set, so every gesture is stopped by one cause only.
  b->setVisible(true);
  b->setEnabled(false);
  EXPECT_TRUE(b->getRendererDisabled()->isVisible());
  EXPECT_FALSE(b->getRendererNormal()->isVisible());
  down(3, Vec2(200, 200));
  up(3, Vec2(200, 200));
  b->setEnabled(true);
  b->setTouchEnabled(false);
  down(4, Vec2(200, 200));
  up(4, Vec2(200, 200));
  // Checked once for all four gestures: even the press must go unreported, not just the click.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonsTest, ZoomShowsThePressWithoutAPressedImageOrWithThePressedAction) {
  ui::Button* plain = placedButton("");
  // The zoom is added to a scale of 1, so this sum, about 0.1, gives 1.1 while pressed.
  plain->setZoomScale(-1.0f + 1.1f);
  down(1, Vec2(200, 200));
  EXPECT_FLOAT_EQ(plain->getRendererNormal()->getScaleX(), 1.1f);
  up(1, Vec2(200, 200));
  EXPECT_FLOAT_EQ(plain->getRendererNormal()->getScaleX(), 1.0f);

  // The second button is placed on the same spot, so the first has to leave the scene or both
  // would lie under the touch.
  plain->removeFromParent();
  ui::Button* action = placedButton("ui/pressed.png");
  action->setPressedActionEnabled(true);
  action->setZoomScale(0.2f);
  Label* title = Label::createWithTTF("OK", kFontFile, 20);
  action->setTitleLabel(title);
  EXPECT_EQ(title->getParent(), action);
  // The title has the button as its parent but is kept out of the ordinary children, so code
  // walking getChildren does not meet it. It sits in the middle of the 100 by 40 button, at (50,
  // 20).
  EXPECT_TRUE(action->getChildren().empty());
  EXPECT_EQ(title->getPosition(), Vec2(50, 20));
  down(2, Vec2(200, 200));
  // With the pressed action on, the pressed image is zoomed as well as shown, and the title grows
  // by the same 1 + 0.2.
  EXPECT_FLOAT_EQ(action->getRendererClicked()->getScaleX(), 1.2f);
  EXPECT_FLOAT_EQ(title->getScaleX(), 1.2f);
  up(2, Vec2(200, 200));
  EXPECT_FLOAT_EQ(title->getScaleX(), 1.0f);
}

TEST_F(ButtonsTest, SizeFollowsTheImageUntilAdaptingIsOff) {
  ui::Button* b = ui::Button::create("ui/normal.png");
  // While the button adapts to its image the size asked for has no visible effect, but it is
  // remembered: switching adapting off brings out 50 by 10 without setting it again.
  b->setContentSize(Size(50, 10));
  EXPECT_EQ(b->getContentSize(), Size(100, 40));
  b->ignoreContentAdaptWithSize(false);
  EXPECT_EQ(b->getContentSize(), Size(50, 10));
  // A plain image is stretched by scale, 50 / 100 across. With nine slices on, the renderer takes
  // the size itself instead.
  EXPECT_FLOAT_EQ(b->getRendererNormal()->getScaleX(), 0.5f);
  b->setScale9Enabled(true);
  EXPECT_EQ(b->getRendererNormal()->getContentSize(), Size(50, 10));
  EXPECT_EQ(b->getRendererNormal()->getRenderMode(), Sprite::RenderMode::SLICE9);
  // With no image to measure, the button takes its size from the title.
  ui::Button* frameless = ui::Button::create();
  frameless->setTitleText("Go");
  EXPECT_FALSE(frameless->isNormalTextureLoaded());
  EXPECT_EQ(frameless->getTitleText(), "Go");
  EXPECT_EQ(frameless->getContentSize(), frameless->getTitleLabel()->getContentSize());
}

TEST_F(ButtonsTest, CheckBoxTapsToggleAndReport) {
  ui::CheckBox* c = ui::CheckBox::create("ui/box.png", "ui/mark.png");
  c->setPosition(Vec2(100, 100));
  std::vector<ui::CheckBox::EventType> log;
  c->addEventListener([&](Ref*, ui::CheckBox::EventType t) { log.push_back(t); });
  scene->addChild(c);
  EXPECT_FALSE(c->isSelected());
  EXPECT_FALSE(c->getRendererFrontCross()->isVisible());
  down(1, Vec2(100, 100));
  // No pressed image was given, so the press shows as a zoom of the box.
  EXPECT_FLOAT_EQ(c->getRendererBackground()->getScaleX(), 1.1f);
  up(1, Vec2(100, 100));
  EXPECT_TRUE(c->isSelected());
  EXPECT_TRUE(c->getRendererFrontCross()->isVisible());
  down(2, Vec2(100, 100));
  up(2, Vec2(100, 100));
  EXPECT_FALSE(c->isSelected());
  down(3, Vec2(100, 100));
  // Lifted well outside the 30 by 30 box, so the tap does not count and the state stays as it was.
  up(3, Vec2(300, 100));
  EXPECT_FALSE(c->isSelected());
  c->setTouchEnabled(false);
  // Selecting from code works with touch off and is not reported: the log below holds just the two
  // taps that toggled the box.
  c->setSelected(true);
  down(4, Vec2(100, 100));
  up(4, Vec2(100, 100));
  EXPECT_TRUE(c->isSelected());
  EXPECT_EQ(log, (std::vector<ui::CheckBox::EventType>{ui::CheckBox::EventType::SELECTED,
                                                       ui::CheckBox::EventType::UNSELECTED}));
}

TEST_F(ButtonsTest, RadioGroupKeepsOneSelectionAndReportsChanges) {
  ui::RadioButtonGroup* group = ui::RadioButtonGroup::create();
  scene->addChild(group);
  ui::RadioButton* buttons[3];
  for (int i = 0; i < 3; ++i) {
    buttons[i] = ui::RadioButton::create("ui/box.png", "ui/mark.png");
    // Centres at x 100, 150 and 200 with boxes 30 wide, so no two overlap and a tap at 150 can
    // only hit the second.
    buttons[i]->setPosition(Vec2(100.0f + 50.0f * static_cast<float>(i), 100));
    group->addChild(buttons[i]);
  }
  // Selected before it joins the group. The group must take over that state when the button is
  // registered last, in place of whichever button it held until then. Being a child of the group
  // is not enough; addRadioButton is what makes it a member.
  buttons[2]->setSelected(true);
  group->addRadioButton(buttons[0]);
  group->addRadioButton(buttons[1]);
  group->addRadioButton(buttons[2]);
  EXPECT_EQ(group->getSelectedButtonIndex(), 2);
  EXPECT_FALSE(buttons[0]->isSelected());
  std::vector<int> changes;
  group->addEventListener([&](ui::RadioButton*, int index, ui::RadioButtonGroup::EventType) { changes.push_back(index); });
  down(1, Vec2(150, 100));
  up(1, Vec2(150, 100));
  EXPECT_TRUE(buttons[1]->isSelected());
  EXPECT_FALSE(buttons[2]->isSelected());
  // Tapping the selected one changes nothing; without switch-off it cannot be turned off.
  down(2, Vec2(150, 100));
  up(2, Vec2(150, 100));
  // The group also refuses a change made from code, and neither this nor the second tap adds to
  // the log.
  buttons[1]->setSelected(false);
  EXPECT_TRUE(buttons[1]->isSelected());
  EXPECT_EQ(changes, (std::vector<int>{1}));
  group->setAllowedNoSelection(true);
  buttons[1]->setSelected(false);
  EXPECT_EQ(group->getSelectedButtonIndex(), -1);
  EXPECT_EQ(group->getRadioButtonByIndex(7), nullptr);

  ui::RadioButtonGroup* fresh = ui::RadioButtonGroup::create();
  ui::RadioButton* first = ui::RadioButton::create("ui/box.png", "ui/mark.png");
  // A group that must have a selection picks the first button it is given, without a touch.
  fresh->addRadioButton(first);
  EXPECT_TRUE(first->isSelected());
}

TEST_F(ButtonsTest, SliderPercentFollowsTheBall) {
  ui::Slider* s = ui::Slider::create("ui/bar.png", "ui/ball.png");
  s->setPosition(Vec2(300, 300));  // the bar runs from x 200 to 400
  std::vector<ui::Slider::EventType> log;
  s->addEventListener([&](Ref*, ui::Slider::EventType t) { log.push_back(t); });
  scene->addChild(s);
  EXPECT_EQ(s->getContentSize(), Size(200, 10));
  // 50 along a bar of 200 gives 25 percent. The ball's position is in the slider's own space: 50
  // across and half the bar's height up.
  down(1, Vec2(250, 300));
  EXPECT_EQ(s->getPercent(), 25);
  EXPECT_EQ(s->getBallRenderer()->getPosition(), Vec2(50, 5));
  EXPECT_FLOAT_EQ(s->getBallNormalRenderer()->getScaleX(), 1.1f);
  // Past the right end and above the bar, yet the drag goes on and the percent stops at 100.
  move(1, Vec2(500, 320));
  EXPECT_EQ(s->getPercent(), 100);
  up(1, Vec2(500, 320));
  // On a press the new percent is reported before the ball going down. The release at the same
  // point changes no percent and so reports only the ball.
  EXPECT_EQ(log, (std::vector<ui::Slider::EventType>{ui::Slider::EventType::ON_PERCENTAGE_CHANGED,
                                                     ui::Slider::EventType::ON_BALL_DOWN,
                                                     ui::Slider::EventType::ON_PERCENTAGE_CHANGED,
                                                     ui::Slider::EventType::ON_BALL_UP}));
  // Lowering the maximum pulls the current percent down with it, from 100 to 50.
  s->setMaxPercent(50);
  EXPECT_EQ(s->getPercent(), 50);
  s->setPercent(-5);
  EXPECT_EQ(s->getPercent(), 0);
}

TEST_F(ButtonsTest, SliderProgressBarShowsThePercentOfItsImage) {
  ui::Slider* s = ui::Slider::create("ui/bar.png", "ui/ball.png");
  s->loadProgressBarTexture("ui/bar.png");
  s->setPercent(30);
  // The progress image is cropped, not squeezed: 30 percent of 200 is 60, at full height.
  EXPECT_FLOAT_EQ(s->getProgressBarRenderer()->getTextureRect().size.width, 60.0f);
  EXPECT_FLOAT_EQ(s->getProgressBarRenderer()->getTextureRect().size.height, 10.0f);
  s->setScale9Enabled(true);
  s->ignoreContentAdaptWithSize(false);
  s->setContentSize(Size(300, 10));
  // With nine slices the bar is resized instead of cropped: 30 percent of 300 is 90.
  EXPECT_FLOAT_EQ(s->getProgressBarRenderer()->getContentSize().width, 90.0f);
}

TEST_F(ButtonsTest, LoadingBarShowsThePercentOfItsImage) {
  ui::LoadingBar* bar = ui::LoadingBar::create("ui/bar.png", 40.0f);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getContentSize(), Size(200, 10));
  // 40 percent of the 200 wide image, cut from its left side.
  EXPECT_EQ(bar->getBarRenderer()->getTextureRect(), Rect(0, 0, 80, 10));
  bar->setPercent(150);
  EXPECT_EQ(bar->getPercent(), 100.0f);
  bar->setPercent(-1);
  EXPECT_EQ(bar->getBarRenderer()->getTextureRect().size.width, 0.0f);
  // Filling from the right mirrors the image and pins its right edge to the bar's right end, (200,
  // 5), so it grows leftwards.
  bar->setDirection(ui::LoadingBar::Direction::RIGHT);
  bar->setPercent(50);
  EXPECT_TRUE(bar->getBarRenderer()->isFlippedX());
  EXPECT_EQ(bar->getBarRenderer()->getPosition(), Vec2(200, 5));
  EXPECT_EQ(bar->getBarRenderer()->getAnchorPoint(), Vec2(1.0f, 0.5f));
  bar->ignoreContentAdaptWithSize(false);
  bar->setScale9Enabled(true);
  bar->setContentSize(Size(300, 10));
  // Half of the new width of 300; the height is kept whole.
  EXPECT_EQ(bar->getBarRenderer()->getContentSize(), Size(150, 10));
}

TEST_F(ButtonsTest, ImageViewLoadsFilesAndSpriteFrames) {
  ui::ImageView* v = ui::ImageView::create("ui/box.png");
  EXPECT_TRUE(v->isTextureLoaded());
  EXPECT_EQ(v->getContentSize(), Size(30, 30));
  Texture2D* t = TextureCache::getInstance()->addImage("ui/bar.png");
  // Registers a 50 by 10 part of the bar image under a name of its own. PLIST looks names up among
  // these frames, so the view must end with the frame's size and the shared texture.
  SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(t, Rect(0, 0, 50, 10)), "part.png");
  v->loadTexture("part.png", ui::TextureResType::PLIST);
  EXPECT_EQ(v->getContentSize(), Size(50, 10));
  EXPECT_EQ(v->getImageRenderer()->getTexture(), t);
  // A name that is not found clears the picture already shown instead of leaving the old one in
  // place.
  v->loadTexture("missing.png", ui::TextureResType::PLIST);
  EXPECT_FALSE(v->isTextureLoaded());
  EXPECT_EQ(v->getContentSize(), Size::ZERO);
}

}  // namespace
}  // namespace tovix2d::test
