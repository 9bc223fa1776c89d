#pragma once

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace FreeBattle {

// The free battle top window. Its window and list are not built yet: a menu node that leaves
// only when its process state is set from outside.
class WinFreeBattleTop : public Corvane::Menu::Base {
public:
  // returning: false when the scene opens from the field, true when the window reopens after
  // the result screen.
  static tovix2d::RefPtr<WinFreeBattleTop> create(bool returning);

  virtual bool isReturning() const = 0;

protected:
  WinFreeBattleTop() = default;
};

}  // namespace FreeBattle
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
