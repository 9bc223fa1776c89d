/*
 * Keeps the player's keys in the fixed array of the game record and finds them by uid. Adding a
 * key fills the first free slot in place, draws the next uid from the saved counter, stamps the
 * time and then sorts the array. The setters go through SynGame_GetKeyInfo and write straight into
 * the saved record. Sorting moves records, so a KEY_INFO pointer holds good only until the next
 * add, delete or sort, while the uid stays valid. The selected key and the free mode live in file
 * variables beside the record.
 */
#include "GameData/SynGameKey.h"

#include <cstdlib>
#include <cstring>

#include "GameData/KeyLog.h"
#include "GameData/KeyRule.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameCounter.h"
#include "tovix2d/base/Date.h"

namespace {

// The highest key type SynGame_AddKeyInfo accepts; type 0 is refused as well.
constexpr int kTypeMax = 5;

unsigned sSelectKey = 0;
bool sCustomKeyFreeMode = false;

KEY_INFO* keys() { return SynGame_GetGameData()->key; }

// Puts free slots behind used ones, so uids 7, 0, 3 sort to 3, 7, 0. The uids are compared, not
// subtracted, because a difference of two unsigned 32-bit values need not fit the int result.
int compareKey(const void* a, const void* b) {
  const uint32_t ua = static_cast<const KEY_INFO*>(a)->uid;
  const uint32_t ub = static_cast<const KEY_INFO*>(b)->uid;
  if (ua == ub) return 0;
  if (ua == 0) return 1;
  if (ub == 0) return -1;
  return ua < ub ? -1 : 1;
}

KEY_INFO* firstFree() {
  for (int i = 0; i < kKeyNum; ++i) {
    if (keys()[i].uid == 0) return &keys()[i];
  }
  return nullptr;
}

bool isLeapYear(int year) { return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0); }

// The month must be 1-12, as it indexes the table directly; callers test it first.
int monthLength(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && isLeapYear(year)) return 29;
  return kDays[month - 1];
}

void storeStamp(DATE_INFO& date, TIME_INFO& time, int year, int month, int day, int hour, int minute, int second) {
  date.year = static_cast<uint16_t>(year);
  date.month = static_cast<uint8_t>(month);
  date.day = static_cast<uint8_t>(day);
  time.hour = static_cast<uint8_t>(hour);
  time.minute = static_cast<uint8_t>(minute);
  time.second = static_cast<uint8_t>(second);
  time.padding = 0;
}

Corvane::ChangeCode::TimeSpan noSpan() { return Corvane::ChangeCode::TimeSpan{}; }

// Sunday 0 to Saturday 6.
int dayOfWeek(int year, int month, int day) {
  // January and February count as months 13 and 14 of the year before, so that a leap day falls at
  // the end of the counted year.
  if (month <= 2) {
    month += 12;
    year -= 1;
  }
  // Day 7 of month 1 in 2024 becomes month 13 of 2023: 7 + 2023 + 505 - 20 + 5 + 35 = 2555, which
  // 7 divides, so it is a Sunday.
  return (day + year + year / 4 - year / 100 + year / 400 + (13 * month + 8) / 5) % 7;
}

void setExpiry(END_CONTENTS_KEY_DATA& data) {
  const tovix2d::Date now = tovix2d::Date::getCurrentLocal();
  storeStamp(data.log_date, data.log_time, now.year, now.month, now.day, now.hour, now.minute, now.second);
  int year = now.year;
  int month = now.month;
  // On a Sunday dayOfWeek is 0, so the expiry lies a full week ahead and not on the same day. A
  // Wednesday the 29th gives 29 + 7 - 3 = 33, which in a month of 31 days becomes the 2nd of the
  // next. At most 7 days are added, so one month step is enough.
  int day = now.day + 7 - dayOfWeek(year, month, now.day);
  if (month >= 1 && month <= 12 && day > monthLength(year, month)) {
    day -= monthLength(year, month);
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  storeStamp(data.log_date, data.log_time, year, month, day, 23, 59, 59);
}

}  // namespace

// Unlike SynGame_AddKeyInfo, this stores the type without a range check. The type's own data stays
// zero until one of the setters fills it.
unsigned SynGame_AddKey(int type, int material) {
  KEY_INFO* key = firstFree();
  if (key == nullptr) return 0;
  std::memset(key, 0, sizeof(*key));
  key->type = static_cast<uint8_t>(type);
  key->material = static_cast<uint8_t>(material);
  Tarno::SYSTEM_INFO& system = SynGame_GetGameData()->system;
  const unsigned uid = ++system.key_uid_cnt;
  key->uid = uid;
  // The uid has to be in the slot by now, because SynGame_SetKeyTime looks the key up by it. A
  // scenario key gets no stamp and keeps its zeroed date.
  SynGame_SetKeyTime(uid, tovix2d::Date::getCurrentLocal(), noSpan());
  // From here on the slot pointer may refer to another key, so only the uid is used.
  SynGame_SortKey();
  SynGame_AddKeyGetCount();
  return uid;
}

