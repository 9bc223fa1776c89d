/*
 * Drives the director's main loop one call at a time and checks what a frame does and in which
 * order: hooks, then updates, then a pending scene change, then the exception handler, then
 * clearing the autorelease pool. Requests such as a scene change or end() are only noted when made
 * and take effect in the next loop, so tests call frame() before looking. Background tasks run on
 * other threads, but their completions are delivered by frames on the main thread. Tests with
 * tasks therefore either poll with a bound or settle the pool first.
 */
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Base/Exception.h"
#include "EngineFixture.h"

namespace tovix2d::test {
namespace {

class DirectorTest : public EngineTest {
protected:
  struct Box {
    std::string text;
    std::string title;
  };

  // The game's handler, wired to a recording message box and the director's stop.
  void installGameHandler() {
    // The handler remembers the previous frame in order to spot repeats. Holding it through a
    // shared_ptr makes copies of the callback below use that same memory.
    auto handler = std::make_shared<Vop::MainLoopExceptionHandler>(
        [this](const std::string& text, const std::string& title) { boxes.push_back({text, title}); },
        [this] { director->stopAnimation(); });
    director->setMainLoopExceptionHandler([handler](std::exception_ptr ep) { (*handler)(ep); });
  }

  // A node whose update throws in the listed frames (counted from when it was added).
  void throwInFrames(std::vector<int> when) {
    Node* n = Node::create();
    scene->addChild(n);
    // Shared, so the count survives copies of the callback and can be changed from a lambda that
    // is not mutable.
    auto count = std::make_shared<int>(0);
    n->schedule(
        [when, count](float) {
          // Counted before the check, so frames are numbered from 1 and a frame that throws counts
          // too: {2, 3} means the second and third updates.
          ++*count;
          for (int w : when) {
            if (w == *count) throw std::runtime_error("broken table");
          }
        },
        "thrower");
  }

  std::vector<Box> boxes;
};

TEST_F(DirectorTest, RepeatedExceptionInTheNextFrameStopsTheDirector) {
  installGameHandler();
  throwInFrames({2, 3});
  frame();
  EXPECT_TRUE(boxes.empty());
  frame();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "broken table");
  // rfind with position 0 can match only at the start, so this asks whether the title begins with
  // the prefix.
  EXPECT_EQ(boxes[0].title.rfind("exception: ", 0), 0u);
  EXPECT_TRUE(director->isAnimating());
  frame();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].title, "DETECTED REPEATING EXCEPTION");
  EXPECT_FALSE(director->isAnimating());
  // The loop is still called after the stop, but those calls must not count as frames.
  const auto stoppedAt = director->getTotalFrames();
  frames(5);
  EXPECT_EQ(director->getTotalFrames(), stoppedAt);
}

TEST_F(DirectorTest, ExceptionsWithANormalFrameBetweenAreEachReported) {
  installGameHandler();
  // Frame 3 ends normally between the two, which makes the handler forget the first exception. The
  // second is then reported as a new one and the director goes on.
  throwInFrames({2, 4});
  frames(5);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].title, boxes[1].title);
  EXPECT_NE(boxes[1].title, "DETECTED REPEATING EXCEPTION");
  EXPECT_TRUE(director->isAnimating());
}

TEST_F(DirectorTest, HandlerHearsEveryFrameAndThePoolIsClearedAfterIt) {
  std::vector<bool> frames_;
  std::vector<std::size_t> poolSizes;
  director->setMainLoopExceptionHandler([&](std::exception_ptr ep) {
    // The pointer is null for a frame that ended normally, so the vector records which frames
    // threw.
    frames_.push_back(static_cast<bool>(ep));
    poolSizes.push_back(AutoreleasePool::current().size());
  });
  Node* n = Node::create();
  scene->addChild(n);
  int calls = 0;
  n->schedule(
      [&](float) {
        Node::create();  // an autoreleased object made during the frame
        // An int has no what(), so this shows that the loop catches more than std::exception. The
        // node above is made before the throw, so the pool holds something in this frame too.
        if (++calls == 2) throw 42;  // not a standard exception
      },
      "make");
  frames(3);
  EXPECT_EQ(frames_, (std::vector<bool>{false, true, false}));
  // At least one object is still in the pool whenever the handler is called, and none after the
  // frame, so clearing comes after the handler, for the frame that threw as well.
  for (std::size_t s : poolSizes) EXPECT_GE(s, 1u);
  EXPECT_EQ(AutoreleasePool::current().size(), 0u);
}

