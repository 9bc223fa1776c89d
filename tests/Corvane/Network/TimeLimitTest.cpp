/*
 * Tests how a duel's time limit runs out: battle type 2 counts steady time plus the time spent
 * suspended, type 0 only the elapsed value the caller sets. Battle type and suspended time are
 * global, so the fixture puts both back after each test.
 */
#include "Battle/TimeLimit.h"

#include <gtest/gtest.h>

#include "Battle/Btl.h"
#include "Corvane/Network/Battle.h"
#include "FakeQen.h"

namespace {

namespace Net = Corvane::Network;

class NetworkTimeLimitTest : public ::testing::Test {
protected:
  void TearDown() override {
    Btl_SetBtlType(0);
    Net::Battle::suspendTimeReset();
  }
  FakeQen::FrameClock clock;
};

TEST_F(NetworkTimeLimitTest, AnOnlineDuelCountsSteadyTimeAndTheBackgroundBeforeTheReset) {
  Btl_SetBtlType(2);
  Net::Battle::suspendTimeReset();
  Net::Battle::suspendStart();
  clock.step(4.0);
  Net::Battle::suspendEnd();
  EXPECT_FLOAT_EQ(Net::Battle::getSuspendTime(), 4.0f);

  Net::TimeLimit t;
  t.limit = 30.0f;
  t.running = true;
  t.reset();
  t.elapsed = 25.0f;  // the frame count is not read online
  clock.step(10.0);
  // 30 - 10 s since the reset - 4 s suspended before it = 16. getElapsedTime leaves the suspended
  // time out and gives 10.
  EXPECT_NEAR(t.getLimit(), 16.0f, 1e-4);
  EXPECT_NEAR(t.getElapsedTime(), 10.0f, 1e-4);
  EXPECT_TRUE(t.running);

  // 10 + 16.5 s of steady time and 4 s suspended make 30.5, past the limit of 30. running is read
  // after getLimit, the call that clears it.
  clock.step(16.5);
  EXPECT_EQ(t.getLimit(), -1.0f);
  EXPECT_FALSE(t.running) << "run out";
}

TEST_F(NetworkTimeLimitTest, ALimitOfMinusOneRunsOutAtOnce) {
  for (int type : {0, 2}) {
    Btl_SetBtlType(type);
    Net::TimeLimit t;
    t.limit = -1.0f;
    t.running = true;
    t.reset();
    EXPECT_EQ(t.getLimit(), -1.0f) << "battle type " << type;
    EXPECT_FALSE(t.running);
  }
}

TEST_F(NetworkTimeLimitTest, OfflineTheFrameCountedTimeHoldsAndZeroIsNotRunOut) {
  Btl_SetBtlType(0);
  struct Case {
    float elapsed;
    float rest;
    bool running;
  };
  // limit is not set below, so these rows rest on its default of 30: 30 - 29.5 = 0.5.
  const Case cases[] = {{29.5f, 0.5f, true}, {30.0f, 0.0f, true}, {30.5f, -1.0f, false}};
  for (const Case& c : cases) {
    Net::TimeLimit t;
    t.running = true;
    t.reset();
    clock.step(100.0);  // steady time is not read offline
    t.elapsed = c.elapsed;
    EXPECT_FLOAT_EQ(t.getLimit(), c.rest) << c.elapsed;
    EXPECT_EQ(t.running, c.running) << c.elapsed;
  }
}

TEST_F(NetworkTimeLimitTest, BackgroundTimeAddsUpUntilTheReset) {
  Net::Battle::suspendTimeReset();
  for (int i = 0; i < 3; ++i) {
    Net::Battle::suspendStart();
    clock.step(1.5);
    Net::Battle::suspendEnd();
    // Lies outside a start and end pair, so only 3 x 1.5 = 4.5 s add up.
    clock.step(10.0);  // in the foreground
  }
  EXPECT_NEAR(Net::Battle::getSuspendTime(), 4.5f, 1e-4);
  Net::Battle::suspendTimeReset();
  EXPECT_EQ(Net::Battle::getSuspendTime(), 0.0f);
}

}  // namespace
