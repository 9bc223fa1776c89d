#include "Mobile/Animation/AnimBase.h"

#include <cmath>

#include <gtest/gtest.h>

#include "Mobile/Animation/AnimManager.h"
#include "Mobile/Animation/CurveFixture.h"

namespace {

using Vop::Mobile::AnimBase;
using Vop::Mobile::AnimManager;

TEST(AnimBaseTest, PlayPositionLoopsOrStopsAtTheTotalTime) {
  auto setting = makeCurve("c", 60.0f, {{0, 1, 0.0f}, {60, 1, 1.0f}});
  struct Case {
    bool loop;
    float from, dt, expected;
    bool end;
  };
  const Case cases[] = {
      {true, 1.95f, 0.1f, 1.95f + 0.1f - 2.0f, false},
      {true, 1.95f, 4.5f, std::fmod(1.95f + 4.5f - 2.0f, 2.0f), false},
      {true, 1.5f, 0.5f, 0.0f, false},
      // Exactly one more turn past the end: the wrap keeps it, not folded to 0.
      {true, 1.0f, 3.0f, 2.0f, false},
      {false, 1.95f, 0.1f, 2.0f, true},
      {false, 0.5f, -1.0f, -0.5f, false},
  };
  for (const Case& c : cases) {
    AnimBase curve(setting.get(), c.loop, 2.0f);
    curve.update(c.from);
    curve.update(c.dt);
    EXPECT_NEAR(curve.getTime(), c.expected, 1e-6f) << c.loop << " " << c.from << " " << c.dt;
    EXPECT_EQ(curve.isEnd(), c.end) << c.loop << " " << c.from << " " << c.dt;
  }
  // Stopped at its end, a linear curve still reports its last value each update.
  AnimBase stopped(setting.get(), false, -1.0f);
  stopped.update(5.0f);
  EXPECT_TRUE(stopped.update(0.1f));
  EXPECT_FLOAT_EQ(stopped.getValue(), 1.0f);
  // Run backwards, the time is not wrapped and the value holds the first key.
  AnimBase backwards(setting.get(), true, -1.0f);
  EXPECT_TRUE(backwards.update(-0.5f));
  EXPECT_FLOAT_EQ(backwards.getValue(), 0.0f);
  EXPECT_FALSE(backwards.isEnd());
  // The end counts within one float step: the float just below the total time is the end.
  AnimBase nearEnd(setting.get(), false, 1.0f);
  nearEnd.setFrame(29.9999962f);
  ASSERT_LT(nearEnd.getTime(), 1.0f);
  EXPECT_TRUE(nearEnd.isEnd());
}

TEST(AnimBaseTest, StepKeysReportAChangeOnlyWhenANewKeyIsReached) {
  auto setting = makeCurve("c", 20.0f, {{0, 0, 3.0f}, {10, 0, 7.0f}});
  AnimBase curve(setting.get(), false, -1.0f);
  EXPECT_TRUE(curve.update(0.0f));
  EXPECT_FLOAT_EQ(curve.getValue(), 3.0f);
  EXPECT_FALSE(curve.update(0.2f));
  EXPECT_FALSE(curve.update(0.13f));
  EXPECT_FLOAT_EQ(curve.getValue(), 3.0f);
  curve.setFrame(10.0f);
  EXPECT_FLOAT_EQ(curve.getTime(), 0.33333334f);
  EXPECT_TRUE(curve.update(0.0f));
  EXPECT_FLOAT_EQ(curve.getValue(), 7.0f);
  EXPECT_FALSE(curve.update(0.01f));
}

TEST(AnimBaseTest, HermiteAndLinearSegmentsSampleTheCurve) {
  auto hermite = makeCurve("h", 10.0f, {{0, 2, 0.0f, 0.0f, 0.0f}, {10, 2, 1.0f, 0.0f, 0.0f}});
  auto linear = makeCurve("l", 10.0f, {{0, 1, 2.0f}, {10, 1, 4.0f}});
  auto sloped = makeCurve("s", 10.0f, {{0, 2, 0.0f, 0.0f, 0.1f}, {10, 2, 1.0f, 0.1f, 0.0f}});
  struct Case {
    Resource::AnimSettingBase* setting;
    float frame, expected;
  };
  const Case cases[] = {
      {hermite.get(), 5.0f, 0.5f},  {hermite.get(), 2.5f, 0.15625f}, {hermite.get(), 0.0f, 0.0f},
      {hermite.get(), 10.0f, 1.0f}, {linear.get(), 5.0f, 3.0f},      {linear.get(), 2.5f, 2.5f},
      // Slopes of 0.1 a frame over ten frames make the straight line.
      {sloped.get(), 2.5f, 0.25f},
  };
  for (const Case& c : cases) {
    AnimBase curve(c.setting, false, -1.0f);
    curve.setFrame(c.frame);
    EXPECT_TRUE(curve.update(0.0f));
    EXPECT_NEAR(curve.getValue(), c.expected, 2e-6f) << c.setting->name << " " << c.frame;
  }
}

TEST(AnimBaseTest, KeylessOrUnknownCurvesAdvanceWithoutChanging) {
  auto keyless = makeCurve("k", 30.0f, {});
  AnimBase curve(keyless.get(), false, -1.0f);
  EXPECT_FALSE(curve.update(0.5f));
  EXPECT_FLOAT_EQ(curve.getTime(), 0.5f);
  EXPECT_FALSE(curve.update(1.0f));
  EXPECT_TRUE(curve.isEnd());

  auto unknown = makeCurve("u", 30.0f, {{0, 7, 5.0f}});
  AnimBase odd(unknown.get(), false, -1.0f);
  EXPECT_FALSE(odd.update(0.1f));
  EXPECT_FLOAT_EQ(odd.getValue(), 0.0f);

  // A looping range of no length stays at 0 instead of dividing by zero.
  auto empty = makeCurve("e", 0.0f, {{0, 1, 1.0f}});
  AnimBase still(empty.get(), true, -1.0f);
  still.update(3.0f);
  EXPECT_EQ(still.getTime(), 0.0f);
  EXPECT_EQ(still.getProgressFrame(), 0);
}

TEST(AnimBaseTest, FramesConvertInSinglePrecision) {
  auto setting = makeCurve("c", 60.0f, {{0, 1, 0.0f}});
  struct Case {
    float frame;
    int progress;
  };
  for (const Case& c : {Case{10, 10}, Case{15, 14}, Case{30, 29}, Case{0, 0}}) {
    AnimBase curve(setting.get(), false, -1.0f);
    curve.setFrame(c.frame);
    EXPECT_EQ(curve.getProgressFrame(), c.progress) << c.frame;
  }
  AnimBase curve(setting.get(), true, -1.0f);
  // The end time of 60 frames reads back just below 60 in the same way.
  EXPECT_EQ(curve.getTotalFrame(), 59);
  // Frame counts beyond the int range are held to it.
  AnimBase huge(setting.get(), false, 1e30f);
  EXPECT_EQ(huge.getTotalFrame(), 2147483647);
  curve.update(1.0f);
  curve.setPause(true);
  EXPECT_FALSE(curve.update(0.5f));
  EXPECT_FLOAT_EQ(curve.getTime(), 1.0f);
  curve.reset();
  EXPECT_EQ(curve.getTime(), 0.0f);
  EXPECT_EQ(curve.getKeyIndex(), -1);
  EXPECT_TRUE(curve.isPause());
}

// A manager that places curves where the test says and steps every group.
class TestManager : public AnimManager {
public:
  void add(int kind, const std::string& name, int channel, std::unique_ptr<AnimBase> curve) {
    place(kind, name, channel, std::move(curve));
  }
  bool update(float dt) override {
    for (auto& g : m_groups) {
      if (!g.second) continue;
      const float step = g.second->getDeltaTime(dt);
      for (auto& p : g.second->packets) {
        if (p.second) p.second->update(step);
      }
    }
    return true;
  }
};

TEST(AnimManagerTest, GroupsShareASpeedAndAnswerFromTheirFirstCurve) {
  auto setting = makeCurve("c", 60.0f, {{0, 1, 0.0f}, {60, 1, 1.0f}});
  TestManager manager;
  EXPECT_FLOAT_EQ(manager.getSpeed(), 1.0f);
  EXPECT_FALSE(manager.isLoop());
  EXPECT_FALSE(manager.isPause());
  EXPECT_TRUE(manager.isEnd());
  EXPECT_EQ(manager.getProgressFrame(), 0);
  EXPECT_EQ(manager.getTotalFrame(), 0);

  manager.add(4, "b", 1, std::make_unique<AnimBase>(setting.get(), true, -1.0f));
  manager.add(4, "a", 2, std::make_unique<AnimBase>(setting.get(), false, 1.0f));
  manager.add(7, "a", 0, std::make_unique<AnimBase>(setting.get(), false, -1.0f));
  // The first kind's first name answers: "a" at channel 2 does not loop.
  EXPECT_FALSE(manager.isLoop());
  EXPECT_EQ(manager.getTotalFrame(), 29);

  manager.setSpeed(0.5f, 4);
  manager.setSpeed(2.0f, 3);
  EXPECT_FLOAT_EQ(manager.getSpeed(), 0.5f);
  // A step of 0 is one frame at the group's speed: three of them are 1.5 frames.
  manager.update(0.0f);
  EXPECT_EQ(manager.getProgressFrame(), 0);
  manager.update(0.0f);
  manager.update(0.0f);
  EXPECT_EQ(manager.getProgressFrame(), 1);

  manager.setFrame(20.0f, 7);
  EXPECT_EQ(manager.getProgressFrame(), 1);
  manager.setFrame(45.0f);
  EXPECT_FALSE(manager.isEnd());
  manager.update(10.0f);
  // The looping curve never ends.
  EXPECT_FALSE(manager.isEnd());
  manager.setLoop(false);
  manager.update(10.0f);
  EXPECT_TRUE(manager.isEnd());

  manager.setPause(true);
  EXPECT_TRUE(manager.isPause());
  manager.reset();
  EXPECT_EQ(manager.getProgressFrame(), 0);
  EXPECT_EQ(manager.typeNum(), 0);
  manager.pushBackType(3);
  manager.pushBackType(3);
  manager.pushBackType(1);
  EXPECT_EQ(manager.typeNum(), 2);
}

TEST(AnimManagerTest, NullEntriesAreSkippedAndAPacketWithoutCurvesAnswersFalse) {
  auto setting = makeCurve("c", 30.0f, {{0, 1, 0.0f}});
  TestManager manager;
  manager.add(1, "a", 0, nullptr);
  manager.add(1, "b", 0, std::make_unique<AnimBase>(setting.get(), true, -1.0f));
  EXPECT_FALSE(manager.isLoop());
  EXPECT_EQ(manager.getTotalFrame(), 0);
  manager.setLoop(true);
  manager.setFrame(3.0f);
  manager.reset();
  EXPECT_TRUE(manager.update(0.0f));
  EXPECT_FALSE(manager.isEnd());
}

TEST(AnimManagerTest, TheBaseManagerDropsCurves) {
  auto setting = makeCurve("c", 30.0f, {{0, 1, 0.0f}});
  AnimManager manager;
  manager.pushBack(std::make_unique<AnimBase>(setting.get(), true, -1.0f));
  EXPECT_TRUE(manager.update(0.1f));
  EXPECT_TRUE(manager.isEnd());
  EXPECT_FALSE(manager.isLoop());
}

}  // namespace