// The source's own uid is replaced, so copying a key already held makes a second, separate key. On
// failure *uid is left as it was.
int SynGame_AddKeyInfo(const KEY_INFO* info, unsigned* uid) {
  if (info == nullptr || info->type == 0 || info->type > kTypeMax) return 0;
  KEY_INFO* key = firstFree();
  if (key == nullptr) return 0;
  std::memcpy(key, info, sizeof(*key));
  Tarno::SYSTEM_INFO& system = SynGame_GetGameData()->system;
  const unsigned newUid = ++system.key_uid_cnt;
  // Overwrites the uid that came with the copy, before the time stamp searches for it.
  key->uid = newUid;
  SynGame_SetKeyTime(newUid, tovix2d::Date::getCurrentLocal(), noSpan());
  SynGame_SortKey();
  SynGame_AddKeyGetCount();
  if (uid != nullptr) *uid = newUid;
  return 1;
}

bool SynGame_DelKey(unsigned uid) {
  KEY_INFO* key = SynGame_GetKeyInfo(uid);
  if (key == nullptr) return false;
  // Clearing the record sets its uid to 0, which frees the slot; the sort then moves it behind the
  // used ones.
  std::memset(key, 0, sizeof(*key));
  SynGame_SortKey();
  return true;
}

void SynGame_SortKey() { std::qsort(keys(), kKeyNum, sizeof(KEY_INFO), compareKey); }

// Prepares a record that need not be in the array. Its uid stays 0 until SynGame_AddKeyInfo copies
// it into a slot and numbers it.
void SynGame_SetupKeyInfo(KEY_INFO* key, int type, int material) {
  if (key == nullptr) return;
  std::memset(key, 0, sizeof(*key));
  key->type = static_cast<uint8_t>(type);
  key->material = static_cast<uint8_t>(material);
}

// The record's type must be set beforehand, since it decides how many bytes are read from data.
// Types without a case here, end-contents keys among them, are left unchanged.
void SynGame_SetKeyInfo(KEY_INFO* key, const void* data) {
  if (key == nullptr || data == nullptr) return;
  std::size_t size = 0;
  switch (key->type) {
    case Key::kScenario:
    case Key::kSpecial: size = 4; break;
    case Key::kNetwork: size = sizeof(NETWORK_KEY_DATA); break;
    case Key::kCustom: size = sizeof(CUSTOM_KEY_DATA); break;
    default: return;
  }
  // The data of the different types shares one place in the record, so the address of custom
  // serves them all.
  std::memcpy(&key->custom, data, size);
}

KEY_INFO* SynGame_GetKeyInfo(unsigned uid) {
  // Uid 0 marks a free slot, not a key.
  if (uid == 0) return nullptr;
  KEY_INFO* found = nullptr;
  for (int i = 0; i < kKeyNum; ++i) {
    if (keys()[i].uid == uid) found = &keys()[i];
  }
  return found;
}

KEY_INFO* SynGame_GetAllKeyInfo() { return keys(); }

int SynGame_GetKeyNum() {
  int n = 0;
  for (int i = 0; i < kKeyNum; ++i) n += keys()[i].uid != 0 ? 1 : 0;
  return n;
}

int SynGame_GetQuestKeyNum() {
  int n = 0;
  for (int i = 0; i < kKeyNum; ++i) {
    const unsigned uid = keys()[i].uid;
    if (uid != 0 && Key::IsDeletable(uid)) ++n;
  }
  return n;
}

// True means there is room for another quest key, not that there are none: 99 keys answer true,
// 100 answer false.
bool SynGame_GetQuestKeyEmpty() { return SynGame_GetQuestKeyNum() < kQuestKeyMax; }

void SynGame_SetScenarioKey(unsigned uid, const SCENARIO_KEY_DATA* data) {
  KEY_INFO* key = SynGame_GetKeyInfo(uid);
  if (key != nullptr && data != nullptr) key->scenario = *data;
}

void SynGame_SetSpecialKey(unsigned uid, const SPECIAL_KEY_DATA* data) {
  KEY_INFO* key = SynGame_GetKeyInfo(uid);
  if (key != nullptr && data != nullptr) key->special = *data;
}

void SynGame_SetNetworkKey(unsigned uid, const NETWORK_KEY_DATA* data) {
  KEY_INFO* key = SynGame_GetKeyInfo(uid);
  if (key != nullptr && data != nullptr) key->network = *data;
}