TEST_F(DirectorTest, WithoutAHandlerTheExceptionLeavesTheLoop) {
  throwInFrames({1});
  EXPECT_THROW(frame(), std::runtime_error);
  // The thrower is at its second update now and does not throw. The loop must still be usable
  // after an exception has passed through it.
  EXPECT_NO_THROW(frame());
}

TEST_F(DirectorTest, NothingRunsWhileAPlatformDialogShows) {
  bool dialog = false;
  // Captures the flag by reference, so the test opens and closes the dialog by assigning to it.
  director->setPlatformDialogQuery([&] { return dialog; });
  Node* n = Node::create();
  scene->addChild(n);
  int updates = 0, hooks = 0;
  n->schedule([&](float) { ++updates; }, "count");
  n->runAction(MoveBy::create(1.0f, Vec2(30, 0)));
  director->addPreSchedulerHook([&] { ++hooks; });
  std::vector<bool> handled;
  director->setMainLoopExceptionHandler([&](std::exception_ptr ep) { handled.push_back(static_cast<bool>(ep)); });
  bool completed = false;

  frame();
  EXPECT_EQ(updates, 1);
  const auto framesBefore = director->getTotalFrames();
  const Vec2 posBefore = n->getPosition();
  dialog = true;
  AsyncTaskPool::getInstance()->enqueue(AsyncTaskPool::TaskType::TASK_OTHER, [] {}, [&] { completed = true; });
  // Gives the worker time to finish, so that a completion still missing below is being held back
  // by the dialog rather than waiting for a slow task.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  frames(10);
  EXPECT_FALSE(completed);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(hooks, 1);
  EXPECT_EQ(n->getPosition(), posBefore);
  EXPECT_EQ(director->getTotalFrames(), framesBefore);
  EXPECT_EQ(director->getSkippedFrames(), 10u);
  EXPECT_EQ(handled.size(), 11u);  // skipped frames end normally
  dialog = false;
  frame();
  EXPECT_EQ(updates, 2);
  // The move covers 30 units in 30 frames, so one frame adds 1. Time spent behind the dialog is
  // not caught up.
  EXPECT_NEAR(n->getPositionX() - posBefore.x, 1.0f, 1e-4f);
  // How soon a worker finishes is not fixed, so frames are run until the completion arrives, with
  // a bound that keeps a lost one from hanging the test.
  for (int i = 0; i < 1000 && !completed; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    frame();
  }
  EXPECT_TRUE(completed);
}

TEST_F(DirectorTest, PreSchedulerHooksRunBeforeUpdatesAndMayRemoveThemselves) {
  std::vector<std::string> log;
  Node* n = Node::create();
  scene->addChild(n);
  n->schedule([&](float) { log.push_back("update"); }, "u");
  // Declared ahead of the first hook, which captures it by reference: the id is known only after
  // the second hook is added, and is read when the first one runs.
  Director::HookId second = 0;
  const Director::HookId first = director->addPreSchedulerHook([&] {
    log.push_back("hook1");
    director->removePreSchedulerHook(second);
  });
  second = director->addPreSchedulerHook([&] { log.push_back("hook2"); });
  frame();
  director->removePreSchedulerHook(first);
  frame();
  // The first hook removes the second before its turn, so "hook2" is missing even from the first
  // frame. The second frame has no hooks left and logs only the update.
  EXPECT_EQ(log, (std::vector<std::string>{"hook1", "update", "update"}));
}

