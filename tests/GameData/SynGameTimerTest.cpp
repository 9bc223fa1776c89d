/*
 * Checks the frame-driven timers, the event timer and the event dates in the save record. The play
 * time tests call frame() in a loop and read the seconds from game().system.play_time, while the
 * penalty test fixes the engine clock to get exact dates. Timer state and clock outlast a single
 * test, so the fixture restarts the one before and releases the other after.
 */
#include "GameData/SynGameTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "AccessFixture.h"
#include "tovix2d/base/Clock.h"

namespace {

class SynGameTimerTest : public AccessTest {
protected:
  void SetUp() override {
    AccessTest::SetUp();
    // Start every test with the timer running from the current frame.
    SynGame_StopPlyTimer(true);
    SynGame_StopPlyTimer(false);
  }
  void TearDown() override {
    tovix2d::Clock::setNowForTesting(std::nullopt);
    AccessTest::TearDown();
  }

  static void frame() {
    SynGame_UpdateCommonTimer();
    SynGame_UpdatePlyTime();
  }
  static unsigned playTime() { return game().system.play_time; }
};

TEST_F(SynGameTimerTest, PlayTimeRisesByOneEveryThirtyFrames) {
  for (int f = 1; f <= 90; ++f) {
    frame();
    // Whole seconds by integer division: frame 29 still reads 0, frame 30 reads 1 and frame 90
    // reads 3.
    EXPECT_EQ(playTime(), static_cast<unsigned>(f / 30)) << "frame " << f;
  }
}

TEST_F(SynGameTimerTest, StoppedPeriodIsNotCounted) {
  for (int f = 0; f < 10; ++f) frame();
  SynGame_StopPlyTimer(true);
  EXPECT_FALSE(SynGame_IsPlyTimeCnt());
  for (int f = 0; f < 100; ++f) frame();
  EXPECT_EQ(playTime(), 0u);
  SynGame_StopPlyTimer(false);
  EXPECT_TRUE(SynGame_IsPlyTimeCnt());
  // Ten frames ran before the stop and 29 run now. The total of 39 would already make a second, so
  // the zero shows that a stop discards the part second before it.
  for (int f = 1; f < 30; ++f) frame();
  EXPECT_EQ(playTime(), 0u);
  frame();
  EXPECT_EQ(playTime(), 1u) << "counted 30 frames after the restart";
}

TEST_F(SynGameTimerTest, TimersStopAtTheirLargestValue) {
  // One more step would wrap this value to 0 and lose the whole play time.
  game().system.play_time = 0xFFFFFFFFu;
  for (int f = 0; f < 30; ++f) frame();
  EXPECT_EQ(playTime(), 0xFFFFFFFFu);

  SynGame_SetCommonTimer(0, 0xFFFFFFFFu);
  SynGame_UpdateCommonTimer();
  EXPECT_EQ(SynGame_GetCommonTimer(0), 0xFFFFFFFFu);
  // Timer 0 is the one that can be set; writing to 1 is ignored and reading it gives 0.
  SynGame_SetCommonTimer(1, 5);
  EXPECT_EQ(SynGame_GetCommonTimer(1), 0u);
  EXPECT_EQ(SynGame_GetCommonTimer(0), 0xFFFFFFFFu);
}

TEST_F(SynGameTimerTest, EventTimerCountsOnlyWithALimit) {
  EXPECT_FALSE(SynGame_CountEventTimer());
  EXPECT_EQ(game().fld_info.eventtimer, 0u);
  SynGame_SetEventTimer(10);
  EXPECT_TRUE(SynGame_CountEventTimer());
  EXPECT_TRUE(SynGame_CountEventTimer());
  EXPECT_EQ(game().fld_info.eventtimer, 2u);
}

TEST_F(SynGameTimerTest, EventDatesOutsideTheSixTypesReadTypeZero) {
  SynGame_SetEventDate(static_cast<EventDateType>(0), 111);
  SynGame_SetEventDate(static_cast<EventDateType>(5), 555);
  // Writes to types 6 and -1 are dropped, not redirected, so type 0 keeps 111 even though reads of
  // those types fall back to it.
  SynGame_SetEventDate(static_cast<EventDateType>(6), 666);
  SynGame_SetEventDate(static_cast<EventDateType>(-1), 999);
  EXPECT_EQ(SynGame_GetEventDate(static_cast<EventDateType>(5)), 555);
  EXPECT_EQ(SynGame_GetEventDate(static_cast<EventDateType>(6)), 111);
  EXPECT_EQ(SynGame_GetEventDate(static_cast<EventDateType>(-1)), 111);
}

TEST_F(SynGameTimerTest, PenaltyPushesOnlySetDatesToFortyEightHoursFromNow) {
  // Pins the time zone so the expected dates do not depend on the machine; tzset() makes the C
  // library read the new value.
  setenv("TZ", "UTC0", 1);
  tzset();
  const std::time_t now = 1700000000;
  tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(now));
  const int64_t stamps[6] = {5, 0, -7, 1, 0, 123456789};
  for (int t = 0; t < 6; ++t) SynGame_SetEventDate(static_cast<EventDateType>(t), stamps[t]);
  SynGame_SetEventDataPenalty();
  // Dates are in milliseconds, and 48 hours are 172800000 of them. Positive dates are replaced by
  // this moment, not extended; 0 and -7 count as unset and stay.
  const int64_t until = static_cast<int64_t>(now) * 1000 + 172800000;
  const int64_t expected[6] = {until, 0, -7, until, 0, until};
  for (int t = 0; t < 6; ++t) EXPECT_EQ(SynGame_GetEventDate(static_cast<EventDateType>(t)), expected[t]) << t;
}

}  // namespace
