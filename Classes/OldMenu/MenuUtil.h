#pragma once

// Utility functions of the older menus.
namespace MenuUtil {

// Sorts action ids into the display order of actions: ids below 8 first, then by the icon
// group of the action's name (22, 21, 24, 23) and the action's sort number. At most 512 ids.
void SortActionList(unsigned count, unsigned short* actions);

}  // namespace MenuUtil
