#pragma once

#include <cstdint>
#include <functional>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Icon {

// The twelve buttons of the field's root menu, each shown only when the player owns its entry,
// refused while its rule says no, and badged while it has something new.
class FieldMenuIcon : public Tovix2dEx::CreatorHelper {
public:
  enum eFieldMenuId : int32_t {
    Item = 0,
    Technique = 1,
    Equip = 2,
    Strategy = 3,
    Skill = 4,
    Travel = 5,
    Full = 6,
    Library = 7,
    Save = 8,
    Communication = 9,
    TechniquePlayer = 10,
    Recovery = 11,
    FieldMenu = 0xFFFF,
  };
  using IdCallback = std::function<void(eFieldMenuId)>;

  // allEnabled: every owned button reacts and none carries a badge (the shortcut screen).
  static tovix2d::RefPtr<FieldMenuIcon> create(bool allEnabled);
  static tovix2d::RefPtr<FieldMenuIcon> create(const InitializationParameter& parameter, bool allEnabled);

  static bool isActiveMenu(eFieldMenuId id);
  static bool isDispNewIcon(eFieldMenuId id);
  // The one entry that explains its own refusal: it stays touchable and only looks greyed.
  static bool isUniqueNGMenu(eFieldMenuId id);
  static void disableNewIcon(eFieldMenuId id);

  virtual void setCallback(IdCallback callback) = 0;
  virtual void setEnableTouch(bool enable) = 0;
  // Again whenever availability may have changed.
  virtual void updateState() = 0;

protected:
  FieldMenuIcon() = default;
};

}  // namespace Icon
}  // namespace Menu
}  // namespace Corvane
