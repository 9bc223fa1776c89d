/*
 * Keeps a ring of logged timer totals and gives them as nanoseconds or as a share of frame time.
 * logging copies the total without clearing the timer, so per-frame figures need the timer cleared
 * between calls.
 */
#include "Base/TimerHistory.h"

#include "Base/Exception.h"

namespace {

// One second in nanoseconds divided by 60.
constexpr double kFrameNanoSec = 16666666.666666668;

// 8333333 ns is about 50 percent of one frame and 25 of two. With 0 frames the result is infinity
// or NaN.
double toPercent(std::uint64_t ns, int frames) { return static_cast<double>(ns) / (frames * kFrameNanoSec) * 100.0; }

}  // namespace

void TimerHistory::logging() {
  // The index moves before the write, so the first result lands in slot 1 and slot 0 is filled by
  // the 90th.
  m_index = (m_index + 1) % kSize;
  m_results_nano_sec[static_cast<std::size_t>(m_index)] = static_cast<std::uint64_t>(m_timer.totalNanoSec());
  if (m_held < kSize) ++m_held;
}

std::uint64_t TimerHistory::nanoSec(int index) const {
  // The error names the condition that must hold, as the game reports it.
  if (!(index >= 0 && index < static_cast<int>(m_results_nano_sec.size()))) {
    ::Vop::Detail::throwCondition("index >= 0 && index < static_cast<int>(m_results_nano_sec.size())", {},
                                  __FILE__, __LINE__, __func__);
  }
  // Counts forward from the last written slot, wrapping: at m_index 88, index 3 reads slot 1.
  // Until 90 results are logged, slots not yet written read as 0.
  return m_results_nano_sec[static_cast<std::size_t>((m_index + index) % kSize)];
}

double TimerHistory::percent(int index, int frames) const { return toPercent(nanoSec(index), frames); }

// The results held are the newest ones: the last written slot and the ones before it.
std::uint64_t TimerHistory::nanoSecAverage() const {
  if (m_held == 0) return 0;
  std::uint64_t sum = 0;
  // Walks back from the newest; adding kSize keeps the slot from going negative: m_index 2 with i
  // = 5 gives 87.
  for (int i = 0; i < m_held; ++i) sum += m_results_nano_sec[static_cast<std::size_t>((m_index - i + kSize) % kSize)];
  return sum / static_cast<std::uint64_t>(m_held);
}

std::uint64_t TimerHistory::nanoSecMax() const {
  std::uint64_t best = 0;
  for (int i = 0; i < m_held; ++i) {
    const std::uint64_t v = m_results_nano_sec[static_cast<std::size_t>((m_index - i + kSize) % kSize)];
    if (v > best) best = v;
  }
  return best;
}

double TimerHistory::percentAverage(int frames) const { return toPercent(nanoSecAverage(), frames); }
double TimerHistory::percentMax(int frames) const { return toPercent(nanoSecMax(), frames); }
