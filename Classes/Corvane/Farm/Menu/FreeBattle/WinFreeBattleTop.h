#pragma once

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace FreeBattle {

// The free battle top window. Opening it fills the free battle data (unless it reopens after a
// battle) and heals every monster; its first row starts the battle, the next two set up a side.
// Its list, pages and the rule row are not built yet: the rows are decided through decideRow.
class WinFreeBattleTop : public Corvane::Menu::Base {
public:
  enum eRow : int32_t { Start = 0, SetupEnemy = 1, SetupAlly = 2, Rule = 3 };

  // returning: false when the scene opens from the field, true when the window reopens after
  // the result screen.
  static tovix2d::RefPtr<WinFreeBattleTop> create(bool returning);

  virtual bool isReturning() const = 0;
  // What a single decide on a row does; rows not built yet leave the window as it is.
  virtual void decideRow(int row) = 0;

protected:
  WinFreeBattleTop() = default;
};

}  // namespace FreeBattle
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
