#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "tovix2d/base/Ref.h"

namespace tovix2d {

// Per-frame updates ordered by priority (lower first, equal priorities in the order they
// were scheduled) and keyed callbacks with an interval, a repeat count and a delay, both
// per target. Scheduling or unscheduling from inside a callback is safe: an unscheduled
// callback does not run again, and one scheduled during an update first runs in the next.
class Scheduler : public Ref {
public:
  using Callback = std::function<void(float)>;

  // The action manager runs at this priority, ahead of everything else.
  static constexpr int PRIORITY_SYSTEM = std::numeric_limits<int>::min();
  static constexpr int PRIORITY_NON_SYSTEM_MIN = PRIORITY_SYSTEM + 1;
  static constexpr unsigned int REPEAT_FOREVER = std::numeric_limits<unsigned int>::max() - 1;

  Scheduler();
  ~Scheduler() override;

  void update(float dt);

  // Calls callback every interval seconds (0: every frame), after delay seconds, repeat + 1
  // times (REPEAT_FOREVER: until unscheduled). The callback gets the time since its last
  // call. Scheduling a key that is already scheduled for the target only changes its interval.
  void schedule(Callback callback, void* target, float interval, unsigned int repeat, float delay,
                bool paused, const std::string& key);
  void schedule(Callback callback, void* target, float interval, bool paused, const std::string& key);
  void unschedule(const std::string& key, const void* target);
  bool isScheduled(const std::string& key, const void* target) const;

  // One per-frame callback per target.
  void schedulePerFrame(Callback callback, void* target, int priority, bool paused);
  template <class T>
  void scheduleUpdate(T* target, int priority, bool paused) {
    schedulePerFrame([target](float dt) { target->update(dt); }, target, priority, paused);
  }
  void unscheduleUpdate(const void* target);
  bool isScheduledUpdate(const void* target) const;

  void unscheduleAllForTarget(const void* target);
  // Everything except the system-priority updates.
  void unscheduleAll();

  void pauseTarget(const void* target);
  void resumeTarget(const void* target);
  bool isTargetPaused(const void* target) const;

  void setTimeScale(float scale) { m_timeScale = scale; }
  float getTimeScale() const { return m_timeScale; }

  // Any thread: runs fn on the main thread at the start of the next update.
  void performFunctionInMainThread(std::function<void()> fn);
  void removeAllFunctionsToBePerformedInMainThread();

  std::size_t updateCount() const { return m_updateByTarget.size(); }

private:
  struct UpdateEntry;
  struct Timer;
  struct TimerTarget;
  class UpdatingScope;

  void runTimer(Timer& timer, float dt);
  void unscheduleAllWithMinPriority(int minPriority);
  void insertSorted(std::unique_ptr<UpdateEntry> entry);
  void markUpdateDeleted(UpdateEntry& entry);
  void markTimerDeleted(Timer& timer);
  void purge();
  void runMainThreadFunctions();

  std::vector<std::unique_ptr<UpdateEntry>> m_updates;
  std::vector<std::unique_ptr<UpdateEntry>> m_pendingUpdates;
  std::unordered_map<const void*, UpdateEntry*> m_updateByTarget;
  std::vector<std::unique_ptr<TimerTarget>> m_timerTargets;
  std::unordered_map<const void*, TimerTarget*> m_timerTargetByPtr;
  bool m_updating = false;
  bool m_needsPurge = false;
  std::uint64_t m_serial = 0;
  float m_timeScale = 1.0f;

  std::mutex m_mainThreadMutex;
  std::vector<std::function<void()>> m_mainThreadFunctions;
};

}  // namespace tovix2d
