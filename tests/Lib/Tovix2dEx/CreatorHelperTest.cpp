/*
 * Checks nodes that build their content from a scene file or take over a subtree that already
 * exists. The fixture writes one small scene, and Panel, a minimal subclass, hands the base its
 * parameter and priority and counts the callbacks it gets back. The tests follow a panel from
 * creation through name lookup and per-frame updates, then look at what several panels share: the
 * bytes read from a file, and the animation manager when one panel adopts part of another's tree.
 */
#include "Tovix2dEx/CreatorHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "SceneJson.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/CreatorReader.h"
#include "tovix2d/2d/Sprite.h"

namespace {

using Tovix2dEx::CreatorHelper;
using Tovix2dEx::test::kind;
using Tovix2dEx::test::plain;
using Tovix2dEx::test::sceneFile;
using tovix2d::Node;
using tovix2d::RefPtr;

constexpr const char* kPanelFile = "2D/scene/test/kz_panel.ccreator";

class Panel : public CreatorHelper {
public:
  // A null updateLog means that updates are only counted. Otherwise the panel writes its priority
  // into a vector it does not own, so that several panels can record their order in one place.
  explicit Panel(InitializationParameter parameter, int priority = 0, std::vector<int>* updateLog = nullptr)
      : m_parameter(std::move(parameter)), m_priority(priority), m_updateLog(updateLog) {}

  InitializationParameter initializationParameter() override { return m_parameter; }
  int schedulePriority() override { return m_priority; }
  void initializeCallback() override {
    ++initialized;
    // The address is taken inside the callback, which shows that the tree is already there when a
    // subclass gets to initialize itself.
    treeAtInit = &nodeTree();
  }
  void updateCallback(float /*dt*/) override {
    ++updates;
    if (m_updateLog != nullptr) m_updateLog->push_back(m_priority);
  }

  int initialized = 0;
  int updates = 0;
  Node* treeAtInit = nullptr;

private:
  InitializationParameter m_parameter;
  int m_priority;
  std::vector<int>* m_updateLog;
};

class CreatorHelperTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The window holds prefab_item and a label, and prefab_item holds another label of the same
    // name, lab_name. A lookup by that name alone is therefore ambiguous. btn_close stands beside
    // the window and has no children.
    writeScene(kPanelFile,
               sceneFile(plain("name: \"node_window\", animations: { playOnLoad: true, defaultClip: \"open\", "
                               "clips: [ { name: \"open\", duration: 1, curves: [] } ] }",
                               plain("name: \"prefab_item\", localZOrder: 2", plain("name: \"lab_name\"")) + "," +
                                   plain("name: \"lab_name\"")) +
                         "," + plain("name: \"btn_close\"")));
  }
  static RefPtr<Panel> panel(CreatorHelper::InitializationParameter parameter = kPanelFile) {
    return Tovix2dEx::createNode<Panel>(std::move(parameter));
  }
};

TEST_F(CreatorHelperTest, BuildsItsTreeFromTheSceneFileAndStartsItsClips) {
  RefPtr<Panel> p = panel();
  EXPECT_EQ(p->initialized, 1);
  Node& tree = p->nodeTree();
  EXPECT_EQ(p->treeAtInit, &tree);
  EXPECT_EQ(tree.getName(), "CreatorHelper NodeTree");
  EXPECT_EQ(tree.getParent(), p.get());
  ASSERT_NE(p->animationManager(), nullptr);
  EXPECT_EQ(p->animationManager()->getParent(), p.get());
  Node* window = p->findChild("node_window");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(p->animationManager()->hasAnimationClip(window, "open"));
  // With two names the search for the second starts below the first, so this finds the inner label
  // and not the one directly under the window.
  EXPECT_EQ(p->findChild("prefab_item", "lab_name")->getParent()->getName(), "prefab_item");
  EXPECT_EQ(p->findChild("btn_close", "lab_name"), nullptr);
  // The node exists but is no Sprite, so the typed lookup gives null instead of a wrongly cast
  // pointer.
  EXPECT_EQ(p->findChild<tovix2d::Sprite>("btn_close"), nullptr);
}

TEST_F(CreatorHelperTest, UpdatesEveryFrameWhileRunning) {
  RefPtr<Panel> p = panel();
  // A panel outside the running scene gets no updates, so this frame must not count.
  frame();
  EXPECT_EQ(p->updates, 0);
  scene->addChild(p.get());
  frame();
  frame();
  EXPECT_EQ(p->updates, 2);
}

