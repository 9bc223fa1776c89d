#pragma once

// Full recovery from the field menu: the travelling monsters cast their own recovery actions
// on each other. Main thread only.
namespace FullPower {

// Which cure a cure step performs.
enum CURE_SKILL { CURE_POISON = 0, CURE_HELD = 1, CURE_CONFUSION = 2 };

// 0 something can be done, 1 something needs recovery but nobody can help, 2 nothing to do.
int CheckEnable();
// -1 nothing happened, 0 HP restored, 1 a status cured, 2 both, 3 only failed revivals.
int Recovery();

}  // namespace FullPower
