#include "Corvane/Coupling/Demo/Coupling3DAnimation.h"

#include <gtest/gtest.h>

namespace {

using Corvane::Coupling::Demo::Coupling3DAnimation;

// Frames until the demo sets its end flag; -1 when it never does within the limit.
int framesToEnd(Coupling3DAnimation& demo, int limit = 1000) {
  for (int i = 1; i <= limit; ++i) {
    demo.update();
    if (demo.isEnd()) return i;
  }
  return -1;
}

TEST(Coupling3DAnimationTest, MixShowsTheMonsterAtFrameFiftyAndEndsThirtyFramesAfterTheCameraEffect) {
  tovix2d::RefPtr<Coupling3DAnimation> demo = Coupling3DAnimation::createMix();
  demo->setMonster(5, nullptr, nullptr);
  ASSERT_TRUE(demo->setup());
  EXPECT_EQ(demo->cameraEffectId(), Coupling3DAnimation::kDefaultCameraEffect);
  // State 0 starts the fade; 1 starts the camera effect once the fade is over; 2 plays the sound.
  for (int i = 0; i < 3; ++i) demo->update();
  EXPECT_EQ(demo->state(), 3);
  int shownAt = -1;
  for (int i = 0; i < 200 && shownAt < 0; ++i) {
    demo->update();
    if (demo->monsterShown()) shownAt = i;
  }
  EXPECT_GE(shownAt, 40) << "the monster waits for the camera effect's frame 50";
  EXPECT_FALSE(demo->isEnd());
  const int rest = framesToEnd(*demo);
  ASSERT_GT(rest, 30) << "ends 30 frames after the camera effect, not before";
  EXPECT_EQ(demo->state(), 7);
}

TEST(Coupling3DAnimationTest, VariantsEndByTheirOwnRule) {
  tovix2d::RefPtr<Coupling3DAnimation> book = Coupling3DAnimation::createSecretBook();
  book->setup();
  EXPECT_EQ(framesToEnd(*book), 1 + 1 + 90) << "90 frames after the fade";
  tovix2d::RefPtr<Coupling3DAnimation> crest = Coupling3DAnimation::createCrest(7);
  crest->setup();
  EXPECT_GT(framesToEnd(*crest), 0);
  EXPECT_EQ(crest->crestEffectId(), 946 + 7);
  tovix2d::RefPtr<Coupling3DAnimation> ritual = Coupling3DAnimation::createRitual();
  ritual->setup();
  EXPECT_EQ(framesToEnd(*ritual, 500), -1) << "the ritual waits for finish";
  EXPECT_EQ(ritual->state(), 8);
  int steps = 1;
  while (!ritual->finish() && steps < 10) ++steps;
  EXPECT_EQ(steps, 3) << "fade, hide, release";
}

TEST(Coupling3DAnimationTest, CameraEffectIdCanBeReplaced) {
  tovix2d::RefPtr<Coupling3DAnimation> demo = Coupling3DAnimation::createMix();
  demo->setup();
  demo->setCameraEffectId(508);
  EXPECT_EQ(demo->cameraEffectId(), 508);
}

TEST(Coupling3DAnimationTest, ViewportTakesTheLowerPartAtTheAspect) {
  const tovix2d::Rect r = Coupling3DAnimation::viewportOf(tovix2d::Rect(0, 0, 540, 960), 0.5f, 16.0f / 9.0f);
  EXPECT_FLOAT_EQ(r.origin.x, 0.0f);
  EXPECT_FLOAT_EQ(r.origin.y, 480.0f);
  EXPECT_FLOAT_EQ(r.size.width, 540.0f);
  EXPECT_FLOAT_EQ(r.size.height, 303.75f);
  const tovix2d::Rect narrow = Coupling3DAnimation::viewportOf(tovix2d::Rect(10, 0, 1000, 400), 0.5f, 1.0f);
  EXPECT_FLOAT_EQ(narrow.origin.x, 10.0f + 400.0f) << "narrower than the width: centred, not scaled";
  EXPECT_FLOAT_EQ(narrow.size.width, 200.0f);
}

TEST(Coupling3DAnimationTest, KindsBelowOneUseTheFirstCharacter) {
  struct Case {
    int kind;
    int id;
  };
  for (const Case c : {Case{-3, 137}, Case{0, 137}, Case{1, 137}, Case{11, 147}}) {
    EXPECT_EQ(Coupling3DAnimation::characterIdOfKind(c.kind), c.id) << c.kind;
  }
}

}  // namespace