TEST_F(CreatorHelperTest, UpdatesInTheOrderOfTheirPriorities) {
  // A tap effect asks to be updated after the screens it draws over.
  std::vector<int> log;
  // The panel with the higher priority number is added first; an order by insertion would log 1,
  // -1.
  RefPtr<Panel> late = Tovix2dEx::createNode<Panel>(CreatorHelper::InitializationParameter(kPanelFile), 1, &log);
  RefPtr<Panel> early = Tovix2dEx::createNode<Panel>(CreatorHelper::InitializationParameter(kPanelFile), -1, &log);
  scene->addChild(late.get());
  scene->addChild(early.get());
  frame();
  EXPECT_EQ(log, (std::vector<int>{-1, 1}));
}

TEST_F(CreatorHelperTest, NodeBasesOfOneFileShareOneReadingButNotTheirTrees) {
  RefPtr<Panel> first = panel();
  // With the file gone from the disk, the second panel can only succeed from what the first one
  // left in memory.
  std::filesystem::remove(path(kPanelFile));
  RefPtr<Panel> second = panel();  // built from the bytes the first one read
  EXPECT_NE(&first->nodeTree(), &second->nodeTree());
  EXPECT_NE(first->animationManager(), second->animationManager());
  EXPECT_NE(second->findChild("btn_close"), nullptr);

  // Neither panel was added to the scene, so these two handles are what keeps them, and with them
  // the shared reading, alive.
  first.reset();
  second.reset();
  // With every node base gone the file is read again, and now it is missing.
  testing::internal::CaptureStderr();
  try {
    panel();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    // One line naming the file and why, no source places.
    EXPECT_THAT(e.what(), testing::StartsWith("2D/scene/test/kz_panel.ccreator: no data"));
    EXPECT_THAT(e.what(), testing::Not(testing::HasSubstr("\n")));
  }
  // The error is the one report: nothing more on the error stream.
  EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::Not(testing::HasSubstr("kz_panel.ccreator")));
}

TEST_F(CreatorHelperTest, ReadersAreSharedByFileNameOnly) {
  // The copy has the same bytes under another name, so sharing by content would make the last
  // comparison fail.
  writeFile("2D/scene/test/kz_copy.ccreator", readFile(kPanelFile));
  auto a = Tovix2dEx::CreatorReader::sharedOrNew(kPanelFile);
  auto again = Tovix2dEx::CreatorReader::sharedOrNew(kPanelFile);
  auto copy = Tovix2dEx::CreatorReader::sharedOrNew("2D/scene/test/kz_copy.ccreator");
  EXPECT_EQ(a, again);
  EXPECT_NE(a, copy);
}

TEST_F(CreatorHelperTest, AdoptedSubtreeKeepsItsPlaceInTheOuterTree) {
  RefPtr<Panel> outer = panel();
  Node* window = outer->findChild("node_window");
  Node* item = outer->findChild("prefab_item");
  ASSERT_NE(item, nullptr);
  creator::AnimationManager& manager = *outer->animationManager();
  // The clip has been there since outer was built; without this stop, finding it after the
  // adoption would prove nothing.
  manager.stopAnimationClip(window, "open");

  RefPtr<Panel> inner = panel(CreatorHelper::InitializationParameter(*item, manager));
  // The shared manager starts its play-on-load clips again for the adopted part.
  EXPECT_TRUE(manager.hasAnimationClip(window, "open"));
  EXPECT_EQ(inner->getParent(), window);
  // prefab_item was written first among the window's children, so the panel that takes its slot is
  // expected at index 0, with the item's z order of 2.
  EXPECT_EQ(window->getChildren()[0], inner.get());
  EXPECT_EQ(inner->getLocalZOrder(), 2);
  EXPECT_EQ(&inner->nodeTree(), item);
  EXPECT_EQ(item->getName(), "CreatorHelper NodeTree");
  // The adopted node was renamed, so its old name no longer leads to it.
  EXPECT_EQ(outer->findChild("prefab_item"), nullptr);
  EXPECT_EQ(inner->getName(), "");
  // The manager stays a child of outer; inner merely uses it.
  EXPECT_EQ(manager.getParent(), outer.get());
  EXPECT_EQ(inner->animationManager(), &manager);
  EXPECT_NE(inner->findChild("lab_name"), nullptr);

  // A node without a parent leaves no slot to take over, so it simply ends up below its new
  // holder, which has no parent either.
  RefPtr<Node> loose(Node::create());
  RefPtr<Panel> holder = panel(CreatorHelper::InitializationParameter(*loose, manager));
  EXPECT_EQ(loose->getParent(), holder.get());
}

}  // namespace
