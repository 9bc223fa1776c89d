#pragma once

#include "tovix2d/base/Date.h"

// The menu clock: the key menus freeze the time they show while they are open, so rest times
// and prices do not move under the player's finger. Main thread only.
class MenuFixedTime {
public:
  // The frozen date while paused, else the local date now.
  static tovix2d::Date GetTime();
  // True freezes the clock at the local date now; false releases one freeze. The clock runs
  // again once every menu that froze it has released it.
  static void SetPause(bool pause);
  static bool IsPaused();

  // A menu's freeze, released when the menu goes.
  class Freeze {
  public:
    Freeze() { SetPause(true); }
    ~Freeze() { SetPause(false); }
    Freeze(const Freeze&) = delete;
    Freeze& operator=(const Freeze&) = delete;
  };
};
