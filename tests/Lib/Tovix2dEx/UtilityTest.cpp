/*
 * Checks the helper functions for nodes: creation, search by name and type, visibility, hit
 * testing, placement, swapping children and looking up a technique's program. Most tests build a
 * small tree with named() and compare pointers, names or positions. A node without a parent or a
 * RefPtr is kept alive only by the autorelease pool, so the tests run no frame while they use such
 * nodes.
 */
#include "Tovix2dEx/Utility.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "Tovix2dEx/Sprite3DHelper.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/renderer/GLProgramState.h"
#include "tovix2d/renderer/Material.h"

namespace {

using tovix2d::Node;
using tovix2d::RefPtr;
using tovix2d::Vec2;

class UtilityTest : public Tovix2dEx::test::EngineTest {
protected:
  // The result is autoreleased; a given parent also retains it. Without a parent it lives only
  // until its pool is drained.
  static Node* named(const std::string& name, Node* parent = nullptr) {
    Node* n = Node::create();
    n->setName(name);
    if (parent != nullptr) parent->addChild(n);
    return n;
  }
  static std::vector<std::string> names(const Node& parent) {
    std::vector<std::string> out;
    // Reads the child list as it stands, without sorting it first.
    for (const Node* c : parent.getChildren()) out.push_back(c->getName());
    return out;
  }
};

// A node that counts its living instances in an int owned by the test, which must outlive the
// node. With ok set to false its init() fails, which gives the tests a creation error on demand.
class Counted : public Node {
public:
  explicit Counted(bool ok, int* alive) : m_ok(ok), m_alive(alive) { ++*m_alive; }
  ~Counted() override { --*m_alive; }
  // The base class is initialised first, so a failure through m_ok strikes a node that is already
  // set up.
  bool init() override { return Node::init() && m_ok; }

private:
  bool m_ok;
  int* m_alive;
};

TEST_F(UtilityTest, CreateNodeOwnsTheNodeAloneAndAFailedInitIsAnError) {
  int alive = 0;
  {
    // The second template argument is the type of the returned pointer, so the Counted is held as
    // a Node.
    RefPtr<Node> p = Tovix2dEx::createNode<Counted, Node>(true, &alive);
    EXPECT_EQ(p->getReferenceCount(), 1u);
    EXPECT_EQ(alive, 1);
  }
  // The count of 1 above was the RefPtr's own, so the node dies at the end of the scope without
  // waiting for a pool.
  EXPECT_EQ(alive, 0);
  try {
    Tovix2dEx::createNode<Counted>(false, &alive);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    // The whole text is compared, line number included, so any change to the message has to be
    // made here too.
    EXPECT_EQ(std::string(e.what()),
              "Classes/Lib/Tovix2dEx/Utility\nline: 264\nfunc: createNode()\ncond: !p->init()\n");
  }
  // The node whose init() failed was destroyed before the error reached the caller.
  EXPECT_EQ(alive, 0);
}

TEST_F(UtilityTest, CreateNodeRefLivesInTheAutoreleasePool) {
  int alive = 0;
  {
    // The innermost pool receives autoreleased objects, so this one takes the new node and frees
    // it when the scope ends.
    tovix2d::AutoreleasePool pool;
    Counted& n = Tovix2dEx::createNodeRef<Counted>(true, &alive);
    // The single reference belongs to the pool; a caller that wants to keep the node has to retain
    // it.
    EXPECT_EQ(n.getReferenceCount(), 1u);
    EXPECT_TRUE(pool.contains(&n));
  }
  EXPECT_EQ(alive, 0);
}

// root ─ a ─ deep("x") ; root ─ x(sprite, later in the list)
TEST_F(UtilityTest, FindChildSearchesPreOrderFromTheNodeItself) {
  Node* root = named("root");
  Node* a = named("a", root);
  Node* deep = named("x", a);
  auto* sprite = tovix2d::Sprite::create();
  sprite->setName("x");
  root->addChild(sprite);

  EXPECT_EQ(Tovix2dEx::findChild(*root, "root"), root);
  // The subtree of a is walked before root's next child, so the deeper x wins. A search level by
  // level would find the sprite first.
  EXPECT_EQ(Tovix2dEx::findChild(*root, "x"), deep);
  // The plain x comes first but is not a Sprite, so the search goes on past it.
  EXPECT_EQ(Tovix2dEx::findChild<tovix2d::Sprite>(*root, "x"), sprite);
  EXPECT_EQ(Tovix2dEx::findChild(*root, "none"), nullptr);
  // The cast gives the null pointer a type, so that the form taking a pointer is called. A null
  // parent gives a null result, not an error.
  EXPECT_EQ(Tovix2dEx::findChild(static_cast<Node*>(nullptr), "x"), nullptr);
  // Each name is searched for below the node found for the name before it.
  EXPECT_EQ(&Tovix2dEx::child(*root, "a", "x"), deep);

  // The walk of every node of a kind takes the node itself first, then each child's subtree.
  std::vector<std::string> seen;
  Tovix2dEx::foreachChildAll<Node>(*root, [&](Node& n) { seen.push_back(n.getName()); });
  EXPECT_EQ(seen, (std::vector<std::string>{"root", "a", "x", "x"}));
  std::vector<Node*> sprites;
  Tovix2dEx::foreachChildAll<tovix2d::Sprite>(*root, [&](tovix2d::Sprite& n) { sprites.push_back(&n); });
  EXPECT_EQ(sprites, (std::vector<Node*>{sprite}));
}

// root ─ a("x", plain) ─ b("x", sprite) ; root ─ ""(first empty) ─ "" ; root ─ "p/q"
TEST_F(UtilityTest, FindChildTypeAndNameRules) {
  Node* root = named("root");
  Node* plain = named("x", root);
  auto* sprite = tovix2d::Sprite::create();
  sprite->setName("x");
  plain->addChild(sprite);
  Node* empty = named("", root);
  // A second empty name inside the first: the outer one must be found, as a node is tested before
  // its children.
  named("", empty);
  Node* slashed = named("p/q", root);
  // A real q under a real p is there as a decoy: if the name were split at the slash, the search
  // would end at this node and not at slashed.
  named("q", named("p", root));

  struct Case {
    const char* name;
    bool spriteOnly;
    const Node* expected;
  };
  // The last two cases fail for different reasons: X differs from x in case, while root matches by
  // name but is not a Sprite.
  const Case cases[] = {
      {"x", false, plain},
      {"x", true, sprite},  // passes over the plain node of that name
      {"", false, empty},
      {"p/q", false, slashed},  // one name, not a path
      {"X", false, nullptr},
      {"root", true, nullptr},
  };
  for (const Case& c : cases) {
    const Node* found = c.spriteOnly ? Tovix2dEx::findChild<tovix2d::Sprite>(*root, c.name)
                                     : Tovix2dEx::findChild(*root, c.name);
    EXPECT_EQ(found, c.expected) << '"' << c.name << '"' << (c.spriteOnly ? " sprite" : "");
  }
}

TEST_F(UtilityTest, ChildOfAMissingNameIsAnError) {
  Node* root = named("root");
  named("a", root);
  // Step 0 misses the first name and step 1 the second. Both give the same text, so the message
  // does not tell which name was missing.
  for (int step = 0; step < 2; ++step) {
    try {
      if (step == 0) Tovix2dEx::child(*root, "b");
      if (step == 1) Tovix2dEx::child(*root, "a", "b");
      FAIL() << "no error";
    } catch (const std::runtime_error& e) {
      // The outer place comes first, then the inner one it wraps.
      EXPECT_EQ(std::string(e.what()),
                "Classes/Lib/Utility/RefOrThrow\nline: 17\nfunc: refOfThrow()\n"
                "Classes/Lib/Tovix2dEx/Utility\nline: 135\nfunc: child()\nfindChild<T>(parent, name)");
    }
  }
}

TEST_F(UtilityTest, ShowingNeedsEveryAncestorVisible) {
  Node* grand = named("g");
  Node* parent = named("p", grand);
  Node* node = named("n", parent);
  // The nodes are not in a scene, so the visible flags of the node and its ancestors alone decide.
  EXPECT_TRUE(Tovix2dEx::isShowing(*node));
  grand->setVisible(false);
  EXPECT_FALSE(Tovix2dEx::isShowing(*node));
  EXPECT_TRUE(Tovix2dEx::isShowing(*named("alone")));
}

TEST_F(UtilityTest, ContainsTestsTheContentRectangleInWorldPoints) {
  Node* node = named("n", scene);
  // With the position set below, the rectangle is 200 to 300 by 100 to 140. (150, 120) lies to its
  // left and (250, 141) one point above it.
  node->setContentSize(tovix2d::Size(100, 40));
  node->setPosition(Vec2(200, 100));
  EXPECT_TRUE(Tovix2dEx::isContains(*node, Vec2(250, 120)));
  EXPECT_FALSE(Tovix2dEx::isContains(*node, Vec2(150, 120)));
  EXPECT_FALSE(Tovix2dEx::isContains(*node, Vec2(250, 141)));
}

TEST_F(UtilityTest, AdjustPositionPutsTheNodeOnTheParentsAnchorPoint) {
  struct Case {
    Vec2 anchor;
    Vec2 expected;
  };
  // The expected position is the anchor times the parent's size: (1, 0.25) on 100 x 40 gives (100,
  // 10).
  for (const Case& c : {Case{Vec2(0, 0), Vec2(0, 0)}, Case{Vec2(0.5f, 0.5f), Vec2(50, 20)},
                        Case{Vec2(1, 0.25f), Vec2(100, 10)}}) {
    Node* parent = named("p");
    parent->setContentSize(tovix2d::Size(100, 40));
    parent->setAnchorPoint(c.anchor);
    Node* node = named("n", parent);
    // An arbitrary start, so that even the case expecting (0, 0) fails if the position is left
    // alone.
    node->setPosition(Vec2(7, 9));
    Tovix2dEx::adjustPosition(*node);
    EXPECT_EQ(node->getPosition(), c.expected);
  }
  // Without a parent there is no anchor point to move to, and that is an error.
  EXPECT_THROW(Tovix2dEx::adjustPosition(*named("orphan")), std::runtime_error);
}

TEST_F(UtilityTest, NewAnchorPointKeepsTheNodeInPlace) {
  Node* node = named("n");
  node->setContentSize(tovix2d::Size(100, 40));
  node->setPosition(Vec2(10, 10));
  Tovix2dEx::setAnchorPointAndAdjustPosition(*node, Vec2(0.5f, 1));
  EXPECT_EQ(node->getAnchorPoint(), Vec2(0.5f, 1));
  // The anchor moves from (0, 0) by (0.5 x 100, 1 x 40) = (50, 40), and the position moves by the
  // same amount from (10, 10).
  EXPECT_EQ(node->getPosition(), Vec2(60, 50));
}

TEST_F(UtilityTest, SwapChildPutsTheReplacementInTheTargetsPlace) {
  Node* parent = named("p", scene);
  named("first", parent);
  Node* target = named("target", parent);
  named("last", parent);
  target->setLocalZOrder(3);
  // The target and last share order 3, so their order in the list matters. A replacement merely
  // added at the end would come after last.
  parent->getChildren().back()->setLocalZOrder(3);
  RefPtr<Node> replacement(named("replacement"));

  Tovix2dEx::swapChild(*target, *replacement);
  EXPECT_EQ(names(*parent), (std::vector<std::string>{"first", "replacement", "last"}));
  EXPECT_EQ(replacement->getLocalZOrder(), 3);
  // The target is not dropped: it becomes a child of its replacement, and it is still running
  // after the move.
  EXPECT_EQ(target->getParent(), replacement.get());
  EXPECT_TRUE(target->isRunning());

  Node* orphan = named("orphan");
  RefPtr<Node> holder(named("holder"));
  // A target without a parent has no place to hand over, so only the nesting takes place.
  Tovix2dEx::swapChild(*orphan, *holder);
  EXPECT_EQ(orphan->getParent(), holder.get());
}

TEST_F(UtilityTest, AddChildBehindTargetDrawsItJustBefore) {
  Node* parent = named("p", scene);
  parent->setContentSize(tovix2d::Size(100, 40));
  parent->setAnchorPoint(Vec2(0.5f, 0.5f));
  named("first", parent);
  Node* target = named("target", parent);
  named("last", parent);
  Node* node = named("behind");
  Tovix2dEx::addChildBehindTarget(*node, *target);
  EXPECT_EQ(names(*parent), (std::vector<std::string>{"first", "behind", "target", "last"}));
  // The node is also moved to the parent's anchor point, (0.5 x 100, 0.5 x 40).
  EXPECT_EQ(node->getPosition(), Vec2(50, 20));

  // Under a scene the node keeps its position; without a parent nothing is added.
  Node* top = named("top", scene);
  Node* free = named("free");
  free->setPosition(Vec2(3, 4));
  Tovix2dEx::addChildBehindTarget(*free, *top);
  EXPECT_EQ(free->getParent(), scene);
  EXPECT_EQ(free->getPosition(), Vec2(3, 4));
  Node* lonely = named("lonely");
  Tovix2dEx::addChildBehindTarget(*lonely, *named("none"));
  EXPECT_EQ(lonely->getParent(), nullptr);
}

// The shadow map finds a caster technique by the program of its first pass only.
TEST_F(UtilityTest, HasGLProgramLooksAtTheFirstPassOnly) {
  tovix2d::GLProgram* caster = tovix2d::GLProgram::create("caster", {});
  tovix2d::GLProgram* other = tovix2d::GLProgram::create("other", {});
  tovix2d::Technique* empty = tovix2d::Technique::create("empty");
  tovix2d::Technique* firstCaster = tovix2d::Technique::create("first");
  firstCaster->addPass(tovix2d::Pass::create(tovix2d::GLProgramState::create(caster)));
  firstCaster->addPass(tovix2d::Pass::create(tovix2d::GLProgramState::create(other)));
  tovix2d::Technique* secondCaster = tovix2d::Technique::create("second");
  // The caster is present here, but only in the second pass, so a search through all passes would
  // wrongly report it.
  secondCaster->addPass(tovix2d::Pass::create(tovix2d::GLProgramState::create(other)));
  secondCaster->addPass(tovix2d::Pass::create(tovix2d::GLProgramState::create(caster)));
  tovix2d::Technique* stateless = tovix2d::Technique::create("stateless");
  tovix2d::Pass* bare = tovix2d::Pass::create(tovix2d::GLProgramState::create(caster));
  // The pass is created with the caster's state and then loses it, so the lookup meets a first
  // pass with a null state.
  bare->setGLProgramState(nullptr);
  stateless->addPass(bare);
  struct Case {
    const char* what;
    const tovix2d::Technique* technique;
    bool hasCaster;
  };
  const Case cases[] = {
      {"no pass", empty, false},
      {"first pass", firstCaster, true},
      {"second pass", secondCaster, false},
      {"no program state", stateless, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Tovix2dEx::hasGLProgram(*c.technique, caster), c.hasCaster);
  }
}

}  // namespace
