/*
 * Checks the engine's calendar helpers: the current local date read through the pinned clock, day
 * numbers for calendar dates, and conversions to and from seconds. The fixture sets the time zone
 * to UTC before each test and clears the clock pin after it, because both are process-wide and the
 * local results depend on them. Months count from 1 in the date type but from 0 in the conversion
 * to seconds.
 */
#include "tovix2d/base/Clock.h"
#include "tovix2d/base/Date.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

class DateTest : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    // The C library takes up a changed TZ for certain only after this call, so it follows each
    // setenv.
    tzset();
  }
  void TearDown() override { tovix2d::Clock::setNowForTesting(std::nullopt); }
};

TEST_F(DateTest, CurrentLocalReadsTheEngineClock) {
  // 2024-02-29 13:45:06 UTC.
  tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(1709214306));
  // Refers to the shared record, so a later getCurrentLocal call also changes what d shows; its
  // fields are checked before the zone changes.
  tovix2d::Date& d = tovix2d::Date::getCurrentLocal();
  EXPECT_EQ(d.year, 2024);
  EXPECT_EQ(d.month, 2);
  EXPECT_EQ(d.day, 29);
  EXPECT_EQ(d.hour, 13);
  EXPECT_EQ(d.minute, 45);
  EXPECT_EQ(d.second, 6);
  EXPECT_EQ(&d, &tovix2d::Date::getCurrentLocal());  // one shared record

  // In a POSIX zone string the sign is turned round: -9 means nine hours ahead of UTC, so hour 13
  // becomes 22.
  setenv("TZ", "JST-9", 1);
  tzset();
  EXPECT_EQ(tovix2d::Date::getCurrentLocal().hour, 22);
}

TEST_F(DateTest, CopyAndSetTakeAllSixFields) {
  tovix2d::Date a;
  EXPECT_EQ(a.year, 0);
  a.second = 1, a.minute = 2, a.hour = 3, a.day = 4, a.month = 5, a.year = 6;
  tovix2d::Date b(a);
  tovix2d::Date c;
  c.set(a);
  for (const tovix2d::Date& x : {b, c}) {
    EXPECT_EQ(x.second, 1);
    EXPECT_EQ(x.month, 5);
    EXPECT_EQ(x.year, 6);
  }
}

TEST_F(DateTest, DateToDaysCountsFromYearOne) {
  using tovix2d::Date;
  EXPECT_EQ(Date::dateToDays(1, 1, 1), 0);
  EXPECT_EQ(Date::dateToDays(1, 1, 2), 1);
  EXPECT_EQ(Date::dateToDays(2, 1, 1), 365);
  struct Case {
    int y1, m1, d1, y2, m2, d2, difference;
  };
  const Case cases[] = {
      {2000, 2, 28, 2000, 3, 1, 2},  // leap year
      {1900, 2, 28, 1900, 3, 1, 1},  // century, not leap
      {2024, 2, 28, 2024, 3, 1, 2},
      {2023, 12, 31, 2024, 1, 1, 1},
      {2023, 1, 1, 2024, 1, 1, 365},
      {2024, 1, 1, 2025, 1, 1, 366},
  };
  for (const Case& c : cases) {
    // Comparing differences tests the leap year rule apart from the starting point of the count,
    // which the checks above and below pin down.
    EXPECT_EQ(Date::dateToDays(c.y2, c.m2, c.d2) - Date::dateToDays(c.y1, c.m1, c.d1), c.difference) << c.y1;
  }
  // 1970-01-01 lies 719162 days after 0001-01-01.
  EXPECT_EQ(Date::dateToDays(1970, 1, 1), 719162);
}

TEST_F(DateTest, DateToDaysCarriesMonthsOutsideTheYear) {
  using tovix2d::Date;
  EXPECT_EQ(Date::dateToDays(2023, 13, 1), Date::dateToDays(2024, 1, 1));
  EXPECT_EQ(Date::dateToDays(2024, 0, 1), Date::dateToDays(2023, 12, 1));
  // Month 0 is December of the year before, so going back twelve more months gives December two
  // years before.
  EXPECT_EQ(Date::dateToDays(2024, -12, 1), Date::dateToDays(2022, 12, 1));
}

TEST_F(DateTest, GetSecondPassesTheMonthThrough) {
  // The month is counted from 0 here: 1 is February.
  EXPECT_EQ(tovix2d::Time::getSecond(2024, 1, 29, 13, 45, 6), 1709214306);
  EXPECT_EQ(tovix2d::Time::getSecond(1970, 0, 1, 0, 0, 0), 0);
}

TEST_F(DateTest, TmFromSecondsSplitsASpan) {
  // 90061 is 86400 + 3600 + 60 + 1, one of each unit. The days land in tm_yday while year and day
  // of month stay 0, so the result is a span and not a calendar date.
  const std::tm t = tovix2d::Time::getTmFromSec(90061);
  EXPECT_EQ(t.tm_yday, 1);
  EXPECT_EQ(t.tm_hour, 1);
  EXPECT_EQ(t.tm_min, 1);
  EXPECT_EQ(t.tm_sec, 1);
  EXPECT_EQ(t.tm_year, 0);
  EXPECT_EQ(t.tm_mday, 0);
  // A span of zero or less gives zero in the time fields; negative input is not carried into them.
  for (long long s : {0LL, -5LL}) {
    const std::tm z = tovix2d::Time::getTmFromSec(s);
    EXPECT_EQ(z.tm_sec + z.tm_min + z.tm_hour + z.tm_yday, 0);
  }
}

}  // namespace
