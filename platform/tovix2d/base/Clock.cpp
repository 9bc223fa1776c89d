/*
 * Serves the time from one atomic value, which holds either a pinned time or the marker for the
 * system clock.
 */
#include "tovix2d/base/Clock.h"

#include <atomic>
#include <limits>

namespace tovix2d {

namespace {
// Nanoseconds since the epoch of the pinned time; this value means "not pinned".
constexpr std::int64_t kSystem = std::numeric_limits<std::int64_t>::min();
std::atomic<std::int64_t> s_pinned{kSystem};
}  // namespace

Clock::TimePoint Clock::now() {
  // Loaded once, so a setter on another thread can't change the value between the test and its
  // use.
  const std::int64_t pinned = s_pinned.load(std::memory_order_acquire);
  if (pinned == kSystem) return std::chrono::system_clock::now();
  // The system clock's tick may be coarser than a nanosecond, hence the explicit cast.
  return TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::nanoseconds(pinned)));
}

std::time_t Clock::nowSeconds() { return std::chrono::system_clock::to_time_t(now()); }

std::int64_t Clock::nowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count();
}

void Clock::setNowForTesting(std::optional<TimePoint> now) {
  const std::int64_t value =
      now ? std::chrono::duration_cast<std::chrono::nanoseconds>(now->time_since_epoch()).count() : kSystem;
  s_pinned.store(value, std::memory_order_release);
}

}  // namespace tovix2d
