#pragma once

#include <functional>

#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Manager;
}
namespace Farm {
namespace Menu {
namespace FreeBattle {

using ManagerGetter = std::function<Corvane::Menu::Manager*()>;
using Side = MONSTER_INFO[4];

// Two pages over a node of the top window: both sides' parties, then both sides' standby.
class PageControl : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<PageControl> create(tovix2d::Node& node, ManagerGetter getter);

  virtual void setParties(const Side& allyParty, const Side& allyStandby, const Side& enemyParty,
                          const Side& enemyStandby) = 0;
  // 0 the parties page, 1 the standby page.
  virtual Tovix2dEx::CreatorHelper& page(int index) = 0;
};

// A page of the page control.
class PageBase : public Tovix2dEx::CreatorHelper {
public:
  explicit PageBase(PageControl& control) : m_control(control) {}
  PageControl& pageControl() const { return m_control; }

private:
  PageControl& m_control;
};

enum eParty : int32_t { Parties = 0, Standby = 1 };

// One page: the own and the opponent's four slots of one row (party or standby). The plates show
// the game state's record of each uid; touching one opens its status above the menu on top.
class PartyMain : public PageBase {
public:
  static tovix2d::RefPtr<PartyMain> create(PageControl& control, ManagerGetter getter, eParty kind);

  virtual void setPartyMember(const Side& ally, const Side& enemy) = 0;
  virtual const ManagerGetter& managerGetter() const = 0;

protected:
  explicit PartyMain(PageControl& control) : PageBase(control) {}
};

}  // namespace FreeBattle
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
