/*
 * Drives a message window with touches, back key presses and counted frames, and checks the codes,
 * sounds and node states that result. Each test starts from a shown, enabled window without a
 * choice, whose callback appends its codes to a shared list; choose() then slides in one of the
 * button bodies. Code 1 means the message was advanced, 2 to 9 name the eight choice buttons. Raw
 * touches and key presses are followed by a frame before anything is expected, and the list and
 * the recorded sounds are cleared before a step whose result is wanted alone.
 */
#include "Corvane/Menu/Window/MessageWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../MenuWidgetFixture.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/NumericalSelectWindow.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/Modal/Infomation.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/base/Director.h"

namespace {

using Corvane::Menu::Window::MessageWindow;
namespace Se = Corvane::Menu::Se;

class MessageWindowTest : public MenuWidgetTest {
protected:
  // setup() leaves a window disabled, so without the enable(true) here no test would see a code.
  // The callback captures the fixture; that holds because TearDown() lets go of the window while
  // the code list still exists.
  void SetUp() override {
    MenuWidgetTest::SetUp();
    window = MessageWindow::create();
    StaticInstance::mSceneRenderTree->getHudLayer()->addChild(window.get());
    window->setup();
    window->setVisible(true);
    window->setFrame(false, true, false);
    window->setChoice(MessageWindow::Remove, false);
    window->enable(true);
    window->setCallback([this](int code) { codes.push_back(code); });
  }
  void TearDown() override {
    window->removeFromParent();
    window = nullptr;
    MenuWidgetTest::TearDown();
  }
  // Two names are needed where bodies share button names: node_btn_left, node_btn_center and
  // node_btn_right occur in both three-button bodies, so the body's name has to narrow the search.
  tovix2d::Node& node(const char* a, const char* b = nullptr) {
    return b == nullptr ? Tovix2dEx::child(*window, a) : Tovix2dEx::child(*window, a, b);
  }
  // Buttons give no answer while their body slides. The slide is over after 6 frames, as the
  // opening test checks, so 8 frames leave the buttons ready for a tap.
  void choose(int32_t kind) {
    window->setChoice(kind, true);
    window->slideChoice(true);
    frames(8);
  }

  tovix2d::RefPtr<MessageWindow> window;
  std::vector<int> codes;
};

TEST_F(MessageWindowTest, SetUpLeavesItHiddenDisabledAndWithoutAChoice) {
  // A second window is made because the fixture has already enabled its own and set its frame,
  // which would hide the state that setup() leaves.
  auto fresh = MessageWindow::create();
  StaticInstance::mSceneRenderTree->getHudLayer()->addChild(fresh.get());
  fresh->setup();
  EXPECT_FALSE(fresh->isEnable());
  EXPECT_FALSE(Tovix2dEx::child(*fresh, "node_window_choice").isVisible());
  EXPECT_EQ(fresh->getChoiceNode()->getName(), "node_window_choice");
  EXPECT_EQ(fresh->getMessageLabel()->getString(), "");
  EXPECT_TRUE(fresh->isOpenDone());
  EXPECT_TRUE(fresh->isChoiceSlideDone());
  fresh->removeFromParent();
}

TEST_F(MessageWindowTest, ATapOnTheFrameReportsOnceOnTouchDown) {
  const tovix2d::Vec2 p = middle(node("node_win_message"));
  down(1, p);
  frame();
  EXPECT_EQ(codes, std::vector<int>{1});
  EXPECT_TRUE(window->isTouched());
  up(1, p);
  frame();
  EXPECT_EQ(codes, std::vector<int>{1}) << "swallowed: the screen does not report it again";
  // The touched flag is not tied to the finger alone: it is read as cleared only after update()
  // has run following the release.
  window->update();
  EXPECT_FALSE(window->isTouched());
  // Centred in x and high enough to miss the message frame, so the touch falls to the screen-wide
  // handling, which waits for the release.
  const tovix2d::Vec2 above(375, 1200);
  down(2, above);
  frame();
  EXPECT_EQ(codes.size(), 1u);
  up(2, above);
  frame();
  EXPECT_EQ(codes, (std::vector<int>{1, 1})) << "elsewhere the screen reports on release";
}

TEST_F(MessageWindowTest, AChosenButtonDisablesAllEightUntilTheNextChoice) {
  choose(MessageWindow::YesNo);
  // Sliding a choice in plays the open sound, so the record is emptied after choose(); otherwise
  // two ids would stand where one is expected.
  crikit::clearCalls();
  tapNode(node("node_window_choice", "node_btn_no"));
  EXPECT_EQ(codes, std::vector<int>{3});
  EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{Se::getSeId(Se::Cancel)});
  tapNode(node("node_window_choice", "node_btn_yes"));
  EXPECT_EQ(codes.size(), 1u);
  // Showing another choice makes the buttons usable again, including those of a body not tapped
  // before: the list goes from {3} to {3, 6}.
  choose(MessageWindow::ThreeButtons);
  tapNode(node("node_win_choice_3btn", "node_btn_right"));
  EXPECT_EQ(codes, (std::vector<int>{3, 6}));
}

