#pragma once

#include <cstdint>
#include <memory>

#include "App/SceneMenuBase.h"
#include "tovix2d/base/RefPtr.h"

struct CUSTOMMONSTER_PARAM;
namespace Corvane {
namespace Menu {
class Manager;
}
}  // namespace Corvane

// The new-game set-up: hero, name and first custom monster, then a new game in the field.
class ScenePlayerSetting : public SceneMenuBase {
public:
  enum eStep : int32_t { eStep_Start = 0, eStep_Character = 1, eStep_CustomMonster = 2, eStep_Finished = 3 };

  static std::unique_ptr<Vop::SceneBase> Create();

  ScenePlayerSetting();
  ~ScenePlayerSetting() override;
  bool OnInitialize() override;
  void OnUpdate() override;

  // Settings of the player that outlive the reset of a new game.
  virtual void setKeepSystemData();
  virtual void updateSystemData();

  int32_t step() const { return m_step; }

protected:
  // Resets the game record to a new game with the player's choices and asks for the field.
  void StartNewGame(signed char playerType, const unsigned char* name, const CUSTOMMONSTER_PARAM* monster);

private:
  void pushCharacterSelect();
  void toTitle();

  int32_t m_step = eStep_Start;
  tovix2d::RefPtr<Corvane::Menu::Manager> m_menuManager;
  uint32_t m_bgmVolume = 0;
  uint32_t m_seVolume = 0;
  bool m_flag1700 = false;
  bool m_flag1701 = false;
  bool m_flag1702 = false;
  bool m_flag1705 = false;
  // 1 from flag 1707, 2 from flag 1706, else 0.
  uint8_t m_threeWay = 0;
};
