/*
 * Sets up pairs of colliders on scene nodes and checks which pairs ColliderManager forms, which
 * events it reports and how the shapes under it intersect. The fixture gives a test its own
 * manager with a two-group matrix and a callback that records into events. Tests add colliders
 * through circle() or directly, then either call update() and test() by hand or start the manager
 * and step frames. The matrix has to be in place before a collider is added, because pairs are
 * made at that moment.
 */
#include "Tovix2dEx/creator/ColliderManager.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "../EngineFixture.h"

namespace {

using creator::CircleCollider;
using creator::Collider;
using creator::ColliderManager;
using creator::Contract;
using creator::PolygonCollider;
using tovix2d::Node;
using tovix2d::RefPtr;
using tovix2d::Vec2;
using Type = Contract::CollisionType;

class ColliderManagerTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    manager = tovix2d::adoptRef(new ColliderManager());
    // Group 0 meets groups 0 and 1; group 1 meets group 0 but not itself.
    manager->setCollistionMatrix({{true, true}, {true, false}});
    // The key "record" matters: SecondCallbackUnderOneKeyIsRefused registers under it again and
    // later unregisters it.
    manager->registerCollitionCallback(
        [this](Type t, Collider* a, Collider* b) { events.push_back({t, {a, b}}); }, "record");
  }
  void TearDown() override {
    // Drops the fixture's reference while the engine is still up, before the base class takes it
    // down.
    manager = nullptr;
    EngineTest::TearDown();
  }

  Node* node(const Vec2& at, float scale = 1.0f) {
    Node* n = Node::create();
    n->setPosition(at);
    n->setScale(scale);
    scene->addChild(n);
    return n;
  }
  // Tests that discard the returned pointer rely on the manager to keep the collider alive.
  RefPtr<Collider> circle(Node* on, float radius, int group = 0) {
    RefPtr<Collider> c = tovix2d::adoptRef<Collider>(new CircleCollider(on, group, Vec2::ZERO, radius));
    manager->addCollider(c.get());
    return c;
  }
  std::vector<Type> types() const {
    std::vector<Type> out;
    for (const auto& e : events) out.push_back(e.first);
    return out;
  }

  RefPtr<ColliderManager> manager;
  // The collider pointers are raw and hold no reference, so treat them as identities only; types()
  // reads just the event kind.
  std::vector<std::pair<Type, std::pair<Collider*, Collider*>>> events;
};

