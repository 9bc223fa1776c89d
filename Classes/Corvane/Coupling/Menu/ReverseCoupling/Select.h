#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "Corvane/Menu/WindowBase.h"
#include "GameData/MonsterInfo.h"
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
class ChildDetail;
}  // namespace Coupling
namespace ReverseCoupling {

// The pairs one child tree allows, each with its own parents and the child it would give; on
// decision the child's detail, from which the breeding goes on.
class Select : public Corvane::Menu::WindowBase {
public:
  using Pair = std::pair<const MONSTER_INFO*, const MONSTER_INFO*>;
  static constexpr int kPlateNum = 4;

  static tovix2d::RefPtr<Select> create(Coupling::CouplingData& data, const MONSTER_INFO* child,
                                        std::vector<Pair>&& pairs);

  virtual void setDecideCallback(std::function<void()> callback) = 0;

  // Read-only, for the owner and tests.
  virtual Corvane::Menu::List::RadioButton* getList() const = 0;
  virtual int selectedRow() const = 0;
  virtual bool isDecisionEnabled() const = 0;
  virtual Corvane::Menu::MonsterPlateFixedSize& getPlate(int k) const = 0;
  virtual Coupling::ChildDetail& getChildDetail() const = 0;
  virtual void onButtonDecide() = 0;

protected:
  Select() = default;
};

}  // namespace ReverseCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
