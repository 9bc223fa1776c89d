#pragma once

#include <cstdint>

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

class Base;

// The stack of open menus of one screen; only the top menu runs. Transitions are not built
// yet: a pushed menu opens at once and a leaving one is removed in the same frame.
class Manager : public tovix2d::Node {
public:
  static tovix2d::RefPtr<Manager> create();
  // The fade length of menus, in frames.
  static int32_t getFadeFrame() { return 10; }

  ~Manager() override = default;

  // The menu steps below are not the engine's scheduled update.
  using tovix2d::Node::update;

  virtual void push(Base* menu) = 0;
  // One frame of the top menu. When the last menu has just left, the process state that made
  // it leave (-200 back, -300 close), once; else 0.
  virtual int32_t update() = 0;
  virtual Base* getMenu(int32_t index) const = 0;
  virtual Base* findMenu(int32_t id) const = 0;
  virtual void pop() = 0;
  // Closes every open menu at once.
  virtual void popAll() = 0;
  virtual int32_t getMenuCount() const = 0;
  bool hasMenu() const { return getMenuCount() > 0; }

protected:
  Manager() = default;
};

}  // namespace Menu
}  // namespace Corvane
