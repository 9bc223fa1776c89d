#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BattleView/BattleCharacter.h"

namespace Vop::Mobile {
class RenderNodeMobile;
}

// The battle scene object: it runs the battle engine once a frame. The battle view is not
// built: what the engine asks of the view (the 3D view shown, the map, the monsters' models,
// the fade) is kept and recorded, and never waits.
class BattleMain {
public:
  BattleMain();
  virtual ~BattleMain();
  BattleMain(const BattleMain&) = delete;
  BattleMain& operator=(const BattleMain&) = delete;

  // The scene object in use, or null (the auto battle runs the engine without one).
  static BattleMain* GetInstance();

  void InitScene();
  // 0 once the battle has ended.
  int Update();
  void ExitScene();

  void SetDisp(bool on);
  bool IsDisp() const { return m_disp; }
  void MnsChangeReset();
  bool isinitialized() const { return m_initialized; }
  void SetFadeInstant(int screen, int value);
  void ReadMap(int map);
  void ReleaseMap();
  BattleCharacter* CreateMonster(int side, int slot, int kind);
  void DeleteMonster(int side, int slot);
  BattleCharacter* GetMonster(int side, int slot);
  // The battle's 3D root, or none before the 3D view is made. Not owned: the scene render tree
  // holds it as its 3D layer.
  Vop::Mobile::RenderNodeMobile* GetGfxRoot() const { return m_gfxRoot; }
  void SetGfxRoot(Vop::Mobile::RenderNodeMobile* root) { m_gfxRoot = root; }

  // What the engine asked, in order ("SetDisp 1", "ReadMap 3" ...).
  const std::vector<std::string>& Calls() const { return m_calls; }

private:
  std::vector<std::string> m_calls;
  std::unique_ptr<BattleCharacter> m_monsters[2][4];
  bool m_disp = false;
  bool m_initialized = false;
  bool m_running = false;
  Vop::Mobile::RenderNodeMobile* m_gfxRoot = nullptr;
};
