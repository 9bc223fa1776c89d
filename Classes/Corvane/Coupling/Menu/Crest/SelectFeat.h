#pragma once
#include <vector>

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

struct MONSTER_INFO;

namespace Corvane {
namespace Menu {
namespace List {
class RadioButton;
}  // namespace List
}  // namespace Menu
}  // namespace Corvane

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Crest {

// The monster's traits that the crest can strengthen, each beside its SP form. The screen
// moves on to the confirmation by itself once as many traits as the crest allows are ticked.
class SelectFeat : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<SelectFeat> create(const MONSTER_INFO& monster, unsigned crest);
  InitializationParameter initializationParameter() override {
    return "2D/scene/mix/kz_menu_characteristic_select.ccreator";
  }

  // Row taps: kind 0 ticks the row's trait, kind 2 unticks it.
  virtual void tapRow(unsigned index, int kind) = 0;
  // Read-only, for tests.
  virtual const std::vector<int>& getCandidates() const = 0;
  virtual const std::vector<int>& getChosen() const = 0;
  virtual int getSelectNum() const = 0;
  // Null when the monster has no candidate.
  virtual Corvane::Menu::List::RadioButton* getList() const = 0;

protected:
  SelectFeat() = default;
};

}  // namespace Crest
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
