/*
 * Feeds touches and keys into the view and checks which listeners the dispatcher calls, and in
 * what order. Dispatch happens inside the view call, so a test can read the shared log directly
 * afterwards without running a frame. A listener that claims a touch in its began callback gets
 * the later phases of that touch, and one that also swallows hides the touch from those asked
 * after it. Several tests change listeners or nodes from within a callback, where the dispatcher
 * must keep its list consistent while walking it.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace tovix2d::test {
namespace {

class EventDispatcherTest : public EngineTest {
protected:
  EventDispatcher* dispatcher() { return director->getEventDispatcher(); }

  // Builds a listener that logs "name:phase" for each call. Its claim argument is what began
  // returns and so decides whether moves and ends follow. The listener is not registered yet;
  // until it is, only the autorelease pool holds it.
  EventListenerTouchOneByOne* recorder(const std::string& name, bool claim = false, bool swallow = false) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    // Captures the name by value, since the parameter is a reference that may be gone when a touch
    // arrives.
    l->onTouchBegan = [this, name, claim](Touch*, Event*) {
      log.push_back(name + ":began");
      return claim;
    };
    l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
    l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
    l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
    l->onTouchDropped = [this, name](Touch*, Event*) { log.push_back(name + ":dropped"); };
    return l;
  }

  // Frame pixels of this view equal world points with y flipped.
  void down(std::intptr_t id, float x, float y) { view->handleTouchesBegin(1, &id, &x, &y); }
  // The view takes arrays, so the addresses of the by-value parameters serve as arrays of one
  // element. They last only for the call.
  void move(std::intptr_t id, float x, float y) { view->handleTouchesMove(1, &id, &x, &y); }
  void up(std::intptr_t id, float x, float y) { view->handleTouchesEnd(1, &id, &x, &y); }
  void cancel(std::intptr_t id, float x, float y) { view->handleTouchesCancel(1, &id, &x, &y); }

  std::vector<std::string> log;
};

TEST_F(EventDispatcherTest, OrderIsNegativeFixedThenTopmostNodeFirstThenPositiveFixed) {
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  scene->addChild(a, 0);
  scene->addChild(b, 1);
  a->addChild(c, -1);  // drawn before its parent
  // Registered in mixed order, so the expected result cannot come from the order of registration.
  // The recorders claim nothing, so the touch reaches each of them.
  dispatcher()->addEventListenerWithFixedPriority(recorder("F3"), 3);
  dispatcher()->addEventListenerWithSceneGraphPriority(recorder("C"), c);
  dispatcher()->addEventListenerWithSceneGraphPriority(recorder("A"), a);
  dispatcher()->addEventListenerWithFixedPriority(recorder("F-1"), -1);
  dispatcher()->addEventListenerWithSceneGraphPriority(recorder("B"), b);
  dispatcher()->addEventListenerWithFixedPriority(recorder("F-5"), -5);
  down(1, 10, 10);
  // Drawing goes C, A, B, as C lies beneath its parent. Nodes are asked in reverse, topmost first,
  // between the negative and the positive priorities.
  EXPECT_EQ(log, (std::vector<std::string>{"F-5:began", "F-1:began", "B:began", "A:began", "C:began", "F3:began"}));

  log.clear();
  // Drawing becomes B, C, A, so the dispatcher has to sort again after a change of z order even
  // though no listener was added.
  b->setLocalZOrder(-1);  // now drawn first, so asked last among the nodes
  down(2, 10, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"F-5:began", "F-1:began", "A:began", "C:began", "B:began", "F3:began"}));
}

TEST_F(EventDispatcherTest, ClaimedTouchesAloneGetMovesAndEndsAndSwallowingHidesThem) {
  auto* all = EventListenerTouchAllAtOnce::create();
  std::vector<std::size_t> allSizes;
  all->onTouchesBegan = [&](const std::vector<Touch*>& t, Event*) { allSizes.push_back(t.size()); };
  all->onTouchesEnded = [&](const std::vector<Touch*>& t, Event*) { allSizes.push_back(t.size()); };
  dispatcher()->addEventListenerWithFixedPriority(all, 10);
  dispatcher()->addEventListenerWithFixedPriority(recorder("watch", true, false), -2);
  // The watcher at -2 claims without swallowing, so the touch goes on to the button. The button
  // swallows it, which hides it from the later one-by-one listener and from the all-at-once
  // listener.
  dispatcher()->addEventListenerWithFixedPriority(recorder("button", true, true), -1);
  dispatcher()->addEventListenerWithFixedPriority(recorder("behind", true, false), 1);

  down(1, 100, 100);
  move(1, 110, 100);
  up(1, 110, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"watch:began", "button:began", "watch:moved", "button:moved",
                                           "watch:ended", "button:ended"}));
  EXPECT_TRUE(allSizes.empty());

  log.clear();
  // Removes the one-by-one listeners only. With nobody left to swallow, the remaining listener
  // gets one call for the begin and one for the end, each with a single touch.
  dispatcher()->removeEventListenersForType(EventListener::Type::TOUCH_ONE_BY_ONE);
  down(2, 5, 5);
  up(2, 5, 5);
  EXPECT_EQ(allSizes, (std::vector<std::size_t>{1, 1}));
}

TEST_F(EventDispatcherTest, TouchKeepsItsStartAndWorldLocation) {
  Vec2 start, last, previous;
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [](Touch*, Event*) { return true; };
  l->onTouchEnded = [&](Touch* t, Event*) {
    start = t->getStartLocation();
    last = t->getLocation();
    previous = t->getPreviousLocation();
  };
  dispatcher()->addEventListenerWithFixedPriority(l, -1);
  // The view is 1334 high and its y runs downwards, so 1334 - 200 is world y 200.
  down(7, 100, 1334 - 200);
  move(7, 150, 1334 - 220);
  up(7, 160, 1334 - 230);
  EXPECT_EQ(start, Vec2(100, 200));
  // The end carries a position of its own: it becomes the current location, and the last move's
  // (150, 220) becomes the previous one.
  EXPECT_EQ(previous, Vec2(150, 220));
  EXPECT_EQ(last, Vec2(160, 230));
}

TEST_F(EventDispatcherTest, ListenersRemovedOrAddedDuringDispatchTakeEffectSafely) {
  auto* victim = recorder("victim");
  auto* added = recorder("added");
  auto* remover = EventListenerTouchOneByOne::create();
  remover->onTouchBegan = [&](Touch*, Event*) {
    log.push_back("remover:began");
    // The victim's turn would come later in this same dispatch, so it has to be skipped although
    // it was registered when the touch began.
    dispatcher()->removeEventListener(victim);
    // Priority -10 lies before the listener now running, so the new one misses this touch and
    // first hears the next. The check matters because registering a listener twice throws.
    if (!added->isRegistered()) dispatcher()->addEventListenerWithFixedPriority(added, -10);
    dispatcher()->removeEventListener(remover);  // also itself
    return false;
  };
  dispatcher()->addEventListenerWithFixedPriority(remover, -1);
  dispatcher()->addEventListenerWithFixedPriority(victim, 1);
  // Keeps the listener alive after its removal, so its state can be read at the end.
  RefPtr<EventListener> keepVictim = victim;
  down(1, 1, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"remover:began"}));
  log.clear();
  down(2, 1, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"added:began"}));
  EXPECT_FALSE(keepVictim->isRegistered());
}

TEST_F(EventDispatcherTest, ListenerRemovedAndAddedAgainInOneDispatchStaysOnce) {
  auto* l = recorder("l");
  auto* juggler = EventListenerTouchOneByOne::create();
  juggler->onTouchBegan = [&](Touch*, Event*) {
    // Within one dispatch the removal must not cancel the new registration, nor may the old entry
    // stay beside the new one. Either fault would show as no call or two calls on the second
    // touch.
    dispatcher()->removeEventListener(l);
    dispatcher()->addEventListenerWithFixedPriority(l, 5);
    return false;
  };
  dispatcher()->addEventListenerWithFixedPriority(juggler, -1);
  dispatcher()->addEventListenerWithFixedPriority(l, 1);
  down(1, 1, 1);
  // Drops what the first touch logged; only the state after that dispatch is checked.
  log.clear();
  down(2, 1, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"l:began"}));
}

TEST_F(EventDispatcherTest, ClaimedTouchThatEndsWhileDisabledIsReportedDropped) {
  auto* button = recorder("button", true);
  dispatcher()->addEventListenerWithFixedPriority(button, -1);
  down(1, 1, 1);
  // Disabled in the middle of a touch: the move is not delivered, and the end arrives as a drop
  // that also gives up the claim, so the listener is not left waiting for it.
  button->setEnabled(false);
  move(1, 2, 2);
  up(1, 2, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"button:began", "button:dropped"}));
  EXPECT_EQ(button->claimedTouchCount(), 0u);

  log.clear();
  auto* front = recorder("front", true, true);
  button->setEnabled(true);
  down(2, 1, 1);  // both claim: the button first
  // The claim on touch 2 has to survive the change of priority, or the cancel below would not
  // reach the button.
  dispatcher()->setPriority(button, 5);
  dispatcher()->addEventListenerWithFixedPriority(front, -5);
  // The front listener claims nothing it did not see begin; the button still gets its end.
  cancel(2, 1, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"button:began", "button:cancelled"}));
}

TEST_F(EventDispatcherTest, NodeListenersFollowTheirNodeLifeCycle) {
  Node* node = Node::create();
  // Removing the node from its parent would otherwise drop the last lasting reference, and the
  // node is added again afterwards.
  RefPtr<Node> keep = node;
  auto* l = recorder("node");
  dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
  EXPECT_TRUE(l->isPaused());  // not in the scene yet
  down(1, 1, 1);
  EXPECT_TRUE(log.empty());

  scene->addChild(node);
  down(2, 1, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"node:began"}));

  log.clear();
  // Without clean-up the listener is only paused along with its node and stays registered, ready
  // for the node's return.
  node->removeFromParentAndCleanup(false);
  down(3, 1, 1);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(l->isRegistered());

  scene->addChild(node);
  // With clean-up the listener is unregistered for good, so adding the node again below does not
  // bring it back.
  node->removeFromParent();  // with clean-up
  EXPECT_FALSE(l->isRegistered());
  scene->addChild(node);
  down(4, 1, 1);
  EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, NodeDestroyedInsideItsOwnCallbackIsSafe) {
  RefPtr<Node> node = Node::create();
  scene->addChild(node);
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [&](Touch*, Event* e) {
    EXPECT_EQ(e->getCurrentTarget(), node.get());
    node->removeFromParent();
    node = nullptr;  // the last reference: the node goes while its listener runs
    // Claims the touch although its own listener was unregistered with the node. The claim must
    // not be kept, which the zero count below checks.
    return true;
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
  RefPtr<EventListenerTouchOneByOne> keepListener = l;
  // Drops the pool's reference to the node. Only the scene and the local pointer hold it then, so
  // the callback really does destroy it.
  AutoreleasePool::current().clear();
  down(1, 1, 1);
  EXPECT_FALSE(l->isRegistered());
  EXPECT_EQ(l->claimedTouchCount(), 0u);
  up(1, 1, 1);
}

TEST_F(EventDispatcherTest, StopPropagationEndsTheDispatch) {
  auto* first = EventListenerTouchOneByOne::create();
  first->onTouchBegan = [&](Touch*, Event* e) {
    log.push_back("first");
    e->stopPropagation();
    // Does not claim the touch, so the second listener's silence can come only from
    // stopPropagation.
    return false;
  };
  dispatcher()->addEventListenerWithFixedPriority(first, -1);
  dispatcher()->addEventListenerWithFixedPriority(recorder("second"), 1);
  down(1, 1, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(EventDispatcherTest, BackKeyReachesKeyboardListeners) {
  std::vector<std::string> keys;
  auto* k = EventListenerKeyboard::create();
  k->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) {
    keys.push_back(code == EventKeyboard::KeyCode::KEY_BACK ? "back" : "other");
  };
  k->onKeyPressed = [&](EventKeyboard::KeyCode, Event*) { keys.push_back("pressed"); };
  dispatcher()->addEventListenerWithFixedPriority(k, -1);
  view->handleKey(EventKeyboard::KeyCode::KEY_BACK, true);
  view->handleKey(EventKeyboard::KeyCode::KEY_BACK, false);
  EXPECT_EQ(keys, (std::vector<std::string>{"pressed", "back"}));
  // Pins the number itself, so inserting or reordering enumerators ahead of it fails here.
  EXPECT_EQ(static_cast<int>(EventKeyboard::KeyCode::KEY_BACK), 6);
}

TEST_F(EventDispatcherTest, RegistrationRefusesMisuse) {
  auto* bare = EventListenerTouchOneByOne::create();
  EXPECT_THROW(dispatcher()->addEventListenerWithFixedPriority(bare, -1), std::invalid_argument);
  bare->onTouchBegan = [](Touch*, Event*) { return false; };
  // Zero belongs to neither the negative nor the positive group; node listeners are asked between
  // them.
  EXPECT_THROW(dispatcher()->addEventListenerWithFixedPriority(bare, 0), std::invalid_argument);
  EXPECT_THROW(dispatcher()->addEventListenerWithSceneGraphPriority(bare, nullptr), std::invalid_argument);
  // Succeeds only if the refused calls above left the listener unregistered.
  dispatcher()->addEventListenerWithFixedPriority(bare, -1);
  // A second registration is refused even with another priority. Note that std::invalid_argument
  // derives from std::logic_error, so this check would accept either.
  EXPECT_THROW(dispatcher()->addEventListenerWithFixedPriority(bare, -2), std::logic_error);
}

TEST_F(EventDispatcherTest, ManyFingersGetTheirOwnTouches) {
  std::vector<int> ids;
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [&](Touch* t, Event*) {
    ids.push_back(t->getID());
    return true;
  };
  dispatcher()->addEventListenerWithFixedPriority(l, -1);
  // Two fingers more than the view can track: the extra ones get no touch and no callback.
  for (int i = 0; i < GLView::kMaxTouches + 2; ++i) down(100 + i, 1, 1);
  EXPECT_EQ(ids.size(), static_cast<std::size_t>(GLView::kMaxTouches));
  EXPECT_EQ(view->getAllTouches().size(), static_cast<std::size_t>(GLView::kMaxTouches));
  // Platform id 100 came first and holds slot 0. Lifting it frees that slot, so id 500 is reported
  // as touch 0: getID() gives the slot, not the platform's id.
  up(100, 1, 1);
  down(500, 1, 1);
  EXPECT_EQ(ids.back(), 0);  // the freed slot is taken again
}

}  // namespace
}  // namespace tovix2d::test
