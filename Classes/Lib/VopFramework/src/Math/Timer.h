#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace Vop {

// A measuring timer with a ring of the last n times (microseconds) and running minimum,
// maximum and average. Its clock reads 0, so in the game every timer stays idle; tests give
// it a clock with SetClockForTesting.
class Timer {
public:
  explicit Timer(unsigned int historyNum);
  virtual ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void SetHistoryNum(unsigned int historyNum);
  void Reset();
  void Start();
  void Pause();
  void Restart();
  void End();

  // i = 0 is the last measurement; -1 when i is not below the history length.
  std::int64_t Time(unsigned int i) const;
  std::int64_t AverageTime() const;
  std::int64_t MaxTime() const;
  std::int64_t MinTime() const;

  // The share of one frame at framesPerSecond, in percent; 0 for a rate of 0.
  static float MicrosecToPercentage(std::int64_t microsec, unsigned int framesPerSecond);

  // Empty restores the idle clock.
  static void SetClockForTesting(std::function<std::int64_t()> clock);

private:
  class Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace Vop
