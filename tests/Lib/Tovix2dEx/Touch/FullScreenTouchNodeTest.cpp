/*
 * Checks a node that catches touches over the whole view, using fingers simulated through the
 * engine's view. Catchers come from make(), whose callbacks append a name and an event to log, so
 * the order of delivery can be compared as a list of strings. The listener count from the event
 * dispatcher shows whether a catcher is registered at all, which an empty log alone would not
 * prove.
 */
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"

#include <string>
#include <vector>

#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "TouchFixture.h"

namespace Tovix2dEx::test {
namespace {

class FullScreenTouchNodeTest : public TouchTest {
protected:
  tovix2d::RefPtr<FullScreenTouchNode> make(int priority, const std::string& name) {
    tovix2d::RefPtr<FullScreenTouchNode> n = FullScreenTouchNode::create(priority);
    // The name is captured by value because the callback outlives this call, while log is reached
    // through the fixture.
    n->setCallbackBegan([this, name](tovix2d::Touch*, tovix2d::Node*) { log.push_back(name + ":began"); });
    n->setCallbackEndedOrCanceled([this, name](tovix2d::Touch*, tovix2d::Node*) { log.push_back(name + ":end"); });
    return n;
  }

  std::size_t touchListeners() {
    return director->getEventDispatcher()->getListenersInOrder(tovix2d::EventListenerTouchOneByOne::LISTENER_ID).size();
  }

  std::vector<std::string> log;
};

TEST_F(FullScreenTouchNodeTest, SeesTheFingerThatAButtonHoldsAsUniqueTouch) {
  // Priority 0 places the catcher by the scene graph, where order -1 puts it behind the button, so
  // the button hears first. Priority -1 is heard before the button.
  for (int priority : {0, -1}) {
    SCOPED_TRACE(priority);
    log.clear();
    tovix2d::RefPtr<FullScreenTouchNode> catcher = make(priority, "F");
    scene->addChild(catcher, -1);
    tovix2d::Node* button = box(0, 0, 100, 100);
    EventListenerTouchOneByOne::create(*button, 0)->setCallbackBegan(
        [this](tovix2d::Touch*, tovix2d::Node*) { log.push_back("button:began"); });
    down(1, 50, 50);
    EXPECT_TRUE(EventListenerTouchOneByOne::hasUniqueTouch());
    EXPECT_TRUE(catcher->isTouching());
    // This point lies outside the 100 x 100 button, so only the catcher logs the second finger.
    down(2, 600, 1000);
    up(1, 50, 50);
    up(2, 600, 1000);
    const std::vector<std::string> expected =
        priority < 0 ? std::vector<std::string>{"F:began", "button:began", "F:began", "F:end", "F:end"}
                     : std::vector<std::string>{"button:began", "F:began", "F:began", "F:end", "F:end"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(catcher->getContentSize(), tovix2d::Size(750, 1334));
    EXPECT_EQ(catcher->getName(), "FullScreenTouchNode");
    // The catcher must leave before the next round, or two catchers named F would fill the log.
    catcher->removeFromParent();
    button->removeFromParent();
    frame();
  }
}

TEST_F(FullScreenTouchNodeTest, DisabledNodeGetsNothingUntilEnabledAgain) {
  tovix2d::RefPtr<FullScreenTouchNode> catcher = make(0, "F");
  scene->addChild(catcher);
  catcher->setEnable(false);
  down(1, 10, 10);
  up(1, 10, 10);
  EXPECT_TRUE(log.empty());
  catcher->setEnable(true);
  down(2, 10, 10);
  // Finger 2 is still down, so no end entry is due yet; TearDown cancels it.
  EXPECT_EQ(log, std::vector<std::string>{"F:began"});
}

TEST_F(FullScreenTouchNodeTest, FixedPriorityListenerGoesWhenTheNodeLeavesTheTreeOrIsDestroyed) {
  // Counts are compared with this starting value, so listeners that exist already do not matter.
  const std::size_t before = touchListeners();
  tovix2d::RefPtr<FullScreenTouchNode> catcher = make(-1, "F");
  scene->addChild(catcher);
  EXPECT_EQ(touchListeners(), before + 1);

  catcher->removeFromParent();
  // The RefPtr still holds the node, so the listener went because the node left the tree, not
  // because it was destroyed.
  EXPECT_EQ(touchListeners(), before);
  down(1, 10, 10);
  up(1, 10, 10);
  EXPECT_TRUE(log.empty());

  scene->addChild(catcher);  // back in the tree, seen again
  down(2, 10, 10);
  up(2, 10, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"F:began", "F:end"}));

  tovix2d::RefPtr<FullScreenTouchNode> never = make(-2, "N");  // never enters a tree
  EXPECT_EQ(touchListeners(), before + 2);
  never = nullptr;
  frame();  // the autorelease pool lets go of it
  EXPECT_EQ(touchListeners(), before + 1);
}

}  // namespace
}  // namespace Tovix2dEx::test
