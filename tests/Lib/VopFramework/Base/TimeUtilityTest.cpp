/*
 * Checks whether two times in seconds fall on the same day, by a given offset or by local time,
 * and that a time with no possible date gives an empty answer. The time zone belongs to the whole
 * process and one test changes it, so the fixture sets UTC before each test.
 */
#include "Base/TimeUtility.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace {

class TimeUtilityTest : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
  }
};

TEST_F(TimeUtilityTest, SameDayWithOffsetUsesShiftedUtcDates) {
  struct Case {
    std::uint64_t a, b;
    // Seconds added to both times before their dates are compared. With -3600 the first pair
    // becomes 21:13:20 and 23:13:20 on the 14th; with 0 the second time is 00:13:20 on the 15th.
    int offset;
    bool same;
  };
  // 1700000000 is 2023-11-14 22:13:20 UTC.
  const Case cases[] = {
      {1700000000, 1700000000 + 7200, 0, false},  // across midnight UTC
      {1700000000, 1700000000 + 7200, -3600, true},
      {1700000000, 1700000000 - 80000, 0, true},
      {1700000000, 1700000000 + 7200, 32400, true},  // both on the 15th in UTC+9
      {1700000000, 1700000000 + 366 * 86400, 0, false},  // the same day of the next year
  };
  for (const Case& c : cases) {
    const auto r = TimeUtility::isSameDay(c.a, c.b, c.offset);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, c.same) << c.a << " " << c.b << " " << c.offset;
  }
}

TEST_F(TimeUtilityTest, WithoutOffsetUsesLocalTime) {
  EXPECT_EQ(TimeUtility::isSameDay(1700000000, 1700000000 + 7200), std::optional<bool>(false));
  // In a TZ string the sign counts westward, so JST-9 is nine hours ahead of UTC. The times become
  // 07:13:20 and 09:13:20, both on the 15th.
  setenv("TZ", "JST-9", 1);
  tzset();
  EXPECT_EQ(TimeUtility::isSameDay(1700000000, 1700000000 + 7200), std::optional<bool>(true));
}

TEST_F(TimeUtilityTest, OverflowAnswersEmptyAndClearsErrno) {
  // The year of this time does not fit the int that struct tm has for it, so the conversion fails.
  // The error must not stay in errno for the caller to trip over.
  const std::uint64_t huge = 0x7FFFFFFFFFFFFFFFull;
  errno = 0;
  EXPECT_FALSE(TimeUtility::isSameDay(huge, 0, 0).has_value());
  EXPECT_EQ(errno, 0);
  EXPECT_FALSE(TimeUtility::isSameDay(0, huge).has_value());
}

}  // namespace
