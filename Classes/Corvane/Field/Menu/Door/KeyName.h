#pragma once

#include <string>

#include "GameData/KeyRecords.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {

// The display name of a kept key. Kept here until the key worlds' menus exist: it names no
// key yet and gives an empty text.
inline std::string makeKeyName(const KEY_INFO& /*key*/) { return std::string(); }

}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
