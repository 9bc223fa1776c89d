#pragma once

#include <string>

#include "Corvane/Menu/Utils.h"
#include "GameData/KeyRecords.h"
#include "GameData/KeyRule.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {

// The display name of a held key in UTF-8, through the message code the game's font shows.
std::string makeKeyName(const KEY_INFO* key);
// A key's level text without its first two bytes (the level word the caption label shows);
// empty for a key without a level.
std::string makeKeyLevelValue(const KEY_INFO* key);

// The picture of a key's icon: trial keys, then story, special and end contents, delivery,
// and custom keys by their material (bronze beyond platinum). The text is the icon table's.
inline const char* getKeyIconPath(const KEY_INFO* key) {
  using Corvane::Menu::Utils::Icon::eKeyFiles;
  eKeyFiles icon = eKeyFiles::Bronze;
  if (key == nullptr) {
    // no key: the plain bronze picture
  } else if (Key::IsVivedudizKey(key)) {
    icon = eKeyFiles::Trial;
  } else if (key->type == Key::kScenario) {
    icon = eKeyFiles::Story;
  } else if (key->type == Key::kSpecial || key->type == Key::kEndContents) {
    icon = eKeyFiles::Special;
  } else if (key->type == Key::kNetwork) {
    icon = eKeyFiles::Delivery;
  } else if (key->type == Key::kCustom && key->material <= 3) {
    icon = static_cast<eKeyFiles>(static_cast<int>(eKeyFiles::Bronze) + key->material);
  }
  return Corvane::Menu::Utils::Icon::getKeyName(icon).c_str();
}

}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
