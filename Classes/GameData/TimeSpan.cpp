/*
 * Splits a duration into hours, minutes and seconds.
 */
#include "GameData/TimeSpan.h"

namespace Time {
namespace Utility {

void GetTimeSpanHourMinSec(Corvane::ChangeCode::TimeSpan span, long* hours, long* minutes, long* seconds) {
  const int64_t totalSeconds = span.TotalNanoseconds() / 1000000000LL;
  const int64_t totalMinutes = totalSeconds / 60;
  if (hours != nullptr) *hours = static_cast<long>(span.hours);
  // The hours part is used as it stands, so minutes can pass 59: 1 hour, 75 minutes, 30 seconds
  // gives 1, 75, 30.
  if (minutes != nullptr) *minutes = static_cast<long>(totalMinutes - span.hours * 60);
  if (seconds != nullptr) *seconds = static_cast<long>(totalSeconds - totalMinutes * 60);
}

}  // namespace Utility
}  // namespace Time
