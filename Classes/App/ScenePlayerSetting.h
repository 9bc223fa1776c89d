#pragma once

#include <cstdint>
#include <memory>

#include "App/SceneMenuBase.h"

struct CUSTOMMONSTER_PARAM;

// The new-game set-up: hero, name and first custom monster, then a new game in the field.
class ScenePlayerSetting : public SceneMenuBase {
public:
  static std::unique_ptr<Vop::SceneBase> Create();

  ScenePlayerSetting();
  void OnUpdate() override;

  // Settings of the player that outlive the reset of a new game.
  virtual void setKeepSystemData();
  virtual void updateSystemData();
  // Resets the game record to a new game with the player's choices and asks for the field.
  void StartNewGame(signed char playerType, const unsigned char* name, const CUSTOMMONSTER_PARAM* monster);

  int32_t step() const { return m_step; }

private:
  int32_t m_step = 0;
  uint32_t m_bgmVolume = 0;
  uint32_t m_seVolume = 0;
  bool m_flag1700 = false;
  bool m_flag1701 = false;
  bool m_flag1702 = false;
  bool m_flag1705 = false;
  // 1 from flag 1707, 2 from flag 1706, else 0.
  uint8_t m_threeWay = 0;
};
