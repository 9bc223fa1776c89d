#pragma once

#include <cstdint>

#include "GameData/WiFiData.h"

// Small checks over the tournament records.
namespace WiFiDatUtil {

using GpScore = WIFI_GP_RANKING_ENTRY_STATUS::PrevScore;

// A score's two parts: its four item points (win, power, monster, evaluation) and its bonus.
// Summed in 64 bits: the values come from the online service.
int64_t GetTotalPoint(const GpScore& score);
// The total without the four item points.
int64_t GetBonusPoint(const GpScore& score);

// False for a missing record, else its validity word.
bool IsValid_WiFiGpRanking(const WIFI_GP_RANKING_RECORD* ranking);
bool IsValid_WiFiGPScore(const GpScore* score);
// False for none; else whether any of the first 16 bytes is set.
bool IsValid_WiFiStoredMonster(const SynGameWiFiStoredMonster* monster);

// Development logs of the records; nothing is written in a release.
void OutputLog_UserData(const GpMenuUserDataStruct* user);
void OutputLog_UserScore(const GpScore* score);
void OutputLog_UserRanking(const WIFI_GP_RANKING_RECORD* ranking);
// The previous battle, the contest result and the special present come from the online
// service in records no reader here lays out: these take the record as it came.
void OutputLog_PrevBtl(const void* record);
void OutputLog_ContestResult(const void* record);
void OutputLog_SpPresent(const void* record);

}  // namespace WiFiDatUtil
