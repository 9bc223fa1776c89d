/*
 * Steps a fade value by hand, without an engine or scene, and checks its colour and opacity after
 * the updates. A change is started with out, in or to and moved on by update, which returns true
 * for the steps of a change, the finishing one included, and false once at rest.
 */
#include "Tovix2dEx/Fade/Value.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Tovix2dEx::Fade::test {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

TEST(FadeValueTest, NewValueIsTransparentBlackAndAtRest) {
  std::unique_ptr<Value> v = Value::create();
  EXPECT_EQ(v->color3B(), tovix2d::Color3B(0, 0, 0));
  EXPECT_EQ(v->opacity(), 0);
  EXPECT_TRUE(v->isFinished());
  EXPECT_FALSE(v->update(kFrame));
}

// Half a second is 15 frames, and 255 / 15 = 17 per update.
TEST(FadeValueTest, OutOverHalfASecondAddsSeventeenPerFrameAndEndsAtTheFifteenthUpdate) {
  std::unique_ptr<Value> v = Value::create();
  v->out(0.5f);
  EXPECT_FLOAT_EQ(v->duration(), 0.5f);
  for (int update = 1; update <= 15; ++update) {
    ASSERT_TRUE(v->update(kFrame)) << update;
    EXPECT_EQ(v->opacity(), 17 * update) << update;
  }
  EXPECT_TRUE(v->isFinished());
  EXPECT_FALSE(v->update(kFrame));
  EXPECT_EQ(v->opacity(), 255);
}

TEST(FadeValueTest, ChangesMoveEachChannelToItsTargetExactly) {
  std::unique_ptr<Value> v = Value::create();
  v->reset(tovix2d::Color3B(200, 10, 100), 255);
  v->to(tovix2d::Color3B(0, 250, 100), 100, 1.0f);
  std::vector<int> opacities;
  while (v->update(0.3f)) opacities.push_back(v->opacity());
  // Opacity moves at 255 per duration and stops at its target: 255 - 76.5 gives 178, then 102,
  // then 100 is held. The fourth step is still needed because 0.9 s is short of the full second.
  EXPECT_EQ(opacities, (std::vector<int>{178, 102, 100, 100}));
  EXPECT_EQ(v->color3B(), tovix2d::Color3B(0, 250, 100));
  EXPECT_EQ(v->color4B(), tovix2d::Color4B(0, 250, 100, 100));
}

TEST(FadeValueTest, ResetDuringAChangeEndsItAtOnce) {
  std::unique_ptr<Value> v = Value::create();
  v->out(1.0f);
  v->update(kFrame);
  v->reset(tovix2d::Color3B(1, 2, 3));
  EXPECT_TRUE(v->isFinished());
  // The colour-only reset keeps the opacity reached so far: 255 / 30 is 8.5, cut to 8.
  EXPECT_EQ(v->color4B(), tovix2d::Color4B(1, 2, 3, 8));
  v->in(1.0f);
  v->update(kFrame);
  EXPECT_EQ(v->opacity(), 0);  // in clears the layer all the way
  v->reset(40);
  EXPECT_TRUE(v->isFinished());
  EXPECT_EQ(v->opacity(), 40);
  v->to(tovix2d::Color3B(9, 9, 9), 0.5f);
  EXPECT_EQ(v->opacity(), 40);
  EXPECT_FALSE(v->isFinished());
  // A change of colour alone ends at the opacity it started from.
  while (v->update(kFrame)) {
  }
  EXPECT_EQ(v->color4B(), tovix2d::Color4B(9, 9, 9, 40));
}

TEST(FadeValueTest, ChangeWithoutDurationCompletesAtTheNextUpdate) {
  std::unique_ptr<Value> v = Value::create();
  v->to(tovix2d::Color3B(10, 20, 30), 255, 0.0f);
  EXPECT_TRUE(v->update(kFrame));
  EXPECT_EQ(v->color4B(), tovix2d::Color4B(10, 20, 30, 255));
  EXPECT_FALSE(v->update(0.0f));
}

TEST(FadeValueTest, SharedValueLivesWhileHeldAndStartsAfreshAfterwards) {
  std::shared_ptr<Value> a = Value::sharedOrNew();
  std::shared_ptr<Value> b = Value::sharedOrNew();
  EXPECT_EQ(a, b);
  a->reset(255);
  a.reset();
  b.reset();
  std::shared_ptr<Value> c = Value::sharedOrNew();
  // The address could be reused, so a fresh start is shown by the opacity, 0 instead of 255.
  EXPECT_EQ(c->opacity(), 0);
}

}  // namespace
}  // namespace Tovix2dEx::Fade::test
