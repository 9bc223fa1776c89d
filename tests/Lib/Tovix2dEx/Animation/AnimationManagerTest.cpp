/*
 * Checks how the animation manager starts, lists, pauses and stops clips by node and name. Playing
 * a clip creates a player that the scheduler advances with each frame and that stays listed until
 * its clip ends or it is stopped. The first tests register clips by hand; the last two build them
 * from scene files, through nodes that own a manager. One frame is 1/30 s, and the expected values
 * are worked out from that.
 */
#include "TestPaths.h"
#include "Tovix2dEx/Animation/AnimationManager.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "../EngineFixture.h"
#include "Tovix2dEx/CreatorHelper.h"

namespace creator::test {
namespace {

using WrapMode = AnimationClip::WrapMode;

// Registers a one-shot "open" of 0.5 s and a looping "wait" of 1 s on the same node. Both drive
// its rotation, so a test that plays both cannot tell from the node which of them wrote last.
class AnimationManagerTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    manager = AnimationManager::create();
    scene->addChild(manager);
    node = tovix2d::Node::create();
    scene->addChild(node);
    AnimationInfo info;
    info.target = node;
    info.clips = {clip("open", WrapMode::Normal, 0.5f), clip("wait", WrapMode::Loop, 1.0f)};
    info.defaultClip = info.clips[0];
    // This only marks the default clip. Nothing runs until the manager's playOnLoad is called or a
    // clip is played by name.
    info.playOnLoad = true;
    manager->addAnimation(info);
  }

