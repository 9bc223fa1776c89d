#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace tovix2d {

// Worker threads, one per kind of queue, each running its tasks one after another. When a
// task has returned, its completion runs on the main thread inside a later frame (the
// director hands the pool each frame its turn); never inside the call that queued it, and
// never in the frame in which it was queued.
class AsyncTaskPool {
public:
  enum class TaskType { TASK_IO, TASK_NETWORK, TASK_OTHER, TASK_MAX_TYPE };

  static AsyncTaskPool* getInstance();
  // Stops every queue, waits for the running tasks and drops what has not completed.
  static void destroyInstance();

  // Main thread. False (nothing queued) when that queue was stopped. The completion may be
  // empty. The task runs on the worker: it should work on copies, not on main-thread state.
  bool enqueue(TaskType type, std::function<void()> task, std::function<void()> completion);
  // The queue refuses new tasks; tasks not started yet are dropped with their completions.
  void stopTasks(TaskType type);
  bool isStopped(TaskType type) const;

  // Main thread, once per frame: runs the completions of tasks queued before frame `frame`.
  static void dispatchCompletions(std::uint64_t frame);
  // Main thread: tasks queued or running plus completions not yet run.
  std::size_t pendingCount() const;
  // Main thread: waits until every task queued so far has returned, and puts the completions
  // waiting to run in the order their tasks were queued. Called before each frame, it makes
  // every completion run in the frame after the one that queued it, in the same order on
  // every run, however fast the workers are (the host does so when it records or replays).
  void settle();

  AsyncTaskPool(const AsyncTaskPool&) = delete;
  AsyncTaskPool& operator=(const AsyncTaskPool&) = delete;
  ~AsyncTaskPool();

private:
  struct Task {
    std::function<void()> task;
    std::function<void()> completion;
    std::uint64_t frame = 0;
    std::uint64_t sequence = 0;
  };
  struct Completion {
    std::function<void()> task;
    std::function<void()> completion;
    std::uint64_t frame = 0;
    std::uint64_t sequence = 0;
  };
  class Queue;

  AsyncTaskPool();
  void runCompletions(std::uint64_t frame);
  void complete(Completion c);

  std::unique_ptr<Queue> m_queues[static_cast<int>(TaskType::TASK_MAX_TYPE)];
  mutable std::mutex m_doneMutex;
  std::condition_variable m_doneCv;
  std::deque<Completion> m_done;
  std::uint64_t m_frame = 0;
  std::uint64_t m_nextSequence = 0;
  std::size_t m_outstanding = 0;
};

}  // namespace tovix2d
