#pragma once

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace FreeBattle {

// The free battle top window. Opening it fills the free battle data (unless it reopens after a
// battle) and heals every monster; its rows start the battle, set up either side or choose the
// rules. Two pages show both sides' parties and standby.
class WinFreeBattleTop : public Corvane::Menu::WindowBase {
public:
  enum eRow : int32_t { Start = 0, SetupEnemy = 1, SetupAlly = 2, Rule = 3 };

  // returning: false when the scene opens from the field, true when the window reopens after
  // the result screen.
  static tovix2d::RefPtr<WinFreeBattleTop> create(bool returning);

  virtual bool isReturning() const = 0;
  // What a single decide on a row of the list does.
  virtual void decideRow(int row) = 0;
  // The rule set's name into "lab_rule_name"; a rule item outside 0-2 leaves it as it is.
  virtual void updateRuleName() = 0;

protected:
  WinFreeBattleTop() = default;
};

}  // namespace FreeBattle
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
