#include "Corvane/Field/Menu/Door/KeyName.h"

#include <vector>

#include "Corvane/Ui/Utils.h"
#include "GameData/KeyName.h"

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

}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
