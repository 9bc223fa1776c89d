/*
 * Drives the menu buttons with simulated touches on a 100 by 100 node and checks which callbacks
 * fire, in what order and when, and how the node looks meanwhile. The fixture puts one Basic on
 * the node, and its callbacks write to a shared log that the tests read after stepping frames by
 * hand. Tests of Cycle and Select first detach that button, since both would otherwise answer
 * touches on the same node, and detach their own widget before they end.
 */
#include "Corvane/Menu/Button/Basic.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Lib/Tovix2dEx/Touch/TouchFixture.h"

namespace {

using Corvane::Menu::Button::Basic;
using Corvane::Menu::Button::CallbackInfo;
using Corvane::Menu::Button::Cycle;

class ButtonBasicTest : public Tovix2dEx::test::TouchTest {
protected:
  void SetUp() override {
    TouchTest::SetUp();
    node = box(100, 100, 100, 100);
    button = Basic::create();
    button->setup(node, 7, record("tap"));
    button->setCallbackRepeat(record("repeat"));
    button->setCallbackLongTouch(record("long"));
    button->setCallbackBegan(record("began"));
    button->setCallbackCanceled(record("canceled"));
    button->setCallbackReject(record("reject"));
  }
  void TearDown() override {
    // Runs a second time in the tests that have already detached the button, so detaching has to
    // stay repeatable.
    button->removeFromEventListener();
    TouchTest::TearDown();
  }
  // The text is captured by value because the parameter is gone by the time a touch calls the
  // lambda.
  Basic::Callback record(const std::string& what) {
    return [this, what](const CallbackInfo& info) {
      events.push_back(what);
      tags.push_back(info.tag);
      times.push_back(elapsed);
    };
  }
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      frame();
      // The clock moves on after the frame, so a callback fired in the first frame is logged at 0
      // and one in the fourth at three frame lengths.
      elapsed += Tovix2dEx::test::kFrame;
    }
  }
  void tap() {
    down(1, 150, 150);
    run(2);
    up(1, 150, 150);
    run(2);
  }
  int count(const std::string& what) const { return static_cast<int>(std::count(events.begin(), events.end(), what)); }

  tovix2d::Node* node = nullptr;
  std::shared_ptr<Basic> button;
  // The three lists grow together, so events[i], tags[i] and times[i] describe one call; a test
  // that clears only events loses that pairing.
  std::vector<std::string> events;
  std::vector<int32_t> tags;
  std::vector<float> times;
  float elapsed = 0.0f;
};

TEST_F(ButtonBasicTest, TwoSecondHoldGivesBeganRepeatsAndOneLongTouch) {
  down(1, 150, 150);
  run(60);
  up(1, 150, 150);
  run(1);
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0], "began");
  EXPECT_EQ(events[1], "repeat");
  EXPECT_EQ(count("long"), 1);
  const auto longAt = std::find(events.begin(), events.end(), "long") - events.begin();
  EXPECT_NEAR(times[static_cast<std::size_t>(longAt)], 0.5f, 0.04f);
  // From 0.5 s a repeat every 1/12 s, on 1/30 s frames: 15 to 18 in the last 1.5 s.
  EXPECT_GE(count("repeat"), 1 + 15);
  // 1.5 s holds 18 intervals of 1/12 s. An interval is 2.5 frames, so if each one waited for its
  // third frame, the 45 frames left would give 15. The extra 1 is the repeat that comes right
  // after the press.
  EXPECT_LE(count("repeat"), 1 + 18);
  for (int32_t t : tags) EXPECT_EQ(t, 7);
  EXPECT_EQ(events.back(), "tap");
}

TEST_F(ButtonBasicTest, BehaviourDecidesLookAndWhatATapCalls) {
  struct Case {
    Corvane::Menu::Button::eBehavior behavior;
    bool gray;
    const char* calls;  // null: the touch is ignored
  };
  // The order matters for the colour: DisableInput follows the grey Disable, so its white shows
  // that the tint is taken off again.
  const Case cases[] = {{Corvane::Menu::Button::Execute, false, "tap"},
                        {Corvane::Menu::Button::Disable, true, nullptr},
                        {Corvane::Menu::Button::DisableInput, false, nullptr},
                        {Corvane::Menu::Button::Reject, true, "reject"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.behavior);
    events.clear();
    button->change(c.behavior);
    EXPECT_EQ(node->getColor(), c.gray ? tovix2d::Color3B(130, 130, 130) : tovix2d::Color3B(255, 255, 255));
    tap();
    if (c.calls == nullptr) {
      // Not even "began" is logged, so the touch is refused at the press and not at the release.
      EXPECT_TRUE(events.empty());
    } else {
      EXPECT_EQ(count(c.calls), 1);
      EXPECT_EQ(count(c.calls == std::string("tap") ? "reject" : "tap"), 0);
    }
  }
}

