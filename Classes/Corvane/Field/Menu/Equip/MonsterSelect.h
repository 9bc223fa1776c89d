#pragma once

#include "Corvane/Menu/MonsterSelect/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Equip {

// The pick of the monster whose equipment is changed; the dead cannot be picked.
class MonsterSelect : public Corvane::Menu::MonsterSelect::Base {
public:
  struct Initializer {
    static tovix2d::RefPtr<MonsterSelect> create();
  };

protected:
  MonsterSelect() : Base(Base::Large, Corvane::Menu::MonsterPlateAndSimpleStatus::Weapon) {}
};

}  // namespace Equip
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
