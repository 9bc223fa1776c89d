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
    mAuto = false;
    mTransitionKind = 1;
    mNoAutoSave = false;
    mSpareGold = false;
    mStayAfterDefeat = false;
    mEnmyMaster[0] = mEnmyMaster[1] = 0;
  }
  // A battle was set up from the field.
  bool IsSetupBattle() const { return mSetup; }
  // Fills the hand-over record: here only the set-up flag and the auto-battle choice.
  void SetupBattleDlvr(bool autoBattle) {
    mSetup = true;
    mAuto = autoBattle;
  }

  // The enemy master id set for the battle, 0 for none.
  int32_t GetEnmyMaster(int i) const { return i >= 0 && i < 2 ? mEnmyMaster[i] : 0; }

  bool mSetup = false;
  bool mAuto = false;
  int32_t mEnmyMaster[2] = {0, 0};
  // How the encounter is shown: 0 none, 2 rotating blur, 3 bars, any other a zooming blur.
  int32_t mTransitionKind = 1;
  // No auto-save after the battle.
  bool mNoAutoSave = false;
  // A defeat keeps the gold.
  bool mSpareGold = false;
  // A defeat leaves the player where it is.
  bool mStayAfterDefeat = false;
  int32_t mBattleIndex = -1;
};
