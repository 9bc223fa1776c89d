/*
 * Each update() runs the functions queued for the main thread, then the per-frame callbacks by
 * ascending priority, then the timers, grouped by target. Callbacks may schedule and unschedule
 * freely, because no entry is erased during an update: removals set a flag, new per-frame entries
 * wait in a pending list, and new timers are skipped until the next update. When the update ends,
 * purge() merges the pending entries and erases the flagged ones. Only the queue of main-thread
 * functions is guarded by a mutex; everything else must be used from one thread.
 */
#include "tovix2d/base/Scheduler.h"

#include <algorithm>

#include "tovix2d/base/FrameTime.h"

namespace tovix2d {

// Held by unique_ptr, so its address stays the same when the vectors move; m_updateByTarget points
// straight to it.
struct Scheduler::UpdateEntry {
  void* target = nullptr;
  Callback callback;
  int priority = 0;
  bool paused = false;
  bool deleted = false;
};

struct Scheduler::Timer {
  std::string key;
  Callback callback;
  float interval = 0.0f;
  // Time since the last firing, or since the start while the delay is running.
  double elapsed = 0.0;
  float delay = 0.0f;
  // Runs after the first one: 0 fires once, 2 fires three times.
  unsigned int repeat = 0;
  unsigned int timesExecuted = 0;
  bool useDelay = false;
  bool runForever = false;
  bool deleted = false;
  std::uint64_t addedSerial = 0;
};

struct Scheduler::TimerTarget {
  void* target = nullptr;
  bool paused = false;
  std::vector<std::unique_ptr<Timer>> timers;
};

// Marks the scheduler busy for the length of an update; what the callbacks changed is
// tidied up when it ends, also when a callback throws.
class Scheduler::UpdatingScope {
public:
  // Scopes must not nest: the end of an inner one would purge entries that the outer loops still
  // use.
  explicit UpdatingScope(Scheduler& s) : m_s(s) {
    m_s.m_updating = true;
    ++m_s.m_serial;
  }
  ~UpdatingScope() {
    m_s.m_updating = false;
    m_s.purge();
  }
  UpdatingScope(const UpdatingScope&) = delete;
  UpdatingScope& operator=(const UpdatingScope&) = delete;

private:
  Scheduler& m_s;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
  unscheduleAllWithMinPriority(PRIORITY_SYSTEM);
  purge();
}

void Scheduler::update(float dt) {
  dt *= m_timeScale;
  UpdatingScope scope(*this);
  runMainThreadFunctions();

  // The list keeps its length during this loop, so the index stays valid whatever a callback
  // schedules or removes.
  for (std::size_t i = 0; i < m_updates.size(); ++i) {
    UpdateEntry* e = m_updates[i].get();
    if (!e->deleted && !e->paused) e->callback(dt);
  }

  // Targets added by a timer callback lie beyond this count and wait for the next update.
  const std::size_t targetCount = m_timerTargets.size();
  for (std::size_t ti = 0; ti < targetCount; ++ti) {
    TimerTarget* tt = m_timerTargets[ti].get();
    // The size and the paused flag are read again each time: a callback may add timers, or pause
    // its own target and so hold back the timers after it.
    for (std::size_t j = 0; j < tt->timers.size() && !tt->paused; ++j) {
      Timer* t = tt->timers[j].get();
      if (t->deleted || t->addedSerial == m_serial) continue;
      runTimer(*t, dt);
    }
  }
}

// Fires at most once per update and does not carry the overshoot over. With an interval of 1.0 and
// steps of 0.4 it fires at 1.2, passing 1.2, and next at 2.4.
void Scheduler::runTimer(Timer& t, float dt) {
  t.elapsed += dt;
  // The delay takes the place of the first interval, and its firing counts as a run: delay 2,
  // interval 1 and repeat 1 fire at 2 s and 3 s, then end.
  if (t.useDelay) {
    if (t.elapsed + kTimeTolerance < t.delay) return;
    const auto passed = static_cast<float>(t.elapsed);
    t.elapsed = 0.0;
    t.useDelay = false;
    t.callback(passed);
  } else {
    if (t.elapsed + kTimeTolerance < t.interval) return;
    const auto passed = static_cast<float>(t.elapsed);
    // Reset before the call, so a callback that throws still leaves the timer at the start of a
    // new interval.
    t.elapsed = 0.0;
    t.callback(passed);
  }
  // The callback may have unscheduled this very timer; t is still valid, as erasing waits for the
  // end of the update.
  if (!t.deleted && !t.runForever) {
    ++t.timesExecuted;
    if (t.timesExecuted > t.repeat) markTimerDeleted(t);
  }
}

void Scheduler::schedule(Callback callback, void* target, float interval, bool paused,
                         const std::string& key) {
  schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
  if (!callback || target == nullptr) return;
  TimerTarget* tt = nullptr;
  auto found = m_timerTargetByPtr.find(target);
  if (found == m_timerTargetByPtr.end()) {
    auto fresh = std::make_unique<TimerTarget>();
    fresh->target = target;
    fresh->paused = paused;
    tt = fresh.get();
    m_timerTargets.push_back(std::move(fresh));
    m_timerTargetByPtr.emplace(target, tt);
  } else {
    tt = found->second;
    const bool anyLive = std::any_of(tt->timers.begin(), tt->timers.end(),
                                     [](const std::unique_ptr<Timer>& t) { return !t->deleted; });
    // While a target has live timers its paused state wins over the argument, so adding a timer
    // neither pauses nor resumes the others.
    if (!anyLive) tt->paused = paused;
  }
  for (auto& t : tt->timers) {
    if (!t->deleted && t->key == key) {
      // A key already in use only gets the new interval. Its callback, delay, repeat count and
      // elapsed time stay as they were.
      t->interval = std::max(0.0f, interval);
      return;
    }
  }
  auto t = std::make_unique<Timer>();
  t->key = key;
  t->callback = std::move(callback);
  t->interval = std::max(0.0f, interval);
  t->delay = std::max(0.0f, delay);
  t->useDelay = delay > 0.0f;
  t->repeat = repeat;
  t->runForever = repeat == REPEAT_FOREVER;
  // Marks a timer added during an update, so that update() does not charge it with a dt that began
  // before it existed.
  t->addedSerial = m_updating ? m_serial : 0;
  tt->timers.push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
  auto found = m_timerTargetByPtr.find(target);
  if (found == m_timerTargetByPtr.end()) return;
  for (auto& t : found->second->timers) {
    if (!t->deleted && t->key == key) {
      markTimerDeleted(*t);
      // schedule() keeps a key unique among the live timers of a target, so there is no second
      // match to look for.
      return;
    }
  }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  auto found = m_timerTargetByPtr.find(target);
  if (found == m_timerTargetByPtr.end()) return false;
  for (const auto& t : found->second->timers) {
    if (!t->deleted && t->key == key) return true;
  }
  return false;
}

void Scheduler::schedulePerFrame(Callback callback, void* target, int priority, bool paused) {
  if (!callback || target == nullptr) return;
  auto found = m_updateByTarget.find(target);
  if (found != m_updateByTarget.end()) {
    // With the same priority the existing entry stays, and the new callback and paused value are
    // dropped.
    if (found->second->priority == priority) return;
    // A new priority means a new place in the sorted list, so the old entry is retired and a fresh
    // one made.
    markUpdateDeleted(*found->second);
  }
  auto e = std::make_unique<UpdateEntry>();
  e->target = target;
  e->callback = std::move(callback);
  e->priority = priority;
  e->paused = paused;
  m_updateByTarget[target] = e.get();
  // Inserting now would shift the entries under the running loop, which could call one of them
  // twice.
  if (m_updating) {
    m_pendingUpdates.push_back(std::move(e));
  } else {
    insertSorted(std::move(e));
  }
}

void Scheduler::insertSorted(std::unique_ptr<UpdateEntry> entry) {
  // upper_bound keeps equal priorities in the order they were added: a new 5 in 0, 5, 10 goes
  // after the old 5.
  auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), entry->priority,
                              [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
  m_updates.insert(pos, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
  auto found = m_updateByTarget.find(target);
  if (found != m_updateByTarget.end()) markUpdateDeleted(*found->second);
}

bool Scheduler::isScheduledUpdate(const void* target) const {
  return m_updateByTarget.count(target) != 0;
}

void Scheduler::markUpdateDeleted(UpdateEntry& e) {
  if (e.deleted) return;
  e.deleted = true;
  // The callback may be the one running; it is destroyed only once no update is in progress.
  if (!m_updating) e.callback = nullptr;
  auto found = m_updateByTarget.find(e.target);
  if (found != m_updateByTarget.end() && found->second == &e) m_updateByTarget.erase(found);
  m_needsPurge = true;
}

void Scheduler::markTimerDeleted(Timer& t) {
  if (t.deleted) return;
  t.deleted = true;
  // Outside an update the callback's captures are freed at once, though the entry itself stays
  // until the next purge().
  if (!m_updating) t.callback = nullptr;
  m_needsPurge = true;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  auto found = m_timerTargetByPtr.find(target);
  if (found != m_timerTargetByPtr.end()) {
    for (auto& t : found->second->timers) markTimerDeleted(*t);
  }
  unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() { unscheduleAllWithMinPriority(PRIORITY_NON_SYSTEM_MIN); }

void Scheduler::unscheduleAllWithMinPriority(int minPriority) {
  // Timers have no priority, so they all go, whatever minPriority is.
  for (auto& tt : m_timerTargets) {
    for (auto& t : tt->timers) markTimerDeleted(*t);
  }
  // The pending list is included, so an entry added earlier in the same update is cancelled too.
  for (auto* list : {&m_updates, &m_pendingUpdates}) {
    for (auto& e : *list) {
      if (e->priority >= minPriority) markUpdateDeleted(*e);
    }
  }
}

// Elapsed time is kept but does not grow during the pause, so a timer resumes where it stopped.
void Scheduler::pauseTarget(const void* target) {
  auto t = m_timerTargetByPtr.find(target);
  if (t != m_timerTargetByPtr.end()) t->second->paused = true;
  auto u = m_updateByTarget.find(target);
  if (u != m_updateByTarget.end()) u->second->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
  auto t = m_timerTargetByPtr.find(target);
  if (t != m_timerTargetByPtr.end()) t->second->paused = false;
  auto u = m_updateByTarget.find(target);
  if (u != m_updateByTarget.end()) u->second->paused = false;
}

// The timer record answers first and the per-frame entry only when there is none; an unknown
// target counts as not paused.
bool Scheduler::isTargetPaused(const void* target) const {
  auto t = m_timerTargetByPtr.find(target);
  if (t != m_timerTargetByPtr.end()) return t->second->paused;
  auto u = m_updateByTarget.find(target);
  if (u != m_updateByTarget.end()) return u->second->paused;
  return false;
}

void Scheduler::purge() {
  // Comes before the flag test, because adding an entry does not set m_needsPurge. Entries
  // cancelled while pending are freed with the local vector.
  if (!m_pendingUpdates.empty()) {
    std::vector<std::unique_ptr<UpdateEntry>> pending;
    pending.swap(m_pendingUpdates);
    for (auto& e : pending) {
      if (!e->deleted) insertSorted(std::move(e));
    }
  }
  if (!m_needsPurge) return;
  m_needsPurge = false;
  m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(),
                                 [](const std::unique_ptr<UpdateEntry>& e) { return e->deleted; }),
                  m_updates.end());
  for (auto& tt : m_timerTargets) {
    auto& timers = tt->timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [](const std::unique_ptr<Timer>& t) { return t->deleted; }),
                 timers.end());
    // The map entry must go while the record still exists; left behind, it would point to freed
    // memory.
    if (timers.empty()) m_timerTargetByPtr.erase(tt->target);
  }
  m_timerTargets.erase(std::remove_if(m_timerTargets.begin(), m_timerTargets.end(),
                                      [](const std::unique_ptr<TimerTarget>& tt) { return tt->timers.empty(); }),
                       m_timerTargets.end());
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(m_mainThreadMutex);
  m_mainThreadFunctions.push_back(std::move(fn));
}

