#include "tovix2d/base/Date.h"

#include "tovix2d/base/Clock.h"

namespace tovix2d {

Date& Date::getCurrentLocal() {
  static Date s_date;
  const std::time_t now = Clock::nowSeconds();
  std::tm local{};
  if (localtime_r(&now, &local) != nullptr) {
    s_date.second = local.tm_sec;
    s_date.minute = local.tm_min;
    s_date.hour = local.tm_hour;
    s_date.day = local.tm_mday;
    s_date.month = local.tm_mon + 1;
    s_date.year = local.tm_year + 1900;
  }
  return s_date;
}

int Date::dateToDays(int year, int month, int day) {
  static const int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  long long y = year;
  long long m = month;
  // Keep the table index in range by carrying whole years out of the month.
  if (m < 1 || m > 12) {
    const long long m0 = m - 1;
    const long long carry = m0 >= 0 ? m0 / 12 : -((-m0 + 11) / 12);
    y += carry;
    m = m0 - carry * 12 + 1;
  }
  const long long y1 = m < 3 ? y - 1 : y;
  return static_cast<int>(day + 365 * y + y1 / 4 - y1 / 100 + y1 / 400 + kDaysBefore[m - 1] - 366);
}

namespace Time {

std::time_t getSecond(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = 0;
  return std::mktime(&t);
}

std::tm getTmFromSec(long long seconds) {
  std::tm t{};
  if (seconds <= 0) return t;
  t.tm_sec = static_cast<int>(seconds % 60);
  t.tm_min = static_cast<int>((seconds % 3600) / 60);
  t.tm_hour = static_cast<int>((seconds / 3600) % 24);
  t.tm_yday = static_cast<int>(seconds / 86400);
  return t;
}

}  // namespace Time

}  // namespace tovix2d
