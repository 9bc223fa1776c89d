#pragma once

#include "Corvane/Menu/Window/TitleAndChoice.h"
#include "GameData/MonsterInfo.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace FreeBattle {

// The set-up of one side of the free battle: organize, favourite parties, equipment, tactics.
// While it stands, the kept records of the side's monsters hold the side's copies, so the
// field screens it opens edit the copies; leaving it restores every kept record, the party and
// the standby as they were when it opened.
class FreeBattleSetup : public Corvane::Menu::Window::TitleAndChoice {
public:
  static constexpr const char* kSceneFile = "2D/scene/farm/kz_menu_farm_battle_setup.ccreator";
  enum eSide : int32_t { Ally = 0, Enemy = 1 };
  enum eRow : int32_t { Organize = 0, Favorite = 1, Equipment = 2, Tactics = 3 };

  // party and standby are the free battle data's arrays of the side; they outlive the window.
  static tovix2d::RefPtr<FreeBattleSetup> create(int side, MONSTER_INFO (&party)[4], MONSTER_INFO (&standby)[4]);

  // What a single decide on a row does.
  virtual void decideRow(int row) = 0;

protected:
  FreeBattleSetup() = default;
};

}  // namespace FreeBattle
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
