/*
 * Drives a BackgroundSearch frame by frame against the real task pool and the game's common
 * counter. A search takes two callbacks: the work, run as a pool task, and the completion, run
 * when the test dispatches completions. Both only raise counters in the fixture, so a test can
 * tell whether each ran and how often. The search counts as running until its completion is
 * dispatched or its task is found lost, so tests must keep dispatching even after a cancel.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Corvane/Coupling/Menu/Coupling/Search/BackgroundSearch.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameTimer.h"
#include "tovix2d/base/AsyncTaskPool.h"

namespace {

using Corvane::Coupling::Menu::Coupling::Search::BackgroundSearch;
using tovix2d::AsyncTaskPool;

class BackgroundSearchTest : public ::testing::Test {
protected:
  void SetUp() override { SynGame_SetCommonTimer(0, 1000); }
  // Runs before the fixture's members are destroyed, so the pool goes while the counters its
  // callbacks use still exist.
  void TearDown() override { AsyncTaskPool::destroyInstance(); }

  // One game frame as the scene runs it: the counter, the screen's update, the completions.
  int frame(int windowResult = 0, bool* lost = nullptr) {
    SynGame_UpdateCommonTimer();
    // The result is taken before completions are dispatched, so an end delivered in this frame
    // shows in the return value of the next one at the earliest.
    const int r = m_search.update(windowResult, lost);
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    AsyncTaskPool::dispatchCompletions(++m_frame);
    return r;
  }
  // Frames until the search has ended, at most `limit`.
  int framesUntilEnd(int limit = 400) {
    int n = 0;
    while (m_search.isRunning() && n < limit) {
      frame();
      ++n;
    }
    return n;
  }

  // Declared before m_search, which is built on it and shares it: members are destroyed in reverse
  // order, so the flag outlives the search.
  std::atomic<bool> m_cancel{false};
  BackgroundSearch m_search{m_cancel};
  uint64_t m_frame = 0;
  int m_completed = 0;
  std::atomic<int> m_worked{0};
  std::function<void()> work() {
    return [this] { m_worked.fetch_add(1); };
  }
  std::function<void()> completed() {
    return [this] { ++m_completed; };
  }
};

TEST_F(BackgroundSearchTest, WaitLastsAtLeastSixtyFramesAndThenOpensTheNextScreen) {
  ASSERT_TRUE(m_search.start(work(), completed()));
  EXPECT_EQ(m_search.countdown(), 60);
  // A second start before the completion does nothing.
  EXPECT_FALSE(m_search.start(work(), completed()));
  const int frames = framesUntilEnd();
  EXPECT_GE(frames, 60);
  // framesUntilEnd gives up at 400, so a smaller number means the search really ended.
  EXPECT_LT(frames, 400);
  EXPECT_EQ(m_worked.load(), 1);
  EXPECT_EQ(m_completed, 1);
  EXPECT_EQ(m_search.countdown(), 0);
}

TEST_F(BackgroundSearchTest, CommonCounterSixtyOneAheadEndsTheWaitEarly) {
  ASSERT_TRUE(m_search.start(work(), completed()));
  // The task notes the counter as it begins.
  while (m_worked.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Sixty frames ahead is not yet enough: the task still waits.
  SynGame_SetCommonTimer(0, 1000 + 60);
  m_search.update(0);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  AsyncTaskPool::dispatchCompletions(++m_frame);
  EXPECT_TRUE(m_search.isRunning());
  // Sixty-one ends it without another frame.
  SynGame_SetCommonTimer(0, 1000 + 61);
  // Only the second update of a countdown that began at 60, so the end must come from the counter:
  // 1061 - 1000 = 61.
  m_search.update(0);
  for (int n = 0; n < 200 && m_search.isRunning(); ++n) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    AsyncTaskPool::dispatchCompletions(++m_frame);
  }
  EXPECT_FALSE(m_search.isRunning());
  EXPECT_EQ(m_completed, 1);
}

TEST_F(BackgroundSearchTest, CancelEndsTheWaitAtOnceAndOpensNothing) {
  ASSERT_TRUE(m_search.start(work(), completed()));
  frame();
  m_search.cancel();
  EXPECT_TRUE(m_cancel.load());
  EXPECT_EQ(m_search.countdown(), 0);
  EXPECT_TRUE(m_search.isRunning());  // still searching until the completion
  // Below the 60 frames of an uncancelled wait, so the cancel must have cut it short.
  EXPECT_LT(framesUntilEnd(), 50);
  EXPECT_EQ(m_completed, 0);
  // A new search clears the flag and runs again.
  ASSERT_TRUE(m_search.start(work(), completed()));
  EXPECT_FALSE(m_cancel.load());
  framesUntilEnd();
  EXPECT_EQ(m_completed, 1);
}

TEST_F(BackgroundSearchTest, BackDuringTheSearchClosesOnlyAfterTheCompletion) {
  ASSERT_TRUE(m_search.start(work(), completed()));
  EXPECT_EQ(frame(7), 0);
  EXPECT_TRUE(m_cancel.load());
  EXPECT_EQ(m_search.pendingResult(), 7);
  int result = 0;
  // These frames pass 0 as the window result, so a 7 can only be the one held back since the first
  // frame.
  for (int n = 0; n < 400 && result == 0; ++n) result = frame();
  EXPECT_EQ(result, 7);
  EXPECT_EQ(m_completed, 0);
  EXPECT_EQ(frame(), 0);  // returned once
}

TEST_F(BackgroundSearchTest, ARefusedTaskLeavesNothingRunning) {
  AsyncTaskPool::getInstance()->stopTasks(AsyncTaskPool::TaskType::TASK_OTHER);
  EXPECT_FALSE(m_search.start(work(), completed()));
  EXPECT_FALSE(m_search.isRunning());
  EXPECT_EQ(frame(3), 3);  // nothing held back
}

TEST_F(BackgroundSearchTest, ADroppedTaskEndsTheSearchWithoutACompletion) {
  std::atomic<bool> release{false};
  std::atomic<bool> begun{false};
  // Keeps the pool busy until release is set, so the search's task is still queued when stopTasks
  // drops it.
  AsyncTaskPool::getInstance()->enqueue(AsyncTaskPool::TaskType::TASK_OTHER,
                                        [&] {
                                          begun = true;
                                          while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                        },
                                        nullptr);
  while (!begun) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(m_search.start(work(), completed()));
  AsyncTaskPool::getInstance()->stopTasks(AsyncTaskPool::TaskType::TASK_OTHER);
  bool lost = false;
  frame(0, &lost);
  EXPECT_TRUE(lost);
  EXPECT_FALSE(m_search.isRunning());
  release = true;
  // Gives a task that had survived the drop time to run and be counted.
  for (int n = 0; n < 20; ++n) frame();
  EXPECT_EQ(m_worked.load(), 0);
  EXPECT_EQ(m_completed, 0);
}

TEST_F(BackgroundSearchTest, DestroyedWithItsTaskOutItWaitsAndDropsTheCompletion) {
  std::atomic<bool> cancel{false};
  std::atomic<bool> inWork{false};
  std::atomic<bool> workSawCancel{false};
  auto search = std::make_unique<BackgroundSearch>(cancel);
  ASSERT_TRUE(search->start(
      [&] {
        inWork = true;
        while (!cancel.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        workSawCancel = true;
      },
      completed()));
  while (!inWork) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Nothing else sets the flag the work spins on, so the destructor has to raise it and then wait.
  // Were it to return early, workSawCancel could still be false on the next line.
  search.reset();
  EXPECT_TRUE(workSawCancel.load());
  for (int n = 0; n < 5; ++n) AsyncTaskPool::dispatchCompletions(++m_frame);
  EXPECT_EQ(m_completed, 0);
}

}  // namespace
