/*
 * Records a send in a profile entry's fixed log. AddStamp builds a complete stamp from the clock
 * and the sender's profile, picks a slot with IsEmpty, making room if none is free, and then
 * raises the entry's send counter.
 */
#include "GameData/ProfileSendLog.h"

#include <cstring>
#include <string>

#include "GameData/FieldText.h"
#include "Text/Utf16String.h"
#include "tovix2d/base/Date.h"

namespace Profile {
namespace SendLog {

namespace {
constexpr int kLogNum = 10;
// Must agree with the length of PROFILE_SEND_LOG::name, as kLogNum must with PROFILE_ENTRY::log.
constexpr std::size_t kNameUnits = 12;
}  // namespace

PROFILE_SEND_LOG GetEmpty() { return PROFILE_SEND_LOG{}; }

bool IsEmpty(const PROFILE_SEND_LOG& log) { return log.dateTime < 1; }

void AddStamp(PROFILE_ENTRY* to, const PROFILE_ENTRY& from, const Corvane::ChangeCode::DummyFigStoreData&,
              DateTimeParameters) {
  if (to == nullptr) return;
  // Starting from zeroes pads a short name with 0 units. The stamp is finished before the log
  // changes, so both arguments may be the same entry.
  PROFILE_SEND_LOG stamp = GetEmpty();
  const tovix2d::Date& now = tovix2d::Date::getCurrentLocal();
  // The time call takes its month from 0.
  stamp.dateTime =
      static_cast<int64_t>(tovix2d::Time::getSecond(now.year, now.month - 1, now.day, now.hour, now.minute, now.second)) *
      1000;
  stamp.hometown = from.personalData.hometown;
  const std::string_view name = FieldText::View(from.pname_c8);
  const std::u16string name16 = Corvane::Utility::String::toUtf16(std::string(name));
  const std::size_t units = name16.size() < kNameUnits ? name16.size() : kNameUnits;
  for (std::size_t i = 0; i < units; ++i) stamp.name[i] = name16[i];

  PROFILE_SEND_LOG* log = to->log;
  int at = -1;
  for (int i = 0; i < kLogNum; ++i) {
    if (IsEmpty(log[i])) {
      at = i;
      break;
    }
  }
  if (at < 0) {
    // Slots 2 to 9 move to 1 to 8, which frees slot 9 and keeps time order. The ranges overlap, so
    // memcpy would not do.
    std::memmove(&log[1], &log[2], sizeof(PROFILE_SEND_LOG) * (kLogNum - 2));
    at = kLogNum - 1;
  }
  log[at] = stamp;
  if (to->sendCount < 0xFFFF) ++to->sendCount;
}

}  // namespace SendLog
}  // namespace Profile
