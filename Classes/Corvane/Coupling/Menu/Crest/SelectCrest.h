#pragma once

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace TwoColumnList {
class TabbedList;
}
}  // namespace Menu
namespace Coupling {
namespace Menu {
namespace Crest {

// The first crest screen: the crests in the bag on one stone tab. Deciding a crest goes on
// to the choice of the monster that takes it.
class SelectCrest : public Corvane::Menu::WindowBase {
public:
  // Its own mark: the use demo's "another crest" comes back here.
  static constexpr int32_t kMenuId = 2;

  static tovix2d::RefPtr<SelectCrest> create();
  InitializationParameter initializationParameter() override { return "2D/scene/mix/kz_menu_stone_select.ccreator"; }

  // Read-only, for tests.
  virtual Corvane::Menu::TwoColumnList::TabbedList& getList() const = 0;

protected:
  SelectCrest() = default;
};

}  // namespace Crest
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