// Each setter picks the behaviour its flag names.
TEST_F(ButtonBasicTest, EnableSettersChooseTheirBehaviour) {
  using namespace Corvane::Menu::Button;
  struct Case {
    void (Basic::*setter)(bool);
    bool flag;
    eBehavior expected;
  };
  const Case cases[] = {
      {&Basic::setEnable, true, Execute},       {&Basic::setEnable, false, Disable},
      {&Basic::setEnableInput, true, Execute},  {&Basic::setEnableInput, false, DisableInput},
      {&Basic::setEnableReject, true, Reject},  {&Basic::setEnableReject, false, Execute},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    // Starts from a behaviour other than the expected one, so a setter that did nothing would
    // fail: Execute is reached from Reject, the others from Execute.
    button->change(cases[i].expected == Execute ? Reject : Execute);
    ((*button).*cases[i].setter)(cases[i].flag);
    EXPECT_EQ(button->getBehavior(), cases[i].expected);
  }
}

// The press shrinks the root to 0.9 while held and the release brings it back.
TEST_F(ButtonBasicTest, PressShrinksTheRootUntilReleased) {
  down(1, 150, 150);
  run(3);
  EXPECT_FLOAT_EQ(node->getScale(), 0.9f);
  up(1, 150, 150);
  run(3);
  EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
  EXPECT_EQ(count("tap"), 1);
}

// The hit-test hook decides whether a touch is the button's at all.
TEST_F(ButtonBasicTest, HitTestHookRefusesTouches) {
  button->setCallbackCheckExtend([](tovix2d::Touch&) { return false; });
  tap();
  EXPECT_TRUE(events.empty());
  button->setCallbackCheckExtend([](tovix2d::Touch&) { return true; });
  tap();
  EXPECT_EQ(count("tap"), 1);
}

// A pause is kept apart from the behaviour: setEnable(true) leaves it in force and pause(false)
// lifts it.
TEST_F(ButtonBasicTest, PauseOutlastsEnableUntilResumed) {
  button->pause(true);
  button->setEnable(true);
  tap();
  EXPECT_EQ(count("tap"), 0);
  button->pause(false);
  tap();
  EXPECT_EQ(count("tap"), 1);
  // Resuming a button that was never paused changes nothing: bits set directly stay set.
  button->setPauseFlag(true);
  button->pause(false);
  tap();
  // The count stays at 1 from the tap above, so the flag set directly still blocks.
  EXPECT_EQ(count("tap"), 1);
}

// The finger sliding out, or the system taking the touch: no tap, the node back at full size.
TEST_F(ButtonBasicTest, SlidingOutCancelsInsteadOfTapping) {
  for (const bool slide : {true, false}) {
    SCOPED_TRACE(slide ? "slid out" : "cancelled by the system");
    events.clear();
    down(1, 150, 150);
    run(2);
    if (slide) {
      move(1, 400, 400);
      run(1);
      up(1, 400, 400);
    } else {
      cancel(1, 150, 150);
    }
    run(2);
    EXPECT_EQ(count("tap"), 0);
    // Exactly one: lifting the finger outside after the slide must not report a second cancel.
    EXPECT_EQ(count("canceled"), 1);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
  }
}

TEST_F(ButtonBasicTest, HiddenRootTakesNoPress) {
  button->setVisible(false);
  tap();
  EXPECT_TRUE(events.empty());
}

