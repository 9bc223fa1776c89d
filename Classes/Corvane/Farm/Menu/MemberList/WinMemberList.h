#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

class Manager;
class MonsterList;
namespace MonsterStatusMini {
class MainPage;
}
namespace List {
class Basic;
}

// Who opened the farm member list: 0 the farm top, 1 the field and the screens that make room
// in the farm, 2 the breeding screens.
enum eMEMBERLISTMODE : int32_t { eMEMBERLISTMODE_FARM = 0, eMEMBERLISTMODE_FIELD = 1, eMEMBERLISTMODE_COUPLING = 2 };

// The farm member list panel: every kept monster in a grid, the compact status of the selected
// one and four actions on it (skill points, rename, sleep or wake, release). It lives inside
// the farm member list menu, which forwards its enable and return moments.
class WinMemberList : public Tovix2dEx::CreatorHelper {
public:
  using ManagerGetter = std::function<Manager*()>;

  static tovix2d::RefPtr<WinMemberList> create(eMEMBERLISTMODE mode, ManagerGetter getter);

  virtual void enable(bool on) = 0;
  virtual void refreshSelection(bool force) = 0;

  // For owners' and tests' checks.
  virtual MonsterList& monsterList() = 0;
  virtual MonsterStatusMini::MainPage& statusPage() = 0;
  virtual List::Basic& subMenu() = 0;
  virtual tovix2d::Node& touchBlockLayer() = 0;
  virtual std::string sleepRowTitle() const = 0;

protected:
  WinMemberList() = default;
};

}  // namespace Menu
}  // namespace Corvane
