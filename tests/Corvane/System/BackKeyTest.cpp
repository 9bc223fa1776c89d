/*
 * Sends back key presses through the engine's key input and checks which handler answers. An
 * enabled handler occupies the slot of its level in the shared StaticInstance::m_back_key, and the
 * highest occupied level wins. A press is answered while a frame runs, so the tests press, call
 * frame() and then compare the levels collected in invoked.
 */
#include "Corvane/System/BackKey.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "App/StaticInstance.h"
#include "Corvane/System/BackKeyCallback.h"
#include "Corvane/System/RunningScreenFixture.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "tovix2d/tovix2d.h"

namespace {

using Corvane::System::BackKey;
using Corvane::System::BackKeyCallback;

class BackKeyTest : public RunningScreenTest {
protected:
  // The handler comes back disabled, so a test must call enable() before it can answer. Its
  // callback writes to this fixture, so it must not outlive the test.
  std::unique_ptr<BackKeyCallback> handler(int level) {
    std::unique_ptr<BackKeyCallback> h = BackKeyCallback::create();
    h->set([this, level] { invoked.push_back(level); }, level);
    return h;
  }
  void press() { pressBackKey(); }

  std::vector<int> invoked;
};

TEST_F(BackKeyTest, HighestEnabledLevelAnswersThePress) {
  auto low = handler(1);
  auto high = handler(3);
  low->enable();
  high->enable();
  press();
  frame();
  EXPECT_EQ(invoked, (std::vector<int>{3}));
  high->disable();
  press();
  frame();
  // The list accumulates over the test: 3 is the first press, 1 the second.
  EXPECT_EQ(invoked, (std::vector<int>{3, 1}));
}

TEST_F(BackKeyTest, TwoPressesInOneFrameInvokeOnce) {
  auto h = handler(0);
  h->enable();
  press();
  press();
  frame();
  // The extra frame would expose a second press that had been queued instead of merged.
  frame();
  EXPECT_EQ(invoked, (std::vector<int>{0}));
}

TEST_F(BackKeyTest, PressWhileAFingerIsDownIsDropped) {
  auto h = handler(2);
  h->enable();
  // A button under the finger holds the unique touch.
  tovix2d::RefPtr<tovix2d::Node> button = tovix2d::makeRef<tovix2d::Node>();
  // The button fills the whole 750 x 1334 view, so the touch at (100, 100) is sure to land on it.
  button->setContentSize(tovix2d::Size(750, 1334));
  scene->addChild(button.get());
  Tovix2dEx::EventListenerTouchOneByOne::create(*button, 0);
  const std::intptr_t id = 1;
  const float x = 100, y = 100;
  view->handleTouchesBegin(1, &id, &x, &y);
  press();
  frame();
  view->handleTouchesEnd(1, &id, &x, &y);
  // Frames run after the finger lifts to prove that the press was discarded, not postponed.
  frame();
  frame();
  EXPECT_TRUE(invoked.empty());
  press();
  frame();
  EXPECT_EQ(invoked, (std::vector<int>{2}));
}

TEST_F(BackKeyTest, PressWithNoHandlerIsIgnored) {
  press();
  // This frame uses up the press while no handler exists, so the one enabled later must not
  // receive it.
  frame();
  auto h = handler(4);
  h->enable();
  frame();
  EXPECT_TRUE(invoked.empty());
}

TEST_F(BackKeyTest, ClearWithoutForceLeavesAnotherHandlersSlot) {
  auto a = handler(2);
  auto b = handler(2);
  a->enable();
  // The slot of level 2 belongs to a, so clearing it on behalf of b does nothing unless force is
  // true.
  StaticInstance::m_back_key->clear(b.get(), 2, false);
  press();
  frame();
  EXPECT_EQ(invoked, (std::vector<int>{2}));
  StaticInstance::m_back_key->clear(b.get(), 2, true);
  press();
  frame();
  EXPECT_EQ(invoked, (std::vector<int>{2}));
}

TEST_F(BackKeyTest, DestroyedHandlerNoLongerAnswers) {
  auto low = handler(0);
  low->enable();
  {
    // The inner scope destroys the level 4 handler, which would otherwise outrank level 0.
    auto high = handler(4);
    high->enable();
  }
  press();
  frame();
  EXPECT_EQ(invoked, (std::vector<int>{0}));
}

TEST_F(BackKeyTest, MovingAHandlerToAnotherLevelLeavesTheOldSlot) {
  auto h = handler(1);
  h->enable();
  // If h answered at level 3 it would outrank level 2 and push 99. The result {2} shows that set()
  // alone does not register the handler at its new level.
  h->set([this] { invoked.push_back(99); }, 3);
  auto other = handler(2);
  other->enable();
  press();
  frame();
  EXPECT_EQ(invoked, (std::vector<int>{2}));
}

TEST_F(BackKeyTest, LevelAboveFourIsOutOfRange) {
  auto h = BackKeyCallback::create();
  EXPECT_THROW(StaticInstance::m_back_key->set(h.get(), 5), std::out_of_range);
  EXPECT_THROW(StaticInstance::m_back_key->clear(h.get(), 5, true), std::out_of_range);
  // Valid levels are 0 to 4. set() accepts 7 without complaint, and the exception comes only when
  // enable() reaches for the slot.
  h->set([] {}, 7);
  EXPECT_THROW(h->enable(), std::out_of_range);
}

}  // namespace
