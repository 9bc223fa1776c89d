// The event pictures on the sample scenes and sheets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../Corvane/System/RunningScreenFixture.h"
#include "../SampleData.h"
#include "OldMenu/AnimationPicture.h"
#include "OldMenu/OnePicture.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

// The sample scenes and sheets are built once for the suite and shared through s_root, while the
// file root is set and put back around each test. OnePictureTest is a suite of its own and
// inherits the static functions, so it builds and removes its own copy and s_root is assigned
// again.
class EventPictureTest : public RunningScreenTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-event-pictures-", {"scenes", "sheets"}, &s_root));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_root); }
  void SetUp() override {
    // The root is switched before the base SetUp, so whatever is loaded from then on is looked up
    // in the sample folder.
    tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
    RunningScreenTest::SetUp();
  }
  void TearDown() override {
    RunningScreenTest::TearDown();
    // The frame cache is one shared instance. Sheets left in it would make sheetLoaded answer true
    // in the next test before anything was loaded there.
    tovix2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }
  static bool sheetLoaded(const std::string& name) {
    return tovix2d::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("2D/texture_pack/event/" + name);
  }
  static std::filesystem::path s_root;
};
std::filesystem::path EventPictureTest::s_root;

TEST_F(EventPictureTest, EmptyAndOutOfRangeGroupsLoadNothingAndEndAtOnce) {
  struct Case {
    int group, number;
  };
  // None of these pairs gives a picture. Group 0 itself is good, as 0/0 loads in the clip test, so
  // 0/16 and 0/-1 are turned down for their number alone.
  const Case cases[] = {{11, 14}, {11, 3}, {13, 0}, {-1, 0}, {0, 16}, {0, -1}};
  for (const Case& c : cases) {
    AnimationPicture picture;
    picture.Load(c.group, c.number);
    EXPECT_EQ(picture.node(), nullptr) << c.group << "/" << c.number;
    // With nothing loaded the animation counts as ended, so a caller that waits for the end does
    // not wait forever. A loaded picture that was not started answers false instead.
    EXPECT_TRUE(picture.IsAnimEnd());
    // Start and pause must also cope with having no node, and a pause must not take back the ended
    // state.
    picture.StartAnim(scene);
    picture.PauseAnim(true);
    EXPECT_TRUE(picture.IsAnimEnd());
  }
}

TEST_F(EventPictureTest, CreditsShowOnlyTheirOwnNode) {
  AnimationPicture picture;
  picture.Load(2, 4);
  ASSERT_NE(picture.node(), nullptr);
  const char* credits[] = {"op_credit_01", "op_credit_02", "op_credit_03", "op_credit_04"};
  for (const char* name : credits) {
    tovix2d::Node* node = picture.node()->findChild(name);
    ASSERT_NE(node, nullptr) << name;
    // Load alone settles which credit shows, as StartAnim is not called here. The name is wrapped
    // in a std::string because == on two char pointers would compare addresses.
    EXPECT_EQ(node->isVisible(), std::string(name) == "op_credit_03") << name;
  }
}

TEST_F(EventPictureTest, ClipRunsToItsEndAndPausesWithTheScript) {
  AnimationPicture picture;
  picture.Load(0, 0);
  EXPECT_TRUE(sheetLoaded("kz_event_quest_start.plist"));
  EXPECT_FALSE(picture.IsAnimEnd()) << "loaded but not started";
  picture.StartAnim(scene);
  EXPECT_EQ(picture.node()->getParent(), scene);
  EXPECT_EQ(picture.node()->getLocalZOrder(), -1);
  frame();
  EXPECT_FALSE(picture.IsAnimEnd());
  picture.PauseAnim(true);
  // Sixty frames are twice the length of the clip, so a pause that let time run on would show up
  // as an end.
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_FALSE(picture.IsAnimEnd()) << "a paused clip does not end";
  picture.PauseAnim(false);
  // The frame before the pause and these 40 make 41, past the 30 the clip needs.
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_TRUE(picture.IsAnimEnd()) << "one second at 30 frames";
  // Reset lets go of the node only; it takes Clear, or loading another group, to drop the sheets.
  picture.Reset();
  EXPECT_EQ(picture.node(), nullptr);
  EXPECT_TRUE(sheetLoaded("kz_event_quest_start.plist")) << "Reset keeps the sheets";
}

// Below a node the picture is fitted onto it; on a scene it keeps the place its file gives.
TEST_F(EventPictureTest, PictureIsFittedOntoANodeButNotOntoTheScene) {
  AnimationPicture onScene;
  onScene.Load(1, 1);
  ASSERT_NE(onScene.node(), nullptr);
  // Read before StartAnim, so that the comparison below shows whether starting moved the node.
  const tovix2d::Vec2 placed = onScene.node()->getPosition();
  onScene.StartAnim(scene);
  EXPECT_EQ(onScene.node()->getPosition(), placed);

  tovix2d::RefPtr<tovix2d::Node> root = tovix2d::Node::create();
  root->setContentSize(tovix2d::Size(300.0f, 120.0f));
  // The two anchor parts differ on purpose: 300 * 0.5 = 150 and 120 * 0.25 = 30. Fitting to the
  // middle of the node would give (150, 60) and fail.
  root->setAnchorPoint(tovix2d::Vec2(0.5f, 0.25f));
  scene->addChild(root.get());
  AnimationPicture onNode;
  onNode.Load(1, 1);
  ASSERT_NE(onNode.node(), nullptr);
  onNode.StartAnim(root.get());
  EXPECT_EQ(onNode.node()->getParent(), root.get());
  EXPECT_EQ(onNode.node()->getPosition(), tovix2d::Vec2(150.0f, 30.0f));
  root->removeFromParent();
}

