#pragma once

#include <atomic>
#include <functional>
#include <memory>

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {

// The protocol between a search screen and its one task on the engine's task pool: the task
// runs the search, then waits until the countdown has run down or the common frame counter
// has moved on by 61; the completion runs on the main thread. A close or back of the window
// while the task exists is held back until the completion.
class BackgroundSearch {
public:
  static constexpr int kMinWaitFrames = 60;
  static constexpr unsigned kMaxWaitTimer = 61;

  // `cancel` is the search object's own flag, which its loops poll.
  explicit BackgroundSearch(std::atomic<bool>& cancel);
  // With a task still out (an exit that did not wait for it), stops the task and waits for it;
  // its completion then does nothing. Declare it after everything the task uses.
  ~BackgroundSearch();
  BackgroundSearch(const BackgroundSearch&) = delete;
  BackgroundSearch& operator=(const BackgroundSearch&) = delete;

  // Main thread. Nothing while a task exists (false). False too when the pool refuses the
  // task: then nothing runs and nothing is left waiting. `completed` runs after the task
  // unless the search was cancelled.
  bool start(std::function<void()> work, std::function<void()> completed);
  // Main thread, once per frame after the window's own update; answers the result the screen
  // returns. True in `lost` when the pool dropped the task before it began (no completion will
  // come): the search then counts as ended.
  int update(int windowResult, bool* lost = nullptr);
  // The cancel button: the task's leftover wait ends at once, and its result is dropped.
  void cancel();

  bool isRunning() const { return m_running; }
  int countdown() const { return m_countdown.load(std::memory_order_relaxed); }
  int pendingResult() const { return m_pending; }

private:
  std::atomic<bool>& m_cancel;
  std::atomic<int> m_countdown{0};
  // A copy the main thread refreshes each frame: the worker never reads the game record's own.
  std::atomic<unsigned> m_frame{0};
  // Per task: 0 queued, 1 begun, 2 given up, 3 ended. The task and its completion hold it,
  // so a task given up never touches the screen, even if the queue hands it over late.
  std::shared_ptr<std::atomic<int>> m_token;
  bool m_running = false;
  int m_pending = 0;
};

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
