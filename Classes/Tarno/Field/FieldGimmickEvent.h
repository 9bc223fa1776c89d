#pragma once

#include <cstdint>

#include "Tarno/Field/FieldGimmick.h"

// Gimmicks shown by an event flag or the field clock, and the plain set pieces.

// Shown while its flag has the given value and the player is within the view distance.
class FieldGimmickEvent : public FieldGimmick {
public:
  FieldGimmickEvent(uint32_t flag, bool shownWhileSet, uint8_t hitType);
  void init(int resource) override;
  void update() override;
  int GetClassType() const override { return CLASS_EVENT; }
  bool CheckFlag() const;
  uint32_t GetEventFlag() const { return m_flag; }

protected:
  uint32_t m_flag;
  uint8_t m_shownWhileSet;
};

// Shows up late in the day once flag 1502 is set, only while the player is far, then stays.
class FieldGimmickPirateShip : public FieldGimmickEvent {
public:
  static constexpr int kShownFlag = 1503;
  FieldGimmickPirateShip();
  void init(int resource) override;
  void update() override;
  float camDistFade() override;
  bool InitFloor() override;
  void ExitFloor() override {}
  void Enable() override;
  void Disable() override;
  int GetClassType() const override { return CLASS_PIRATE_SHIP; }
  static bool GetStateEvtFlag();
  static void SetStateEvtFlag(bool on);
  bool CheckVisible() const;
};

// Stands open once the four seal flags are set; read only when the map sets it up.
class FieldGimmickUltimateDoor : public FieldGimmick {
public:
  FieldGimmickUltimateDoor() : FieldGimmick(1, 1) {}
  void init(int resource) override;
  int GetClassType() const override { return CLASS_ULTIMATE_DOOR; }
};

// Switches its look by the field clock: frame 0 by day, 1 late.
class FieldGimmickWindow : public FieldGimmick {
public:
  FieldGimmickWindow() : FieldGimmick(0, 2) {}
  void init(int resource) override;
  void update() override;
  int GetClassType() const override { return CLASS_WINDOW; }
  int GetShownFrame() const { return m_frame; }

private:
  int m_frame = -1;
};

// Runs an effect while a script keeps it switched on.
class FieldGimmickWireless : public FieldGimmick {
public:
  FieldGimmickWireless() : FieldGimmick(2, 1) {}
  void init(int resource) override;
  void exit() override;
  void update() override;
  void SetState(uint8_t state) override;
  int GetClassType() const override { return CLASS_WIRELESS; }
  static constexpr int kEffect = 722;
  void DeleteEffect();
  void SetEffect();
  void Stop();
  int GetEffect() const { return m_effect; }
  // The switch watcher is not used on this platform.
  int StartSwitchWatherThread() { return 0; }
  int StopSwitchWatherThread() { return 0; }
  int IsAliveSwitchWatherThread() { return 0; }
  int CheckAliveSwitch() { return 0; }
  int GetWirelessSwitchStatus() { return 0; }
  int GetState_WirelessSwitch() { return 0; }

private:
  int m_effect = -1;
};

class FieldGimmickSimple : public FieldGimmick {
public:
  FieldGimmickSimple(uint8_t hitType, uint8_t viewMode) : FieldGimmick(hitType, viewMode) {}
  int GetClassType() const override { return CLASS_SIMPLE; }
};

// Keep-out walls of key worlds: never hidden.
class FieldGimmickKeepOut : public FieldGimmick {
public:
  FieldGimmickKeepOut() : FieldGimmick(1, 2) {}
  void update() override { attachEnv(); }
  int GetClassType() const override { return CLASS_KEEP_OUT; }
};

// Every gimmick while a demo script is loaded; its locators come only with a later Enable.
class FieldGimmickDemo : public FieldGimmick {
public:
  FieldGimmickDemo() : FieldGimmick(4, 1) {}
  void init(int resource) override;
  int GetClassType() const override { return CLASS_DEMO; }
};
