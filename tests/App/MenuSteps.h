#pragma once

#include <cstdint>
#include <functional>

#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Manager.h"

// The menu manager opens and closes menus over frames of its own. These run them so that a
// screen test meets its menus as the player does.
namespace menusteps {

// Frames until the top menu runs (or no menu is left).
inline void untilTopRuns(Corvane::Menu::Manager* manager, const std::function<void()>& frame) {
  for (int i = 0; i < 60 && manager != nullptr && manager->getMenuCount() > 0 && manager->getState() != 7; ++i) {
    frame();
  }
}

// The top menu asks to leave; afterwards the next frame is the one in which the manager
// removes it and the screen hears of it.
inline void leave(Corvane::Menu::Manager* manager, const std::function<void()>& frame, int32_t proc) {
  untilTopRuns(manager, frame);
  if (manager == nullptr || manager->getMenuCount() == 0) return;
  manager->getMenu(manager->getMenuCount() - 1)->setProc(proc);
  // Seen, closing, closed.
  for (int i = 0; i < 3; ++i) frame();
}

}  // namespace menusteps
