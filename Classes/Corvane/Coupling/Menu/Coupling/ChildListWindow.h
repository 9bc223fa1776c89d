#pragma once

#include <array>
#include <functional>

#include "Corvane/Coupling/Menu/Coupling/CouplingData.h"
#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class MonsterPlate;
namespace Icon {
class New;
}
}  // namespace Menu

namespace Coupling {
namespace Menu {
namespace Coupling {

// One child candidate of the parent selection: plate, rank letter, the arrow of a child that
// outranks both parents and the badge of a kind that never joined. Built on a node of the
// owner's scene; hidden until filled.
class ChildListIcon : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<ChildListIcon> create(InitializationParameter parameter);

  ~ChildListIcon() override = default;

  // `parentRank`: the higher rank of the two parents.
  virtual void setMonsterInfo(const MONSTER_INFO& child, int parentRank, int unused) = 0;
  virtual void setTapCallback(std::function<void()> callback) = 0;
  virtual Corvane::Menu::MonsterPlate& plate() = 0;

  // The rank letter, for ranks 0 to 9.
  static const char* rankLetter(int rank);

protected:
  ChildListIcon() = default;
};

// The up to ten child candidates of the chosen pair; a tap marks one and reports its index.
class ChildListWindow : public Tovix2dEx::CreatorHelper {
public:
  static constexpr int kIconNum = 10;

  static tovix2d::RefPtr<ChildListWindow> create(InitializationParameter parameter);

  ~ChildListWindow() override = default;

  virtual void setChild(CouplingData& couplingData) = 0;
  virtual void setSelectCallback(std::function<void(int)> callback) = 0;
  virtual ChildListIcon& icon(int index) = 0;

protected:
  ChildListWindow() = default;
};

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
