#pragma once

#include <memory>
#include <vector>

#include "Corvane/Menu/MonsterFormation.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Menu/WindowBase.h"
#include "GameData/MonsterInfo.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace FreeBattle {

// The plates of a side's occupied slots, in slot order, each on the slot's own copy.
std::vector<Corvane::Menu::MonsterPlateInfo> makePartyData(const MONSTER_INFO (&slots)[4]);

// The formation of one side of the free battle over the kept monsters. Deciding rewrites the
// side's slots from the formation (empty slots after the placed ones); the save is not touched.
class FreeBattleOrganize : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<FreeBattleOrganize> create(MONSTER_INFO (&party)[4], MONSTER_INFO (&standby)[4]);

  virtual Corvane::Menu::MonsterFormation& formation() const = 0;
  // What the formation's decide button does.
  virtual void decide() = 0;

protected:
  FreeBattleOrganize() = default;
};

}  // namespace FreeBattle
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