// Every button of the three bodies: the code it reports and the sound it plays.
TEST_F(MessageWindowTest, EachChoiceButtonReportsItsCodeWithItsSound) {
  struct Case {
    int32_t kind;
    const char* body;
    const char* button;
    int code;
    Se::eID se;
  };
  const Case cases[] = {
      {MessageWindow::YesNo, "node_window_choice", "node_btn_yes", 2, Se::Decide},
      {MessageWindow::YesNo, "node_window_choice", "node_btn_no", 3, Se::Cancel},
      {MessageWindow::ThreeButtons, "node_win_choice_3btn", "node_btn_left", 4, Se::Select},
      {MessageWindow::ThreeButtons, "node_win_choice_3btn", "node_btn_center", 5, Se::Select},
      {MessageWindow::ThreeButtons, "node_win_choice_3btn", "node_btn_right", 6, Se::Select},
      {MessageWindow::ThreeButtons2, "node_win_choice_3btn_2", "node_btn_left", 7, Se::Cancel},
      {MessageWindow::ThreeButtons2, "node_win_choice_3btn_2", "node_btn_center", 8, Se::Select},
      {MessageWindow::ThreeButtons2, "node_win_choice_3btn_2", "node_btn_right", 9, Se::Select},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.body) + "/" + c.button);
    choose(c.kind);
    codes.clear();
    crikit::clearCalls();
    tapNode(node(c.body, c.button));
    EXPECT_EQ(codes, std::vector<int>{c.code});
    EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{Se::getSeId(c.se)});
    // Takes the body away before the next row, so each row starts from a window without a choice,
    // even when the same kind follows.
    window->setChoice(MessageWindow::Remove, false);
  }
  // A disabled window keeps its shown buttons silent and reports nothing.
  choose(MessageWindow::YesNo);
  // Disabled only after choose() has run its frames, so the silence comes from enable(false) and
  // not from an unfinished slide.
  window->enable(false);
  codes.clear();
  crikit::clearCalls();
  tapNode(node("node_window_choice", "node_btn_yes"));
  EXPECT_TRUE(codes.empty());
  EXPECT_TRUE(soundkit::startedIds().empty());
}

// The answer depends on the choice on show: yes/no gives 3, the code of its no button; the first
// three-button body gives nothing; the second gives 7, the code of its left button; without a
// choice the key gives 1, like a tap on the message.
TEST_F(MessageWindowTest, TheBackKeyAnswersNoOnlyForTheYesNoChoice) {
  choose(MessageWindow::YesNo);
  crikit::clearCalls();
  pressBackKey();
  frame();
  EXPECT_EQ(codes, std::vector<int>{3});
  EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{Se::getSeId(Se::Cancel)});
  window->setChoice(MessageWindow::Remove, false);
  codes.clear();
  choose(MessageWindow::ThreeButtons);
  pressBackKey();
  frame();
  EXPECT_TRUE(codes.empty()) << "the first three-button body has no back answer";
  window->setChoice(MessageWindow::Remove, false);
  choose(MessageWindow::ThreeButtons2);
  pressBackKey();
  frame();
  EXPECT_EQ(codes, std::vector<int>{7});
  window->setChoice(MessageWindow::Remove, false);
  codes.clear();
  pressBackKey();
  frame();
  EXPECT_EQ(codes, std::vector<int>{1}) << "no choice: the back key advances";
  EXPECT_TRUE(window->isTouched());
}

TEST_F(MessageWindowTest, WhileAChoiceShowsTheFrameStillAdvancesButTheScreenDoesNot) {
  choose(MessageWindow::YesNo);
  const tovix2d::Vec2 above(375, 1200);
  down(1, above);
  frame();
  up(1, above);
  frame();
  EXPECT_TRUE(codes.empty());
  // The same code 1 still comes from the message frame while the yes/no body is up; only the touch
  // outside the frame was held back.
  tapNode(node("node_win_message"));
  EXPECT_EQ(codes, std::vector<int>{1});
  window->setChoice(MessageWindow::Remove, false);
  down(2, above);
  frame();
  up(2, above);
  frame();
  EXPECT_EQ(codes, (std::vector<int>{1, 1})) << "the choice gone, the screen advances again";
}

