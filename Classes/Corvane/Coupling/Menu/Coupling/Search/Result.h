#pragma once

#include <string>
#include <vector>

#include "Corvane/Menu/WindowBase.h"
#include "GameData/MonsterInfo.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class MonsterList;
}
namespace Coupling {
namespace Menu {
namespace Coupling {
class CouplingData;
class ChildDetail;
namespace Search {
namespace List {
struct stFamily;
}

// The children the child search found, highest rank first; a tapped child shows its detail,
// whose decision runs the pair search for that kind behind the wait window and opens the
// combination list.
class Result : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<Result> create(std::vector<const MONSTER_INFO*>& children, CouplingData& data);

  virtual void searchStart() = 0;
  virtual void openMonsterStatus(const MONSTER_INFO* child) = 0;
  virtual std::string getHeaderText() const = 0;
  virtual tovix2d::Node& getNodeWinModals() = 0;
  virtual tovix2d::Node& getNodePlateBlack() = 0;
  // A plate of the grid was tapped.
  virtual void onTapPlate(const MONSTER_INFO* child, bool plateVisible) = 0;
  virtual void onCancelButton() = 0;
  virtual void onDetailClose() = 0;
  virtual Corvane::Menu::MonsterList* getMonsterList() const = 0;
  virtual ChildDetail* getChildDetail() const = 0;
  virtual const MONSTER_INFO* chosenChild() const = 0;
  virtual const std::vector<const List::stFamily*>& pairs() const = 0;
  virtual int touchLock() const = 0;
  virtual bool isSearching() const = 0;

protected:
  Result() = default;
};

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
