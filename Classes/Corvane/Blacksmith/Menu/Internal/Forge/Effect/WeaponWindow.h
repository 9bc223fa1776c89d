#pragma once

#include "Corvane/Menu/Blank.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Vec2.h"

namespace Corvane {
namespace Blacksmith {
namespace Menu {
namespace Internal {
namespace Forge {

class WeaponPlate;

namespace Effect {

// The forge's weapon window: the plate previewing the chosen effect, and that effect's help.
class WeaponWindow : public Corvane::Menu::Blank {
public:
  static tovix2d::RefPtr<WeaponWindow> create(unsigned int uid);

  InitializationParameter initializationParameter() override { return "2D/scene/blacksmith/kz_menu_blacksmith.ccreator"; }
  virtual void setWeapon(unsigned int uid, int effect, bool preview) = 0;
  virtual void showEffectHelp(int effect) = 0;
  virtual void requestClose(bool on) = 0;
  virtual tovix2d::Vec2 getWeaponPosition() = 0;
  virtual WeaponPlate& getPlate() const = 0;

protected:
  WeaponWindow() = default;
};

}  // namespace Effect
}  // namespace Forge
}  // namespace Internal
}  // namespace Menu
}  // namespace Blacksmith
}  // namespace Corvane