void SynGame_SetCustomKey(unsigned uid, const CUSTOM_KEY_DATA* data, bool ownLog) {
  KEY_INFO* key = SynGame_GetKeyInfo(uid);
  if (key == nullptr || data == nullptr) return;
  key->custom = *data;
  // Has to follow the copy, which would otherwise overwrite the player's log.
  if (ownLog) Key::SetCustomKeyLogByPlayerProfile(key, false, true);
}

void SynGame_SetEndContentsKey(unsigned uid, const END_CONTENTS_KEY_DATA* data) {
  KEY_INFO* key = SynGame_GetKeyInfo(uid);
  if (key == nullptr || data == nullptr) return;
  key->endcontents = *data;
  // Replaces the date and time that came with the copied data.
  setExpiry(key->endcontents);
}

void SynGame_SetCustomKeyLevel(unsigned uid, int level) {
  KEY_INFO* key = SynGame_GetKeyInfo(uid);
  // The type test keeps the level from being written into the data of another key type.
  if (Key::CheckTypeKey(key, Key::kCustom)) key->custom.level = static_cast<uint8_t>(level);
}

void SynGame_SetNetworkKeyLevel(unsigned uid, int level) {
  KEY_INFO* key = SynGame_GetKeyInfo(uid);
  if (Key::CheckTypeKey(key, Key::kNetwork)) key->network.level = static_cast<uint8_t>(level);
}

// An end-contents key raises both counters, the general one and its own.
void SynGame_SetKeyClearFlag(unsigned uid) {
  KEY_INFO* key = SynGame_GetKeyInfo(uid);
  if (key == nullptr) return;
  SynGame_AddKeyClearCount();
  if (key->type == Key::kEndContents) SynGame_AddEndContentsKeyClearCount();
  key->clear = 1;
}

void SynGame_SetKeyTime(unsigned uid, const tovix2d::Date& base, Corvane::ChangeCode::TimeSpan span) {
  KEY_INFO* key = SynGame_GetKeyInfo(uid);
  if (key == nullptr || key->type == Key::kScenario) return;
  int year = base.year;
  int month = base.month;
  int day = base.day;
  int hour = base.hour;
  int minute = base.minute;
  int second = base.second;
  // A zero span stamps the base time unchanged and needs no carrying.
  if (span.TotalNanoseconds() != 0) {
    second += static_cast<int>(span.seconds);
    minute += static_cast<int>(span.minutes);
    hour += static_cast<int>(span.hours);
    // One carry each: the restore times are under a day.
    if (second > 59) {
      // Carries run from seconds upwards, each feeding the next test. 31 December 23:50 plus 20
      // minutes gives minute 70, then hour 24, day 32 and month 13, and ends as 1 January 00:10 of
      // the next year.
      second -= 60;
      ++minute;
    }
    if (minute > 59) {
      minute -= 60;
      ++hour;
    }
    if (hour > 23) {
      hour -= 24;
      ++day;
    }
    // Day 29 stays in February in a leap year and becomes 1 March in any other.
    if (month == 2) {
      if (day > 28) {
        if (!isLeapYear(year)) {
          day -= 28;
          month = 3;
        } else if (day > 29) {
          day -= 29;
          month = 3;
        }
      }
    } else if (month >= 1 && month <= 12 && day > monthLength(year, month)) {
      day -= monthLength(year, month);
      ++month;
    }
    if (month > 12) {
      month -= 12;
      ++year;
    }
  }
  storeStamp(key->date, key->time, year, month, day, hour, minute, second);
}

// Works on every key type except scenario keys. The stamp is the current time plus the key's
// restore time.
void SynGame_UseCustomKey(unsigned uid) {
  KEY_INFO* key = SynGame_GetKeyInfo(uid);
  if (key == nullptr || key->type == Key::kScenario) return;
  SynGame_SetKeyTime(uid, tovix2d::Date::getCurrentLocal(), Key::GetKeyRestoreTime(uid));
}

// Stamping changes neither uids nor order, so walking by index meets each key once.
void SynGame_UseKeyAll() {
  for (int i = 0; i < kKeyNum; ++i) {
    const unsigned uid = keys()[i].uid;
    if (uid != 0) SynGame_UseCustomKey(uid);
  }
}

void SynGame_SetSelectKey(unsigned uid) { sSelectKey = uid; }
void SynGame_ResetSelectKey() { sSelectKey = 0; }
unsigned SynGame_GetSelectKey() { return sSelectKey; }

// Answers 0 when no key is selected and also when the selected key has since been deleted.
int SynGame_GetWorldIdSelectKey() {
  const KEY_INFO* key = SynGame_GetKeyInfo(sSelectKey);
  return key != nullptr ? key->scenario.world_id : 0;
}

void SynGame_SetCustomKeyFreeMode(bool on) { sCustomKeyFreeMode = on; }
bool SynGame_IsCustomKeyFreeMode() { return sCustomKeyFreeMode; }
