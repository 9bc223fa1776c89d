#pragma once

#include <vector>

#include "Corvane/Menu/WindowBase.h"
#include "GameData/MonsterInfo.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class MonsterPlateEasy;
namespace List {
class RadioButton;
}
}  // namespace Menu
namespace Coupling {
namespace Menu {
namespace Coupling {
class CouplingData;
class ChildDetail;
namespace Search {
class ChildMonsterParameter;
namespace List {
struct stFamily;
}

// The pairs found for one wanted child as two-tap rows; the selected pair shows the child it
// gives, and a decided pair of breedable kept monsters leads to the breeding flow's sex choice.
class Combi : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<Combi> create(std::vector<const List::stFamily*>& pairs, CouplingData& data, short kind);

  virtual void onSelect(int index) = 0;
  virtual void onDecide(int index) = 0;
  virtual void onDetailDecide() = 0;
  virtual void onDetailClose() = 0;
  virtual void openParentStatus(Corvane::Menu::MonsterPlateEasy& plate) = 0;
  virtual Corvane::Menu::List::RadioButton* getList() const = 0;
  virtual ChildMonsterParameter* getParameterView() const = 0;
  virtual ChildDetail* getChildDetail() const = 0;
  virtual int selectedRow() const = 0;
  virtual bool canDecide() const = 0;
  virtual bool isDecisionEnabled() const = 0;
  virtual const MONSTER_INFO* child() const = 0;

protected:
  Combi() = default;
};

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