// Functions that a running update has already taken from the queue are not affected.
void Scheduler::removeAllFunctionsToBePerformedInMainThread() {
  std::lock_guard<std::mutex> lock(m_mainThreadMutex);
  m_mainThreadFunctions.clear();
}

void Scheduler::runMainThreadFunctions() {
  std::vector<std::function<void()>> functions;
  {
    std::lock_guard<std::mutex> lock(m_mainThreadMutex);
    if (m_mainThreadFunctions.empty()) return;
    // Taking the batch out lets the functions run without the lock. One that queues another
    // function therefore does not deadlock, and the new one waits for the next update.
    functions.swap(m_mainThreadFunctions);
  }
  std::size_t i = 0;
  try {
    for (; i < functions.size(); ++i) functions[i]();
  } catch (...) {
    // The frame ends at the throw; the functions after it wait for the next frame.
    std::lock_guard<std::mutex> lock(m_mainThreadMutex);
    // They go in front of what was queued meanwhile, to keep the order. If the function at index 1
    // of 5 throws, 2 to 4 return and 1 is dropped.
    m_mainThreadFunctions.insert(m_mainThreadFunctions.begin(), std::make_move_iterator(functions.begin() + i + 1),
                                 std::make_move_iterator(functions.end()));
    throw;
  }
}

}  // namespace tovix2d
