/*
 * Runs tasks on one worker thread per queue and brings their completions back to the main thread.
 * enqueue stamps each task with the current frame and a sequence number, the queue's worker runs
 * it and moves it to the shared m_done list, and runCompletions later takes out what earlier
 * frames queued. Each queue's list and m_done have their own mutex; m_outstanding has none, as
 * only the main thread changes it.
 */
#include "tovix2d/base/AsyncTaskPool.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace tovix2d {

namespace {
// Holding the pool through a pointer lets destroyInstance empty the slot and a later getInstance
// build a new pool.
std::unique_ptr<AsyncTaskPool>& instanceSlot() {
  static std::unique_ptr<AsyncTaskPool> instance;
  return instance;
}
}  // namespace

class AsyncTaskPool::Queue {
public:
  explicit Queue(AsyncTaskPool& pool) : m_pool(pool) {}
  ~Queue() { shutdown(); }

  // The stop flag is tested under the lock that guards the list, so no task can slip in after stop
  // has emptied it. The thread starts with the first accepted task.
  bool push(Task task) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_stopped) return false;
      m_tasks.push_back(std::move(task));
      if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
    }
    m_cv.notify_one();
    return true;
  }

  // Returns how many queued tasks were dropped.
  std::size_t stop() {
    // A task already running has left the list, so it isn't counted here; it still completes and
    // stays outstanding until then.
    std::size_t dropped = 0;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stopped = true;
      dropped = m_tasks.size();
      m_tasks.clear();
    }
    m_cv.notify_all();
    return dropped;
  }

  bool stopped() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stopped;
  }

  // A running task is finished, not interrupted, before the join returns. A second call, as from
  // the destructor, finds no joinable thread and does nothing more.
  void shutdown() {
    stop();
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_exit = true;
    }
    m_cv.notify_all();
    if (m_thread.joinable()) m_thread.join();
  }

private:
  void run() {
    for (;;) {
      Task task;
      {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait(lock, [this] { return m_exit || !m_tasks.empty(); });
        // Waking with an empty list means m_exit is set. A queue that is merely stopped keeps its
        // worker waiting.
        if (m_tasks.empty()) return;
        task = std::move(m_tasks.front());
        m_tasks.pop_front();
      }
      try {
        if (task.task) task.task();
      } catch (const std::exception& e) {
        // A worker has nobody to report to; the completion still runs so no one waits for ever.
        std::fprintf(stderr, "tovix2d: task on a worker thread threw: %s\n", e.what());
      } catch (...) {
        std::fprintf(stderr, "tovix2d: task on a worker thread threw\n");
      }
      // The task goes back too: what it captured is destroyed on the main thread.
      m_pool.complete(Completion{std::move(task.task), std::move(task.completion), task.frame, task.sequence});
    }
  }

  AsyncTaskPool& m_pool;
  mutable std::mutex m_mutex;
  std::condition_variable m_cv;
  std::deque<Task> m_tasks;
  std::thread m_thread;
  bool m_stopped = false;
  bool m_exit = false;
};

AsyncTaskPool::AsyncTaskPool() {
  for (auto& q : m_queues) q = std::make_unique<Queue>(*this);
}

// Every worker must be joined here: m_done, its mutex and its condition variable are destroyed
// before m_queues, and a running worker still uses them in complete.
AsyncTaskPool::~AsyncTaskPool() {
  for (auto& q : m_queues) q->shutdown();
}

AsyncTaskPool* AsyncTaskPool::getInstance() {
  auto& slot = instanceSlot();
  if (!slot) slot.reset(new AsyncTaskPool());
  return slot.get();
}

void AsyncTaskPool::destroyInstance() { instanceSlot().reset(); }

bool AsyncTaskPool::enqueue(TaskType type, std::function<void()> task, std::function<void()> completion) {
  const int index = static_cast<int>(type);
  if (index < 0 || index >= static_cast<int>(TaskType::TASK_MAX_TYPE)) return false;
  // The sequence number advances only for accepted tasks, and m_frame is the frame last
  // dispatched: a task queued during frame 7 carries 7 and is due from frame 8.
  if (!m_queues[index]->push(Task{std::move(task), std::move(completion), m_frame, m_nextSequence})) return false;
  ++m_nextSequence;
  ++m_outstanding;
  return true;
}

void AsyncTaskPool::stopTasks(TaskType type) {
  const int index = static_cast<int>(type);
  if (index < 0 || index >= static_cast<int>(TaskType::TASK_MAX_TYPE)) return;
  const std::size_t dropped = m_queues[index]->stop();
  // The min keeps the unsigned count from wrapping below zero.
  m_outstanding -= std::min(dropped, m_outstanding);
}

bool AsyncTaskPool::isStopped(TaskType type) const {
  const int index = static_cast<int>(type);
  if (index < 0 || index >= static_cast<int>(TaskType::TASK_MAX_TYPE)) return true;
  return m_queues[index]->stopped();
}

void AsyncTaskPool::complete(Completion c) {
  {
    std::lock_guard<std::mutex> lock(m_doneMutex);
    m_done.push_back(std::move(c));
  }
  m_doneCv.notify_all();
}

// The outstanding count includes completions already in m_done, so the two sizes meet once every
// task has returned: with 3 outstanding and 1 done, this waits for 2 more.
void AsyncTaskPool::settle() {
  std::unique_lock<std::mutex> lock(m_doneMutex);
  // Only the main thread changes the count, and it is here.
  const std::size_t outstanding = m_outstanding;
  m_doneCv.wait(lock, [&] { return m_done.size() >= outstanding; });
  std::stable_sort(m_done.begin(), m_done.end(),
                   [](const Completion& a, const Completion& b) { return a.sequence < b.sequence; });
}

void AsyncTaskPool::dispatchCompletions(std::uint64_t frame) {
  auto& slot = instanceSlot();
  if (slot) slot->runCompletions(frame);
}

void AsyncTaskPool::runCompletions(std::uint64_t frame) {
  // Set before any completion runs, so that tasks queued by a completion carry this frame and wait
  // for a later one.
  m_frame = frame;
  for (;;) {
    Completion c;
    {
      std::lock_guard<std::mutex> lock(m_doneMutex);
      // Completions arrive in no fixed frame order across queues: take the first one due.
      auto it = m_done.begin();
      while (it != m_done.end() && it->frame >= frame) ++it;
      if (it == m_done.end()) return;
      c = std::move(*it);
      m_done.erase(it);
    }
    // Counted down before the call, so a throwing completion still leaves the count right.
    if (m_outstanding > 0) --m_outstanding;
    // One at a time: if a completion throws, the rest wait for the next frame.
    if (c.completion) c.completion();
  }
}

std::size_t AsyncTaskPool::pendingCount() const { return m_outstanding; }

}  // namespace tovix2d
