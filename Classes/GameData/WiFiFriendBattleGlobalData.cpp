/*
 * Holds the state of one friend battle in a single replaceable instance, whose frame clock
 * advances only while started.
 */
#include "GameData/WiFiFriendBattleGlobalData.h"

#include <algorithm>

std::unique_ptr<WiFiFriendBattleGlobalData> WiFiFriendBattleGlobalData::msInstance;

void WiFiFriendBattleGlobalData::Construct() { msInstance = std::make_unique<WiFiFriendBattleGlobalData>(); }

void WiFiFriendBattleGlobalData::Destroy() { msInstance.reset(); }

void WiFiFriendBattleGlobalData::StartTimer() {
  mFrameCount = 0;
  mTimerRunning = true;
}

void WiFiFriendBattleGlobalData::Update() {
  // The count stops at 18001, one past the 18000 frames of ten minutes.
  if (mTimerRunning && mFrameCount < kFrameLimit) ++mFrameCount;
}

void WiFiFriendBattleGlobalData::SetBattleRule(const int32_t (&rule)[kRuleNum]) {
  std::copy(rule, rule + kRuleNum, mRule);
}
