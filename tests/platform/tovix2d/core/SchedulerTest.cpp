/*
 * Checks when the scheduler calls what it has been given, counted in frames of fixed length. In a
 * frame, functions run per frame go first, by rising priority, and timers follow. Callbacks may
 * add, remove or destroy targets, or throw, while the scheduler is walking its lists, so several
 * tests do just that and then check who still ran. Targets are identified by address, with a key
 * in addition for timers.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace tovix2d::test {
namespace {

class SchedulerTest : public EngineTest {
protected:
  Scheduler* scheduler() { return director->getScheduler(); }
};

TEST_F(SchedulerTest, PerFrameUpdatesRunByPriorityThenInScheduleOrderBeforeTimers) {
  std::vector<std::string> log;
  // Used for their addresses alone, as distinct targets; their values are not read.
  int a, b, c, d, t;
  scheduler()->schedulePerFrame([&](float) { log.push_back("a5"); }, &a, 5, false);
  scheduler()->schedulePerFrame([&](float) { log.push_back("b-3"); }, &b, -3, false);
  // Scheduled third but expected last, because timers wait until the per-frame functions are
  // through. Of the two with priority 5, the one scheduled earlier runs earlier.
  scheduler()->schedule([&](float) { log.push_back("timer"); }, &t, 0.0f, false, "t");
  scheduler()->schedulePerFrame([&](float) { log.push_back("c5"); }, &c, 5, false);
  scheduler()->schedulePerFrame([&](float) { log.push_back("d0"); }, &d, 0, false);
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"b-3", "d0", "a5", "c5", "timer"}));
}

TEST_F(SchedulerTest, NodeUpdateGetsTheFixedFrameTimeOnlyWhileRunning) {
  struct Counter : Node {
    std::vector<float> steps;
    void update(float dt) override { steps.push_back(dt); }
  };
  RefPtr<Counter> node = createAutoreleased<Counter>();
  node->scheduleUpdate();
  // Scheduled but not in the scene, so the node gets no updates, and none are made up for when it
  // joins.
  frames(2);
  EXPECT_TRUE(node->steps.empty());
  scene->addChild(node);
  frames(2);
  EXPECT_EQ(node->steps, (std::vector<float>{kFrame, kFrame}));
  node->pause();
  frame();
  EXPECT_EQ(node->steps.size(), 2u);
  node->resume();
  frame();
  EXPECT_EQ(node->steps.size(), 3u);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndOthersMidFrame) {
  std::vector<std::string> log;
  int a, b, c;
  // Removes itself while running and also b, which is due later in the same frame. So b does not
  // run even once, and c must not be skipped although the two entries before it are gone.
  scheduler()->schedulePerFrame(
      [&](float) {
        log.push_back("a");
        scheduler()->unscheduleUpdate(&a);
        scheduler()->unscheduleUpdate(&b);
      },
      &a, 0, false);
  scheduler()->schedulePerFrame([&](float) { log.push_back("b"); }, &b, 1, false);
  scheduler()->schedulePerFrame([&](float) { log.push_back("c"); }, &c, 2, false);
  frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "c"}));
  EXPECT_FALSE(scheduler()->isScheduledUpdate(&a));
}

TEST_F(SchedulerTest, CallbacksScheduledMidFrameFirstRunInTheNextFrame) {
  std::vector<std::string> log;
  int a, late, timerTarget;
  scheduler()->schedulePerFrame(
      [&](float) {
        log.push_back("a");
        // Keeps the second frame from scheduling again. Priority 10 would still have its turn
        // after this callback, so only the rule that new entries wait keeps "late" out of the
        // first frame.
        if (!scheduler()->isScheduledUpdate(&late)) {
          scheduler()->schedulePerFrame([&](float) { log.push_back("late"); }, &late, 10, false);
          scheduler()->schedule([&](float) { log.push_back("timer"); }, &timerTarget, 0.0f, false, "t");
        }
      },
      &a, 0, false);
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "late", "timer"}));
}

TEST_F(SchedulerTest, NodeReleasedByAnotherCallbackIsNotCalledAgain) {
  struct Counter : Node {
    int* calls = nullptr;
    void update(float) override { ++*calls; }
  };
  int calls = 0;
  RefPtr<Counter> victim = createAutoreleased<Counter>();
  victim->calls = &calls;
  scene->addChild(victim);
  // Runs after the callback with priority 0 that destroys the node, so the node is still due in
  // that frame when it goes.
  victim->scheduleUpdateWithPriority(5);
  int killer;
  scheduler()->schedulePerFrame(
      [&](float) {
        if (victim) {
          victim->removeFromParent();
          victim = nullptr;  // destroys it in the middle of the frame
        }
      },
      &killer, 0, false);
  // Drops the pool's references, so that removing the node and clearing the RefPtr really destroys
  // it inside the callback.
  AutoreleasePool::current().clear();
  frames(2);
  EXPECT_EQ(calls, 0);
}

TEST_F(SchedulerTest, TimersHonourIntervalDelayAndRepeat) {
  std::vector<std::uint64_t> every3, once, repeated;
  int a, b, c;
  // Three timers over 12 frames. An interval of 3 fires at 3, 6, 9 and 12. A repeat of 0 with a
  // delay of 5 fires once, at 5. A repeat of 2 means two runs after the first, so an interval of 2
  // fires at 2, 4 and 6. The finite ones remove themselves when done.
  scheduler()->schedule([&](float) { every3.push_back(director->getTotalFrames()); }, &a, 3 * kFrame, false, "every3");
  scheduler()->schedule([&](float) { once.push_back(director->getTotalFrames()); }, &b, 0.0f, 0, 5 * kFrame, false,
                        "once");
  scheduler()->schedule([&](float) { repeated.push_back(director->getTotalFrames()); }, &c, 2 * kFrame, 2, 0.0f, false,
                        "repeat");
  const std::uint64_t start = director->getTotalFrames();
  frames(12);
  // Turns total frame numbers into frames since the start, as the engine's count need not begin at
  // 0 here.
  auto rel = [start](std::vector<std::uint64_t> v) {
    for (auto& f : v) f -= start;
    return v;
  };
  EXPECT_EQ(rel(every3), (std::vector<std::uint64_t>{3, 6, 9, 12}));
  EXPECT_EQ(rel(once), (std::vector<std::uint64_t>{5}));
  EXPECT_EQ(rel(repeated), (std::vector<std::uint64_t>{2, 4, 6}));
  EXPECT_FALSE(scheduler()->isScheduled("once", &b));
  EXPECT_FALSE(scheduler()->isScheduled("repeat", &c));
}

TEST_F(SchedulerTest, ReschedulingAKeyChangesOnlyItsInterval) {
  int calls = 0;
  int target;
  scheduler()->schedule([&](float) { ++calls; }, &target, 0.0f, false, "k");
  // Same target and key, so the timer is kept with its first function and takes the new interval.
  // In 4 frames it fires twice, giving 2; the new function would have given 200.
  scheduler()->schedule([&](float) { calls += 100; }, &target, 2 * kFrame, false, "k");
  frames(4);
  EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, PausedTargetKeepsItsTimersUntilResumed) {
  int calls = 0;
  int target;
  scheduler()->schedule([&](float) { ++calls; }, &target, 0.0f, false, "k");
  scheduler()->pauseTarget(&target);
  frames(3);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(scheduler()->isTargetPaused(&target));
  scheduler()->resumeTarget(&target);
  frame();
  // One call, not four: the frames missed during the pause are not made up.
  EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, FunctionsFromOtherThreadsRunAtTheNextUpdate) {
  int calls = 0;
  std::thread worker([&] { scheduler()->performFunctionInMainThread([&] { ++calls; }); });
  // After the join the function has surely been handed over, so a count of 0 shows that it is
  // waiting for the main thread. It then runs inside frame(), which is why the plain counter needs
  // no lock.
  worker.join();
  EXPECT_EQ(calls, 0);
  frame();
  EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, ThrowingCallbackEndsTheFrameAndTheNextStartsNormally) {
  std::vector<std::string> log;
  int a, b;
  bool thrown = false;
  scheduler()->schedulePerFrame(
      [&](float) {
        log.push_back("a");
        if (!thrown) {
          thrown = true;
          // Removes b and then throws, so the frame ends before the scheduler can finish its walk.
          // The removal must still hold: the next frame runs "a" alone, and is not mistaken for
          // one still in progress.
          scheduler()->unscheduleUpdate(&b);
          throw std::runtime_error("boom");
        }
      },
      &a, 0, false);
  scheduler()->schedulePerFrame([&](float) { log.push_back("b"); }, &b, 1, false);
  EXPECT_THROW(frame(), std::runtime_error);
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));
}

}  // namespace
}  // namespace tovix2d::test
