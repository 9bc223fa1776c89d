#pragma once

#include <cstdint>

// Names shared by the online battle menus.
namespace WiFiDefs {

// -1 none, 1 the online menus, 2 an online communication battle.
enum MODE : int32_t { MODE_NONE = -1 };

}  // namespace WiFiDefs
