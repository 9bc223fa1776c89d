#pragma once

#include <cstdint>
#include <memory>

// The battle against a chosen friend: its clock, rule and random seed. One instance at most.
class WiFiFriendBattleGlobalData {
public:
  static constexpr int kRuleNum = 7;
  // 10 minutes at 30 frames a second.
  static constexpr int32_t kFrameLimit = 18001;

  static std::unique_ptr<WiFiFriendBattleGlobalData> msInstance;

  // A new instance, all zero, in place of any earlier one.
  static void Construct();
  static void Destroy();

  void StartTimer();
  void StopTimer() { mTimerRunning = false; }
  // Once a frame: counts while the timer runs, up to the limit.
  void Update();
  int32_t GetFrameCount() const { return mFrameCount; }
  void SetBattleRule(const int32_t (&rule)[kRuleNum]);
  const int32_t (&GetBattleRule() const)[kRuleNum] { return mRule; }
  void SetRandSeed(int32_t seed) { mRandSeed = seed; }
  int32_t GetRandSeed() const { return mRandSeed; }

private:
  bool mTimerRunning = false;
  int32_t mFrameCount = 0;
  int32_t mRule[kRuleNum] = {};
  int32_t mRandSeed = 0;
};
