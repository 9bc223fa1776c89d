#pragma once

#include <string>
#include <utility>

#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterStatusMini/Base.h"
#include "GameData/MonsterInfo.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatusMini {

// What the Basic and Parameter pages share: a plate in button mode whose tap opens the full
// status, and the name with the family icon.
class PlatePage : public Base {
public:
  void setTouchEnabled(bool on) override { m_plate->enableTouchInput(on); }
  void hideHibernationMark() override { m_plate->setVisibleStatusIcon(false); }

  MonsterPlate& plate() { return *m_plate; }

protected:
  // source names the page in the error of a tap without a monster.
  PlatePage(ManagerGetter getter, const char* source) : m_getter(std::move(getter)), m_source(source) {}

  void createPlate();
  // The plate points at the page's own copy, so the caller's record may go.
  void showOnPlate(const MONSTER_INFO& info);

private:
  void openStatus();

  ManagerGetter m_getter;
  const char* m_source;
  MONSTER_INFO m_monster{};
  tovix2d::RefPtr<MonsterPlate> m_plate;
};

// "lab_name": the monster's name, or its kind name when it has none.
void showName(tovix2d::Node& tree, const MONSTER_INFO& info);
// "spr_icon_family" beside the name, on its left.
void showFamilyIcon(tovix2d::Node& tree, const MONSTER_INFO& info);

}  // namespace MonsterStatusMini
}  // namespace Menu
}  // namespace Corvane
