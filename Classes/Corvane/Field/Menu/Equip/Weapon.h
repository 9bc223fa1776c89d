#pragma once

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Equip {

// The field's equipment menu, where pieces can be thrown away. The field menus are not built
// yet: a menu node that leaves only when its process state is set from outside.
class Weapon : public Corvane::Menu::Base {
public:
  static tovix2d::RefPtr<Weapon> create();

protected:
  Weapon() = default;
};

}  // namespace Equip
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
