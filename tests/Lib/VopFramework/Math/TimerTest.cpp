#include "Math/Timer.h"

#include <gtest/gtest.h>

namespace {

// A clock the test moves by hand.
class VopTimerTest : public ::testing::Test {
protected:
  void SetUp() override {
    Vop::Timer::SetClockForTesting([this] { return now; });
  }
  void TearDown() override { Vop::Timer::SetClockForTesting(nullptr); }
  std::int64_t now = 100;
};

TEST_F(VopTimerTest, HistoryOfAtLeastOne) {
  Vop::Timer t(0);
  EXPECT_EQ(t.Time(0), 0);
  EXPECT_EQ(t.Time(1), -1);
  t.SetHistoryNum(3);
  EXPECT_EQ(t.Time(2), 0);
  EXPECT_EQ(t.Time(3), -1);
  Vop::Timer one(1);
  EXPECT_EQ(one.Time(1), -1);
}

TEST_F(VopTimerTest, StatisticsOverTheRing) {
  Vop::Timer t(2);
  now = 100;
  t.Start();
  now = 250;
  t.End();
  EXPECT_EQ(t.Time(0), 150);
  EXPECT_EQ(t.AverageTime(), 75);
  EXPECT_EQ(t.MaxTime(), 150);
  EXPECT_EQ(t.MinTime(), 0);

  now = 300;
  t.Start();
  now = 350;
  t.End();
  EXPECT_EQ(t.Time(0), 50);
  EXPECT_EQ(t.Time(1), 150);
  EXPECT_EQ(t.AverageTime(), 100);
  EXPECT_EQ(t.MaxTime(), 150);
  EXPECT_EQ(t.MinTime(), 50);

  // The 150 drops out of the ring: the maximum is found again among what is left.
  now = 400;
  t.Start();
  now = 460;
  t.End();
  EXPECT_EQ(t.MaxTime(), 60);
  EXPECT_EQ(t.MinTime(), 50);
  EXPECT_EQ(t.AverageTime(), 55);

  // Rising times in a longer ring: each new one is the maximum; the minimum is the least
  // once the ring is full.
  Vop::Timer three(3);
  for (std::int64_t elapsed : {10, 20, 30}) {
    now = 1000;
    three.Start();
    now = 1000 + elapsed;
    three.End();
    EXPECT_EQ(three.MaxTime(), elapsed);
  }
  EXPECT_EQ(three.MinTime(), 10);
  EXPECT_EQ(three.AverageTime(), 20);
  // Falling times: each new one is the minimum, also when the time it replaces was not.
  for (std::int64_t elapsed : {5, 3}) {
    now = 1000;
    three.Start();
    now = 1000 + elapsed;
    three.End();
    EXPECT_EQ(three.MinTime(), elapsed);
  }
  EXPECT_EQ(three.MaxTime(), 30);
}

TEST_F(VopTimerTest, PauseBanksTimeForRestart) {
  Vop::Timer t(4);
  now = 1000;
  t.Start();
  now = 1030;
  t.Pause();
  now = 5000;
  t.Restart();
  now = 5020;
  t.End();
  EXPECT_EQ(t.Time(0), 50);

  // Paused and ended without a restart: the banked time is the measurement.
  now = 6000;
  t.Start();
  now = 6010;
  t.Pause();
  t.End();
  EXPECT_EQ(t.Time(0), 10);

  // A second pause adds to what the first one banked.
  now = 7000;
  t.Start();
  now = 7030;
  t.Pause();
  now = 8000;
  t.Restart();
  now = 8020;
  t.Pause();
  t.End();
  EXPECT_EQ(t.Time(0), 50);
}

TEST_F(VopTimerTest, EndWithoutStartRecordsNothing) {
  Vop::Timer t(2);
  t.End();
  EXPECT_EQ(t.Time(0), 0);
  EXPECT_EQ(t.AverageTime(), 0);
  now = 100;
  t.Restart();  // nothing banked: stays idle
  now = 150;
  t.End();
  EXPECT_EQ(t.MaxTime(), 0);
}

TEST(VopTimer, GameClockKeepsEveryTimerIdle) {
  Vop::Timer t(3);
  t.Start();
  t.End();
  EXPECT_EQ(t.Time(0), 0);
  EXPECT_EQ(t.MaxTime(), 0);
}

TEST(VopTimer, MicrosecToPercentage) {
  EXPECT_NEAR(Vop::Timer::MicrosecToPercentage(16666, 60), 99.996f, 1e-3f);
  EXPECT_EQ(Vop::Timer::MicrosecToPercentage(5000, 0), 0.0f);
}

}  // namespace
