/*
 * Drives clip players by hand with update and checks the values that land on a node. The time
 * passed to update adds up inside the player, the wrap mode folds the sum into a position within
 * the clip, and the tracks are sampled at that position and written to the target. The cases also
 * cover the end callback, which may release the player itself, and clips with no length, no target
 * or a path that matches no node. Tests that need the scheduler call startAnimate first; the
 * others need only update.
 */
#include "Tovix2dEx/Animation/AnimateClip.h"

#include <chrono>
#include <vector>

#include "../EngineFixture.h"

namespace creator::test {
namespace {

using WrapMode = AnimationClip::WrapMode;

// Gives each test a fresh node in the scene, plus helpers for a clip and a player on that node.
class AnimateClipTest : public Tovix2dEx::test::EngineTest {
protected:
  // A clip whose rotation goes 0 -> 100 over one second (and whatever the case adds).
  tovix2d::RefPtr<AnimationClip> clip(WrapMode mode, float duration = 1.0f) {
    tovix2d::RefPtr<AnimationClip> c = AnimationClip::create();
    c->setName("c");
    c->setDuration(duration);
    c->setWrapMode(mode);
    AnimProperties p;
    // A key holds its time, its value, the Bezier control points and the easing name. With the
    // last two empty the segment is linear, so the rotation is 100 times the position and can be
    // read as a percentage.
    p.rotation = {{0.0f, 0.0f, {}, ""}, {1.0f, 100.0f, {}, ""}};
    c->addAnimProperties(p);
    return c;
  }

  tovix2d::RefPtr<AnimateClip> player(AnimationClip* c) {
    return tovix2d::RefPtr<AnimateClip>(AnimateClip::createWithAnimationClip(node.get(), c));
  }

  // The base SetUp has to run first, because the node is added to the scene used here.
  void SetUp() override {
    EngineTest::SetUp();
    node = tovix2d::Node::create();
    scene->addChild(node);
  }

