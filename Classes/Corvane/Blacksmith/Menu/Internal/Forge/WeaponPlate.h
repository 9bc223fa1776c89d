#pragma once

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Blacksmith {
namespace Menu {
namespace Internal {
namespace Forge {

// The panel of one piece of equipment: name with its added-effect count, weapon kind, worn
// mark, grade stars, innate and added effects and the six bonuses. The forge's weapon window
// also previews one effect about to be added.
class WeaponPlate : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<WeaponPlate> create();
  // Over a node of the caller's own scene that holds the plate's nodes.
  static tovix2d::RefPtr<WeaponPlate> create(Tovix2dEx::CreatorHelper::InitializationParameter parameter);

  // A uid without a record leaves the plate as it was. With preview, effect is shown as if
  // it were added.
  virtual void setWeapon(unsigned int uid, int effect, bool preview) = 0;

protected:
  WeaponPlate() = default;
};

namespace Effect {
std::string getEquipEffectName(int effect);
std::string getEquipEffectHelp(int effect);
}  // namespace Effect

}  // namespace Forge
}  // namespace Internal
}  // namespace Menu
}  // namespace Blacksmith
}  // namespace Corvane
