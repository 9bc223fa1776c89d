#pragma once

#include <cstdint>

// What the battle menus are told of the engine's events. The menus implement it and register
// one object; the engine does not own it.
class BattleCallbackFunc {
public:
  virtual void MnsActMagic(uint8_t side, uint8_t slot) = 0;
  virtual void MnsActAtack(uint8_t side, uint8_t slot) = 0;
  virtual void MnsActScout(uint8_t slot) = 0;
  virtual void MnsChgStatus(uint8_t side, uint8_t slot) = 0;
  virtual void ClearItemIcon() = 0;
  virtual void ClearLeaderIcon() = 0;
  // A positive change is damage, a negative one recovery, 0 only refreshes.
  virtual void MnsActDamage(uint8_t side, uint8_t slot, int32_t change) = 0;
  virtual void MnsActDead(uint8_t side, uint8_t slot) = 0;
  virtual void MnsActRebirth(uint8_t side, uint8_t slot) = 0;
  virtual void PreAttack() = 0;
  virtual ~BattleCallbackFunc() = default;
};

// Forwards each event to the registered object; without one every event is dropped, so the
// engine runs the same without menus (auto battle, scenario skip).
class BattleCallback {
public:
  BattleCallback();
  static void SetCallbackClass(BattleCallbackFunc* callback);
  static void ClearCallbackClass();

  static void MnsActMagic(uint8_t side, uint8_t slot);
  static void MnsActAtack(uint8_t side, uint8_t slot);
  static void MnsActScout(uint8_t slot);
  static void MnsChgStatus(uint8_t side, uint8_t slot);
  static void ClearItemIcon();
  static void ClearLeaderIcon();
  static void MnsActDamage(uint8_t side, uint8_t slot, int32_t change);
  static void MnsActDead(uint8_t side, uint8_t slot);
  static void MnsActRebirth(uint8_t side, uint8_t slot);
  static void PreAttack();

  static BattleCallbackFunc* mCallback;
};

// What the command menus ask while the player chooses.
class BattleCommond {
public:
  static bool IsEndInputTime();
  // Whether the ally in party slot `slot` may choose the action now.
  static bool CheckActionEnable(int slot, int action);
};
