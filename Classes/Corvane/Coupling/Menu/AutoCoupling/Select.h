#pragma once

#include <functional>
#include <vector>

#include "Corvane/Coupling/Menu/AutoCoupling/Machine.h"
#include "Corvane/Menu/WindowBase.h"
#include "GameData/KeyRecords.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class MonsterList;
}
namespace Coupling {
namespace Menu {
namespace AutoCoupling {
namespace Menu {
class Formation;
}

// The party for an automatic breeding: the offered monsters, the formation they are dragged
// into, the touched monster's compact status and the confirmation that sends them away.
class Select : public Corvane::Menu::WindowBase {
public:
  static constexpr const char* kSceneFile = "2D/scene/mix/kz_menu_monster_auto.ccreator";
  // The uids of the sent monsters and the record to store, its start set.
  using DecideCallback = std::function<void(const std::vector<unsigned>&, const AUTOCOUPLING_INFO&)>;

  static tovix2d::RefPtr<Select> create(const Machine& machine);

  InitializationParameter initializationParameter() override { return kSceneFile; }
  virtual void setCallbackDecide(DecideCallback f) = 0;

  // Read-only views for the owner and tests.
  virtual Corvane::Menu::MonsterList& monsterList() = 0;
  virtual Menu::Formation& formation() = 0;

protected:
  Select() = default;
};

}  // namespace AutoCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
