/*
 * Adds up tournament scores and tells filled records from empty ones; the log functions have empty
 * bodies.
 */
#include "GameData/WiFiDatUtil.h"

namespace WiFiDatUtil {

namespace {

// The cast on the first term widens the whole sum: two parts of 2,000,000,000 give 4,000,000,000,
// which 32 bits with a sign cannot hold.
int64_t itemPoints(const GpScore& s) {
  return static_cast<int64_t>(s.mWinPoint) + s.mPowerPoint + s.mMonsterPoint + s.mEvaluationPoint;
}

}  // namespace

int64_t GetTotalPoint(const GpScore& score) { return itemPoints(score) + score.mBonus; }

int64_t GetBonusPoint(const GpScore& score) { return GetTotalPoint(score) - itemPoints(score); }

bool IsValid_WiFiGpRanking(const WIFI_GP_RANKING_RECORD* ranking) { return ranking != nullptr && ranking->mIsValid != 0; }

bool IsValid_WiFiGPScore(const GpScore* score) { return score != nullptr && score->mIsValid != 0; }

bool IsValid_WiFiStoredMonster(const SynGameWiFiStoredMonster* monster) {
  if (monster == nullptr) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(monster);
  // These 16 bytes are the ID at the very start of the stored header, so a record with a zero ID
  // counts as empty whatever follows it.
  for (int i = 0; i < 16; ++i) {
    if (bytes[i] != 0) return true;
  }
  return false;
}

void OutputLog_UserData(const GpMenuUserDataStruct* /*user*/) {}

void OutputLog_UserScore(const GpScore* /*score*/) {}

void OutputLog_UserRanking(const WIFI_GP_RANKING_RECORD* /*ranking*/) {}

void OutputLog_PrevBtl(const void* /*record*/) {}

void OutputLog_ContestResult(const void* /*record*/) {}

void OutputLog_SpPresent(const void* /*record*/) {}

}  // namespace WiFiDatUtil
