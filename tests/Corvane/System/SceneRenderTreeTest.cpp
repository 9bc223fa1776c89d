/*
 * Checks how the render tree builds its layers, hangs nodes on them and rebuilds itself. The
 * fixture starts each test from a full build, reInitialize(true). A partial build,
 * reInitialize(false), must carry over the front layer and the HUD nodes, while a full one starts
 * with empty layers.
 */
#include "Corvane/System/SceneRenderTree.h"

#include <gtest/gtest.h>

#include "tovix2d/tovix2d.h"

namespace {

using Corvane::System::SceneRenderTree;

class SceneRenderTreeTest : public ::testing::Test {
protected:
  void SetUp() override {
    tree = SceneRenderTree::create();
    tree->reInitialize(true);
  }
  void TearDown() override {
    // The tree's reference is dropped before the director is destroyed.
    tree = nullptr;
    tovix2d::Director::destroyInstance();
  }
  tovix2d::RefPtr<SceneRenderTree> tree;
};

TEST_F(SceneRenderTreeTest, BuildsFiveLayersWithTheHudNodes) {
  for (int i = 0; i < SceneRenderTree::kLayerNum; ++i) {
    tovix2d::Node* layer = tree->getLayer(static_cast<SceneRenderTree::LAYER>(i));
    ASSERT_NE(layer, nullptr) << i;
    // The local Z order of a layer equals its enum value, so reordering the enum would reorder the
    // layers.
    EXPECT_EQ(layer->getLocalZOrder(), i);
  }
  EXPECT_EQ(tree->getHudLayer()->getParent(), tree->getLayer(SceneRenderTree::eLAYER_2D));
  EXPECT_EQ(tree->getHudHighestLayer()->getParent(), tree->getLayer(SceneRenderTree::eLAYER_HIGHEST_2D));
}

TEST_F(SceneRenderTreeTest, AttachLeavesANodeThatHasAParentWhereItIs) {
  tovix2d::RefPtr<tovix2d::Node> node = tovix2d::makeRef<tovix2d::Node>();
  tree->attach(SceneRenderTree::eLAYER_FRONT_2D, node.get());
  EXPECT_EQ(node->getParent(), tree->getLayer(SceneRenderTree::eLAYER_FRONT_2D));
  // The second attach has no effect because the node already has a parent. Moving a node means
  // detaching it first.
  tree->attach(SceneRenderTree::eLAYER_2D, node.get());
  EXPECT_EQ(node->getParent(), tree->getLayer(SceneRenderTree::eLAYER_FRONT_2D));
}

TEST_F(SceneRenderTreeTest, PartialRebuildKeepsTheFrontLayerAndMovesTheHudNodes) {
  // These references keep the three nodes alive through both rebuilds, so fade can still be asked
  // for its parent after its layer is gone.
  tovix2d::RefPtr<tovix2d::Node> fade = tovix2d::makeRef<tovix2d::Node>();
  tovix2d::RefPtr<tovix2d::Node> menu = tovix2d::makeRef<tovix2d::Node>();
  tovix2d::RefPtr<tovix2d::Node> top = tovix2d::makeRef<tovix2d::Node>();
  tree->attach(SceneRenderTree::eLAYER_FRONT_2D, fade.get());
  tree->getHudLayer()->addChild(menu.get());
  tree->getHudHighestLayer()->addChild(top.get());
  // The plain pointers serve only to tell whether a rebuild kept the same object or made another.
  tovix2d::Layer* hud = tree->getHudLayer();
  tovix2d::Node* front = tree->getLayer(SceneRenderTree::eLAYER_FRONT_2D);

  tree->reInitialize(false);
  EXPECT_EQ(tree->getLayer(SceneRenderTree::eLAYER_FRONT_2D), front);
  EXPECT_EQ(fade->getParent(), front);
  // The HUD layer is the same object as before, now under the current 2D layer, with the menu
  // still attached.
  EXPECT_EQ(tree->getHudLayer(), hud);
  EXPECT_EQ(hud->getParent(), tree->getLayer(SceneRenderTree::eLAYER_2D));
  EXPECT_EQ(menu->getParent(), hud);
  EXPECT_EQ(top->getParent(), tree->getHudHighestLayer());

  tree->reInitialize(true);
  // After the full rebuild the HUD is a different, empty layer, and the node on the old front
  // layer has been detached.
  EXPECT_NE(tree->getHudLayer(), hud);
  EXPECT_EQ(tree->getHudLayer()->getChildrenCount(), 0u);
  EXPECT_EQ(tree->getLayer(SceneRenderTree::eLAYER_FRONT_2D)->getChildrenCount(), 0u);
  EXPECT_EQ(fade->getParent(), nullptr);
}

TEST_F(SceneRenderTreeTest, The3DRootTakesTheFirstLayer) {
  tovix2d::RefPtr<Vop::Mobile::RenderNodeMobile> root = Vop::Mobile::RenderNodeMobile::Create();
  tree->add3DRoot(root.get());
  EXPECT_EQ(tree->getLayer(SceneRenderTree::eLAYER_3D), root.get());
  tree->remove3DRoot();
  // Removal leaves the first layer null, not an empty node, so callers of getLayer() must expect
  // null here.
  EXPECT_EQ(tree->getLayer(SceneRenderTree::eLAYER_3D), nullptr);
  // Removing again with no root present has to be tolerated.
  tree->remove3DRoot();
}

TEST(SceneRenderTreeNameTest, NamesTheLayers) {
  EXPECT_STREQ(SceneRenderTree::getLayerName(SceneRenderTree::eLAYER_3D), "eLAYER_3D");
  EXPECT_STREQ(SceneRenderTree::getLayerName(SceneRenderTree::eLAYER_FRONT_2D), "eLAYER_FRONT_2D");
  EXPECT_STREQ(SceneRenderTree::getLayerName(SceneRenderTree::eLAYER_HIGHEST_2D), "eLAYER_HIGHEST_2D");
  // The layers are numbered 0 to 4, so 5 is the first value without a name.
  EXPECT_STREQ(SceneRenderTree::getLayerName(static_cast<SceneRenderTree::LAYER>(5)), "UNKNOWN");
}

}  // namespace
