#pragma once

#include <cstdint>

// Names shared by the online battle menus.
namespace WiFiDefs {

// How the online scenes were entered: from the field into the menus, back from an online
// battle, or for a linked battle of the wireless scenes.
enum MODE : int32_t { MODE_NONE = -1, MODE_MENU = 1, MODE_AFTER_BATTLE = 2, MODE_LINKED = 3 };

}  // namespace WiFiDefs
