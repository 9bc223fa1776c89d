/*
 * Sends fake touches to listeners on plain boxes and checks which callbacks and flags result. At
 * most one unique listener holds the touch at a time, and that claim is static, shared by all
 * listeners. Callbacks for down, move and up come at once, while long touch, later repeats, the
 * clearing of flags and the release of the claim wait for an update, so tests step frames between
 * touches. A frame lasts a thirtieth of a second, which the frame counts in the tests rely on.
 */
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "TouchFixture.h"

namespace Tovix2dEx::test {
namespace {

using Listener = Tovix2dEx::EventListenerTouchOneByOne;

class EventListenerTouchOneByOneTest : public TouchTest {
protected:
  // A listener that writes "name:event" for every callback.
  Listener& recorder(tovix2d::Node& node, const std::string& name, int priority = 0) {
    // Priority 0 ties the listener to its node's place in the scene graph, while another value
    // makes it a fixed-priority one that the node's removal does not unregister.
    Listener& l = *Listener::create(node, priority);
    l.setCallbackBegan([this, name](tovix2d::Touch*, tovix2d::Node*) { log.push_back(name + ":began"); })
        .setCallbackMoved([this, name](tovix2d::Touch*, tovix2d::Node*) { log.push_back(name + ":moved"); })
        .setCallbackEnded([this, name](tovix2d::Touch*, tovix2d::Node*) { log.push_back(name + ":ended"); })
        .setCallbackCanceled([this, name](tovix2d::Touch*, tovix2d::Node*) { log.push_back(name + ":cancelled"); })
        .setCallbackDropped([this, name](tovix2d::Touch*, tovix2d::Node*) { log.push_back(name + ":dropped"); })
        .setCallbackLongTouch([this, name](tovix2d::Node*) { log.push_back(name + ":long"); })
        .setCallbackRepeat([this, name](tovix2d::Node*) { log.push_back(name + ":repeat"); });
    return l;
  }

  // Compares whole entries, so "N:long" is not found inside a longer one.
  int count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : log) n += e == entry ? 1 : 0;
    return n;
  }

  // One log serves all listeners of a test, so it also shows the order in which they were called.
  std::vector<std::string> log;
};

TEST_F(EventListenerTouchOneByOneTest, SecondFingerIsRefusedByUniqueListenersAndTakenByNonUniqueOne) {
  tovix2d::Node* a = box(0, 0, 100, 100);
  tovix2d::Node* b = box(200, 0, 100, 100);
  tovix2d::Node* watcher = box(0, 0, 750, 1334);
  recorder(*a, "A");
  recorder(*b, "B");
  recorder(*watcher, "W").setUnique(false);
  // The watcher was added last and would get touches before the boxes. Moving it behind them fixes
  // the order that the expected log states.
  watcher->setLocalZOrder(-1);

  down(1, 50, 50);
  EXPECT_TRUE(Listener::hasUniqueTouch());
  down(2, 250, 50);
  // The second finger lies on B and W. B is refused because A holds the unique touch, and W, which
  // is not unique, begins again. A repeat pulse follows every began at once.
  EXPECT_EQ(log, (std::vector<std::string>{"A:began", "A:repeat", "W:began", "W:repeat", "W:began", "W:repeat"}));
}

// A screen polls the flags in its own update: they hold until the listeners update after it.
TEST_F(EventListenerTouchOneByOneTest, GameUpdatesSeeThisFramesBeganAndEndedFlags) {
  tovix2d::Node* a = box(0, 0, 100, 100);
  Listener& l = recorder(*a, "A");
  struct Screen : tovix2d::Node {
    Listener* listener = nullptr;
    std::vector<std::string> seen;
    void update(float /*dt*/) override {
      // One text is added per update, so the position in the list is the frame number.
      seen.push_back(std::string(listener->hasBegan() ? "began" : "-") + (listener->hasEnded() ? "ended" : "-"));
    }
  };
  auto* screen = tovix2d::createAutoreleased<Screen>();
  screen->listener = &l;
  scene->addChild(screen);
  screen->scheduleUpdate();
  // Touches come between frames. The first update sees began, the second sees ended with began
  // already cleared, and the third sees neither, so each flag lasts for exactly one round of game
  // updates.
  down(1, 50, 50);
  frame();
  up(1, 50, 50);
  frame();
  frame();
  EXPECT_EQ(screen->seen, (std::vector<std::string>{"began-", "-ended", "--"}));
}

TEST_F(EventListenerTouchOneByOneTest, ReleasedUniqueTouchBlocksUntilTheListenerUpdates) {
  tovix2d::Node* a = box(0, 0, 100, 100);
  Listener& l = recorder(*a, "A");
  down(1, 50, 50);
  up(1, 50, 50);
  // Lifting the finger does not free the claim; the listener's next update does. A second finger
  // in the same frame is therefore refused even on the same node, and the two began entries come
  // from fingers 1 and 3.
  EXPECT_TRUE(Listener::hasUniqueTouch());
  down(2, 50, 50);
  EXPECT_FALSE(l.isTouching());
  up(2, 50, 50);
  frame();
  EXPECT_FALSE(Listener::hasUniqueTouch());
  down(3, 50, 50);
  EXPECT_TRUE(l.isTouching());
  EXPECT_EQ(count("A:began"), 2);
}

