#pragma once

#include <cstdint>
#include <functional>

#include "tovix2d/2d/Node.h"

namespace Corvane {
namespace Menu {

class Manager;

// The node every menu screen derives from. A menu tells its manager that it wants to leave
// through its process state. The scene-file building, slides and fade layer are not built
// yet: a menu here is a plain node.
class Base : public tovix2d::Node {
public:
  enum eProc : int32_t { Start = -100, Back = -200, Close = -300 };

  // The menu steps below are not the engine's scheduled update.
  using tovix2d::Node::update;

  // Builds the menu's contents; the manager calls it on push.
  virtual void setup() {}
  // Called when the menu is the top again after the menus above it were removed.
  virtual void returnSetup() {}
  // Once a frame while the menu is the running top: -200 or -300 to leave, else 0.
  virtual int32_t update() { return m_proc == Back || m_proc == Close ? m_proc : 0; }
  virtual void enable(bool enable) { m_enable = enable; }

  void setProc(int32_t proc) { m_proc = proc; }
  int32_t getProc() const { return m_proc; }
  void incProc() { ++m_proc; }
  void setStartProc() { m_proc = Start; }
  void setBackProc() { m_proc = Back; }
  void setCloseProc() { m_proc = Close; }
  void setMenuManager(Manager* manager) { m_manager = manager; }
  bool isEnable() const { return m_enable; }

  int32_t m_menuId = 0;
  int32_t m_closeTargetId = 1;
  int32_t m_backTargetId = 0;

protected:
  // For menus whose buttons are not built: a completed tap anywhere, while the menu is shown,
  // runs onTap; the touch goes to no one else.
  void listenForTaps(std::function<void()> onTap);

  Manager* m_manager = nullptr;

private:
  int32_t m_proc = Start;
  bool m_enable = false;
};

}  // namespace Menu
}  // namespace Corvane
