#include "Battle/BtlSct.h"

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "Battle/Btl.h"

namespace {

class BtlSctTest : public BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    Btl_SetRule(0);
    Btl_SetBtlType(1);
    BtlSct_InitStart();
    BtlSct_SetRule();
  }
  void TearDown() override {
    Btl_SetRule(0);
    Btl_SetBtlType(1);
    BtlSct_InitStart();
    BattleTest::TearDown();
  }
  // An ally and the enemy to scout; x of the gain equals the amount (rate 100, value 250).
  BTLMNS* target(int kindNum = 0) {
    put(0, 0, kSmall, 100, 100);
    BTLMNSINFO& e = put(1, 0, kSmall, 100, 100);
    e.sct_rate = 100;
    e.sct_value = 250;
    e.kind_num = static_cast<uint8_t>(kindNum);
    BtlMns_CopyDlvrToMns();
    return BtlMns_GetBtlMns(1, 0);
  }
};

TEST_F(BtlSctTest, TheRollFollowsTheGaugeAndTheRate) {
  struct Case {
    int gauge;
    int rate;
  };
  const Case cases[] = {{0, 50}, {0, 0}, {0, 255}, {500, 50}, {1000, 0}};
  for (const Case& c : cases) {
    for (int i = 0; i < 200; ++i) {
      DrawLog log;
      const bool won = BtlSct_JudgeScout(c.gauge, c.rate);
      ASSERT_EQ(log.draws().size(), 1u);
      const int r = log.draws()[0].result;
      const bool expected = c.rate != 0 && (c.rate == 255 || r <= c.gauge / 10);
      ASSERT_EQ(won, expected) << c.gauge << " rate " << c.rate << " r " << r;
    }
  }
}

TEST_F(BtlSctTest, GaugeGainCompressesAndFallsWithKeptMonsters) {
  struct Case {
    int amount;
    int kindNum;
    bool atZeroHp;
    int gain;
  };
  const Case cases[] = {
      {0, 0, false, 0},     {100, 0, false, 100}, {200, 0, false, 200}, {300, 0, false, 280},
      {400, 0, false, 340}, {500, 0, false, 380}, {1000, 0, false, 480}, {150, 2, false, 50},
      {100, 0, true, 200},  {5000, 0, true, 1000},
  };
  for (const Case& c : cases) {
    BTLMNS* t = target(c.kindNum);
    if (c.atZeroHp) BtlMns_SetPrmHp(t, 0);
    EXPECT_EQ(BtlSct_CalcGaugeGain(c.amount, BtlMns_GetBtlMns(0, 0), t), c.gain) << c.amount << " kept " << c.kindNum;
  }
  EXPECT_EQ(BtlSct_CompressGain(300), 280);
  EXPECT_EQ(BtlSct_CompressGain(301), 280);
  EXPECT_EQ(BtlSct_CompressGain(400), 340);
  EXPECT_EQ(BtlSct_CompressGain(500), 380);
}

TEST_F(BtlSctTest, ScoutingCodes) {
  target();
  EXPECT_EQ(BtlSct_CheckScoutEnable(0, false), 0);
  // Off by rule bit 1 until switched on again.
  Btl_SetRule(1);
  BtlSct_SetRule();
  EXPECT_EQ(BtlSct_CheckScoutEnable(false), 1);
  EXPECT_FALSE(BtlSct_GetEnableChanged());
  BtlSct_SetEnable();
  EXPECT_TRUE(BtlSct_GetEnableChanged());
  EXPECT_EQ(BtlSct_CheckScoutEnable(false), 0);
  Btl_SetRule(0);
  // Anger lasts for the battle; the get-up rule ignores it.
  BtlSct_SetAngry();
  EXPECT_EQ(BtlSct_CheckScoutEnable(0, false), 1);
  EXPECT_EQ(BtlSct_CheckScoutEnable(0, true), 0);
  BtlSct_InitStart();
  for (int type : {5, 6, 7}) {
    Btl_SetBtlType(type);
    EXPECT_EQ(BtlSct_CheckScoutEnable(0, false), 1) << type;
  }
  Btl_SetBtlType(1);
  EXPECT_EQ(BtlSct_CheckScoutEnable(0, false), 0);
}

TEST_F(BtlSctTest, AMeatFillsTheGaugeByTheChanceOfTheMeatBefore) {
  target();
  BtlSct_CalcMeat(10);
  EXPECT_FALSE(BtlSct_CheckFullMeat(100)) << "no chance stored before the first meat";
  BtlSct_CalcMeat(10);
  EXPECT_TRUE(BtlSct_CheckFullMeat(1)) << "the stored chance of 100 always fills";
  EXPECT_TRUE(BtlSct_CheckFullMeat(0)) << "full stays full";
  BtlSct_InitStart();
  BtlSct_CheckFullMeat(100);
  BtlSct_SetAngry();
  EXPECT_FALSE(BtlSct_CheckFullMeat(100)) << "no roll while angry";
}

}  // namespace
