#include "Corvane/Coupling/Menu/Coupling/Search/BackgroundSearch.h"

#include <chrono>
#include <thread>
#include <utility>

#include "GameData/SynGameTimer.h"
#include "tovix2d/base/AsyncTaskPool.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {

namespace {
constexpr auto kQueue = tovix2d::AsyncTaskPool::TaskType::TASK_OTHER;
constexpr int kQueued = 0;
constexpr int kBegun = 1;
constexpr int kGivenUp = 2;
constexpr int kEnded = 3;
}

BackgroundSearch::BackgroundSearch(std::atomic<bool>& cancel) : m_cancel(cancel) {}

BackgroundSearch::~BackgroundSearch() {
  if (!m_running || !m_token) return;
  // Only an orderly exit gets here with a task still out: stop it and wait for it to end.
  m_cancel.store(true);
  m_countdown.store(0);
  int expected = kQueued;
  if (m_token->compare_exchange_strong(expected, kGivenUp)) return;
  while (m_token->load() == kBegun) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  m_token->store(kGivenUp);
}

bool BackgroundSearch::start(std::function<void()> work, std::function<void()> completed) {
  if (m_running) return false;
  m_countdown.store(kMinWaitFrames);
  m_cancel.store(false);
  m_frame.store(SynGame_GetCommonTimer(0));
  m_token = std::make_shared<std::atomic<int>>(kQueued);
  m_running = true;
  // The screen never closes while running is set, so a begun task never outlives `this`.
  auto task = [this, token = m_token, work = std::move(work)] {
    int expected = kQueued;
    if (!token->compare_exchange_strong(expected, kBegun)) return;
    const unsigned begin = m_frame.load();
    if (work) work();
    while (m_countdown.load() > 0 && m_frame.load() - begin < kMaxWaitTimer) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    token->store(kEnded);
  };
  auto done = [this, token = m_token, completed = std::move(completed)] {
    if (token->load() == kGivenUp) return;
    m_running = false;
    if (m_cancel.load()) return;
    if (completed) completed();
  };
  if (!tovix2d::AsyncTaskPool::getInstance()->enqueue(kQueue, std::move(task), std::move(done))) {
    m_running = false;
    return false;
  }
  return true;
}

int BackgroundSearch::update(int windowResult, bool* lost) {
  if (lost != nullptr) *lost = false;
  m_frame.store(SynGame_GetCommonTimer(0));
  if (m_countdown.load() > 0) m_countdown.fetch_sub(1);
  // A stopped queue drops the tasks it had not begun, with their completions.
  if (m_running && tovix2d::AsyncTaskPool::getInstance()->isStopped(kQueue)) {
    int expected = kQueued;
    if (m_token->compare_exchange_strong(expected, kGivenUp)) {
      m_running = false;
      if (lost != nullptr) *lost = true;
    }
  }
  if (m_running) {
    if (windowResult != 0) {
      m_pending = windowResult;
      m_cancel.store(true);
    }
    return 0;
  }
  if (m_pending != 0) {
    const int r = m_pending;
    m_pending = 0;
    return r;
  }
  return windowResult;
}

void BackgroundSearch::cancel() {
  m_countdown.store(0);
  m_cancel.store(true);
}

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
