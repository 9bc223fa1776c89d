#pragma once

#include <cstdint>

#include "Corvane/Coupling/Menu/Coupling/ParentDetail.h"
#include "Corvane/Coupling/Menu/Coupling/SubMenuBase.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class MonsterList;
}
namespace Coupling {
namespace Menu {
namespace Coupling {

class ChildListWindow;
class ParentStatusWindow;
class ChildDetail;

// The first screen of a breeding: two parents dragged or chosen from the kept monsters, the
// candidates of the pair, one candidate in detail, then the confirmations before the sex choice.
// In a marriage meeting one slot holds the partner and only the other is chosen.
class ParentSelect : public SubMenuBase<Corvane::Menu::WindowBase> {
public:
  static constexpr const char* kSceneFile = "2D/scene/mix/kz_menu_breed.ccreator";

  static tovix2d::RefPtr<ParentSelect> create(CouplingData& data);

  InitializationParameter initializationParameter() override { return kSceneFile; }

  // Read-only views for the owner.
  virtual int getPanel() const = 0;
  virtual uint32_t getSelectUid() const = 0;
  virtual Corvane::Menu::MonsterList& monsterList() = 0;
  virtual ParentStatusWindow& statusWindow(eParentType side) = 0;
  virtual ParentDetail& parentDetail() = 0;
  virtual ChildListWindow& childListWindow() = 0;
  virtual ChildDetail& childDetail() = 0;

protected:
  explicit ParentSelect(CouplingData& data) : SubMenuBase(data) {}
};

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
