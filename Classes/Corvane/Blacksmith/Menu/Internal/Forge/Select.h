#pragma once

#include <string>

#include "Corvane/Shop/Menu/Internal/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Blacksmith {
namespace Menu {
namespace Internal {
namespace Forge {

// The forge's weapon list on the town shops' list screen: the weapons owned, the plate of the
// chosen one, and whether it still has a free effect slot.
class Select : public Corvane::Shop::Menu::Internal::Base {
public:
  static tovix2d::RefPtr<Select> create();
  static std::string getWinLeftTextOfForge();

  virtual unsigned getSelectedWeapon() const = 0;
  virtual bool isRefused() const = 0;

protected:
  Select() : Corvane::Shop::Menu::Internal::Base(SHOP_TYPE_WEAPON_MAA) {}
};

}  // namespace Forge
}  // namespace Internal
}  // namespace Menu
}  // namespace Blacksmith
}  // namespace Corvane