TEST_F(DirectorTest, FixedStepIgnoresRealTimeAndFreeStepFollowsTheClock) {
  std::vector<float> dts;
  Node* n = Node::create();
  scene->addChild(n);
  n->schedule([&](float dt) { dts.push_back(dt); }, "dt");
  // Longer than one frame of about 33 ms, so a step taken from the real clock would show up in dt.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  frame();
  ASSERT_EQ(dts.size(), 1u);
  EXPECT_EQ(dts[0], kFrame);

  const auto t0 = std::chrono::system_clock::from_time_t(1700000000);
  Clock::setNowForTesting(t0);
  director->setFixedStep(false);
  director->startAnimation();
  frame();  // the first frame after a start has no time
  Clock::setNowForTesting(t0 + std::chrono::milliseconds(250));
  frame();
  Clock::setNowForTesting(t0 + std::chrono::milliseconds(200));  // the clock steps back
  frame();
  // Returns to the real clock, which is static and would otherwise stay pinned for later tests.
  // This comes before the ASSERT, since a failing ASSERT leaves the function at once.
  Clock::setNowForTesting(std::nullopt);
  ASSERT_EQ(dts.size(), 4u);
  EXPECT_EQ(dts[1], 0.0f);
  EXPECT_NEAR(dts[2], 0.25f, 1e-6f);
  // The clock went from 250 ms back to 200 ms. The difference of -0.05 s is cut to zero, so
  // updates never get a negative step here.
  EXPECT_EQ(dts[3], 0.0f);
}

TEST_F(DirectorTest, SceneChangeTakesEffectAfterTheNextFramesScheduler) {
  EXPECT_EQ(director->getRunningScene(), scene);
  RefPtr<Scene> old = scene;
  Scene* next = Scene::create();
  int updates = 0;
  next->schedule([&](float) { ++updates; }, "u");
  director->replaceScene(next);
  frame();
  EXPECT_EQ(director->getRunningScene(), next);
  // The scheduler had already run when the scenes were swapped, so the new scene gets its first
  // update one frame later.
  EXPECT_EQ(updates, 0);
  EXPECT_FALSE(old->isRunning());
  EXPECT_EQ(old->getReferenceCount(), 1u);  // the director let it go
  frame();
  EXPECT_EQ(updates, 1);
  // The fixture's own scene was the first change and this replacement is the second.
  EXPECT_EQ(director->getSceneChangeCount(), 2u);
}

// A pushed-over scene waits without running and comes back with its schedules; a pop with
// nothing below does nothing.
TEST_F(DirectorTest, APushedOverSceneWaitsAndComesBackWithItsSchedules) {
  RefPtr<Scene> below = scene;
  int belowUpdates = 0, overUpdates = 0;
  below->schedule([&](float) { ++belowUpdates; }, "below");
  frame();
  ASSERT_EQ(belowUpdates, 1);
  // Held here because the scene is still asked for its state after the pop has let it go.
  RefPtr<Scene> over = Scene::create();
  over->schedule([&](float) { ++overUpdates; }, "over");
  director->pushScene(over.get());
  frame();
  EXPECT_EQ(director->getRunningScene(), over.get());
  EXPECT_EQ(director->getPushedSceneCount(), 1u);
  EXPECT_FALSE(below->isRunning());
  frame();
  EXPECT_EQ(belowUpdates, 2) << "the frame of the push ran it once more, then it waits";
  // The push took effect at the end of its frame, so this scene has had only the one frame since.
  EXPECT_EQ(overUpdates, 1);
  // The pop waits for the end of the next frame as well, so the upper scene is updated once more,
  // from 1 to 2, before the lower one returns.
  director->popScene();
  frame();
  EXPECT_EQ(director->getRunningScene(), below.get());
  EXPECT_TRUE(below->isRunning());
  EXPECT_FALSE(over->isRunning());
  EXPECT_EQ(director->getPushedSceneCount(), 0u);
  frame();
  EXPECT_EQ(belowUpdates, 3) << "its schedule survived the wait";
  EXPECT_EQ(overUpdates, 2) << "the popped scene was cleaned up";
  frame();
  EXPECT_EQ(overUpdates, 2);
  director->popScene();
  frame();
  EXPECT_EQ(director->getRunningScene(), below.get());
}

