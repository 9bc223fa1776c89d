#pragma once

#include <cstdint>

#include "Corvane/Menu/WindowBase.h"
#include "GameData/MonsterInfo.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class NumericalSelectWindow;
namespace List {
class RadioButton;
}
}  // namespace Menu

namespace Field {
namespace Menu {
namespace Skill {

// Gives a monster's free skill points to one of its skill sets: the new total is picked in a
// numerical window that previews the levels it reaches, and is written into the save at once.
class Allocation : public Corvane::Menu::WindowBase {
public:
  // Pushed by its opener on the opener's menu manager.
  static tovix2d::RefPtr<Allocation> create(unsigned uid, bool useCloseButton);

  virtual MONSTER_INFO& getMonsterInfo() const = 0;
  virtual MONSTER_SKILL& getSelectSkill() const = 0;
  virtual void setActionListItemAll(unsigned preview) = 0;
  virtual void makeActionList() = 0;

  // Absent for a monster without skill sets.
  virtual Corvane::Menu::List::RadioButton* getSkillList() const = 0;
  virtual Corvane::Menu::List::RadioButton* getActionList() const = 0;
  virtual Corvane::Menu::NumericalSelectWindow* getNumericalWindow() const = 0;

protected:
  Allocation() = default;
};

}  // namespace Skill
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
