#pragma once

#include <functional>
#include <string>

#include "Corvane/Blacksmith/Menu/Internal/Forge/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Blacksmith {
namespace Menu {
namespace Internal {
namespace Forge {
namespace Effect {
namespace Material {

// The materials of one effect with their required and owned counts, and the forge button.
class Confirm : public Forge::Base {
public:
  enum eMaterialIcon : int32_t { Bronze = 0, Silver = 1, Gold = 2 };

  static tovix2d::RefPtr<Confirm> create(unsigned int uid, unsigned int effect);
  static std::string getMaterialIconPath(eMaterialIcon icon);

  InitializationParameter initializationParameter() override {
    return "2D/scene/blacksmith/kz_menu_material_select.ccreator";
  }
  virtual void setWeaponAndEffect(unsigned int uid, unsigned int effect) = 0;
  virtual void setCloseCallback(std::function<void()> f) = 0;
  virtual void setForgedCallback(std::function<void()> f) = 0;

  // The forge button's tap, and whether a material is short, for owners' checks.
  virtual void tapForge() = 0;
  virtual bool isShortage() const = 0;

protected:
  Confirm() = default;
};

}  // namespace Material
}  // namespace Effect
}  // namespace Forge
}  // namespace Internal
}  // namespace Menu
}  // namespace Blacksmith
}  // namespace Corvane