TEST_F(DirectorTest, EndStopsEverythingAtTheNextLoop) {
  Node* n = Node::create();
  scene->addChild(n);
  int updates = 0;
  n->schedule([&](float) { ++updates; }, "u");
  director->end();
  EXPECT_FALSE(director->isEnded());
  frame();
  EXPECT_TRUE(director->isEnded());
  EXPECT_EQ(director->getRunningScene(), nullptr);
  frames(3);
  // The loop that carries out the end does not run the scheduler first, so even that call gives no
  // update.
  EXPECT_EQ(updates, 0);
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrameUntilStartedAgain) {
  int updates = 0;
  Node* n = Node::create();
  scene->addChild(n);
  n->schedule([&](float) { ++updates; }, "u");
  director->stopAnimation();
  frames(3);
  EXPECT_EQ(updates, 0);
  director->startAnimation();
  frame();
  // Exactly one update: the three calls made while stopped are not made up for.
  EXPECT_EQ(updates, 1);
}

TEST_F(DirectorTest, TaskCompletionRunsOnTheMainThreadAfterTheTask) {
  auto* pool = AsyncTaskPool::getInstance();
  const auto mainThread = std::this_thread::get_id();
  std::thread::id taskThread;
  std::vector<int> order;
  bool done = false;
  ASSERT_TRUE(pool->enqueue(
      AsyncTaskPool::TaskType::TASK_NETWORK, [&] { taskThread = std::this_thread::get_id(); },
      [&] {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        order.push_back(1);
        // Set by the completion on the main thread, the same thread that reads it in the loop
        // below, so a plain bool is enough.
        done = true;
      }));
  // Holds even if the worker has already finished: a task stays pending until a frame has run its
  // completion, and none has run yet.
  EXPECT_EQ(pool->pendingCount(), 1u);
  for (int i = 0; i < 2000 && !done; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    frame();
  }
  ASSERT_TRUE(done);
  EXPECT_NE(taskThread, mainThread);
  EXPECT_EQ(pool->pendingCount(), 0u);
  pool->stopTasks(AsyncTaskPool::TaskType::TASK_NETWORK);
  // Stopping refuses new work for that type only. The next line shows another type still accepting
  // a task, even one with an empty completion.
  EXPECT_FALSE(pool->enqueue(AsyncTaskPool::TaskType::TASK_NETWORK, [] {}, [] {}));
  EXPECT_TRUE(pool->enqueue(AsyncTaskPool::TaskType::TASK_IO, [] {}, {}));
}

// Settled before each frame, completions land in the frame after the one that queued them and
// in the order queued, whichever worker finishes first.
TEST_F(DirectorTest, SettledCompletionsRunInTheNextFrameInTheOrderQueued) {
  auto* pool = AsyncTaskPool::getInstance();
  std::vector<std::string> ran;
  // Makes the first task queued finish last, so the order of completion differs from the order of
  // queuing.
  const auto slow = [] { std::this_thread::sleep_for(std::chrono::milliseconds(40)); };
  ASSERT_TRUE(pool->enqueue(AsyncTaskPool::TaskType::TASK_IO, slow, [&] { ran.push_back("io"); }));
  ASSERT_TRUE(pool->enqueue(AsyncTaskPool::TaskType::TASK_NETWORK, [] {}, [&] { ran.push_back("network"); }));
  ASSERT_TRUE(pool->enqueue(AsyncTaskPool::TaskType::TASK_OTHER, [] {}, [&] {
    ran.push_back("other");
    // Queued by a completion: it runs in the frame after this one.
    pool->enqueue(AsyncTaskPool::TaskType::TASK_IO, slow, [&] { ran.push_back("second io"); });
  }));
  // Waits until the workers are done, so the next frame finds all three completions ready,
  // whatever the timing.
  pool->settle();
  frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"io", "network", "other"}));
  pool->settle();
  frame();
  EXPECT_EQ(ran.size(), 4u);
  EXPECT_EQ(ran.back(), "second io");
  EXPECT_EQ(pool->pendingCount(), 0u);
  pool->settle();  // nothing outstanding: returns at once
}

}  // namespace
}  // namespace tovix2d::test
