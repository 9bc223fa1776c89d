/*
 * Runs the digit helpers over small tables of inputs and expected results, with zero, negative
 * numbers and refused bases among them.
 */
#include "Base/Digit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

TEST(Digit, RoundupPow2) {
  // Zero and negative values give 0, and a power of two stays as it is: 8 gives 8, while 5 goes up
  // to 8.
  const std::pair<long long, long long> cases[] = {{-3, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 4}, {5, 8}, {8, 8}, {1025, 2048}};
  for (const auto& c : cases) EXPECT_EQ(roundupPow2(c.first), c.second) << c.first;
}

TEST(Digit, CalcDigitCountsDecimalDigits) {
  // Negative numbers count as one digit, so -42 gives 1 and not 2.
  const std::pair<long long, int> cases[] = {{0, 1}, {-42, 1}, {9, 1}, {10, 2}, {100, 3}, {2147483647, 10}};
  for (const auto& c : cases) EXPECT_EQ(calcDigit(c.first), c.second) << c.first;
}

TEST(Digit, DigitSeqMostSignificantFirst) {
  struct Case {
    long long n;
    int base;
    std::vector<long long> digits;
  };
  // Zero still has one digit, and -7 comes back whole as a single entry. 256 in base 16 is 1*256 +
  // 0*16 + 0.
  const Case cases[] = {
      {305, 10, {3, 0, 5}}, {255, 16, {15, 15}}, {256, 16, {1, 0, 0}}, {0, 10, {0}}, {-7, 10, {-7}}, {5, 2, {1, 0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(digitSeq(c.n, c.base), c.digits) << c.n << " base " << c.base;
}

TEST(Digit, ForeachDigitPassesPositions) {
  std::vector<int> positions;
  foreachDigit(4096, [&](long long, int pos) { positions.push_back(pos); });
  EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3}));
}

TEST(Digit, ForeachDigitRefusesBaseBelowTwo) {
  // Dividing by 1 never makes a number smaller and dividing by 0 is undefined, so these bases have
  // to be refused before any digit is taken.
  EXPECT_THROW(digitSeq(10, 1), std::runtime_error);
  EXPECT_THROW(digitSeq(10, 0), std::runtime_error);
}

TEST(Digit, DigitSeqTimeSplitsSeconds) {
  using T = std::tuple<long long, long long, long long>;
  // The parts are hours, minutes and seconds, and hours do not wrap at 24: 216000 / 3600 = 60.
  const std::pair<long long, T> cases[] = {
      {3725, T{1, 2, 5}}, {59, T{0, 0, 59}}, {216000, T{60, 0, 0}}, {60, T{0, 1, 0}}, {0, T{0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(digitSeqTime(c.first), c.second) << c.first;
}

}  // namespace