  // Rotation 0 -> 90 over the clip.
  static tovix2d::RefPtr<AnimationClip> clip(const std::string& name, WrapMode mode, float duration) {
    tovix2d::RefPtr<AnimationClip> c = AnimationClip::create();
    c->setName(name);
    c->setDuration(duration);
    c->setWrapMode(mode);
    AnimProperties p;
    // The last key sits at the clip's end, so a shorter clip turns faster: "wait" moves 3 degrees
    // a frame and "open" 6.
    p.rotation = {{0.0f, 0.0f, {}, ""}, {duration, 90.0f, {}, ""}};
    c->addAnimProperties(p);
    return c;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  tovix2d::RefPtr<AnimationManager> manager;
  tovix2d::RefPtr<tovix2d::Node> node;
};

TEST_F(AnimationManagerTest, UnknownNodeOrNameIsNoError) {
  tovix2d::RefPtr<tovix2d::Node> stranger = tovix2d::Node::create();
  EXPECT_EQ(manager->playAnimationClip(stranger.get(), "open"), nullptr);
  // Names are matched with their case, so "Open" does not find "open".
  EXPECT_EQ(manager->playAnimationClip(node.get(), "Open"), nullptr);
  // The clip exists but is not playing, so stop and pause find no player and do nothing.
  manager->stopAnimationClip(node.get(), "open");
  manager->pauseAnimationClip(node.get(), "open");
  EXPECT_FALSE(manager->hasAnimationClip(node.get(), "open"));
  EXPECT_EQ(manager->getAnimateClip(node.get(), "open"), nullptr);
  frame();
  EXPECT_FLOAT_EQ(node->getRotation(), 0.0f);
}

TEST_F(AnimationManagerTest, ClipPlayedOnceIsListedUntilItsEnd) {
  manager->playOnLoad();
  EXPECT_TRUE(manager->hasAnimationClip(node.get(), "open"));
  // The clip of 0.5 s takes 15 frames. 14 stay just short of the end, and 16 leave one frame to
  // spare for rounding.
  frames(14);
  EXPECT_TRUE(manager->hasAnimationClip(node.get(), "open"));
  frames(2);
  EXPECT_FALSE(manager->hasAnimationClip(node.get(), "open"));
  EXPECT_FLOAT_EQ(node->getRotation(), 90.0f);
}

TEST_F(AnimationManagerTest, LoopPlaysUntilStoppedAndStopKeepsTheLastValues) {
  AnimateClip* player = manager->playAnimationClip(node.get(), "wait");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(manager->getAnimateClip(node.get(), "wait"), player);
  // 75 frames are 2.5 s, so the loop is halfway through its third round: 0.5 * 90 = 45 degrees.
  frames(75);
  EXPECT_TRUE(manager->hasAnimationClip(node.get(), "wait"));
  manager->stopAnimationClip(node.get(), "wait");
  EXPECT_FALSE(manager->hasAnimationClip(node.get(), "wait"));
  const float stopped = node->getRotation();
  EXPECT_NEAR(stopped, 45.0f, 0.01f);
  frames(3);
  EXPECT_FLOAT_EQ(node->getRotation(), stopped);
  // Playing after a stop starts a new run, so one frame gives 90 / 30 = 3 degrees and not 48.
  manager->playAnimationClip(node.get(), "wait");
  frame();
  EXPECT_NEAR(node->getRotation(), 3.0f, 0.01f);  // from the start again
}

// A mode that differs from the stored one is set on a copy, because the stored clip is shared by
// later plays. If the mode is the same no copy is needed, and the player uses the stored clip
// itself.
TEST_F(AnimationManagerTest, WrapModeOverridePlaysACopyAndLeavesTheStoredClip) {
  AnimateClip* looping = manager->playAnimationClip(node.get(), "open", WrapMode::Loop);
  ASSERT_NE(looping, nullptr);
  EXPECT_EQ(looping->clip()->getWrapMode(), WrapMode::Loop);
  EXPECT_NE(looping->clip(), manager->animations()[0].clips[0].get());
  EXPECT_EQ(manager->animations()[0].clips[0]->getWrapMode(), WrapMode::Normal);
  // 40 frames are about 1.33 s, well past the 0.5 s at which the stored mode would have ended.
  frames(40);
  EXPECT_TRUE(manager->hasAnimationClip(node.get(), "open"));
  manager->stopAnimationClip(node.get(), "open");

  AnimateClip* same = manager->playAnimationClip(node.get(), "open", WrapMode::Normal);
  EXPECT_EQ(same->clip(), manager->animations()[0].clips[0].get());
  manager->stopAnimationClip(node.get(), "open");
  AnimateClip* plain = manager->playAnimationClip(node.get(), "open");
  EXPECT_EQ(plain->clip()->getWrapMode(), WrapMode::Normal);
}

// Players of the same name are kept in the order they were started. Stop takes the oldest one,
// after which lookup, pause and resume reach the next.
TEST_F(AnimationManagerTest, SecondPlayRunsBesideTheFirstAndStopTakesTheOlder) {
  AnimateClip* first = manager->playAnimationClip(node.get(), "wait");
  frames(3);
  AnimateClip* second = manager->playAnimationClip(node.get(), "wait");
  EXPECT_NE(first, second);
  manager->stopAnimationClip(node.get(), "wait");
  EXPECT_EQ(manager->getAnimateClip(node.get(), "wait"), second);
  manager->pauseAnimationClip(node.get(), "wait");
  frames(2);
  // The second player was paused before any frame passed, so its time is still exactly zero.
  EXPECT_FLOAT_EQ(second->elapsed(), 0.0f);
  manager->resumeAnimationClip(node.get(), "wait");
  frame();
  EXPECT_GT(second->elapsed(), 0.0f);
}

TEST_F(AnimationManagerTest, DestroyingTheManagerStopsLoopsWithoutEndCallbacks) {
  // The test holds its own references, so both players outlive the manager and can be examined
  // afterwards.
  tovix2d::RefPtr<AnimateClip> loop = manager->playAnimationClip(node.get(), "wait");
  tovix2d::RefPtr<AnimateClip> once = manager->playAnimationClip(node.get(), "open");
  frames(3);
  // The scene and the fixture each hold a reference, so both have to let go before the manager is
  // destroyed.
  manager->removeFromParent();
  manager = nullptr;
  // Read after the manager is gone, so any later change would mean that a player is still being
  // driven.
  const float loopAt = loop->elapsed();
  const float onceAt = once->elapsed();
  frames(5);
  EXPECT_FALSE(loop->isRunning());
  EXPECT_FALSE(once->isRunning());
  EXPECT_FLOAT_EQ(loop->elapsed(), loopAt) << "a stopped player is not driven";
  EXPECT_FLOAT_EQ(once->elapsed(), onceAt);
  // A screen that still holds a player and resumes it past the clip's end gets a player that
  // stays where it stopped: nothing reaches the freed manager (the sanitizer build sees any
  // reach into it) and the node keeps its last values.
  const float rotation = node->getRotation();
  once->resumeAnimate();
  loop->resumeAnimate();
  // About 1.33 s, long enough for "open" to pass its end at 0.5 s and call back if resuming had
  // any effect.
  frames(40);
  EXPECT_FALSE(once->isRunning());
  EXPECT_FLOAT_EQ(once->elapsed(), onceAt);
  EXPECT_FLOAT_EQ(loop->elapsed(), loopAt);
  EXPECT_FLOAT_EQ(node->getRotation(), rotation);
  EXPECT_GT(rotation, 0.0f) << "the players had run before the manager went";
}

// The tap effect's scene file from the sample data, built by a node base.
class TapEffect : public Tovix2dEx::CreatorHelper {
public:
  // The test writes the scene to this same path before it creates the node; the two strings must
  // stay equal.
  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_screen_tap.ccreator"; }
};

// Falls back to the working directory when no source directory is given. A file that cannot be
// opened yields an empty string, which the caller has to check for.
std::string sampleScene(const std::string& name) {
  const char* root = testpaths::sourceDir();
  std::ifstream f(std::string(root != nullptr ? root : ".") + "/data/sample/scene/common/" + name);
  std::ostringstream text;
  text << f.rdbuf();
  return text.str();
}

TEST_F(AnimationManagerTest, ClipsOfASceneFilePlayLoopAndStopByName) {
  const std::string source = sampleScene("screen_tap.json");
  ASSERT_FALSE(source.empty()) << "the sample scene source is read from CORVANE_SOURCE_DIR";
  writeScene("2D/scene/common/kz_screen_tap.ccreator", source);
  tovix2d::RefPtr<TapEffect> tap = Tovix2dEx::createNode<TapEffect>();
  scene->addChild(tap);
  AnimationManager* anim = tap->animationManager();
  ASSERT_NE(anim, nullptr);
  tovix2d::Node* root = tap->findChild("node_root");
  ASSERT_NE(root, nullptr);

  ASSERT_NE(anim->playAnimationClip(root, "d_screen_tap"), nullptr);
  frames(3);
  // Three frames are 0.1 s. The scale has gained a third of its way from 0.4 to 1.4, and the
  // opacity is down to two thirds of 255, which is 170.
  EXPECT_NEAR(root->getScaleX(), 0.4f + 1.0f / 3.0f, 1e-3f);
  EXPECT_EQ(root->getOpacity(), 170);
  frames(7);
  EXPECT_FALSE(anim->hasAnimationClip(root, "d_screen_tap"));
  EXPECT_FLOAT_EQ(root->getScaleX(), 1.4f);
  EXPECT_EQ(root->getOpacity(), 0);

  anim->playAnimationClip(root, "d_screen_tap", WrapMode::Loop);
  // Ten frames were enough to finish the clip above, so still being listed after 30 shows that the
  // override loops it.
  frames(30);
  EXPECT_TRUE(anim->hasAnimationClip(root, "d_screen_tap"));
  anim->stopAnimationClip(root, "d_screen_tap");
  EXPECT_FALSE(anim->hasAnimationClip(root, "d_screen_tap"));
  EXPECT_EQ(anim->playAnimationClip(root, "no_such_clip"), nullptr);
}

class ClipScene : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/test/kz_clips.ccreator"; }
};

