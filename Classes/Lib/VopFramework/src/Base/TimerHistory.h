#pragma once

#include "Base/Timer.h"

#include <array>
#include <cstdint>

// The last 90 totals of a timer, one logged per frame, with their share of 60-per-second frames.
class TimerHistory {
public:
  static constexpr int kSize = 90;

  Timer& timer() { return m_timer; }
  const Timer& timer() const { return m_timer; }

  // Writes the timer's total into the next slot of the ring.
  void logging();

  // i = 0 is the last result, i = 1 the oldest; outside 0 to 89 a run-time error.
  std::uint64_t nanoSec(int index) const;
  double percent(int index, int frames) const;

  // Over the results held (at most 90); 0 when none is.
  std::uint64_t nanoSecAverage() const;
  std::uint64_t nanoSecMax() const;
  double percentAverage(int frames) const;
  double percentMax(int frames) const;

  int held() const { return m_held; }

private:
  Timer m_timer;
  std::array<std::uint64_t, kSize> m_results_nano_sec{};
  int m_index = 0;
  int m_held = 0;
};
