#pragma once

#include <functional>
#include <vector>

#include "Corvane/Coupling/Menu/ReverseCoupling/Factory.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class MonsterPlateFixedSize;
namespace List {
class RadioButton;
}
}  // namespace Menu
namespace Coupling {
namespace Menu {
namespace Coupling {
class CouplingData;
}
namespace ReverseCoupling {

// The child trees of one recipe, a row each with the father side and the mother side; a
// selected row shows the four grandparents and the child the shown pair would give. Deciding
// goes on to breeding when each side has one monster, else asks to choose among them.
class Assemblies : public Corvane::Menu::WindowBase {
public:
  static constexpr int kPlateNum = 4;

  static tovix2d::RefPtr<Assemblies> create(Coupling::CouplingData& data, const MONSTER_INFO* child,
                                            std::vector<CHILD_TREE>&& trees);

  // Asked to choose among several monsters of a side.
  virtual void setSelectCallback(std::function<void(CHILD_TREE)> callback) = 0;
  // The pair is settled in the flow record.
  virtual void setDecideCallback(std::function<void(CHILD_TREE)> callback) = 0;

  // Read-only, for the owner and tests.
  virtual Corvane::Menu::List::RadioButton* getList() const = 0;
  virtual int selectedRow() const = 0;
  virtual bool isDecisionEnabled() const = 0;
  // Father plates 1 and 2, then mother plates 1 and 2.
  virtual Corvane::Menu::MonsterPlateFixedSize& getPlate(int k) const = 0;
  virtual void onButtonDecide() = 0;

protected:
  Assemblies() = default;
};

}  // namespace ReverseCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
