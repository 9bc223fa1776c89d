// Bone animation: time ranges and the wrap the makers build on the action, weighted blends
// of running animations, quality, and the pose reaching the skin through the frame's visit.
#include <cmath>
#include <memory>

#include "Fixture3D.h"

namespace tovix2d::test {
namespace {

class AnimationTest : public Engine3DTest {
protected:
  void SetUp() override {
    Engine3DTest::SetUp();
    writeFile("3D/two.c3b", skinnedModel().bytes());
    sprite = Sprite3D::create("3D/two.c3b");
    ASSERT_NE(sprite, nullptr);
    move = Animation3D::create("3D/two.c3b", "move");
    idle = Animation3D::create("3D/two.c3b", "idle");
    ASSERT_NE(move, nullptr);
    ASSERT_NE(idle, nullptr);
  }

  Vec3 tipLocal() {
    sprite->getSkeleton()->updateBoneMatrix();
    return sprite->getSkeleton()->getBoneByName("tip")->getLocalMat().getTranslation();
  }

  Sprite3D* sprite = nullptr;
  Animation3D* move = nullptr;
  Animation3D* idle = nullptr;
};

// What the makers' looping action does with the engine's: past the end it restarts from the
// elapsed time beyond it (modulo the duration when that is longer).
class LoopingAnimate3D : public Animate3D {
public:
  bool isDone() const override { return false; }
  void step(float dt) override {
    recordPreviousProgress();
    Animate3D::step(dt);
    if (!ActionInterval::isDone()) return;
    const double d = m_duration;
    double over = m_elapsed - d;
    if (over > d) over = std::fmod(over, d);
    m_elapsed = 0.0;
    Animate3D::step(static_cast<float>(over));
  }
};

TEST_F(AnimationTest, FramesAtThirtyGiveTheRangeAndTheWrapLandsWhereTheTimeLeftOff) {
  Animate3D* plain = Animate3D::createWithFrames(move, 0, 60, 30.0f);
  ASSERT_NE(plain, nullptr);
  EXPECT_FLOAT_EQ(plain->getDuration(), 2.0f);
  EXPECT_FLOAT_EQ(Animate3D::createWithFrames(move, 15, 45, 30.0f)->getStartTime(), 0.5f);
  EXPECT_EQ(Animate3D::createWithFrames(move, 0, 60, 0.0f), nullptr);
  EXPECT_EQ(Animate3D::create(move, 2.5f, 1.0f), nullptr) << "a range starting past the end";

  auto* loop = createAutoreleasedBy<LoopingAnimate3D>([&](LoopingAnimate3D& a) { return a.init(move, 0.0f, 2.0f); });
  loop->startWithTarget(sprite);
  loop->step(0.0f);
  loop->step(1.95f);
  EXPECT_NEAR(loop->getElapsed(), 1.95f, 1e-5f);
  loop->step(4.5f);
  EXPECT_NEAR(loop->getElapsed(), 0.45f, 1e-5f);
  EXPECT_NEAR(loop->getProgressTime(), 0.45f, 1e-5f);
  EXPECT_NEAR(loop->getPreviousProgress(), 1.95f / 2.0f, 1e-5f);
  // "tip" moves from y 1 to y 3 over 2 s.
  EXPECT_TRUE(near(tipLocal(), Vec3(0, 1.45f, 0)));
}

TEST_F(AnimationTest, BonesTakeTheWeightedMeanOfTheRunningAnimations) {
  struct Case {
    float moveWeight, idleWeight;
    float tipY;  // move shows y 2 at 1 s, idle y 1
  };
  const Case cases[] = {
      {0.25f, 0.75f, 1.25f}, {1.0f, 1.0f, 1.5f}, {0.5f, 1.5f, 1.25f}, {0.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 2.0f},
      // No weight at all: the file's pose.
      {0.0f, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    Animate3D* a = Animate3D::create(move);
    Animate3D* b = Animate3D::create(idle);
    a->setWeight(c.moveWeight);
    b->setWeight(c.idleWeight);
    a->startWithTarget(sprite);
    b->startWithTarget(sprite);
    a->step(0.0f);
    a->step(1.0f);
    b->step(0.0f);
    b->step(0.5f);
    EXPECT_TRUE(near(tipLocal(), Vec3(0, c.tipY, 0))) << c.moveWeight << "/" << c.idleWeight;
    // The skin takes the bone as it moved from its bind pose at y 1.
    const Mat4 skin = sprite->getMeshByIndex(0)->getSkin()->getSkinMatrix(1);
    EXPECT_NEAR(skin.getTranslation().y, c.tipY - 1.0f, 1e-4f);
    // The posed box follows: the file's box spans y 0.75 to 1.25 at the bind pose.
    sprite->calculateAABB();
    EXPECT_NEAR(sprite->getAABB().min.y, c.tipY - 0.25f, 1e-4f);
    EXPECT_TRUE(sprite->isAABBChanged());
  }
}

// The makers' hooks bend the animated pose once: frames without a new pose keep it as it was
// rather than adding the offset and the scale again.
TEST_F(AnimationTest, HooksApplyOnceToThePoseHeldBetweenFrames) {
  Bone3D* tip = sprite->getSkeleton()->getBoneByName("tip");
  ASSERT_NE(tip, nullptr);
  tip->setOffsetHook(std::make_shared<Vec3>(0.0f, 0.5f, 0.0f));
  tip->setScaleHook(std::make_shared<Vec3>(2.0f, 2.0f, 2.0f));
  Animate3D* a = Animate3D::create(move);
  a->startWithTarget(sprite);
  a->step(0.0f);
  a->step(1.0f);
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_TRUE(near(tipLocal(), Vec3(0, 2.5f, 0))) << frame;
    EXPECT_NEAR(tip->getLocalMat().m[0], 2.0f, 1e-4f) << frame;
  }
  tip->setScaleHook(nullptr);
  tip->setOffsetHook(nullptr);
  a->step(0.0f);
  EXPECT_TRUE(near(tipLocal(), Vec3(0, 2.0f, 0))) << "without hooks the pose is the animation's";
  EXPECT_NEAR(tip->getLocalMat().m[0], 1.0f, 1e-4f);
}

TEST_F(AnimationTest, RotationsBlendAlongTheShorterArcWhateverTheSignOfTheirQuaternions) {
  const float h = std::sqrt(0.5f);
  struct Case {
    Quaternion second;  // blended half and half with the identity
    float degrees;      // about y
  };
  // A quarter turn about y, and the same rotation written with the opposite sign.
  const Case cases[] = {{Quaternion(0, h, 0, h), 45.0f}, {Quaternion(0, -h, 0, -h), 45.0f}, {Quaternion::IDENTITY, 0.0f}};
  for (const Case& c : cases) {
    Animation3DData a{"a", 1.0f, {{"tip", {{}, {{0.0f, Quaternion::IDENTITY}}, {}}}}};
    Animation3DData b{"b", 1.0f, {{"tip", {{}, {{0.0f, c.second}}, {}}}}};
    Animate3D* first = Animate3D::create(Animation3D::createWithData(a));
    Animate3D* second = Animate3D::create(Animation3D::createWithData(b));
    for (Animate3D* x : {first, second}) {
      x->setWeight(0.5f);
      x->startWithTarget(sprite);
      x->step(0.0f);
    }
    sprite->getSkeleton()->updateBoneMatrix();
    const Mat4& local = sprite->getSkeleton()->getBoneByName("tip")->getLocalMat();
    // The x axis turned by the angle about y.
    const Vec3 x = local.transformVector(Vec3(1, 0, 0));
    const float rad = c.degrees * 3.14159265f / 180.0f;
    EXPECT_TRUE(near(x, Vec3(std::cos(rad), 0, -std::sin(rad)))) << c.degrees << " got " << x.x << "," << x.z;
  }
}

TEST_F(AnimationTest, QualitySelectsInterpolatedHeldOrNoPose) {
  struct Case {
    Animate3DQuality quality;
    float tipY;
  };
  const Case cases[] = {
      {Animate3DQuality::QUALITY_HIGH, 2.0f}, {Animate3DQuality::QUALITY_LOW, 1.0f}, {Animate3DQuality::QUALITY_NONE, 1.0f}};
  for (const Case& c : cases) {
    sprite->getSkeleton()->getBoneByName("root")->resetPose();
    Animate3D* a = Animate3D::create(move);
    a->setQuality(c.quality);
    a->startWithTarget(sprite);
    a->step(0.0f);
    a->step(1.0f);
    EXPECT_TRUE(near(tipLocal(), Vec3(0, c.tipY, 0))) << static_cast<int>(c.quality);
  }
}

TEST_F(AnimationTest, ARunningAnimationPosesTheSkinByTheFramesVisit) {
  // The default camera looks at the window's middle; the model stands at the origin.
  sprite->setCullingEnabled(false);
  scene->addChild(sprite);
  sprite->runAction(Animate3D::create(move));
  frames(30);
  EXPECT_NEAR(sprite->getSkeleton()->getBoneByName("tip")->getWorldMat().getTranslation().y, 2.0f, 1e-3f);
  const GLProgramState* state = sprite->getMeshByIndex(0)->getGLProgramState();
  ASSERT_NE(state, nullptr);
  const auto* palette = state->getUniform<std::vector<float>>("u_matrixPalette");
  ASSERT_NE(palette, nullptr);
  ASSERT_EQ(palette->size(), 2u * 12u);
  // Row 1 of bone 1: its w is the y translation from the bind pose.
  EXPECT_NEAR((*palette)[12 + 4 + 3], 1.0f, 1e-3f);
}

}  // namespace
}  // namespace tovix2d::test
