#include "Corvane/Field/Menu/Library/Helper.h"

#include "GameData/MonsterInfo.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Helper {

void init_monsterInfo(int kind, MONSTER_INFO& info) {
  info.kind = static_cast<int16_t>(kind);
  info.uid = static_cast<uint32_t>(-2);
}

}  // namespace Helper
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
