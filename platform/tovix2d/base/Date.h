#pragma once

#include <ctime>

namespace tovix2d {

// A local calendar date and time: month 1 to 12, full year.
struct Date {
  int second = 0;
  int minute = 0;
  int hour = 0;
  int day = 0;  // of the month
  int month = 0;
  int year = 0;

  Date() = default;
  Date(const Date& other) = default;
  Date& operator=(const Date& other) = default;
  void set(const Date& other) { *this = other; }

  // One shared record, refilled from the local time now (tovix2d::Clock) on every call.
  // Main thread only.
  static Date& getCurrentLocal();
  // Days from 1 January of year 1 (day 0). A month outside 1 to 12 carries into the year.
  static int dateToDays(int year, int month, int day);
};

static_assert(sizeof(Date) == 24, "six 32-bit fields");

namespace Time {
// Seconds since the epoch of a local time, as mktime gives them: year in full, month passed
// through unchanged (0 = January), daylight saving off; -1 when it does not convert.
std::time_t getSecond(int year, int month, int day, int hour, int minute, int second);
// Second, minute, hour and a day count (in tm_yday) of a span of seconds; all 0 for seconds <= 0.
std::tm getTmFromSec(long long seconds);
}  // namespace Time

}  // namespace tovix2d