TEST_F(ColliderManagerTest, CirclesCollideOnlyStrictlyCloserThanTheirRadii) {
  struct Case {
    float distance;
    float scale;
    bool collide;
  };
  // Both radii are 10 and only the first is scaled, so the circles touch at 10 + 10 = 20, or at 20
  // + 10 = 30 with scale 2. Exact touching is not a collision.
  const Case cases[] = {{19.9f, 1, true}, {20, 1, false}, {29, 2, true}, {30, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    RefPtr<Collider> a = circle(node({100, 100}, c.scale), 10);
    RefPtr<Collider> b = circle(node({100 + c.distance, 100}), 10);
    // The manager is not started and no frame runs here, so world centre and radius are refreshed
    // by hand before test() reads them.
    a->update();
    b->update();
    ASSERT_EQ(manager->getContracts().size(), 1u);
    EXPECT_EQ(manager->getContracts()[0]->test(), c.collide);
    EXPECT_FLOAT_EQ(static_cast<CircleCollider&>(*a).getWorldRadius(), 10 * c.scale);
    // Leaves the manager empty, so the next case again finds exactly one pair, at index 0.
    manager->removeCollider(a.get());
    manager->removeCollider(b.get());
  }
}

TEST_F(ColliderManagerTest, OverlapReportsEnterStayExitThenNothing) {
  Node* moving = node({0, 0});
  circle(moving, 10);
  circle(node({15, 0}), 10);
  manager->start();
  frame();
  frame();
  // At distance 15, under 20, the two frames so far give Enter and Stay. The move makes the
  // distance 65: the next frame gives Exit, and the last one must add nothing.
  moving->setPosition({-50, 0});
  frame();
  frame();
  EXPECT_EQ(types(), (std::vector<Type>{Type::Enter, Type::Stay, Type::Exit}));
}

TEST_F(ColliderManagerTest, PairsFollowTheMatrixAndNeverShareANode) {
  Node* shared = node({0, 0});
  RefPtr<Collider> a = circle(shared, 10, 0);
  circle(shared, 10, 0);
  EXPECT_TRUE(manager->getContracts().empty());
  circle(node({5, 0}), 10, 1);
  // The newcomer pairs with both group 0 colliders on the shared node, which still have no pair
  // between them.
  EXPECT_EQ(manager->getContracts().size(), 2u);
  // Group 1 against group 1 is off.
  circle(node({5, 0}), 10, 1);
  EXPECT_EQ(manager->getContracts().size(), 4u);
  // A group outside the matrix collides with nothing.
  circle(node({5, 0}), 10, 7);
  EXPECT_EQ(manager->getContracts().size(), 4u);
  manager->removeCollider(a.get());
  // The removed collider was in two of the four pairs, one with each group 1 collider.
  ASSERT_EQ(manager->getContracts().size(), 2u);
  for (const auto& k : manager->getContracts()) {
    EXPECT_NE(k->getCollider1(), a.get());
    EXPECT_NE(k->getCollider2(), a.get());
  }
}

// A pair is made when a collider is added, from the row of the new collider's group; the new
// one comes first in it.
TEST_F(ColliderManagerTest, OneWayMatrixEntryIsReadFromTheNewCollidersRow) {
  manager->setCollistionMatrix({{false, true}, {false, false}});
  RefPtr<Collider> one = circle(node({0, 0}), 10, 1);
  RefPtr<Collider> zero = circle(node({5, 0}), 10, 0);
  ASSERT_EQ(manager->getContracts().size(), 1u);
  EXPECT_EQ(manager->getContracts()[0]->getCollider1(), zero.get());
  EXPECT_EQ(manager->getContracts()[0]->getCollider2(), one.get());
  // Group 1's row is all off: a later group 1 pairs with nothing.
  circle(node({5, 0}), 10, 1);
  EXPECT_EQ(manager->getContracts().size(), 1u);
  // A later group 0 pairs with both group 1 colliders before it.
  circle(node({5, 0}), 10, 0);
  // One earlier pair plus two new ones; the two group 0 colliders stay apart because entry [0][0]
  // is off.
  EXPECT_EQ(manager->getContracts().size(), 3u);
}

TEST_F(ColliderManagerTest, CircleAgainstPolygonPutsThePolygonFirst) {
  RefPtr<Collider> c = circle(node({0, 0}), 5);
  Node* n = node({0, 0});
  RefPtr<Collider> p = tovix2d::adoptRef<Collider>(
      new PolygonCollider(n, 0, Vec2::ZERO, {{-100, -100}, {-90, -100}, {-90, -90}, {-100, -90}}));
  manager->addCollider(p.get());
  ASSERT_EQ(manager->getContracts().size(), 1u);
  EXPECT_EQ(manager->getContracts()[0]->getCollider1(), p.get());
  // Node and offset are both at the origin, so world points equal local ones. A maximum search
  // that began at 0 instead of at the first point would end at 0, not -90.
  p->update();
  // Entirely at negative coordinates: the box's right and top edges are negative.
  EXPECT_EQ(p->getAABB().getMaxX(), -90.0f);
  EXPECT_EQ(p->getAABB().getMaxY(), -90.0f);
}

TEST_F(ColliderManagerTest, BoxStaysAxisAlignedUnderRotation) {
  Node* n = node({0, 0});
  n->setRotation(45);
  RefPtr<Collider> b = tovix2d::adoptRef<Collider>(new creator::BoxCollider(n, 0, Vec2::ZERO, {10, 10}));
  b->update();
  // The corners lie 5 * sqrt(2), about 7.07, from the centre, and a turn of 45 degrees puts them
  // on the axes. The enclosing box is therefore about 14.14 wide, not 10.
  const float half = 5.0f * 1.41421356f;
  EXPECT_NEAR(b->getAABB().getMinX(), -half, 1e-3);
  EXPECT_NEAR(b->getAABB().size.width, 2 * half, 1e-3);
  ASSERT_EQ(b->getWorldPoints().size(), 4u);
  // Corner 1 ends at the top of the turned square, which fixes corner order and turning direction
  // together.
  EXPECT_NEAR(b->getWorldPoints()[1].y, half, 1e-3);
}

TEST_F(ColliderManagerTest, IntersectionRules) {
  const std::vector<Vec2> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_TRUE(creator::Intersection::pointInPolygon({5, 5}, square));
  EXPECT_FALSE(creator::Intersection::pointInPolygon({15, 5}, square));
  EXPECT_FALSE(creator::Intersection::pointInPolygon({5, 5}, {}));
  EXPECT_FALSE(creator::Intersection::polygonCircle({}, {0, 0}, 5));
  // The edge x = 10 is 4 away from the centre, less than the radius of 5. In the next line it is
  // exactly 5 away, which does not count.
  EXPECT_TRUE(creator::Intersection::polygonCircle(square, {14, 5}, 5));
  EXPECT_FALSE(creator::Intersection::polygonCircle(square, {15, 5}, 5));
  // One inside the other without crossing edges.
  EXPECT_TRUE(creator::Intersection::polygonPolygon(square, {{4, 4}, {6, 4}, {6, 6}}));
  // The same shapes with the arguments swapped: containment has to be found whichever polygon is
  // the inner one.
  EXPECT_TRUE(creator::Intersection::polygonPolygon({{4, 4}, {6, 4}, {6, 6}}, square));
  EXPECT_FALSE(creator::Intersection::polygonPolygon(square, {{14, 4}, {16, 4}, {16, 6}}));
  // A small circle well inside: no edge is near its centre.
  EXPECT_TRUE(creator::Intersection::polygonCircle(square, {5, 5}, 1));
  EXPECT_TRUE(creator::Intersection::linePolygon({-5, 5}, {5, 5}, square));
  // With the last argument false the line runs on without end, so (20, 5) is 5 above it. With true
  // it stops at (10, 0), so (20, 0) is 10 from that end.
  EXPECT_FLOAT_EQ(creator::Intersection::pointLineDistance({20, 5}, {0, 0}, {10, 0}, false), 5.0f);
  EXPECT_FLOAT_EQ(creator::Intersection::pointLineDistance({20, 0}, {0, 0}, {10, 0}, true), 10.0f);
}

TEST_F(ColliderManagerTest, LeavingTheRunningSceneRemovesEverythingAndStops) {
  Node* a = node({0, 0});
  Node* b = node({5, 0});
  circle(a, 10);
  circle(b, 10);
  manager->start();
  frame();
  EXPECT_TRUE(manager->isStarted());
  a->removeFromParent();
  b->removeFromParent();
  // The manager gets one frame to find that neither target is in the running scene; it then drops
  // both colliders and their pair and stops itself.
  frame();
  EXPECT_TRUE(manager->getColliders().empty());
  EXPECT_TRUE(manager->getContracts().empty());
  EXPECT_FALSE(manager->isStarted());
}

TEST_F(ColliderManagerTest, SecondCallbackUnderOneKeyIsRefused) {
  int second = 0;
  manager->registerCollitionCallback([&second](Type, Collider*, Collider*) { ++second; }, "record");
  circle(node({0, 0}), 10);
  circle(node({5, 0}), 10);
  manager->start();
  frame();
  EXPECT_EQ(second, 0);
  EXPECT_EQ(types(), std::vector<Type>{Type::Enter});
  manager->unregisterCollisionCallback("record");
  // Moves one circle 95 away from the other. That would be an Exit, but with the callback gone the
  // record must stay at the single Enter.
  manager->getColliders()[0]->getTarget()->setPosition({100, 0});
  frame();
  EXPECT_EQ(events.size(), 1u);
}

}  // namespace