TEST_F(MessageWindowTest, OpeningScalesTheFrameInAndChoicesSlideFromBelow) {
  window->open(true);
  EXPECT_FALSE(window->isOpenDone());
  EXPECT_EQ(node("node_win_message").getScale(), 0.0f);
  frames(6);
  EXPECT_TRUE(window->isOpenDone());
  EXPECT_FLOAT_EQ(node("node_win_message").getScale(), 1.0f);
  window->setChoice(MessageWindow::YesNo, true);
  // Read before slideChoice() moves the node, since this resting place is what both the start
  // offset and the end position are measured against.
  const tovix2d::Vec2 home = window->getChoiceNode()->getPosition();
  crikit::clearCalls();
  window->slideChoice(true);
  EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{Se::getSeId(Se::OpenWindow)});
  // With a window 1334 high this is about 444.7, so the body starts that far under its resting
  // place and rises with x unchanged.
  const float third = tovix2d::Director::getInstance()->getWinSize().height / 3.0f;
  EXPECT_NEAR(window->getChoiceNode()->getPositionY(), home.y - third, 0.01f) << "starts a third of the screen below";
  EXPECT_FALSE(window->isChoiceSlideDone());
  tapNode(node("node_window_choice", "node_btn_yes"));
  EXPECT_TRUE(codes.empty()) << "no answer before the slide has ended";
  frames(6);
  EXPECT_TRUE(window->isChoiceSlideDone());
  EXPECT_NEAR(window->getChoiceNode()->getPositionY(), home.y, 0.01f);
  EXPECT_FLOAT_EQ(window->getChoiceNode()->getPositionX(), home.x);
}

// The window ranks with the back buttons, under a quantity picker even when its choice comes later.
TEST_F(MessageWindowTest, AQuantityPickerKeepsTheBackKeyFromALaterChoice) {
  tovix2d::RefPtr<Corvane::Menu::NumericalSelectWindow> picker =
      Corvane::Menu::NumericalSelectWindow::create(Corvane::Menu::NumericalSelectWindow::Owned);
  scene->addChild(picker.get());
  int closed = 0;
  picker->setCallbackClosed([&closed] { ++closed; });
  // The picker claims the back key first and the choice comes after it. If the later claim simply
  // won, the window would answer with 3; instead the picker closes and the code list stays empty.
  picker->enableBackKey(true);
  choose(MessageWindow::YesNo);
  pressBackKey();
  frame();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(codes.empty());
  picker->removeFromParent();
}

TEST_F(MessageWindowTest, AConfirmationBoxTakesTheBackKeyFromTheWindow) {
  using Corvane::Menu::Window::Modal::Infomation;
  tovix2d::RefPtr<Infomation> box = Infomation::create(Infomation::YesNo);
  scene->addChild(box.get());
  int backs = 0;
  box->setBackKeyCallback([&backs] { ++backs; });
  pressBackKey();
  frame();
  EXPECT_EQ(backs, 1);
  EXPECT_TRUE(codes.empty());
  // The callback refers to a local counter, so it is taken off before the test ends and the
  // counter goes out of scope.
  box->removeBackKeyCallback();
  box->removeFromParent();
}

TEST_F(MessageWindowTest, FramesAndNamePlate) {
  window->setFrame(true, true, false);
  EXPECT_TRUE(node("node_win_name").isVisible());
  EXPECT_FALSE(node("node_win").isVisible());
  window->setNameWidth(150);
  EXPECT_FLOAT_EQ(node("node_win_name", "spr_window_name").getContentSize().width, 150.0f);
  EXPECT_FLOAT_EQ(node("node_win_name", "spr_window_name").getContentSize().height, 50.0f);
  // The name plate depends on the second flag as well as its own: (true, true, false) shows it,
  // (true, false, false) hides it although the first flag is still set.
  window->setFrame(true, false, false);
  EXPECT_FALSE(node("node_win_name").isVisible());
  window->enable(false);
  tapNode(node("node_win_message"));
  EXPECT_TRUE(codes.empty()) << "a disabled window reports nothing";
}

}  // namespace
