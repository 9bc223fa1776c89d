/*
 * Keeps one process-wide atomic nanosecond count that, once set, replaces the system clock in each
 * reading.
 */
#include "tovix2d/base/SteadyClock.h"

#include <atomic>
#include <cstdint>
#include <limits>

namespace tovix2d {

namespace {
// Nanoseconds of the pinned time; this value means "not pinned".
constexpr std::int64_t kSystem = std::numeric_limits<std::int64_t>::min();
std::atomic<std::int64_t> s_pinned{kSystem};
}  // namespace

SteadyClock::TimePoint SteadyClock::now() {
  const std::int64_t pinned = s_pinned.load(std::memory_order_acquire);
  if (pinned == kSystem) return std::chrono::steady_clock::now();
  return TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::nanoseconds(pinned)));
}

void SteadyClock::setNowForTesting(std::optional<TimePoint> now) {
  // An empty optional stores the sentinel, which hands the readings back to the system clock.
  const std::int64_t value =
      now ? std::chrono::duration_cast<std::chrono::nanoseconds>(now->time_since_epoch()).count() : kSystem;
  // Pairs with the acquire load in now(): a thread that sees the new time also sees what the
  // setter wrote before it.
  s_pinned.store(value, std::memory_order_release);
}

}  // namespace tovix2d