  tovix2d::RefPtr<tovix2d::Node> node;
};

TEST_F(AnimateClipTest, TracksHoldTheirEndValuesAndInterpolateBetweenKeys) {
  // The clip lasts 2 s but its rotation keys end at 1 s, so the last value has to hold for the
  // second half.
  tovix2d::RefPtr<AnimationClip> c = clip(WrapMode::Normal, 2.0f);
  AnimProperties p;
  p.scaleX = {{0.5f, 3.0f, {}, ""}};                                  // one key: held throughout
  p.opacity = {{0.5f, 100.0f, {}, ""}, {1.5f, 255.9f, {}, ""}};      // first value before its key
  p.color = {{0.0f, {10, 200, 0}, {}, ""}, {1.0f, {5, 100, 255}, {}, ""}};
  // This is a second set for the same empty path. It adds to the rotation track from the helper,
  // which is still checked below.
  c->addAnimProperties(p);
  tovix2d::RefPtr<AnimateClip> a = player(c);
  a->update(0.0f);
  EXPECT_FLOAT_EQ(node->getScaleX(), 3.0f);
  EXPECT_EQ(node->getOpacity(), 100);
  // Updates add up: 0, then 0.5, then 2.0 s after the last one.
  a->update(0.5f);
  EXPECT_FLOAT_EQ(node->getRotation(), 50.0f);
  EXPECT_EQ(node->getColor(), tovix2d::Color3B(7, 150, 127));  // 7.5 and 127.5 truncated
  EXPECT_EQ(node->getOpacity(), 100);
  a->update(1.5f);
  EXPECT_FLOAT_EQ(node->getScaleX(), 3.0f);
  // The key value 255.9 is cut to 255; rounding up would leave the byte range.
  EXPECT_EQ(node->getOpacity(), 255);
  EXPECT_FLOAT_EQ(node->getRotation(), 100.0f);
}

// Speed multiplies the progress within a segment and leaves the clock alone. At speed 2 and 0.25 s
// the progress is 0.5, giving 50; at 0.75 s it would be 1.5 and is held at 1, giving 100. At speed
// 0.5 the progress is only 0.4995 just before the next key, giving 49.95.
TEST_F(AnimateClipTest, SpeedStretchesEachSegmentWithoutScalingTime) {
  struct Case {
    float speed;
    float at;
    float rotation;
  };
  const Case cases[] = {{2.0f, 0.25f, 50.0f}, {2.0f, 0.75f, 100.0f}, {0.5f, 0.5f, 25.0f}, {0.5f, 0.999f, 49.95f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    tovix2d::RefPtr<AnimateClip> a = player(clip(WrapMode::Normal));
    a->setSpeed(c.speed);
    a->update(c.at);
    EXPECT_NEAR(node->getRotation(), c.rotation, 1e-3f);
  }
  tovix2d::RefPtr<AnimateClip> a = player(clip(WrapMode::Normal));
  a->setSpeed(0.5f);
  a->update(1.0f);
  EXPECT_FLOAT_EQ(node->getRotation(), 100.0f);  // jumps to the next key at the key
}

TEST_F(AnimateClipTest, WrapModesMapTheElapsedTimeOntoTheClip) {
  struct Case {
    WrapMode mode;
    float elapsed;
    float position;
  };
  // The ping-pong modes have a period of twice the length. At 1.5 s PingPong is on its way back at
  // 2 - 1.5 = 0.5. PingPongReverseLoop starts from the end, so 1.25 s gives 0.25, and 2.25 s is
  // 0.25 s into the next round and gives 0.75.
  const Case cases[] = {
      {WrapMode::Default, 0.25f, 0.25f},  {WrapMode::Normal, 3.0f, 1.0f},
      {WrapMode::Loop, 2.25f, 0.25f},     {WrapMode::PingPong, 0.25f, 0.25f},
      {WrapMode::PingPong, 1.5f, 0.5f},   {WrapMode::PingPong, 2.0f, 0.0f},
      {WrapMode::Reverse, 0.25f, 0.75f},  {WrapMode::Reverse, 5.0f, 0.0f},
      {WrapMode::PingPongReverseLoop, 0.25f, 0.75f}, {WrapMode::PingPongReverseLoop, 1.25f, 0.25f},
      {WrapMode::PingPongReverseLoop, 2.25f, 0.75f}, {WrapMode::PingPongReverse, 0.0f, 1.0f},
      {WrapMode::PingPongReverse, 1.25f, 0.25f},    {WrapMode::PingPongReverse, 2.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    SCOPED_TRACE(c.elapsed);
    tovix2d::RefPtr<AnimateClip> a = player(clip(c.mode));
    a->update(c.elapsed);
    EXPECT_FLOAT_EQ(a->computeElapse(), c.position);
    EXPECT_FLOAT_EQ(node->getRotation(), c.position * 100.0f);
  }
}

TEST_F(AnimateClipTest, ClipThatEndsCallsBackInTheFrameItsEndIsReached) {
  struct Case {
    WrapMode mode;
    float endsAt;
  };
  // Ping-pong modes end after going there and back, so their end is at 2 s for a clip of 1 s.
  const Case cases[] = {{WrapMode::Normal, 1.0f}, {WrapMode::Reverse, 1.0f}, {WrapMode::PingPong, 2.0f},
                        {WrapMode::PingPongReverse, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    int ends = 0;
    tovix2d::RefPtr<AnimateClip> early = player(clip(c.mode));
    early->setCallbackForEndevent([&] { ++ends; });
    early->update(c.endsAt - 0.001f);
    EXPECT_EQ(ends, 0);
    tovix2d::RefPtr<AnimateClip> a = player(clip(c.mode));
    a->setCallbackForEndevent([&] { ++ends; });
    a->startAnimate();
    // Stopping a quarter second short keeps the sums exact in binary, so the next update lands on
    // the end itself and not just beside it.
    a->update(c.endsAt - 0.25f);
    EXPECT_EQ(ends, 0);
    a->update(0.25f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(a->isRunning());
    // The player has to leave the scheduler too, or it would go on being updated after its end.
    EXPECT_FALSE(a->getScheduler()->isScheduledUpdate(a.get()));
  }
  for (WrapMode mode : {WrapMode::Loop, WrapMode::PingPongReverseLoop}) {
    tovix2d::RefPtr<AnimateClip> a = player(clip(mode));
    int ends = 0;
    a->setCallbackForEndevent([&] { ++ends; });
    // Ten seconds in all, many rounds of either mode, and none of them may count as an end.
    for (int i = 0; i < 100; ++i) a->update(0.1f);
    EXPECT_EQ(ends, 0);
  }
}

// The callback drops the last reference while update is still on the stack, so update must keep
// the player alive until it has finished with it. After the call raw may dangle, so only the flag
// is read.
TEST_F(AnimateClipTest, EndCallbackMayReleaseThePlayer) {
  tovix2d::RefPtr<AnimateClip> a = player(clip(WrapMode::Normal));
  AnimateClip* raw = a.get();
  bool ended = false;
  a->setCallbackForEndevent([&] {
    a = nullptr;
    ended = true;
  });
  a->startAnimate();
  frame();  // the autorelease pool lets go, so the callback holds the last reference
  raw->update(1.0f);
  EXPECT_TRUE(ended);
}

TEST_F(AnimateClipTest, ClipWithoutLengthDoesNotHangAndStandsAtItsStart) {
  for (WrapMode mode : {WrapMode::Loop, WrapMode::PingPong, WrapMode::PingPongReverseLoop, WrapMode::PingPongReverse}) {
    SCOPED_TRACE(static_cast<int>(mode));
    // A zero or negative length cannot be used to fold time: a remainder by zero is not a number,
    // and a loop that subtracts the length would never finish. Position 0 is expected instead, in
    // the reverse mode as well.
    for (float duration : {0.0f, -1.0f}) {
      tovix2d::RefPtr<AnimateClip> a = player(clip(mode, duration));
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < 30; ++i) a->update(1.0f / 30.0f);
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
      EXPECT_FLOAT_EQ(a->computeElapse(), 0.0f);
      EXPECT_FLOAT_EQ(node->getRotation(), 0.0f);
    }
  }
  // A tiny length far into play costs no more than any other.
  tovix2d::RefPtr<AnimateClip> a = player(clip(WrapMode::Loop, 1e-7f));
  const auto start = std::chrono::steady_clock::now();
  // There are about ten billion rounds of 1e-7 s in 1000 s. Taking them off one at a time would
  // not even end, since subtracting so small a float from 1000 leaves it unchanged.
  a->update(1000.0f);
  a->computeElapse();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(AnimateClipTest, SingleAxisPositionIsMeasuredFromTheParentsCornerByTheNodesAnchor) {
  tovix2d::Node* parent = tovix2d::Node::create();
  parent->setContentSize(tovix2d::Size(200, 100));
  scene->addChild(parent);
  tovix2d::Node* child = tovix2d::Node::create();
  child->setName("child");
  child->setAnchorPoint(tovix2d::Vec2(0.5f, 0.5f));
  parent->addChild(child);

  tovix2d::RefPtr<AnimationClip> c = AnimationClip::create();
  c->setDuration(1.0f);
  AnimProperties axes;
  axes.path = "child";
  axes.positionX = {{0.0f, 10.0f, {}, ""}};
  axes.positionY = {{0.0f, 20.0f, {}, ""}};
  c->addAnimProperties(axes);
  AnimProperties missing;
  // No node has this name, so the track is skipped. The parent's rotation is checked below to show
  // that it does not fall back to the root.
  missing.path = "nobody";
  missing.rotation = {{0.0f, 45.0f, {}, ""}};
  c->addAnimProperties(missing);
  tovix2d::RefPtr<AnimateClip> a(AnimateClip::createWithAnimationClip(parent, c));
  a->update(0.1f);
  // The parent's size times the child's anchor is added to each axis: 10 + 0.5 * 200 = 110 and 20
  // + 0.5 * 100 = 70.
  EXPECT_EQ(child->getPosition(), tovix2d::Vec2(110, 70));
  EXPECT_FLOAT_EQ(parent->getRotation(), 0.0f);

  AnimProperties both;
  both.path = "child";
  both.position = {{0.0f, {10.0f, 20.0f}, {}, ""}};
  tovix2d::RefPtr<AnimationClip> d = AnimationClip::create();
  d->setDuration(1.0f);
  d->addAnimProperties(both);
  tovix2d::RefPtr<AnimateClip> b(AnimateClip::createWithAnimationClip(parent, d));
  b->update(0.1f);
  // A combined position track is written as it stands, without the anchor offset that the single
  // axes get.
  EXPECT_EQ(child->getPosition(), tovix2d::Vec2(10, 20));
}

TEST_F(AnimateClipTest, KeysShapedByEasingAndBezier) {
  tovix2d::RefPtr<AnimationClip> c = AnimationClip::create();
  c->setDuration(1.0f);
  AnimProperties p;
  p.rotation = {{0.0f, 0.0f, {}, "quadIn"}, {1.0f, 100.0f, {}, ""}};
  // These control points lie on the diagonal and alone would give 0.5 at the middle. The expected
  // 0.125 is 0.5 cubed, so the easing name has to take effect even when control points are
  // present.
  p.scaleX = {{0.0f, 0.0f, {0.0f, 0.0f, 1.0f, 1.0f}, "cubicIn"}, {1.0f, 1.0f, {}, ""}};
  p.skewX = {{0.0f, 0.0f, {}, "backIn"}, {1.0f, 10.0f, {}, ""}};
  c->addAnimProperties(p);
  tovix2d::RefPtr<AnimateClip> a = player(c);
  a->update(0.5f);
  // quadIn squares the progress: 0.5 * 0.5 * 100 = 25.
  EXPECT_FLOAT_EQ(node->getRotation(), 25.0f);
  EXPECT_NEAR(node->getScaleX(), 0.125f, 1e-5f);
  EXPECT_LT(node->getSkewX(), 0.0f);  // undershoots to the far side of the first key
}

TEST_F(AnimateClipTest, PlayerNeedsAClipAndShowsAndHidesItsTarget) {
  EXPECT_EQ(AnimateClip::createWithAnimationClip(node.get(), nullptr), nullptr);
  tovix2d::RefPtr<AnimateClip> a = player(clip(WrapMode::Normal));
  a->setVisible(false);
  EXPECT_FALSE(node->isVisible());
  // A player without a target can be created and updated; it has nothing to write to and finds no
  // node for the empty path.
  tovix2d::RefPtr<AnimateClip> orphan(AnimateClip::createWithAnimationClip(nullptr, clip(WrapMode::Normal)));
  orphan->update(0.5f);
  EXPECT_EQ(orphan->getTarget(""), nullptr);
}

}  // namespace
}  // namespace creator::test
