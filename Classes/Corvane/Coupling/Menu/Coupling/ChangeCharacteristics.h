#pragma once

#include <cstdint>

#include "Corvane/Coupling/Menu/Coupling/SubMenuBase.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

// The choice of one parent trait that the child takes in place of one of its own: a tick in
// each list, every tick limiting what the other list offers, then the size and decision boxes;
// yes leaves the pair in the child's optional traits and opens the sex choice.
class ChangeCharacteristics : public SubMenuBase<Corvane::Menu::WindowBase> {
public:
  static constexpr const char* kSceneFile = "2D/scene/mix/kz_menu_characteristic_receive.ccreator";

  static tovix2d::RefPtr<ChangeCharacteristics> create(CouplingData& data);

  InitializationParameter initializationParameter() override { return kSceneFile; }

  // Read-only views for the owner.
  virtual Corvane::Menu::List::RadioButton* getParentList() const = 0;
  virtual Corvane::Menu::List::RadioButton* getChildList() const = 0;
  virtual uint16_t parentTrait(uint32_t row) const = 0;
  virtual uint8_t parentSource(uint32_t row) const = 0;
  virtual bool parentAvailable(uint32_t row) const = 0;
  virtual uint16_t childTrait(uint32_t row) const = 0;
  virtual bool childAvailable(uint32_t row) const = 0;

protected:
  explicit ChangeCharacteristics(CouplingData& data) : SubMenuBase(data) {}
};

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
