/*
 * Turns a key record into UTF-8 text for labels. Both functions let the key text code write UTF-16
 * into a zeroed buffer of Key::kKeyTextUnits and convert what it wrote.
 */
#include "Corvane/Field/Menu/Door/KeyName.h"

#include <vector>

#include "Corvane/Ui/Utils.h"
#include "GameData/KeyName.h"
#include "Text/Utf16String.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {

std::string makeKeyName(const KEY_INFO* key) {
  if (key == nullptr) return std::string();
  std::vector<char16_t> name(Key::kKeyTextUnits, 0);
  Key::MakeKeyName(key, name.data(), false);
  const std::vector<unsigned char> mes = Ui::Utils::utf16toMes(std::u16string(name.data()));
  return Ui::Utils::mesToUtf8(mes.data());
}

std::string makeKeyLevelValue(const KEY_INFO* key) {
  if (key == nullptr) return std::string();
  std::vector<char16_t> text(Key::kKeyTextUnits, 0);
  Key::MakeKeyLevelString(text.data(), key, 0);
  const std::string level = Corvane::Utility::String::toUtf8(text.data());
  // A text of five bytes gives its last three; one of two bytes or fewer gives an empty string.
  return level.size() > 2 ? level.substr(2) : std::string();
}

}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
