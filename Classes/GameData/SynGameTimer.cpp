/*
 * Keeps the clocks of the game record: a frame counter, an event timer, seconds of play time and
 * event time stamps. Play time is not counted frame by frame; it comes from comparing the common
 * counter with the tick of the last counted second, so the common counter has to advance first in
 * each frame.
 */
#include "GameData/SynGameTimer.h"

#include <limits>

#include "GameData/SaveData.h"
#include "tovix2d/base/Date.h"

namespace {

constexpr uint32_t kTimerMax = std::numeric_limits<uint32_t>::max();
constexpr uint32_t kFramesPerSecond = 30;
constexpr int64_t kPenaltyMilliseconds = 48LL * 60 * 60 * 1000;

// Program state: a loaded save keeps the timer as it was.
bool sPlyTimerStopped = false;
uint32_t sPlyTimerTick = 0;

FLD_INFO& fld() { return SynGame_GetGameData()->fld_info; }

bool validDateType(EventDateType type) { return static_cast<unsigned>(type) < EVENT_DATE_TYPE_NUM; }

// The local time now in milliseconds, read the way the event scripts read it.
int64_t nowMilliseconds() {
  const tovix2d::Date& d = tovix2d::Date::getCurrentLocal();
  const std::time_t s = tovix2d::Time::getSecond(d.year, d.month - 1, d.day, d.hour, d.minute, d.second);
  return static_cast<int64_t>(s) * 1000;
}

}  // namespace

void SynGame_SetCommonTimer(unsigned index, unsigned value) {
  if (index == 0) fld().commontimer = value;
}

unsigned SynGame_GetCommonTimer(unsigned index) { return index == 0 ? fld().commontimer : 0; }

void SynGame_UpdateCommonTimer() {
  if (fld().commontimer != kTimerMax) ++fld().commontimer;
}

void SynGame_SetEventTimer(unsigned value) { fld().eventtimermax = value; }

bool SynGame_CountEventTimer() {
  if (fld().eventtimermax == 0) return false;
  ++fld().eventtimer;
  return true;
}

void SynGame_StopPlyTimer(bool stop) {
  // Resuming moves the tick to the present frame; otherwise the stopped frames would count towards
  // the next second. A repeated call with false changes nothing, so a part second already run is
  // kept.
  if (!stop && sPlyTimerStopped) sPlyTimerTick = fld().commontimer;
  sPlyTimerStopped = stop;
}

bool SynGame_IsPlyTimeCnt() { return !sPlyTimerStopped; }

void SynGame_UpdatePlyTime() {
  if (sPlyTimerStopped) return;
  const uint32_t now = fld().commontimer;
  // The subtraction is unsigned: if the counter was set back, say to 10 with the tick at 100, the
  // difference wraps to 4294967206, one second counts at once and the tick is in step again.
  if (now - sPlyTimerTick < kFramesPerSecond) return;
  sPlyTimerTick = now;
  uint32_t& playTime = SynGame_GetGameData()->system.play_time;
  if (playTime != kTimerMax) ++playTime;
}

void SynGame_SetEventDate(EventDateType type, int64_t time) {
  if (validDateType(type)) SynGame_GetGameData()->event_flg.evt_date[type] = time;
}

int64_t SynGame_GetEventDate(EventDateType type) {
  return SynGame_GetGameData()->event_flg.evt_date[validDateType(type) ? type : 0];
}

void SynGame_SetEventDataPenalty() {
  const int64_t until = nowMilliseconds() + kPenaltyMilliseconds;
  for (int64_t& date : SynGame_GetGameData()->event_flg.evt_date) {
    if (date > 0) date = until;
  }
}
