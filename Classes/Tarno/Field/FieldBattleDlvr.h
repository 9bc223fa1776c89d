#pragma once

#include <cstdint>

// The battle hand-over filler, kept here until the hand-over record is built: it only holds the
// flags the controller reads after a battle.
class FieldBattleDlvr {
public:
  FieldBattleDlvr() = default;
  FieldBattleDlvr(const FieldBattleDlvr&) = delete;
  FieldBattleDlvr& operator=(const FieldBattleDlvr&) = delete;

  void Reset() {
    mSetup = false;
    mNoAutoSave = false;
    mSpareGold = false;
    mStayAfterDefeat = false;
  }
  // A battle was set up from the field.
  bool IsSetupBattle() const { return mSetup; }

  bool mSetup = false;
  // No auto-save after the battle.
  bool mNoAutoSave = false;
  // A defeat keeps the gold.
  bool mSpareGold = false;
  // A defeat leaves the player where it is.
  bool mStayAfterDefeat = false;
  int32_t mBattleIndex = -1;
};
