#pragma once

#include <vector>

#include "Corvane/Menu/WindowBase.h"
#include "GameData/MonsterInfo.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Choice {
class Main;
}
}  // namespace Menu
namespace Coupling {
namespace Menu {
namespace Coupling {
class CouplingData;
namespace Search {

// The breeding search top: the four search conditions with their editing screens, the rank
// comparison tabs, and the search button that runs the child search behind a wait window and
// opens the result screen.
class Top : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<Top> create(CouplingData& data);

  virtual tovix2d::Node& getNodeWinModals() = 0;
  virtual tovix2d::Node& getNodePlateBlack() = 0;
  // Kind 0 to 3: "node_index_condition_01" to "_04".
  virtual tovix2d::Node& getNodeCondition(int kind) = 0;
  // The decision button's step; also what the tests press.
  virtual void onDecideButton() = 0;
  // The wait window's cancel button.
  virtual void onCancelButton() = 0;
  // Deciding the row of condition i.
  virtual void openCondition(int kind) = 0;
  // A rank tab.
  virtual void selectRankOption(int option) = 0;
  virtual Corvane::Menu::Choice::Main* getConditionList(int kind) const = 0;
  virtual bool isSearching() const = 0;
  virtual bool isWaitWindowShown() const = 0;
  virtual const std::vector<const MONSTER_INFO*>& children() const = 0;

protected:
  Top() = default;
};

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
