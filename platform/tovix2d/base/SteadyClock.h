#pragma once

#include <chrono>
#include <optional>

namespace tovix2d {

// The monotonic time of the engine: the system's steady clock, unless a test or the host pins
// it. The host's replays pin it to the frame count, so time measured on it repeats exactly.
// Reads and the setter may come from any thread.
class SteadyClock {
public:
  using TimePoint = std::chrono::steady_clock::time_point;

  static TimePoint now();
  static void setNowForTesting(std::optional<TimePoint> now);
};

}  // namespace tovix2d
