#pragma once

#include "tovix2d/base/RefPtr.h"

namespace tovix2d {
class Node;
}
namespace Corvane::Menu {
class Manager;
}

// The battle HUD's stack of menus as the view drives it. The menus live above the view: their
// form (Corvane/Battle/Menu/HudMenus.h) wraps the game's menu manager, and the view handles the
// menus themselves only as nodes.
class BattleMenuPort {
public:
  virtual ~BattleMenuPort() = default;

  // The wrapped manager, handed on to the menus above the view.
  virtual Corvane::Menu::Manager* manager() const = 0;
  // A menu made above the view; anything that is not one of the stack's menus is not pushed.
  virtual void push(const tovix2d::RefPtr<tovix2d::Node>& menu) = 0;
  // One frame of the stack.
  virtual void update() = 0;
  virtual void popAll() = 0;
  virtual int count() const = 0;
  // The open menu at that place, bottom first; null outside the stack.
  virtual tovix2d::Node* menu(int index) const = 0;
  // The node the stack hangs on (the HUD layer), null while it hangs on none.
  virtual tovix2d::Node* layer() const = 0;
  // Takes the stack off its layer.
  virtual void detach() = 0;
};
