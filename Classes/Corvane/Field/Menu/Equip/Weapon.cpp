#include "Corvane/Field/Menu/Equip/Weapon.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Equip {
namespace {

class WeaponImpl final : public Weapon {};

}  // namespace

tovix2d::RefPtr<Weapon> Weapon::create() { return Tovix2dEx::createNode<WeaponImpl, Weapon>(); }

}  // namespace Equip
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
