#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>

namespace tovix2d {

// The wall time as the engine and the game read it: the system clock, unless a test pins it.
// Everything that needs "now" (dates, the millisecond time that seeds the game's random
// numbers, the application's clock) asks here, so one call makes a run reproducible:
//
//   tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(1700000000));
//   ...
//   tovix2d::Clock::setNowForTesting(std::nullopt);  // back to the system clock
//
// Reads and the setter may come from any thread.
class Clock {
public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint now();
  static std::time_t nowSeconds();         // seconds since the epoch
  static std::int64_t nowMilliseconds();   // milliseconds since the epoch

  static void setNowForTesting(std::optional<TimePoint> now);
};

}  // namespace tovix2d
