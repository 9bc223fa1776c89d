/*
 * Checks the calculations behind the 2D battle displays without building any scene. Each test runs
 * a table of values through functions that turn a number into digits, node and clip names, colours
 * or lit segments. The tables hold the values at both sides of each limit, where an off-by-one
 * error would show.
 */
#include "BattleView/Battle2DLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Battle2DLayout;

// The digits come from the value without its sign, and the digit count picks the group and node
// names. The minus follows the kind instead: 5 with kind 6 has one, -5 with kind 0 has none. Zero
// with kind 6 is a layout of its own with count 0.
TEST(Battle2DLayoutTest, PopUpDigitsTakeTheirLayoutByCountAndKind) {
  struct Case {
    int value, kind;
    int count;
    std::vector<int> digits;
    bool minus;
    const char* clip;
    const char* firstNode;
  } cases[] = {
      {0, 6, 0, {0}, false, "i_damage_num_df", "node_digit_0_01"},
      {0, 0, 1, {0}, false, "i_damage_num01", "node_digit_1_01"},
      {-5, 0, 1, {5}, false, "i_damage_num01", "node_digit_1_01"},
      {5, 6, 1, {5}, true, "i_damage_num_df", "node_digit_1_01"},
      {10, 0, 2, {1, 0}, false, "i_damage_num02", "node_digit_2_01"},
      {-99, 2, 2, {9, 9}, false, "i_damage_num02", "node_digit_2_01"},
      {345, 3, 3, {3, 4, 5}, false, "i_damage_num_df", "node_digit_3_01"},
      {1234, 6, 4, {1, 2, 3, 4}, false, "i_damage_num_df", "node_digit_4_01"},
      {9999, 1, 4, {9, 9, 9, 9}, false, "i_damage_num04", "node_digit_4_01"},
      // Beyond four digits the pop-up holds at 9999 rather than showing its low digits.
      {12345, 1, 4, {9, 9, 9, 9}, false, "i_damage_num04", "node_digit_4_01"},
      {-2147483647 - 1, 6, 4, {9, 9, 9, 9}, false, "i_damage_num_df", "node_digit_4_01"},
  };
  for (const Case& c : cases) {
    const PopDigits d = popDigits(c.value, c.kind);
    EXPECT_EQ(d.count, c.count) << c.value;
    // Count 0 still shows one digit, the 0. Only the digits in use are compared, since the array
    // may be longer.
    const int shown = c.count == 0 ? 1 : c.count;
    EXPECT_EQ(std::vector<int>(d.digits.begin(), d.digits.begin() + shown), c.digits) << c.value;
    EXPECT_EQ(d.minus, c.minus) << c.value;
    EXPECT_EQ(d.clip, c.clip) << c.value;
    EXPECT_EQ(d.digitNode(0), c.firstNode) << c.value;
    EXPECT_EQ(d.group, "node_number_digit_" + std::to_string(c.count)) << c.value;
  }
  EXPECT_EQ(popDigits(5, 6).minusNode(), "node_minus_digit_1");
  // The index counts from 0 and the node names from 1, so index 2 of three digits is 03.
  EXPECT_EQ(popDigits(345, 0).digitNode(2), "node_digit_3_03");
}

TEST(Battle2DLayoutTest, PopUpColoursAndIconsByKind) {
  EXPECT_EQ(popColour(0), (std::array<uint8_t, 3>{255, 220, 30}));
  EXPECT_EQ(popColour(6), (std::array<uint8_t, 3>{0, 130, 255}));
  EXPECT_EQ(popColour(9), (std::array<uint8_t, 3>{255, 255, 255}));
  EXPECT_EQ(popIconFile(4), "icon_bt_recovery_02.png");
  EXPECT_EQ(popIconFile(7), "icon_bt_damage_01.png");
}

TEST(Battle2DLayoutTest, TheChainNumberHoldsAtNinetyNine) {
  struct Case {
    unsigned value;
    // 110 is in the table because taking only its last two digits would give 10 instead of 99.
    int ten, one;
  } cases[] = {{0, 0, 0}, {10, 1, 0}, {99, 9, 9}, {100, 9, 9}, {110, 9, 9}, {4000000000u, 9, 9}};
  for (const Case& c : cases) EXPECT_EQ(chainDigits(c.value), (std::array<int, 2>{c.ten, c.one})) << c.value;
}

TEST(Battle2DLayoutTest, ScoutGaugeColoursSegmentsAndDigits) {
  using C = std::array<uint8_t, 3>;
  // The colour changes after 300, after 700 and at 1000. Segments follow value * 23 / 1000 + 1 in
  // whole numbers, with 0 lighting none: 300 gives 6 + 1 = 7, 999 gives 22 + 1 = 23, and only 1000
  // reaches 24.
  struct Case {
    int value;
    C colour;
    int lit;
  } cases[] = {{0, {255, 255, 255}, 0},  {1, {0, 255, 255}, 1},   {300, {0, 255, 255}, 7},
               {301, {0, 255, 0}, 7},    {700, {0, 255, 0}, 17},  {701, {255, 128, 0}, 17},
               {999, {255, 128, 0}, 23}, {1000, {255, 68, 37}, 24}};
  for (const Case& c : cases) {
    EXPECT_EQ(scoutColour(c.value), c.colour) << c.value;
    EXPECT_EQ(scoutLitCount(c.value), c.lit) << c.value;
  }
  const ScoutCount zero = scoutCount(0);
  EXPECT_EQ(zero.one * 10 + zero.tenth, 0);
  EXPECT_FALSE(zero.tenShown);
  // The value counts tenths: 95 is shown as 9.5 and 537 as 53.7. Below 10.0 the tens digit is
  // hidden.
  const ScoutCount small = scoutCount(95);
  EXPECT_EQ(small.one, 9);
  EXPECT_EQ(small.tenth, 5);
  EXPECT_FALSE(small.tenShown);
  const ScoutCount big = scoutCount(537);
  EXPECT_TRUE(big.tenShown);
  EXPECT_EQ(big.ten * 100 + big.one * 10 + big.tenth, 537);
}

}  // namespace
