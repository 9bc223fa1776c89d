#pragma once

// The display order of actions, which the battle's action lists keep and the menus show.

// The icon of an action's name; 21-24 are the technique icons.
int GetActionNameIcon(int action);

namespace MenuUtil {

// Sorts action ids into the display order of actions: ids below 8 first, then by the icon
// group of the action's name (22, 21, 24, 23) and the action's sort number. At most 512 ids.
void SortActionList(unsigned count, unsigned short* actions);

}  // namespace MenuUtil
