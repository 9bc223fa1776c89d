/*
 * Measures spans of time into a ring of the latest results and updates total, average, minimum and
 * maximum as each one arrives. Start opens a span, Pause banks the part run so far, Restart
 * resumes it and End stores the sum. A start time of 0 means not running, so a clock that reads 0
 * records nothing.
 */
#include "Math/Timer.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Vop {

namespace {
std::function<std::int64_t()>& testClock() {
  static std::function<std::int64_t()> s_clock;
  return s_clock;
}
}  // namespace

class Timer::Impl {
public:
  static std::int64_t CurrentTime() {
    const auto& clock = testClock();
    return clock ? clock() : 0;
  }

  // A length of at least 1 keeps the ring index and the modulo in End valid. Reset then brings
  // m_next back to 0, which a shorter ring needs.
  void SetHistoryNum(unsigned int n) {
    m_historyNum = n <= 1 ? 1 : n;
    m_history.assign(m_historyNum, 0);
    Reset();
  }

  void Reset() {
    std::fill(m_history.begin(), m_history.end(), 0);
    m_next = 0;
    m_start = 0;
    m_banked = 0;
    m_max = 0;
    m_min = 0;
    m_average = 0;
    m_total = 0;
  }

  void Start() {
    m_start = CurrentTime();
    m_banked = 0;
  }

  void Pause() {
    if (m_start == 0) return;
    m_banked += CurrentTime() - m_start;
    m_start = 0;
  }

  // Resumes only a paused span with time banked; a running or fresh timer is left alone.
  void Restart() {
    if (m_start == 0 && m_banked != 0) m_start = CurrentTime();
  }

  void End() {
    std::int64_t elapsed;
    if (m_start != 0) {
      elapsed = m_banked + (CurrentTime() - m_start);
    } else if (m_banked != 0) {
      elapsed = m_banked;
    } else {
      return;
    }
    // Slots not yet written count as 0. With a length of 3, times of 30 and 60 give total 90,
    // average 30 and minimum 0; a third of 90 gives 180, 60 and 30.
    const std::int64_t old = m_history[m_next];
    m_history[m_next] = elapsed;
    m_next = (m_next + 1) % m_historyNum;

    if (elapsed < m_min) {
      m_min = elapsed;
    } else if (old == m_min) {
      m_min = *std::min_element(m_history.begin(), m_history.end());
    }
    if (elapsed > m_max) {
      m_max = elapsed;
    } else if (old == m_max) {
      m_max = *std::max_element(m_history.begin(), m_history.end());
    }
    m_total = m_total + elapsed - old;
    m_average = m_total / static_cast<std::int64_t>(m_historyNum);
    m_start = 0;
    m_banked = 0;
  }

  std::int64_t Time(unsigned int i) const {
    if (i >= m_historyNum) return -1;
    // Adding the length first keeps the unsigned sum from wrapping below 0. With length 3 and
    // m_next 0, i = 0 reads slot 2.
    return m_history[(m_next + m_historyNum - 1 - i) % m_historyNum];
  }

  unsigned int m_historyNum = 1;
  std::vector<std::int64_t> m_history;
  unsigned int m_next = 0;
  std::int64_t m_start = 0;
  std::int64_t m_banked = 0;
  std::int64_t m_max = 0;
  std::int64_t m_min = 0;
  std::int64_t m_average = 0;
  std::int64_t m_total = 0;
};

Timer::Timer(unsigned int historyNum) : m_impl(std::make_unique<Impl>()) { m_impl->SetHistoryNum(historyNum); }
Timer::~Timer() = default;

void Timer::SetHistoryNum(unsigned int historyNum) { m_impl->SetHistoryNum(historyNum); }
void Timer::Reset() { m_impl->Reset(); }
void Timer::Start() { m_impl->Start(); }
void Timer::Pause() { m_impl->Pause(); }
void Timer::Restart() { m_impl->Restart(); }
void Timer::End() { m_impl->End(); }

std::int64_t Timer::Time(unsigned int i) const { return m_impl->Time(i); }
std::int64_t Timer::AverageTime() const { return m_impl->m_average; }
std::int64_t Timer::MaxTime() const { return m_impl->m_max; }
std::int64_t Timer::MinTime() const { return m_impl->m_min; }

float Timer::MicrosecToPercentage(std::int64_t microsec, unsigned int framesPerSecond) {
  if (framesPerSecond == 0) return 0.0f;
  // A frame lasts 1000000 / rate microseconds, hence the 10000: 5000 at 60 frames gives 30
  // percent.
  return static_cast<float>(microsec) * static_cast<float>(framesPerSecond) / 10000.0f;
}

void Timer::SetClockForTesting(std::function<std::int64_t()> clock) { testClock() = std::move(clock); }

}  // namespace Vop
