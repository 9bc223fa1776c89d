/*
 * Drives touch panels with scripted touches and checks which callbacks they run, how often and in
 * what order. The fixture's panel() wires a new panel so that its callbacks append strings such as
 * "a:tap:4" to one shared list, which the tests compare whole or count in. Touches take effect
 * through frame(), so each down, move or up is followed by at least one. Panels stay registered
 * until TearDown takes them off the event listener.
 */
#include "Corvane/Menu/Panel/Basic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Lib/Tovix2dEx/Touch/TouchFixture.h"

namespace {

using Corvane::Menu::Panel::Basic;
using Corvane::Menu::Panel::CallbackInfo;

class PanelBasicTest : public Tovix2dEx::test::TouchTest {
protected:
  std::shared_ptr<Basic> panel(tovix2d::Node* node, int32_t tag, const std::string& name) {
    std::shared_ptr<Basic> p = Basic::create();
    p->setup(node, tag);
    p->setCallbackTap(record(name, "tap"));
    p->setCallbackRepeat(record(name, "repeat"));
    p->setCallbackCanceled(record(name, "canceled"));
    // Writes another shape than record(): a touch at x 50 on tag 4 gives "a:touch:4@50", with the
    // x cut to a whole number.
    p->setCallbackTapTouchInfo([this, name](tovix2d::Touch& touch, const CallbackInfo& info) {
      events.push_back(name + ":touch:" + std::to_string(info.tag) + "@" + std::to_string(static_cast<int>(touch.getLocation().x)));
    });
    panels.push_back(p);
    return p;
  }
  Basic::Callback record(const std::string& name, const std::string& what) {
    return [this, name, what](const CallbackInfo& info) {
      events.push_back(name + ":" + what + ":" + std::to_string(info.tag));
    };
  }
  // The callbacks capture this fixture, so the panels leave the event listener before the base
  // fixture is torn down.
  void TearDown() override {
    for (auto& p : panels) p->removeFromEventListener();
    TouchTest::TearDown();
  }
  int count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

  std::vector<std::shared_ptr<Basic>> panels;
  std::vector<std::string> events;
};

TEST_F(PanelBasicTest, QuickTapRepeatsOnceThenTaps) {
  panel(box(0, 0, 100, 100), 4, "a");
  down(1, 50, 50);
  frame();
  up(1, 50, 50);
  frame();
  // The press itself gives the first repeat; the release then gives the plain tap before the one
  // with the touch.
  EXPECT_EQ(events, (std::vector<std::string>{"a:repeat:4", "a:tap:4", "a:touch:4@50"}));
}

TEST_F(PanelBasicTest, SlidingOutCancels) {
  panel(box(0, 0, 100, 100), 1, "a");
  down(1, 50, 50);
  frame();
  move(1, 300, 300);
  frame();
  up(1, 300, 300);
  frame();
  EXPECT_EQ(count("a:tap:1"), 0);
  EXPECT_EQ(count("a:canceled:1"), 1);
}

TEST_F(PanelBasicTest, DisabledWithKeptLookIgnoresTouches) {
  tovix2d::Node* node = box(0, 0, 100, 100);
  std::shared_ptr<Basic> p = panel(node, 1, "a");
  p->setEnable(false, true, 0x4);
  EXPECT_EQ(node->getColor(), tovix2d::Color3B(255, 255, 255));
  down(1, 50, 50);
  frame();
  up(1, 50, 50);
  frame();
  EXPECT_TRUE(events.empty());
  // Clears bit 0x4 first, so the next call disables an enabled panel. With false as second
  // argument the node darkens to 130; with true, above, it stayed white.
  p->setEnable(true, false, 0x4);
  p->setEnable(false, false, 0x1);
  EXPECT_EQ(node->getColor(), tovix2d::Color3B(130, 130, 130));
}

TEST_F(PanelBasicTest, OneFingerReachesOnePanel) {
  panel(box(0, 0, 100, 100), 1, "a");
  panel(box(0, 0, 100, 100), 2, "b");
  down(1, 50, 50);
  frame();
  up(1, 50, 50);
  frame();
  // The sum leaves open which of the two overlapping panels wins, but fails if both or neither
  // answer.
  EXPECT_EQ(count("a:tap:1") + count("b:tap:2"), 1);
}

TEST_F(PanelBasicTest, LongPressRepeatsAtTheTouchAtHalfASecondThenEveryTwelfth) {
  panel(box(0, 0, 100, 100), 3, "a");
  down(1, 50, 50);
  frame();
  EXPECT_EQ(count("a:repeat:3"), 1);
  frames(14);  // under 0.5 s held
  EXPECT_EQ(count("a:repeat:3"), 1);
  frames(2);  // past 0.5 s
  EXPECT_EQ(count("a:repeat:3"), 2);
  frames(15);  // half a second more: six more at 1/12 s
  const int held = count("a:repeat:3");
  // One repeat at the touch, one at half a second and six after it make 8; 7 allows for a repeat
  // that falls just past the last frame.
  EXPECT_GE(held, 7);
  EXPECT_LE(held, 8);
  up(1, 50, 50);
  frame();
  EXPECT_EQ(count("a:repeat:3"), held);
  EXPECT_EQ(count("a:tap:3"), 1);
}

TEST_F(PanelBasicTest, CheckExtendRefusesATouchOnTheRoot) {
  std::shared_ptr<Basic> p = panel(box(0, 0, 100, 100), 1, "a");
  p->setCallbackCheckExtend([](tovix2d::Touch& touch) { return touch.getLocation().x < 50; });
  // x 70 fails the callback's x < 50 and gives not even the repeat of the press; x 30 below
  // passes.
  down(1, 70, 50);
  frame();
  up(1, 70, 50);
  frame();
  EXPECT_TRUE(events.empty());
  down(2, 30, 50);
  frame();
  up(2, 30, 50);
  frame();
  EXPECT_EQ(count("a:tap:1"), 1);
}

TEST_F(PanelBasicTest, EachOwnersBitKeepsThePanelPaused) {
  std::shared_ptr<Basic> p = panel(box(0, 0, 100, 100), 1, "a");
  p->setEnable(false, true, 0x1);
  p->setEnable(false, true, 0x2);
  // Bits 0x1 and 0x2 were both set; taking 0x1 away leaves 0x2, so the panel stays off.
  p->setEnable(true, true, 0x1);
  down(1, 50, 50);
  frame();
  up(1, 50, 50);
  frame();
  EXPECT_TRUE(events.empty()) << "the second owner's bit still pauses it";
  p->setEnable(true, true, 0x2);
  down(2, 50, 50);
  frame();
  up(2, 50, 50);
  frame();
  EXPECT_EQ(count("a:tap:1"), 1);
}

TEST_F(PanelBasicTest, SetupOnAnotherNodeLeavesTheOldOne) {
  tovix2d::Node* old = box(0, 0, 100, 100);
  std::shared_ptr<Basic> p = panel(old, 1, "a");
  // The callbacks set by panel() carry over to the new node, while the tag becomes 2, hence
  // "a:tap:2" below.
  p->setup(box(200, 0, 100, 100), 2);
  down(1, 50, 50);
  frame();
  up(1, 50, 50);
  frame();
  EXPECT_TRUE(events.empty()) << "the old root no longer reports";
  down(2, 250, 50);
  frame();
  up(2, 250, 50);
  frame();
  EXPECT_EQ(count("a:tap:2"), 1);
}

}  // namespace