TEST_F(EventPictureTest, NewGroupDropsTheOldSheetsFirst) {
  AnimationPicture picture;
  picture.Load(6, 9);
  EXPECT_TRUE(sheetLoaded("kz_event_demo370_eyo.plist"));
  EXPECT_TRUE(sheetLoaded("kz_event_demo370_common.plist"));
  // Counted before the start, so the same number serves twice: one more child after StartAnim, and
  // back to this count once the next group is loaded.
  const std::size_t children = scene->getChildren().size();
  picture.StartAnim(scene);
  EXPECT_EQ(scene->getChildren().size(), children + 1);
  picture.Load(8, 12);
  EXPECT_FALSE(sheetLoaded("kz_event_demo370_eyo.plist"));
  EXPECT_TRUE(sheetLoaded("kz_event_demo370_common.plist")) << "dropped, then loaded again";
  EXPECT_EQ(scene->getChildren().size(), children) << "the old node left the scene";
  // The new node belongs to no parent until StartAnim is called for it; loading does not take over
  // the place of the old one.
  EXPECT_EQ(picture.node()->getParent(), nullptr);
  picture.Clear();
  EXPECT_FALSE(sheetLoaded("kz_event_demo370_common.plist"));
  EXPECT_EQ(picture.group(), -1);
}

// The file root points at a folder that does not exist, so the scene cannot be found, and the
// exception has to reach the caller of Load.
TEST_F(EventPictureTest, MissingSceneIsTheFactorysError) {
  tovix2d::FileUtils::getInstance()->setRootFolder("/nonexistent");
  AnimationPicture picture;
  EXPECT_THROW(picture.Load(3, 6), std::exception);
  // EXPECT_THROW lets the test go on after a failure, so the root is put back either way and the
  // base TearDown runs with the sample folder.
  tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
}

// Adds an overlay with two picture nodes placed one level down, under an unnamed inner node, so
// finding them by name takes a search deeper than the direct children.
class OnePictureTest : public EventPictureTest {
protected:
  void SetUp() override {
    EventPictureTest::SetUp();
    overlay = tovix2d::Node::create();
    tovix2d::Node* inner = tovix2d::Node::create();
    overlay->addChild(inner);
    for (const char* name : {"node_pic_a", "node_pic_b"}) {
      tovix2d::Node* n = tovix2d::Node::create();
      n->setName(name);
      // The size gives the sprite test its expected middle, (50, 40).
      n->setContentSize(tovix2d::Size(100, 80));
      inner->addChild(n);
    }
    scene->addChild(overlay);
  }
  tovix2d::Node* slotNode(const char* name) { return Tovix2dEx::findChild(*overlay, name); }
  tovix2d::Node* overlay = nullptr;
};

TEST_F(OnePictureTest, LoadFindsNodesBelowTheOverlay) {
  OnePicture pictures(4);
  EXPECT_EQ(pictures.Load(overlay, "node_pic_a"), 0);
  // Loading hides the node; it stays hidden until Show.
  EXPECT_FALSE(slotNode("node_pic_a")->isVisible());
  EXPECT_EQ(pictures.Load(overlay, "node_pic_b"), 1);
  EXPECT_EQ(pictures.Load(overlay, "node_none"), -1);
  EXPECT_EQ(pictures.Load(nullptr, "node_pic_a"), -1);
  EXPECT_EQ(pictures.Load(overlay, nullptr), -1);
  // The three failed loads returned -1 and used up no slot.
  EXPECT_EQ(pictures.slotCount(), 2u);
}

TEST_F(OnePictureTest, FadeInReachesFullOpacityOnTheLastFrame) {
  struct Case {
    int frames;
    int opacityAtShow;
    int updatesToEnd;
  };
  // A fade of 0 or 1 frames is at full opacity from Show on, yet still needs one Update to reach
  // kFadeEnd. Longer fades start at 0 and take as many updates as frames.
  const Case cases[] = {{1, 255, 1}, {0, 255, 1}, {10, 0, 10}, {2, 0, 2}};
  for (const Case& c : cases) {
    OnePicture pictures(1);
    const int slot = pictures.Load(overlay, "node_pic_a");
    pictures.Show(c.frames, slot);
    EXPECT_TRUE(slotNode("node_pic_a")->isVisible());
    EXPECT_EQ(slotNode("node_pic_a")->getOpacity(), c.opacityAtShow) << c.frames;
    int updates = 0;
    // The limit turns a fade that never ends into a failed count instead of a hang.
    while (pictures.state() != OnePicture::kFadeEnd && updates < 100) {
      pictures.Update();
      ++updates;
      if (c.frames == 10 && updates == 5) {
        // Half way through ten frames: 255 * 5 / 10 = 127.5, cut down to 127.
        EXPECT_EQ(slotNode("node_pic_a")->getOpacity(), 127);
      }
    }
    EXPECT_EQ(updates, c.updatesToEnd) << c.frames;
    EXPECT_EQ(slotNode("node_pic_a")->getOpacity(), 255);
    // kFadeEnd holds until the next Update, which goes to kIdle, so a caller has to look between
    // the two.
    pictures.Update();
    EXPECT_EQ(pictures.state(), OnePicture::kIdle);
  }
}

