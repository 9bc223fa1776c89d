#pragma once

// Names drawn with their icons in the older menus.

// The icon of an action's name; 21-24 are the technique icons.
int GetActionNameIcon(int action);
