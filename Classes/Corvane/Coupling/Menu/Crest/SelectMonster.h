#pragma once
#include <cstdint>

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class MonsterList;
}
namespace Coupling {
namespace Menu {
namespace Crest {

class SelectMonsterFeatWindow;

// The second crest screen: every kept monster in a grid, the tapped one's traits beside it.
// Its decision goes on to the trait choice, or straight to the confirmation when the monster
// has no trait the crest can strengthen; a monster with a crest asks first.
class SelectMonster : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<SelectMonster> create(unsigned crest);
  InitializationParameter initializationParameter() override { return "2D/scene/mix/kz_menu_monster_select.ccreator"; }

  // Read-only, for tests: 0 while no monster is chosen.
  virtual unsigned getChosenUid() const = 0;
  virtual Corvane::Menu::MonsterList& getMonsterList() const = 0;
  virtual SelectMonsterFeatWindow& getDetailWindow() const = 0;

protected:
  SelectMonster() = default;
};

}  // namespace Crest
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
