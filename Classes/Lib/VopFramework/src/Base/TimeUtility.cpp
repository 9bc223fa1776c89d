/*
 * Tells whether two epoch times share a date by converting both the same way and comparing day,
 * month and year.
 */
#include "Base/TimeUtility.h"

#include <cerrno>
#include <ctime>

namespace TimeUtility {

namespace {

bool toCalendar(std::uint64_t t, const std::optional<int>& offset, std::tm& out) {
  // A negative offset wraps as unsigned and the sum wraps back: 100 with -40 gives 60.
  const std::time_t when = static_cast<std::time_t>(offset ? t + static_cast<std::uint64_t>(
                                                                 static_cast<std::int64_t>(*offset))
                                                           : t);
  // Cleared first, or an EOVERFLOW left by an earlier call would make a good conversion look
  // failed.
  errno = 0;
  const std::tm* r = offset ? gmtime_r(&when, &out) : localtime_r(&when, &out);
  if (r == nullptr || errno == EOVERFLOW) {
    errno = 0;
    return false;
  }
  return true;
}

}  // namespace

std::optional<bool> isSameDay(std::uint64_t t1, std::uint64_t t2, std::optional<int> offset) {
  std::tm a{};
  std::tm b{};
  if (!toCalendar(t1, offset, a) || !toCalendar(t2, offset, b)) return std::nullopt;
  return a.tm_mday == b.tm_mday && a.tm_mon == b.tm_mon && a.tm_year == b.tm_year;
}

}  // namespace TimeUtility
