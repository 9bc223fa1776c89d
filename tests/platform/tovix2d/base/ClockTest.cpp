/*
 * Pins the engine clock to a fixed instant and checks that its readings agree on it, then that
 * clearing the pin brings back the system clock. The pin is static, so each test clears it before
 * it ends.
 */
#include "tovix2d/base/Clock.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::system_clock;

TEST(Clock, PinnedTimeIsWhatEveryReadingSees) {
  tovix2d::Clock::setNowForTesting(system_clock::from_time_t(1700000000) + std::chrono::milliseconds(250));
  // The extra 250 milliseconds are dropped from whole seconds and appear only in the finer
  // readings.
  EXPECT_EQ(tovix2d::Clock::nowSeconds(), 1700000000);
  EXPECT_EQ(tovix2d::Clock::nowMilliseconds(), 1700000000250);
  EXPECT_EQ(tovix2d::Clock::now(), system_clock::from_time_t(1700000000) + std::chrono::milliseconds(250));
  tovix2d::Clock::setNowForTesting(std::nullopt);
}

TEST(Clock, UnpinnedFollowsTheSystemClock) {
  tovix2d::Clock::setNowForTesting(system_clock::from_time_t(0));
  tovix2d::Clock::setNowForTesting(std::nullopt);
  const auto before = system_clock::now();
  const auto now = tovix2d::Clock::now();
  EXPECT_GE(now, before);
  EXPECT_LT(now - before, std::chrono::seconds(5));
}

}  // namespace