TEST_F(EventListenerTouchOneByOneTest, TouchIsNotClaimedOutsideOnHiddenTargetOrWhenHitTestRefuses) {
  struct Case {
    const char* name;
    float x;
    bool hideParent;
    bool hitTest;
  };
  // Each row breaks one condition and leaves the others met: x = 150 lies beyond the width of 100,
  // a hidden parent hides a node that is itself visible, and the last row has the hit callback say
  // no.
  const Case cases[] = {
      {"outside", 150, false, true},
      {"hidden parent", 50, true, true},
      {"hit test refuses", 50, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    tovix2d::Node* parent = box(0, 0, 750, 1334);
    tovix2d::Node* n = tovix2d::Node::create();
    n->setContentSize(tovix2d::Size(100, 100));
    parent->addChild(n);
    parent->setVisible(!c.hideParent);
    Listener& l = recorder(*n, "N");
    const bool hit = c.hitTest;
    l.setCallbackCheckHit([hit](tovix2d::Touch*, tovix2d::Node*) { return hit; });
    down(1, c.x, 50);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(l.isTouching());
    EXPECT_FALSE(Listener::hasUniqueTouch());
    up(1, c.x, 50);
    // The listener goes with its node, so the next row starts without one that could take its
    // touch.
    parent->removeFromParent();
    frame();
  }
}

TEST_F(EventListenerTouchOneByOneTest, TapIsAtMostAThirdOfASecondAndOnlyForTheUniqueHolder) {
  struct Case {
    int frames;
    bool unique;
    bool tap;
  };
  // At 30 frames a second, 9 frames are 0.3 s and within the limit of a third, while 12 are 0.4 s
  // and too long. One frame would be short enough, but that listener is not unique.
  const Case cases[] = {{9, true, true}, {12, true, false}, {1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    tovix2d::Node* n = box(0, 0, 100, 100);
    Listener& l = *Listener::create(*n, 0);
    l.setUnique(c.unique);
    bool tapped = false;
    // isTap() is read inside the callback, at the moment when a game would ask.
    l.setCallbackEnded([&](tovix2d::Touch*, tovix2d::Node*) { tapped = l.isTap(); });
    down(1, 50, 50);
    frames(c.frames);
    up(1, 50, 50);
    EXPECT_EQ(tapped, c.tap);
    EXPECT_TRUE(l.hasEnded());
    frame();
    EXPECT_FALSE(l.hasEnded());
    n->removeFromParent();
  }
}

TEST_F(EventListenerTouchOneByOneTest, LongTouchFiresOnceAtTheSixteenthUpdateAndRepeatsEveryThirdAfter) {
  tovix2d::Node* n = box(0, 0, 100, 100);
  Listener& l = recorder(*n, "N");
  // An interval of exactly two frames: the countdown reaching 0 itself is a pulse.
  tovix2d::Node* twice = box(0, 0, 100, 100);
  // Not being unique, this listener can share the finger with the one on the same spot.
  recorder(*twice, "T").setUnique(false).setRepeatInterval(2.0f / 30.0f);
  down(1, 50, 50);
  EXPECT_TRUE(l.hasBegan());
  std::vector<int> longAt;
  std::vector<int> repeatAt;
  std::vector<int> twiceAt;
  for (int update = 1; update <= 25; ++update) {
    // Clearing before every frame also removes the repeat sent with began, so what is counted
    // belongs to this update alone.
    log.clear();
    frame();
    if (count("N:long")) longAt.push_back(update);
    if (count("N:repeat")) repeatAt.push_back(update);
    if (count("T:repeat")) twiceAt.push_back(update);
  }
  EXPECT_FALSE(l.hasBegan());
  EXPECT_EQ(longAt, std::vector<int>{16});
  // The first timed pulse comes with the long touch at update 16, and the next ones follow every
  // three updates: 19, 22, 25.
  EXPECT_EQ(repeatAt, (std::vector<int>{16, 19, 22, 25}));
  EXPECT_EQ(twiceAt, (std::vector<int>{16, 18, 20, 22, 24}));
  EXPECT_TRUE(l.isLongTouched());
}

TEST_F(EventListenerTouchOneByOneTest, ForceCancelledTouchStopsMovingAndRepeatingAndEndsCancelled) {
  tovix2d::Node* n = box(0, 0, 100, 100);
  Listener& l = recorder(*n, "N");
  down(1, 50, 50);
  l.setForceCancelled();
  log.clear();
  move(1, 60, 50);
  // Twenty frames go past the sixteenth update, where a long touch and its repeats would have
  // started. The release is then reported as cancelled instead of ended.
  frames(20);
  up(1, 60, 50);
  EXPECT_EQ(log, std::vector<std::string>{"N:cancelled"});
}

TEST_F(EventListenerTouchOneByOneTest, EveryDisableBitMustBeClearedBeforeTouchesComeAgain) {
  tovix2d::Node* n = box(0, 0, 100, 100);
  Listener& l = recorder(*n, "N");
  l.setDisable(true, 1).setDisable(true, 4);
  // Each caller can use a bit of its own: 1 and 4 give 5, and clearing 1 leaves 4, which still
  // blocks touches.
  EXPECT_EQ(l.disableBits(), 5);
  l.setDisable(false, 1);
  down(1, 50, 50);
  up(1, 50, 50);
  EXPECT_TRUE(log.empty());
  l.setDisable(false, 4);
  frame();
  down(2, 50, 50);
  EXPECT_EQ(log.front(), "N:began");
}

TEST_F(EventListenerTouchOneByOneTest, TouchLostWhileDisabledIsReportedDroppedAndFreesTheUniqueTouch) {
  tovix2d::Node* n = box(0, 0, 100, 100);
  Listener& l = recorder(*n, "N");
  down(1, 50, 50);
  // Disabling in the middle of a touch does not end it. The release still arrives, but is reported
  // as dropped in place of ended, and the claim is freed at the next update as usual.
  l.setDisable(true, 2);
  log.clear();
  up(1, 50, 50);
  EXPECT_EQ(log, std::vector<std::string>{"N:dropped"});
  frame();
  EXPECT_FALSE(Listener::hasUniqueTouch());
}

TEST_F(EventListenerTouchOneByOneTest, RemovedOrDestroyedHolderReleasesTheUniqueTouch) {
  tovix2d::Node* a = box(0, 0, 100, 100);
  tovix2d::Node* b = box(200, 0, 100, 100);
  tovix2d::RefPtr<Listener> holder = Listener::create(*a, 0);
  recorder(*b, "B");
  down(1, 50, 50);
  EXPECT_TRUE(Listener::hasUniqueTouch());
  // Finger 1 is not lifted, so no release can free the claim. The listener's own removal has to do
  // it, or B would be blocked for good.
  holder->removeFromEventDispatcher();
  holder = nullptr;
  frames(2);
  EXPECT_FALSE(Listener::hasUniqueTouch());
  down(2, 250, 50);
  EXPECT_EQ(count("B:began"), 1);
}

TEST_F(EventListenerTouchOneByOneTest, ChangedTargetTakesTouchesOnTheNewNodeOnly) {
  tovix2d::Node* a = box(0, 0, 100, 100);
  tovix2d::Node* b = box(200, 0, 100, 100);
  Listener& l = recorder(*a, "L", -5);
  l.changeTarget(*b);
  down(1, 50, 50);
  // The first touch is on the old node and must leave no trace; the second is on the new one. The
  // callbacks set before the change stay in use.
  up(1, 50, 50);
  frame();
  EXPECT_TRUE(log.empty());
  down(2, 250, 50);
  EXPECT_EQ(log.front(), "L:began");
}

TEST_F(EventListenerTouchOneByOneTest, FixedPriorityListenerWhoseTargetIsGoneIgnoresTouches) {
  tovix2d::RefPtr<tovix2d::Node> n = box(0, 0, 100, 100);
  tovix2d::RefPtr<Listener> l = &recorder(*n, "N", -1);
  n->removeFromParent();
  n = nullptr;
  frame();  // the node is destroyed; a fixed-priority listener stays registered
  ASSERT_TRUE(l->isRegistered());
  down(1, 50, 50);
  move(1, 60, 50);
  up(1, 60, 50);
  frames(20);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(Listener::hasUniqueTouch());
  // Its node cannot take a fixed-priority listener with it, so it is removed by hand to keep it
  // out of later tests.
  l->removeFromEventDispatcher();
}

TEST_F(EventListenerTouchOneByOneTest, TargetDestroyedDuringATouchGetsNoFurtherCallbacks) {
  // Runs both kinds of listener, because they learn of the node's end differently: 0 goes with the
  // node, -1 stays registered without a target.
  for (int priority : {0, -1}) {
    SCOPED_TRACE(priority);
    log.clear();
    tovix2d::RefPtr<tovix2d::Node> n = box(0, 0, 100, 100);
    // The extra reference keeps the listener alive after its node, so that it can still be asked
    // for its state.
    tovix2d::RefPtr<Listener> l = &recorder(*n, "N", priority);
    down(1, 50, 50);
    n->removeFromParent();
    n = nullptr;
    log.clear();
    // The finger stays down long enough for a long touch to fall due, and its release comes after
    // that. Neither may call back with a node that is gone.
    frames(20);
    up(1, 50, 50);
    frame();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(l->isTouching());
    EXPECT_FALSE(Listener::hasUniqueTouch());
    l->removeFromEventDispatcher();
  }
}

}  // namespace
}  // namespace Tovix2dEx::test
