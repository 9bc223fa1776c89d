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
namespace Coupling {
namespace Search {

// Picks the one kept monster every searched pair must contain: the kept monsters of both
// sexes, those below level 10 greyed, with a detail panel whose button fixes the parent.
class ParentSingle : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<ParentSingle> create();

  virtual Corvane::Menu::MonsterList* getMonsterList() const = 0;
  // The uid the detail panel shows, 0 when none.
  virtual uint32_t shownUid() const = 0;
  // The choose button of the detail panel.
  virtual void onDecideButton() = 0;

protected:
  ParentSingle() = default;
};

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