TEST_F(ButtonBasicTest, CycleWrapsBothWays) {
  button->removeFromEventListener();
  std::shared_ptr<Cycle> cycle = Cycle::create();
  std::vector<int32_t> seen;
  cycle->setup(node, 0, [&seen](const CallbackInfo& info) { seen.push_back(info.tag); });
  cycle->setMaxMin(1, 0);
  tap();
  tap();
  tap();
  // From 0 the value steps to 1, passes the maximum and wraps to 0, then goes to 1 again; the tag
  // carries the new value.
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 0, 1}));
  const std::size_t before = seen.size();
  cycle->setValue(0, false);
  EXPECT_EQ(seen.size(), before) << "a silent set calls nothing";
  cycle->setReverse(true);
  tap();
  EXPECT_EQ(cycle->getValue(), 1) << "below min wraps to max";
  // 3 lies outside the range 0 to 1 and still goes through unclamped.
  cycle->setValue(3, true);
  EXPECT_EQ(seen.back(), 3);
  cycle->setValue(0, false);
  // The wider range tells the directions apart: from 0 a forward step gives 1, while one still
  // reversed would wrap to 2. With a maximum of 1 both would give 1.
  cycle->setMaxMin(2, 0);
  cycle->setup(node, 0, [&seen](const CallbackInfo& info) { seen.push_back(info.tag); });
  tap();
  EXPECT_EQ(cycle->getValue(), 1) << "a setup steps forward again";
  cycle->removeFromEventListener();
}

TEST_F(ButtonBasicTest, SelectShowsItsCoverBeforeTheTap) {
  button->removeFromEventListener();
  tovix2d::Node* cover = tovix2d::Node::create();
  // The name is how setup finds the cover, so both the name and the parent must be set before it.
  cover->setName("node_select_cover");
  node->addChild(cover);
  std::shared_ptr<Corvane::Menu::Button::Select> select = Corvane::Menu::Button::Select::create();
  ASSERT_NE(select, nullptr);
  bool coverShownAtTap = false;
  select->setup(node, 2, [&](const CallbackInfo&) { coverShownAtTap = cover->isVisible(); });
  EXPECT_FALSE(cover->isVisible());
  tap();
  EXPECT_TRUE(coverShownAtTap);
  select->setSelect(1);
  EXPECT_FALSE(cover->isVisible()) << "changing the expression hides the cover";
  select->removeFromEventListener();
}

// Kind 0 shows the cover at once, 1 fades it in once, 2 keeps it blinking.
TEST_F(ButtonBasicTest, SelectKindsShowTheCoverTheirWay) {
  button->removeFromEventListener();
  tovix2d::Node* cover = tovix2d::Node::create();
  cover->setName("node_select_cover");
  node->addChild(cover);
  std::shared_ptr<Corvane::Menu::Button::Select> select = Corvane::Menu::Button::Select::create();
  select->setup(node, 0, nullptr);
  struct Case {
    int kind;
    bool movingAtOnce;
    bool movingLater;
  };
  for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}}) {
    // Has to come first, since changing the kind hides the cover again.
    select->setSelect(c.kind);
    select->setVisibleCover(true);
    EXPECT_TRUE(cover->isVisible()) << c.kind;
    EXPECT_EQ(cover->getNumberOfRunningActions() > 0, c.movingAtOnce) << c.kind;
    // 60 frames, 2 s, outlast the single fade of kind 1 but leave the blink of kind 2 running.
    run(60);
    EXPECT_EQ(cover->getNumberOfRunningActions() > 0, c.movingLater) << c.kind;
  }
  select->removeFromEventListener();
}

// The second cover never shows on a rejecting button.
TEST_F(ButtonBasicTest, SelectCoverOfTheSelectionStaysOffWhileRejecting) {
  button->removeFromEventListener();
  tovix2d::Node* second = tovix2d::Node::create();
  second->setName("spr_select_cover02");
  node->addChild(second);
  std::shared_ptr<Corvane::Menu::Button::Select> select = Corvane::Menu::Button::Select::create();
  select->setup(node, 0, nullptr);
  EXPECT_FALSE(second->isVisible());
  select->change(Corvane::Menu::Button::Reject);
  select->setVisibleSelectCover(true);
  EXPECT_FALSE(second->isVisible());
  select->change(Corvane::Menu::Button::Execute);
  select->setVisibleSelectCover(true);
  EXPECT_TRUE(second->isVisible());
  run(60);
  EXPECT_GT(second->getNumberOfRunningActions(), 0) << "the second cover keeps blinking";
  select->removeFromEventListener();
}

}  // namespace
