/*
 * Answers questions about keys: type, validity, level, price, icon, and whether a key is open or
 * still resting. Most rules are written once for a KEY_INFO, and the uid forms look the key up and
 * pass it on, so a change belongs in the KEY_INFO form. Resting follows one path: the stored date
 * and time become seconds, the difference to now becomes a span, and both IsActiveKey and the
 * restore price are derived from that span. The last functions maintain the author name and log
 * count of custom keys.
 */
#include "GameData/KeyRule.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "Base/Digit.h"
#include "GameData/Item.h"
#include "GameData/KeyTable.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameKey.h"
#include "tovix2d/base/Date.h"

namespace Key {

namespace {

constexpr int kGapWorld = 5;
constexpr int kGapFlag = 64;
constexpr int kLogCountMax = 999;

// Each row follows the field order of NETWORK_KEY_DATA. The last value is the row's vivedudiz_type
// and equals its index plus 1, which GetVivedudizKey relies on.
const NETWORK_KEY_DATA kVivedudiz[4] = {
    {1, 60, 756, {2968, 2921, 2968, 0}, 2921, 2922, 8, 0, 1, 1},
    {1, 70, 802, {2981, 2923, 0, 0}, 2923, 2924, 8, 0, 1, 2},
    {1, 80, 751, {2982, 2925, 0, 0}, 2925, 2926, 8, 0, 1, 3},
    {1, 90, 775, {2983, 2927, 2983, 0}, 2927, 2928, 8, 0, 1, 4},
};

// The full rest of a key in minutes, 0 for one that doesn't rest. The custom levels are tested in
// rising order and each bound belongs to its own band: level 20 rests 60 minutes, level 21 rests
// 180.
int restoreMinutes(const KEY_INFO* key) {
  if (key == nullptr) return 0;
  switch (key->type) {
    case kSpecial:
      if (key->special.special_key_id == 0) return 360;
      if (key->special.special_key_id == 1) return 720;
      return key->special.special_key_id <= 11 ? 1320 : 0;
    case kNetwork: return key->network.vivedudiz_type != 0 ? 360 : 1320;
    case kCustom: {
      const int level = key->custom.level;
      if (level <= 5) return 30;
      if (level <= 20) return 60;
      if (level <= 40) return 180;
      if (level <= 60) return 360;
      if (level <= 80) return 720;
      return 1320;
    }
    case kEndContents: return 1080;
    default: return 0;
  }
}

// Seconds of a local moment on the game's own day count (from 2001).
uint32_t momentSeconds(int year, int month, int day, int hour, int minute, int second) {
  // January and February count as months 13 and 14 of the year before. That puts the leap day at
  // the end of the counted year, so the month formula needs no special case.
  if (month < 3) {
    month += 12;
    year -= 1;
  }
  const int64_t y = year - 2000;
  // For 1 January 2001 the month is 13 and y is 0: (979 * 13 - 1033) / 32 is 365, plus day 1 makes
  // 366, and taking off 365 below leaves day 1. Callers use differences between two moments, so
  // the exact starting day doesn't matter to them.
  const int64_t days = 365 * y + y / 4 - y / 100 + (y / 100) / 4 + (979 * month - 1033) / 32 + day;
  const int64_t seconds = (days - 365) * 86400 + hour * 3600 + minute * 60 + second;
  // A moment before the count's start (a key never closed has a zero date) would wrap to a
  // date decades ahead and close the key for that long: it counts as the start itself.
  return seconds < 0 ? 0u : static_cast<uint32_t>(seconds);
}

// Widened to 64 bits so that GetKeyCreatePrice can add three prices without overflow before it
// limits the sum.
int64_t itemPrice(int item) { return Item_GetItemInfo(item)->buy_price; }

// A negative id stands for no keyword and costs nothing, as does an id without a table row.
int64_t keywordPrice(int side, int id) {
  if (id < 0) return 0;
  const TrophyData* row = GetTrophyData_fromKeyword(side, id);
  return row != nullptr ? row->price : 0;
}

int64_t materialPrice(int material) {
  if (material < 0) return 0;
  // Materials 1 to 3 have their own item; 0 and anything above 3 are priced as material 0.
  return itemPrice(material >= 1 && material <= 3 ? GetMaterialItemID(material) : GetMaterialItemID(0));
}

}  // namespace

// Accepts null, so a lookup result can be passed in untested. A true answer is what permits
// reading the matching union member.
bool CheckTypeKey(const KEY_INFO* key, int type) { return key != nullptr && key->type == type; }
bool CheckTypeKey(unsigned uid, int type) { return CheckTypeKey(SynGame_GetKeyInfo(uid), type); }
bool CheckScenarioKey(unsigned uid) { return CheckTypeKey(uid, kScenario); }

bool IsVivedudizKey(const KEY_INFO* key) { return CheckTypeKey(key, kNetwork) && key->network.vivedudiz_type != 0; }
bool IsVivedudizKey(unsigned uid) { return IsVivedudizKey(SynGame_GetKeyInfo(uid)); }

bool IsKeyMeetAgain(const KEY_INFO* key) {
  if (!CheckTypeKey(key, kSpecial)) return false;
  const int id = key->special.special_key_id;
  // Special keys 0, 1 and 10 are the ones left out.
  return (id >= 2 && id <= 9) || id == 11;
}
bool IsKeyMeetAgain(unsigned uid) { return IsKeyMeetAgain(SynGame_GetKeyInfo(uid)); }

bool IsGapKeyClose(unsigned uid) {
  const KEY_INFO* key = SynGame_GetKeyInfo(uid);
  // Only the scenario key of world 5 can be closed this way, and it stays closed as long as event
  // flag 64 is set.
  return CheckTypeKey(key, kScenario) && key->scenario.world_id == kGapWorld && SynGame_GetEvtBitFlg(kGapFlag) != 0;
}

// A uid without a key counts as deletable. Custom keys pass the last line because IsVivedudizKey
// is false for anything but a network key.
bool IsDeletable(unsigned uid) {
  const KEY_INFO* key = SynGame_GetKeyInfo(uid);
  if (key == nullptr) return true;
  if (key->type == kScenario || key->type == kSpecial || key->type == kEndContents) return false;
  return !IsVivedudizKey(key);
}

bool IsValidKeyInfo(const KEY_INFO* key) {
  if (key == nullptr || key->uid == 0 || key->material >= 4) return false;
  switch (key->type) {
    case kScenario: return key->scenario.world_id < 8;
    case kSpecial: return key->special.special_key_id < 12;
    case kNetwork: return key->network.network_key_id < 6;
    case kCustom:
      return key->custom.first_keyword_id != 0 && key->custom.second_keyword_id != 0 && key->custom.level >= 1 &&
             key->custom.level <= 100;
    case kEndContents: return true;
    default: return false;
  }
}

int GetKeyLevel(const KEY_INFO* key) {
  if (key == nullptr) return 0;
  switch (key->type) {
    case kNetwork: return key->network.level;
    case kCustom: return key->custom.level;
    case kEndContents: return 100;
    default: return 0;
  }
}
int GetKeyLevel(unsigned uid) { return GetKeyLevel(SynGame_GetKeyInfo(uid)); }

int GetKeyLevelStage(const KEY_INFO* key) {
  if (!CheckTypeKey(key, kCustom)) return 0;
  const int level = key->custom.level;
  // Bands of five levels: 1 to 5 give stage 0, 6 gives 1 and 100 gives 19. Stage 0 is also the
  // answer for other key types and levels out of range.
  return level >= 1 && level <= 100 ? (level - 1) / 5 : 0;
}
int GetKeyLevelStage(unsigned uid) { return GetKeyLevelStage(SynGame_GetKeyInfo(uid)); }

// The ranges of neighbouring materials overlap: material 0 spans 11 to 40 and material 1 spans 21
// to 60. Both functions answer 0 for a material outside 0 to 3.
int GetLevelMinOf(int material) {
  static const int kMin[] = {11, 21, 31, 41};
  return material >= 0 && material < 4 ? kMin[material] : 0;
}

int GetLevelMaxOf(int material) {
  static const int kMax[] = {40, 60, 80, 100};
  return material >= 0 && material < 4 ? kMax[material] : 0;
}

// The prices come from data files: a sum out of range stops at the int limits.
int GetKeyCreatePrice(int material, int firstKeyword, int secondKeyword) {
  const int64_t sum = materialPrice(material) + keywordPrice(0, firstKeyword) + keywordPrice(1, secondKeyword);
  return static_cast<int>(std::max<int64_t>(INT_MIN, std::min<int64_t>(INT_MAX, sum)));
}

int GetKeyPrice(const KEY_INFO* key) {
  if (!CheckTypeKey(key, kCustom)) return 0;
  // A tenth of the creation price; the integer division drops the remainder, so 1234 gives 123.
  return GetKeyCreatePrice(key->material, key->custom.first_keyword_id, key->custom.second_keyword_id) / 10;
}
int GetKeyPrice(unsigned uid) { return GetKeyPrice(SynGame_GetKeyInfo(uid)); }

int GetKeyRestorePrice(const KEY_INFO* key, const tovix2d::Date& now) {
  if (key == nullptr || key->type == kScenario || IsActiveKey(key, now)) return 0;
  long hours = 0;
  long minutes = 0;
  // Seconds are not asked for, so a started minute adds nothing. 2 hours and 5 minutes left cost
  // 12000 + 500 = 12500; 30 seconds left come to 0 and are raised to the minimum of 100.
  Time::Utility::GetTimeSpanHourMinSec(GetKeyRestoreRemainTime(key, now), &hours, &minutes, nullptr);
  const long price = hours * 6000 + minutes * 100;
  return price <= 100 ? 100 : static_cast<int>(price);
}
int GetKeyRestorePrice(unsigned uid, const tovix2d::Date& now) {
  return GetKeyRestorePrice(SynGame_GetKeyInfo(uid), now);
}

// The whole rest for this kind of key, not what is left of it: 1320 minutes become 22 hours and 0
// minutes. The stored date plays no part.
Corvane::ChangeCode::TimeSpan GetKeyRestoreTime(const KEY_INFO* key) {
  const int minutes = restoreMinutes(key);
  Corvane::ChangeCode::TimeSpan span;
  span.hours = minutes / 60;
  span.minutes = minutes % 60;
  return span;
}
Corvane::ChangeCode::TimeSpan GetKeyRestoreTime(unsigned uid) { return GetKeyRestoreTime(SynGame_GetKeyInfo(uid)); }

Corvane::ChangeCode::TimeSpan GetKeyRestoreRemainTime(const KEY_INFO* key, const tovix2d::Date& now) {
  Corvane::ChangeCode::TimeSpan span;
  if (key == nullptr || key->type == kScenario) return span;
  const uint32_t until =
      momentSeconds(key->date.year, key->date.month, key->date.day, key->time.hour, key->time.minute, key->time.second);
  const uint32_t from = momentSeconds(now.year, now.month, now.day, now.hour, now.minute, now.second);
  // Must come before the subtraction: the values are unsigned, and a moment already past would
  // wrap into a huge remaining time.
  if (until <= from) return span;
  const auto [hours, minutes, seconds] = digitSeqTime(until - from);
  span.hours = hours;
  span.minutes = minutes;
  span.seconds = seconds;
  return span;
}
Corvane::ChangeCode::TimeSpan GetKeyRestoreRemainTime(unsigned uid, const tovix2d::Date& now) {
  return GetKeyRestoreRemainTime(SynGame_GetKeyInfo(uid), now);
}

bool IsActiveKey(const KEY_INFO* key, const tovix2d::Date& now) {
  // Scenario keys have to branch off here, since their remaining time is an empty span and would
  // make them look open at all times. The closing test looks the key up again by uid, so it judges
  // the stored key and not the record passed in.
  if (key != nullptr && key->type == kScenario) return !IsGapKeyClose(key->uid);
  return GetKeyRestoreRemainTime(key, now).TotalNanoseconds() == 0;
}
bool IsActiveKey(unsigned uid, const tovix2d::Date& now) {
  const KEY_INFO* key = SynGame_GetKeyInfo(uid);
  if (key == nullptr) return true;
  return IsActiveKey(key, now);
}

// 67 serves both as the icon of custom keys of material 0 and as the fallback for null, unknown
// types and materials above 3.
int GetKeyIcon(const KEY_INFO* key) {
  if (key == nullptr) return 67;
  switch (key->type) {
    case kScenario: return 83;
    case kSpecial: return 85;
    case kNetwork: return key->network.vivedudiz_type != 0 ? 95 : 84;
    case kCustom: {
      static const int kByMaterial[] = {67, 66, 65, 72};
      return key->material < 4 ? kByMaterial[key->material] : 67;
    }
    case kEndContents: return 72;
    default: return 67;
  }
}
int GetKeyIcon(unsigned uid) { return GetKeyIcon(SynGame_GetKeyInfo(uid)); }

// n counts from 1, like vivedudiz_type. The pointer leads into the constant table, so it stays
// valid and must not be freed.
const NETWORK_KEY_DATA* GetVivedudizKey(int n) { return n >= 1 && n <= 4 ? &kVivedudiz[n - 1] : nullptr; }

void AddLogCount(CUSTOM_KEY_DATA* data, int n) {
  if (data == nullptr) return;
  // The sum is limited in a wider type before it is stored: 995 + 10 ends at 999, and 3 - 5 ends
  // at 0, where a direct cast to 16 bits would give 65534.
  long count = static_cast<long>(data->log_count) + n;
  if (count > kLogCountMax) count = kLogCountMax;
  if (count < 0) count = 0;
  data->log_count = static_cast<uint16_t>(count);
}

void AddLogCount(END_CONTENTS_KEY_DATA* /*data*/, int /*n*/) {}

void AddLogCount(KEY_INFO* key, int n) {
  if (CheckTypeKey(key, kCustom)) AddLogCount(&key->custom, n);
}

void SetAuthorName(CUSTOM_KEY_DATA* data, const char16_t* name) {
  if (data == nullptr) return;
  // Clearing first keeps the end of a longer old name from showing behind a shorter new one. A
  // null name therefore leaves the field empty.
  std::memset(data->log_name, 0, sizeof(data->log_name));
  if (name == nullptr) return;
  // A full name fills all twelve units; the field has no room for a terminator then.
  for (int i = 0; i < 12 && name[i] != 0; ++i) data->log_name[i] = name[i];
}

void SetAuthorName(KEY_INFO* key, const char16_t* name) {
  if (CheckTypeKey(key, kCustom)) SetAuthorName(&key->custom, name);
}

// Judged by the log count alone; the author name is not compared.
bool CustomKeyWhichMadeByOneself(const CUSTOM_KEY_DATA* data) { return data != nullptr && data->log_count == 0; }

bool CustomKeyWhichMadeByOneself(const KEY_INFO* key) {
  return CheckTypeKey(key, kCustom) && CustomKeyWhichMadeByOneself(&key->custom);
}

}  // namespace Key
