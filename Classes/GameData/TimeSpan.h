#pragma once

#include <cstdint>

namespace Corvane {
namespace ChangeCode {

// A duration held in four parts; the duration is their sum.
struct TimeSpan {
  int64_t nanoseconds = 0;
  int64_t seconds = 0;
  int64_t minutes = 0;
  int64_t hours = 0;

  // The whole duration in nanoseconds.
  int64_t TotalNanoseconds() const { return nanoseconds + (seconds + (minutes + hours * 60) * 60) * 1000000000LL; }
};

}  // namespace ChangeCode
}  // namespace Corvane

namespace Time {
namespace Utility {

// The span's hours part, the minutes left after those hours and the seconds left after those
// minutes; each output may be null.
void GetTimeSpanHourMinSec(Corvane::ChangeCode::TimeSpan span, long* hours, long* minutes, long* seconds);

}  // namespace Utility
}  // namespace Time
