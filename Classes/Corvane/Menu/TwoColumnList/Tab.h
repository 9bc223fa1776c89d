#pragma once

#include <cstdint>
#include <functional>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace TwoColumnList {

// One category tab above a tabbed list: a picture and a touch area that reports taps.
class Tab : public Tovix2dEx::CreatorHelper {
public:
  // 0 to 8 item categories, 9 all weapons, 10 to 16 the weapon kinds; 17 is no tab picture and
  // 18 means no tab.
  enum eIcon : int32_t {
    ItemAll = 0, ItemRecovery = 1, ItemField = 2, ItemBattle = 3, ItemMeat = 4, ItemSecretSkill = 5,
    ItemStone = 6, ItemKey = 7, ItemOther = 8, WeaponAll = 9, WeaponSword = 10, WeaponSpear = 11,
    WeaponAx = 12, WeaponHammer = 13, WeaponWand = 14, WeaponClaw = 15, WeaponWhip = 16, IconNum = 17, None = 18
  };
  using TapCallback = std::function<void(const Tab&)>;
  static constexpr const char* kSceneFile = "2D/scene/common/kz_pnl_2list.ccreator";

  // An icon without a picture is a run-time error.
  static tovix2d::RefPtr<Tab> create(eIcon icon);

  virtual eIcon getIcon() const = 0;
  virtual void setTouchEnable(bool on) = 0;
  virtual void setCallbackTap(TapCallback callback) = 0;
  virtual void setGrayOut(bool on) = 0;

protected:
  Tab() = default;
};

}  // namespace TwoColumnList
}  // namespace Menu
}  // namespace Corvane
