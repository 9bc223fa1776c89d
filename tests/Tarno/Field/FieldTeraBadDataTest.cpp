// Giant-monster data whose counts and chances are out of all reason: the values that feed
// index arithmetic come out bounded, and the appear roll does not overflow.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Tarno/Field/FieldTeraControllerAWA01.h"
#include "Tarno/Field/FieldTeraMonsterData.h"

namespace {

TEST(FieldTeraBadData, PlayerPointCountIsBounded) {
  struct Case {
    const char* value;
    int expected;
  } cases[] = {{"2", 2}, {"98", 98}, {"99", 98}, {"2147483647", 98}, {"-1", 0}, {"-2147483648", 0}, {"\"x\"", 0}};
  for (const Case& c : cases) {
    const std::string text = std::string("AWA01 <- [1, 2, 3, 0.0, 0.0, 0.0, 0.0, 0.0];\nPLAYER_POS_NUM <- ") + c.value + ";\n";
    FieldTeraMonsterData d;
    ASSERT_TRUE(d.Load("AWA01", text.data(), text.size())) << c.value;
    ASSERT_NE(d.awa01, nullptr);
    EXPECT_EQ(d.awa01->playerPosNum, c.expected) << c.value;
  }
}

TEST(FieldTeraBadData, AppearChancesNearTheIntEndsDoNotOverflow) {
  struct Case {
    int32_t first, second;
    int r, point;
  } cases[] = {
      {2147483647, 2147483647, 99, 0},    {0, 2147483647, 99, 1},         {-2147483647 - 1, -1, 0, -1},
      {-2147483647 - 1, 2147483647, 0, -1}, {10, 2147483647, 50, 1},       {0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    const int32_t chances[2] = {c.first, c.second};
    EXPECT_EQ(FieldTeraControllerAWA01::CalcAppearPoint(c.r, chances), c.point) << c.first << " " << c.second;
  }
}

}  // namespace