TEST_F(AnimationManagerTest, SceneFileClipsCarryPathsEasingsAndPlayOnLoad) {
  // The keys are unquoted, so this text relies on the scene reader accepting more than strict
  // JSON. A curve without a path drives node_win itself, while "lab_title" names a child below it.
  // The checks that follow show wrapMode 1 ending and wrapMode 2 looping.
  writeScene("2D/scene/test/kz_clips.ccreator", R"({
    version: "1.0",
    root: { object_type: "Node", object: { name: "root" }, children: [
      { object_type: "Node",
        object: { name: "node_win", contentSize: { width: 200, height: 100 },
          animations: { playOnLoad: true, defaultClip: "open", clips: [
            { name: "open", duration: 1, wrapMode: 1, curves: [
              { properties: { rotation: [ { frame: 0, value: 0, curveType: "quadIn" }, { frame: 1, value: 100 } ] } },
              { path: "lab_title", properties: {
                  opacity: [ { frame: 0, value: 0, curveData: [0, 0, 1, 1] }, { frame: 1, value: 200 } ] } } ] },
            { name: "blink", duration: 0.5, wrapMode: 2, curves: [
              { properties: { scaleX: [ { frame: 0, value: 1 }, { frame: 0.5, value: 2 } ] } } ] } ] } },
        children: [ { object_type: "Node", object: { name: "lab_title" }, children: [] } ] } ] } })");
  tovix2d::RefPtr<ClipScene> view = Tovix2dEx::createNode<ClipScene>();
  scene->addChild(view);
  AnimationManager* anim = view->animationManager();
  ASSERT_NE(anim, nullptr);
  tovix2d::Node* win = view->findChild("node_win");
  tovix2d::Node* title = view->findChild("lab_title");
  ASSERT_NE(win, nullptr);
  ASSERT_NE(title, nullptr);

  // The test never calls playOnLoad here: building the scene has already started the default clip.
  EXPECT_TRUE(anim->hasAnimationClip(win, "open"));
  // Updating the player directly moves it to exactly 0.5 s without counting frames. quadIn gives
  // 0.25 * 100 = 25, and the diagonal control points leave the opacity linear at half of 200.
  anim->getAnimateClip(win, "open")->update(0.5f);
  EXPECT_NEAR(win->getRotation(), 25.0f, 1e-3f);
  EXPECT_EQ(title->getOpacity(), 100);
  // The half second above plus 16 frames comes to about 1.03 s, just past the clip's end.
  frames(16);
  EXPECT_FALSE(anim->hasAnimationClip(win, "open"));

  anim->playAnimationClip(win, "blink");
  // Two seconds are four rounds of the 0.5 s clip, so it can still be listed only if it loops.
  frames(60);
  EXPECT_TRUE(anim->hasAnimationClip(win, "blink"));
  anim->stopAnimationClip(win, "blink");
  EXPECT_FALSE(anim->hasAnimationClip(win, "blink"));
}

}  // namespace
}  // namespace creator::test
