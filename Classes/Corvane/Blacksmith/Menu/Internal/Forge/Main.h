#pragma once

#include "Corvane/Menu/Blank.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Blacksmith {
namespace Menu {
namespace Internal {
namespace Forge {
namespace Effect {
class Select;
class WeaponWindow;
}  // namespace Effect

// The forge for one weapon: the effect list (and above it the material window) on one menu
// manager, the weapon window on another. It ends when both are empty.
class Main : public Corvane::Menu::Blank {
public:
  static tovix2d::RefPtr<Main> create(unsigned int uid);

  virtual Effect::Select& getEffectList() const = 0;
  virtual Effect::WeaponWindow& getWeaponWindow() const = 0;
  virtual bool isForged() const = 0;

protected:
  Main() = default;
};

}  // namespace Forge
}  // namespace Internal
}  // namespace Menu
}  // namespace Blacksmith
}  // namespace Corvane
