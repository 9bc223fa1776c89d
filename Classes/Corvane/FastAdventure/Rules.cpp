/*
 * Holds the target table and decides which targets are open and whether the wait since the last
 * use is over. The time of use is saved as a local calendar date and time; localSeconds() turns
 * such a date into a count of seconds, so two of them can be subtracted. isAvailable() and
 * getRemainingText() both rest on getElapsedSeconds(), which may also rewrite the saved time.
 */
#include "Corvane/FastAdventure/Rules.h"

#include <cstdio>

#include "GameData/RecordAccess.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "tovix2d/base/Clock.h"

namespace Corvane {
namespace FastAdventure {
namespace {

constexpr Target kTargets[kTargetNum] = {
    {"AWA01", 72, 471, 2, 1284, 6.0, 6},  {"BWA01", 73, 472, 3, 1285, 9.0, 8},
    {"CWA01", 74, 473, 4, 1286, 11.0, 9}, {"DWA01", 75, 474, 5, 1287, 13.0, 10},
    {"EDA03", 76, 475, 6, 1288, 14.0, 11}, {"FWA01", 77, 476, 11, 1289, 15.0, 12},
};

const char* const kLastTargetMaps[] = {"FWA01", "FWA02", "FWA03", "FWA04", "FWA05", "FWA06",
                                       "FDA01", "FDB01", "FDC01", "FDD01", "FDE01"};

// Days from 1970-01-01 of a proleptic Gregorian date.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, so a leap day falls at the end of its year. An era is 400 years
  // or 146097 days, and 719468 moves day 0 to 1970-01-01: that date gives era 4 and day 135080
  // within it, and 584388 + 135080 - 719468 = 0.
  y -= m <= 2 ? 1 : 0;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

struct Local {
  int year, month, day, hour, minute, second;
};

Local nowLocal() {
  // The C library counts years from 1900 and months from 0; both are corrected below.
  const std::time_t now = tovix2d::Clock::nowSeconds();
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

long long storedSeconds(const GAMEDATA::FAST_ADVENTURE_INFO& info) {
  return localSeconds(info.date.year, info.date.month, info.date.day, info.time.hour, info.time.minute,
                      info.time.second);
}

void store(GAMEDATA::FAST_ADVENTURE_INFO& info, const Local& t) {
  info.date.year = static_cast<uint16_t>(t.year);
  info.date.month = static_cast<uint8_t>(t.month);
  info.date.day = static_cast<uint8_t>(t.day);
  info.time.hour = static_cast<uint8_t>(t.hour);
  info.time.minute = static_cast<uint8_t>(t.minute);
  info.time.second = static_cast<uint8_t>(t.second);
}

}  // namespace

const Target* getTarget(int index) { return index >= 0 && index < kTargetNum ? &kTargets[index] : nullptr; }

std::vector<const char*> getTargetMaps(int index) {
  // The last target covers a whole list of maps, so it is tested before the table's single map.
  if (index == kTargetNum - 1) return {std::begin(kLastTargetMaps), std::end(kLastTargetMaps)};
  if (const Target* t = getTarget(index)) return {t->map};
  return {};
}

bool isOpenTarget(int index) {
  const Target* t = getTarget(index);
  if (t == nullptr) return false;
  // Either the flag or the story number opens a target. Only the low byte of the number is
  // compared, so 258 would count as 2.
  return SynGame_GetEvtBitFlg(t->openFlag) != 0 || static_cast<uint8_t>(SynGame_GetEvtNumFlg(0)) >= t->openStory;
}

std::vector<int> getOpenTargets() {
  std::vector<int> open;
  for (int i = 0; i < kTargetNum; ++i) {
    if (isOpenTarget(i)) open.push_back(i);
  }
  return open;
}

long long localSeconds(int year, int month, int day, int hour, int minute, int second) {
  // A damaged month is held to the calendar so the day count stays defined.
  const unsigned m = month < 1 ? 1u : month > 12 ? 12u : static_cast<unsigned>(month);
  // 1970-01-02 00:01:05 gives 1 * 86400 + 65 = 86465. The time zone is not included, so the result
  // is meant for differences, not as a Unix time.
  return daysFromCivil(year, m, static_cast<unsigned>(day < 0 ? 0 : day)) * 86400 + hour * 3600LL + minute * 60LL +
         second;
}

long long nowLocalSeconds() {
  const Local t = nowLocal();
  return localSeconds(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

long long getElapsedSeconds() {
  GAMEDATA::FAST_ADVENTURE_INFO* info = SynGame_GetFastAdventureInfo();
  // With no saved record the full wait counts as over.
  if (info == nullptr) return kCooldownSeconds;
  const Local t = nowLocal();
  const long long now = localSeconds(t.year, t.month, t.day, t.hour, t.minute, t.second);
  const long long last = storedSeconds(*info);
  // The clock stands before the saved time, so the saved time is moved to now and the wait starts
  // afresh. With 12:00 saved and the clock at 11:30, it runs from 11:30.
  if (now < last) {
    store(*info, t);
    return 0;
  }
  return now - last;
}

bool isAvailable() { return getElapsedSeconds() >= kCooldownSeconds; }

std::string getRemainingText(const std::string& separator) {
  const long long elapsed = getElapsedSeconds();
  const long long left = elapsed >= kCooldownSeconds ? 0 : kCooldownSeconds - elapsed;
  // Returned as it stands, with colons whatever the separator is.
  if (left == 0) return "00:00:00";
  const auto two = [](long long v) {
    char digits[8];
    std::snprintf(digits, sizeof(digits), "%02d", static_cast<int>(v));
    return std::string(digits);
  };
  // 3599 seconds left give 00, 59 and 59, joined by the separator.
  return two(left / 3600) + separator + two(left / 60 % 60) + separator + two(left % 60);
}

void storeUseTime() {
  if (GAMEDATA::FAST_ADVENTURE_INFO* info = SynGame_GetFastAdventureInfo()) store(*info, nowLocal());
}

}  // namespace FastAdventure
}  // namespace Corvane