TEST_F(OnePictureTest, EraseFadesOutAndZeroFramesActsAsOne) {
  OnePicture pictures(2);
  const int a = pictures.Load(overlay, "node_pic_a");
  const int b = pictures.Load(overlay, "node_pic_b");
  pictures.Show(1, a);
  // The first Update ends the one-frame fade and the second brings the state back to idle before
  // the next picture is shown.
  pictures.Update();
  pictures.Update();
  pictures.Show(1, b);
  EXPECT_EQ(pictures.previousSlot(), a);
  EXPECT_EQ(pictures.currentSlot(), b);
  pictures.Update();
  EXPECT_EQ(pictures.previousSlot(), -1) << "forgotten when the fade ends";
  pictures.Update();
  // Zero frames count as one, so a single Update is enough to bring the opacity to 0.
  pictures.Erase(0);
  pictures.Update();
  EXPECT_EQ(pictures.state(), OnePicture::kFadeEnd);
  EXPECT_EQ(slotNode("node_pic_b")->getOpacity(), 0);
  EXPECT_EQ(slotNode("node_pic_a")->getOpacity(), 255) << "only the current slot fades";
}

TEST_F(OnePictureTest, SlotsOutsideTheListChangeNothing) {
  OnePicture pictures(1);
  pictures.Load(overlay, "node_pic_a");
  // Slot 7 does not exist. The fade still counts its five frames, so a caller waiting for kFadeEnd
  // gets it, but no node is touched.
  pictures.Show(5, 7);
  EXPECT_EQ(pictures.state(), OnePicture::kFadeIn) << "the bookkeeping still starts";
  for (int i = 0; i < 5; ++i) pictures.Update();
  EXPECT_EQ(pictures.state(), OnePicture::kFadeEnd);
  pictures.SetAlpha(-1, 3);
  pictures.SetAlpha(1, 3);
  pictures.SetTexture(4, "spr", "2D/texture_pack/event/kz_event_op_title.png");
  // Still hidden as Load left it, so the fade did not reach it, and the 255 below shows that the
  // SetAlpha calls did not either.
  EXPECT_FALSE(slotNode("node_pic_a")->isVisible());
  EXPECT_EQ(slotNode("node_pic_a")->getOpacity(), 255);
}

TEST_F(OnePictureTest, SetTextureMakesOrReplacesTheNamedSprite) {
  OnePicture pictures(1);
  const int slot = pictures.Load(overlay, "node_pic_a");
  pictures.SetTexture(slot, "spr_pic", "2D/texture_pack/event/kz_event_op_title.png");
  tovix2d::Node* sprite = Tovix2dEx::findChild(*slotNode("node_pic_a"), "spr_pic");
  ASSERT_NE(sprite, nullptr);
  EXPECT_TRUE(sprite->isVisible());
  // The sprite sits in the middle of its 100 by 80 node.
  EXPECT_FLOAT_EQ(sprite->getPosition().x, 50.0f);
  EXPECT_FLOAT_EQ(sprite->getPosition().y, 40.0f);
  pictures.SetTexture(slot, "spr_pic", "2D/texture_pack/event/kz_event_op_credit.png");
  EXPECT_EQ(slotNode("node_pic_a")->getChildren().size(), 1u) << "replaced, not added";
  // Without a name the image is replaced and the sprite's visibility left as it is.
  pictures.SetTexture(slot, "", "2D/texture_pack/event/kz_event_op_title.png");
  // The named sprite stays, and the new image goes into a second child beside it.
  EXPECT_EQ(slotNode("node_pic_a")->getChildren().size(), 2u);
  tovix2d::Node* unnamed = nullptr;
  for (tovix2d::Node* child : slotNode("node_pic_a")->getChildren()) {
    if (child != sprite) unnamed = child;
  }
  ASSERT_NE(unnamed, nullptr);
  // Hidden by hand, so that the next SetTexture would be caught if it showed the sprite again.
  unnamed->setVisible(false);
  pictures.SetTexture(slot, "", "2D/texture_pack/event/kz_event_op_credit.png");
  EXPECT_EQ(slotNode("node_pic_a")->getChildren().size(), 2u);
  EXPECT_FALSE(unnamed->isVisible());
  pictures.Clear();
  EXPECT_EQ(pictures.slotCount(), 0u);
  EXPECT_EQ(pictures.currentSlot(), -1);
}

}  // namespace
