/*
 * Tests a stopwatch that sums up its runs, and a history of its totals. Timer adds each span from
 * start to stop to a total and a count, and Scope does this for the length of a block. logging()
 * copies the current total into a ring of 90 slots, which nanoSec reads back with index 0 as the
 * newest.
 */
#include "Base/Timer.h"
#include "Base/TimerHistory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

TEST(Timer, StopAddsOneMeasurementAndStopAgainChangesNothing) {
  Timer t;
  t.start();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  t.stop();
  EXPECT_EQ(t.count(), 1);
  const auto total = t.totalNanoSec();
  // sleep_for waits at least as long as asked, so the total has a lower bound that can be tested
  // but no upper one.
  EXPECT_GE(total, 2000000);
  t.stop();
  EXPECT_EQ(t.count(), 1);
  EXPECT_EQ(t.totalNanoSec(), total);
  t.clear();
  EXPECT_EQ(t.count(), 0);
  EXPECT_EQ(t.totalNanoSec(), 0);
}

TEST(Timer, ScopeMeasuresItsLifetimeAndResetsWhenAsked) {
  Timer t;
  { Timer::Scope s(t, false); }
  { Timer::Scope s(t, false); }
  // With false, the runs add up. With true, the timer is cleared first, so the count below is 1
  // and not 3.
  EXPECT_EQ(t.count(), 2);
  EXPECT_FALSE(t.isRunning());
  { Timer::Scope s(t, true); }
  EXPECT_EQ(t.count(), 1);
}

TEST(TimerHistory, NanoSecOutsideTheRingIsARunTimeError) {
  TimerHistory h;
  // Valid indexes are 0 to 89, so these are the nearest ones outside on either side.
  for (int bad : {90, -1}) {
    try {
      h.nanoSec(bad);
      FAIL() << bad;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(
                    "cond: index >= 0 && index < static_cast<int>(m_results_nano_sec.size())\n"),
                std::string::npos);
    }
  }
  // A slot that is in range but not yet written is no error.
  EXPECT_NO_THROW(h.nanoSec(0));
  EXPECT_NO_THROW(h.nanoSec(89));
}

TEST(TimerHistory, RingIndexAndStatistics) {
  TimerHistory h;
  // With nothing logged, the average must not divide by a count of zero.
  EXPECT_EQ(h.nanoSecAverage(), 0u);
  EXPECT_EQ(h.nanoSecMax(), 0u);
  // Each logging writes the timer's running total; no timing needed to fill the ring.
  h.logging();
  EXPECT_EQ(h.nanoSec(0), 0u);
  { Timer::Scope s(h.timer(), true); }
  const auto first = static_cast<std::uint64_t>(h.timer().totalNanoSec());
  h.logging();
  EXPECT_EQ(h.nanoSec(0), first);
  EXPECT_EQ(h.held(), 2);
  EXPECT_EQ(h.nanoSecMax(), first);
  // The two values held are 0 and first. The average is taken over these two, not over all 90
  // slots.
  EXPECT_EQ(h.nanoSecAverage(), first / 2);
  // i = 1 is the oldest slot: still empty until the ring wraps.
  EXPECT_EQ(h.nanoSec(1), 0u);
  // The timer is not touched again, so 100 loggings fill all 90 slots with the same total and push
  // out the zero.
  for (int i = 0; i < 100; ++i) h.logging();
  EXPECT_EQ(h.held(), 90);
  EXPECT_EQ(h.nanoSecAverage(), first);
}

TEST(TimerHistory, PercentIsTheShareOfSixtyPerSecondFrames) {
  TimerHistory h;
  h.logging();
  EXPECT_DOUBLE_EQ(h.percent(0, 1), 0.0);
  EXPECT_DOUBLE_EQ(h.percentMax(2), 0.0);
  {
    Timer::Scope s(h.timer(), true);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  h.logging();
  const double ns = static_cast<double>(h.nanoSec(0));
  ASSERT_GT(ns, 0.0);
  // A 60-per-second frame is 16,666,666.67 ns.
  EXPECT_DOUBLE_EQ(h.percent(0, 2), ns / (2 * 16666666.666666668) * 100);
  // The last argument is the number of frames that make up 100 percent: 2 ms is about 12 percent
  // of one frame and 6 percent of two.
  EXPECT_DOUBLE_EQ(h.percentMax(1), ns / 16666666.666666668 * 100);
}

}  // namespace
