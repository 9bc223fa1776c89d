#pragma once

#include <cstdint>

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

class Base;

// The stack of open menus of one screen; only the top menu runs. A pushed menu opens with its
// fade and slide, a leaving one closes with them and the menus down to its target go. While a
// transition runs a touch-swallowing layer covers all menus.
class Manager : public tovix2d::Node {
public:
  static tovix2d::RefPtr<Manager> create();
  // The fade length of screens' own fades, in frames.
  static int32_t getFadeFrame() { return 10; }

  ~Manager() override = default;

  // The menu steps below are not the engine's scheduled update.
  using tovix2d::Node::update;

  // Pushed during a transition, the menu waits for the next frame in which the top runs.
  virtual void push(tovix2d::RefPtr<Base> menu) = 0;
  // One frame of the manager. When the last menu has just left, the process state that made
  // it leave (-200 back, -300 close), once; else 0.
  virtual int32_t update() = 0;
  virtual Base* getMenu(int32_t index) const = 0;
  virtual Base* findMenu(int32_t id) const = 0;
  // Removes the top menu at once, without transition.
  virtual void pop() = 0;
  virtual void popAll() = 0;
  virtual int32_t getMenuCount() const = 0;
  bool hasMenu() const { return getMenuCount() > 0; }

  // The current step (-1 before the first push) and the layer over all menus, for the screens'
  // own checks.
  virtual int32_t getState() const = 0;
  virtual tovix2d::Node* getBlockLayer() const = 0;

protected:
  Manager() = default;
};

}  // namespace Menu
}  // namespace Corvane
