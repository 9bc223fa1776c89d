/*
 * Checks the scene tree: child order, drawing order, ownership, transforms, cascading colour, name
 * search and entering or leaving a running scene. Nodes are created autoreleased, so a test holds
 * them through a parent or a RefPtr when they must outlast the pool. Transforms are asked for in
 * two ways: the conversion functions compute from the current parents on request, while the model
 * view transform is refreshed by drawing, so a frame has to run before it is read.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "tovix2d/ui/Widget.h"

namespace tovix2d::test {
namespace {

class NodeTest : public EngineTest {};

// Sorts first, because a new z order need not show in the child list until a sort has been done.
std::vector<std::string> childNames(Node* parent) {
  parent->sortAllChildren();
  std::vector<std::string> names;
  for (Node* c : parent->getChildren()) names.push_back(c->getName());
  return names;
}

// The node comes back autoreleased, so the caller must add it to a parent or hold it before the
// pool is cleared.
Node* named(const std::string& name) {
  Node* n = Node::create();
  n->setName(name);
  return n;
}

TEST_F(NodeTest, ChildrenSortByZThenByArrivalAndReorderMovesToTheEndOfItsZ) {
  RefPtr<Node> parent = Node::create();
  parent->addChild(named("a"), 1);
  parent->addChild(named("b"), -1);
  parent->addChild(named("c"), 1);
  parent->addChild(named("d"), 0);
  parent->addChild(named("e"), 1);
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "d", "a", "c", "e"}));

  // The z stays 1, yet the node moves behind its equals, because reordering counts as a new
  // arrival. Among equal z the later arrival is drawn later, and so on top.
  parent->reorderChild(parent->getChildByName("a"), 1);
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "d", "c", "e", "a"}));
  parent->getChildByName("e")->setLocalZOrder(-5);
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"e", "b", "d", "c", "a"}));
}

TEST_F(NodeTest, VisitDrawsNegativeZBeforeTheParentAndTheRestAfter) {
  // Notes its name in a shared log instead of drawing, so the log is the drawing order of the
  // tree.
  struct Recorder : Node {
    std::vector<std::string>* log = nullptr;
    void draw(Renderer*, const Mat4&, std::uint32_t) override { log->push_back(getName()); }
  };
  std::vector<std::string> log;
  auto make = [&](const std::string& name) {
    auto* n = createAutoreleased<Recorder>();
    n->setName(name);
    n->log = &log;
    return n;
  };
  Recorder* root = make("root");
  root->addChild(make("front"), 2);
  root->addChild(make("back"), -2);
  root->addChild(make("middle"), 0);
  Recorder* hidden = make("hidden");
  hidden->setVisible(false);
  hidden->addChild(make("under-hidden"));
  root->addChild(hidden, 1);
  scene->addChild(root);
  frame();
  // The added order was front, back, middle, hidden, so the result comes from z alone. The hidden
  // node with z 1 is missing, and so is its child, which is itself visible: hiding cuts off the
  // whole branch.
  EXPECT_EQ(log, (std::vector<std::string>{"back", "root", "middle", "front"}));
}

TEST_F(NodeTest, RemoveWithCleanupStopsActionsAndCallbacksWithoutCleanupKeepsThem) {
  // Held by RefPtr so both nodes survive their removal and can be inspected afterwards.
  RefPtr<Node> withCleanup = Node::create();
  RefPtr<Node> without = Node::create();
  for (Node* n : {withCleanup.get(), without.get()}) {
    scene->addChild(n);
    n->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
    n->schedule([](float) {}, "tick");
  }
  withCleanup->removeFromParentAndCleanup(true);
  without->removeFromParentAndCleanup(false);
  EXPECT_EQ(withCleanup->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(withCleanup->isScheduled("tick"));
  EXPECT_EQ(without->getNumberOfRunningActions(), 1u);
  EXPECT_TRUE(without->isScheduled("tick"));
  EXPECT_FALSE(without->isRunning());
  EXPECT_EQ(without->getParent(), nullptr);

  // Not running: the kept action does not advance until the node is back in the scene.
  const float before = without->getRotation();
  frames(3);
  // Three frames pass outside the scene and the rotation has not moved. Once the node is back it
  // goes on turning without the action being started again.
  EXPECT_EQ(without->getRotation(), before);
  scene->addChild(without);
  frames(3);
  EXPECT_GT(without->getRotation(), before);
}

TEST_F(NodeTest, AddChildRefusesNullSelfSecondParentAndAncestors) {
  RefPtr<Node> a = Node::create();
  RefPtr<Node> b = Node::create();
  a->addChild(b);
  // Bad arguments and bad tree states throw different types. Since invalid_argument derives from
  // logic_error, the two checks below would accept either, but these two would not accept a plain
  // logic_error.
  EXPECT_THROW(a->addChild(nullptr), std::invalid_argument);
  EXPECT_THROW(a->addChild(a), std::invalid_argument);
  RefPtr<Node> other = Node::create();
  EXPECT_THROW(other->addChild(b), std::logic_error);
  // Would close a loop, as a is already the parent of b, and a walk down the tree would then not
  // end.
  EXPECT_THROW(b->addChild(a), std::logic_error);
  EXPECT_EQ(a->getChildrenCount(), 1u);
}

TEST_F(NodeTest, TreeHoldsChildrenUntilRemoved) {
  RefPtr<Node> parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  // Drops the reference the pool held since creation, leaving the parent's as the single one.
  AutoreleasePool::current().clear();
  EXPECT_EQ(child->getReferenceCount(), 1u);
  // Taken before the removal, which would otherwise destroy the child. The count goes to 2 here
  // and back to 1 when the parent lets go.
  RefPtr<Node> watch = child;
  parent->removeAllChildren();
  EXPECT_EQ(watch->getReferenceCount(), 1u);
  EXPECT_EQ(watch->getParent(), nullptr);
}

TEST_F(NodeTest, TransformsPlaceAnchorRotateClockwiseScaleAndConvertBack) {
  struct Case {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    bool ignoreAnchor;
    float rotation;
    float scale;
    Vec2 local;
    Vec2 expectedInParent;
  };
  // The content is 40x20, so a middle anchor lies at (20, 10). Unturned, the corner lands at (100
  // - 20, 50 - 10) = (80, 40). At scale 2 the far corner is (20, 10) from the anchor, doubled to
  // (40, 20), giving (140, 70). Turned by 180 degrees, the near corner's offset (-20, -10) becomes
  // (20, 10), giving (120, 60).
  const Case cases[] = {
      {"anchor at the position", {100, 50}, {0.5f, 0.5f}, false, 0, 1, {0, 0}, {80, 40}},
      {"ignore anchor puts the corner there", {100, 50}, {0.5f, 0.5f}, true, 0, 1, {0, 0}, {100, 50}},
      {"scale about the anchor", {100, 50}, {0.5f, 0.5f}, false, 0, 2, {40, 20}, {140, 70}},
      {"90 degrees turns +x to -y", {0, 0}, {0, 0}, false, 90, 1, {10, 0}, {0, -10}},
      {"rotation about the anchor", {100, 50}, {0.5f, 0.5f}, false, 180, 1, {0, 0}, {120, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<Node> n = Node::create();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(c.anchor);
    n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    n->setPosition(c.position);
    n->setRotation(c.rotation);
    n->setScale(c.scale);
    const Vec2 p = n->getNodeToParentTransform().transformPoint(c.local);
    EXPECT_TRUE(p.equals(c.expectedInParent, 1e-3f)) << p.x << "," << p.y;
    // The inverse must bring the point back, so an error in either direction shows up here.
    EXPECT_TRUE(n->getParentToNodeTransform().transformPoint(p).equals(c.local, 1e-3f));
  }
}

// A widget's own parts are reached only through its drawing: a widget whose drawing was skipped
// while its parent moved still places them where it now is once it draws again.
TEST_F(NodeTest, AWidgetsPartsFollowAMoveMadeWhileItsDrawingWasSkipped) {
  Node* outer = Node::create();
  ui::Widget* widget = ui::Widget::create();
  RefPtr<Node> part = Node::create();
  part->setPosition(5, 0);
  widget->addProtectedChild(part.get());
  outer->addChild(widget);
  scene->addChild(outer);
  frame();
  widget->setVisible_selfOnly(false);
  outer->setPosition(200, 0);
  // This frame sees the move while the widget is not drawing. If news of the move reached the
  // parts in this frame alone, they would miss it and stay at x 5 instead of 200 + 5 = 205.
  frame();
  widget->setVisible_selfOnly(true);
  frame();
  EXPECT_TRUE(part->getModelViewTransform().transformPoint(Vec2(0, 0)).equals(Vec2(205, 0)));
  outer->removeFromParent();
}

// A node hidden while its parent moves is drawn where the parent now is once it shows again,
// whether it was hidden by its flag or forced invisible.
TEST_F(NodeTest, AHiddenNodeShowsWhereItsParentHasMoved) {
  for (bool forced : {false, true}) {
    SCOPED_TRACE(forced ? "forced invisible" : "hidden");
    Node* outer = Node::create();
    Node* inner = Node::create();
    inner->setPosition(10, 10);
    outer->addChild(inner);
    scene->addChild(outer);
    frame();
    if (forced) {
      inner->setForceInvisible(true);
    } else {
      inner->setVisible(false);
    }
    outer->setPosition(300, 0);
    // Two frames run while the node is hidden, so the parent's move is no longer fresh when the
    // node shows again. The position must then be 300 + 10 = 310, not the 10 from the first frame.
    frame();
    frame();
    if (forced) {
      inner->setForceInvisible(false);
    } else {
      inner->setVisible(true);
    }
    frame();
    EXPECT_TRUE(inner->getModelViewTransform().transformPoint(Vec2(0, 0)).equals(Vec2(310, 10)));
    outer->removeFromParent();
  }
}

TEST_F(NodeTest, WorldTransformComposesParentsAndFollowsChanges) {
  Node* outer = Node::create();
  outer->setPosition(100, 200);
  outer->setScale(2.0f);
  Node* inner = Node::create();
  inner->setPosition(10, 10);
  outer->addChild(inner);
  scene->addChild(outer);
  // The inner offset is added before the outer scale applies: (1 + 10) * 2 + 100 = 122 and (1 +
  // 10) * 2 + 200 = 222. No frame has run yet, so the conversion cannot depend on drawing.
  EXPECT_TRUE(inner->convertToWorldSpace(Vec2(1, 1)).equals(Vec2(122, 222)));
  EXPECT_TRUE(inner->convertToNodeSpace(Vec2(122, 222)).equals(Vec2(1, 1)));
  outer->setPosition(0, 0);
  // Moving the parent has to invalidate what the child worked out above: (1 + 10) * 2 + 0 = 22.
  EXPECT_TRUE(inner->convertToWorldSpace(Vec2(1, 1)).equals(Vec2(22, 22)));
  frame();
  EXPECT_TRUE(inner->getModelViewTransform().transformPoint(Vec2(1, 1)).equals(Vec2(22, 22)));

  inner->setContentSize(Size(10, 4));
  inner->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  // The AR variants measure from the anchor point instead of the corner. The anchor sits at the
  // node's position (10, 10), which the outer scale turns into (20, 20), whatever the content size
  // is.
  EXPECT_TRUE(inner->convertToWorldSpaceAR(Vec2::ZERO).equals(Vec2(20, 20)));
  EXPECT_TRUE(inner->convertToNodeSpaceAR(Vec2(20, 20)).equals(Vec2::ZERO));
}

TEST_F(NodeTest, BoundingBoxCoversTheTurnedContent) {
  RefPtr<Node> n = Node::create();
  n->setContentSize(Size(40, 20));
  n->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  n->setPosition(100, 100);
  n->setRotation(90);
  const Rect box = n->getBoundingBox();
  // Turned by a quarter, the 40x20 content is 20 wide and 40 high around (100, 100), so it starts
  // at 100 - 10 = 90 and 100 - 20 = 80.
  EXPECT_NEAR(box.origin.x, 90, 1e-3f);
  EXPECT_NEAR(box.origin.y, 80, 1e-3f);
  EXPECT_NEAR(box.size.width, 20, 1e-3f);
  EXPECT_NEAR(box.size.height, 40, 1e-3f);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyFromCascadingParents) {
  RefPtr<Node> parent = Node::create();
  Node* child = Node::create();
  Node* grandchild = Node::create();
  parent->addChild(child);
  child->addChild(grandchild);
  parent->setOpacity(128);
  EXPECT_EQ(child->getDisplayedOpacity(), 255);

  parent->setCascadeOpacityEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child does not cascade
  child->setCascadeOpacityEnabled(true);
  child->setOpacity(128);
  // Displayed opacity is the product over 255: 128 * 128/255 = 64.25, cut to 64. The grandchild at
  // full opacity takes over the 64.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
  Node* late = Node::create();
  parent->addChild(late);
  // A child added after the parent's opacity was set still picks it up on joining.
  EXPECT_EQ(late->getDisplayedOpacity(), 128);

  parent->setCascadeColorEnabled(true);
  parent->setColor(Color3B(255, 0, 128));
  child->setColor(Color3B(128, 255, 255));
  // Worked out per channel: 128 * 255/255 = 128, 255 * 0/255 = 0 and 255 * 128/255 = 128.
  // Switching the cascade off shows the child's own colour again, so that colour was kept and not
  // overwritten.
  EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 0, 128));
  parent->setCascadeColorEnabled(false);
  EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 255, 255));
}

TEST_F(NodeTest, NamePathsMatchExactChildrenOrAnyDepth) {
  RefPtr<Node> root = Node::create();
  Node* menu = named("menu");
  Node* button = named("btn_ok");
  Node* deep = named("btn_ok");
  menu->addChild(button);
  Node* frameNode = named("frame");
  frameNode->addChild(deep);
  menu->addChild(frameNode);
  root->addChild(menu);
  std::vector<Node*> found;
  // Returning false lets the search go on to further matches, which the result with two nodes
  // depends on.
  auto collect = [&found](Node* n) {
    found.push_back(n);
    return false;
  };
  // A plain path matches one level per step, so the button inside "frame" is not found. A leading
  // "//" searches at any depth, in tree order. A bare name looks at direct children, and "//" in
  // the middle of a path matches nothing.
  root->enumerateChildren("menu/btn_ok", collect);
  EXPECT_EQ(found, (std::vector<Node*>{button}));
  found.clear();
  root->enumerateChildren("//btn_ok", collect);
  EXPECT_EQ(found, (std::vector<Node*>{button, deep}));
  found.clear();
  root->enumerateChildren("btn_ok", collect);
  EXPECT_TRUE(found.empty());
  root->enumerateChildren("menu//btn_ok", collect);
  EXPECT_TRUE(found.empty());
  EXPECT_EQ(root->getChildByName("menu")->getChildByName<Node>("frame"), frameNode);
  EXPECT_EQ(root->getChildByTag(Node::INVALID_TAG), nullptr);
}

TEST_F(NodeTest, CameraMaskAndUserObjectReachChildren) {
  RefPtr<Node> parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  EXPECT_EQ(child->getCameraMask(), 1);
  parent->setCameraMask(4);
  EXPECT_EQ(child->getCameraMask(), 4);
  // With false as the second argument the mask stays on the parent, and the child keeps the 4 from
  // before.
  parent->setCameraMask(8, false);
  EXPECT_EQ(child->getCameraMask(), 4);

  RefPtr<Node> payload = Node::create();
  parent->setUserObject(payload);
  EXPECT_EQ(payload->getReferenceCount(), 3u);  // test, pool, node
  parent->setUserObject(nullptr);
  EXPECT_EQ(payload->getReferenceCount(), 2u);
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtree) {
  // Calls Node's own handlers first, so that counting adds to their work and does not replace it.
  struct Tracker : Node {
    int enters = 0;
    int exits = 0;
    void onEnter() override {
      Node::onEnter();
      ++enters;
    }
    void onExit() override {
      Node::onExit();
      ++exits;
    }
  };
  auto* parent = createAutoreleased<Tracker>();
  auto* child = createAutoreleased<Tracker>();
  parent->addChild(child);
  // The parent is not in a running scene yet, so adding the child does not make it enter; that
  // happens when the parent joins the scene.
  EXPECT_EQ(child->enters, 0);
  scene->addChild(parent);
  EXPECT_EQ(child->enters, 1);
  EXPECT_TRUE(child->isRunning());
  // Keeps the parent, and through it the child, alive so the counters can be read after the
  // removal.
  RefPtr<Tracker> keep = parent;
  parent->removeFromParent();
  EXPECT_EQ(child->exits, 1);
  EXPECT_FALSE(child->isRunning());
}

}  // namespace
}  // namespace tovix2d::test
