#pragma once

#include <cstdint>

#include "Corvane/Coupling/Menu/Coupling/SubMenuBase.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

// The choice of the skill sets the child keeps: as many rows may be ticked as the child's
// allowance; the ticked rows go to the six selection slots, and the last tick opens the
// final check.
class SkillReceive : public SubMenuBase<Corvane::Menu::WindowBase> {
public:
  static constexpr const char* kSceneFile = "2D/scene/mix/kz_menu_skill_receive.ccreator";
  static constexpr const char* kDetailSceneFile = "2D/scene/field_skill/kz_list_skill_details.ccreator";

  static tovix2d::RefPtr<SkillReceive> create(CouplingData& data);

  InitializationParameter initializationParameter() override { return kSceneFile; }

  // The close button of the demon-book breeding: it asks before the child is given up.
  virtual void tapCloseButton(const Corvane::Menu::Button::CallbackInfo& info) = 0;

  // Read-only views for the owner.
  virtual Corvane::Menu::List::RadioButton* getList() const = 0;
  virtual int32_t getRemainCount() const = 0;
  virtual int32_t getMaxCount() const = 0;
  virtual int32_t getShownSkill() const = 0;

protected:
  explicit SkillReceive(CouplingData& data) : SubMenuBase(data) {}
};

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
