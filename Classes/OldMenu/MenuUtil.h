#pragma once

// Utility functions of the older menus.
namespace MenuUtil {

// Sorts action ids into the display order of actions: ids below 8 first, then by the icon
// group of the action's name (22, 21, 24, 23) and the action's sort number. At most 512 ids.
void SortActionList(unsigned count, unsigned short* actions);

// Stops the menu BGM with a fade of 8 frames.
void BgmStop();
// Fades the upper screen in: to transparent black over 10 frames.
void FadeInUpper();

}  // namespace MenuUtil
