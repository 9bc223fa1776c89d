/*
 * Answers whether a monster kind is shown as a question mark and whether everything is open, and
 * marks a record as standing for a kind.
 */
#include "Corvane/Field/Menu/Library/Helper.h"

#include "Corvane/System/SharedFunctions.h"
#include "GameData/LibParam.h"
#include "GameData/MonsterInfo.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Helper {

bool isQuestionIcon(int kind) {
  if (isNetabareMonster(kind)) return !Corvane::isMonsterJoined(kind);
  return !Corvane::isMonsterEncounted(kind);
}

// The range is tested before the cast, as 65536 would otherwise wrap to 0 and read the flag of
// kind 0.
bool isNetabareMonster(int kind) {
  return kind >= 0 && kind <= 0xFFFF && LibParam::GetNetabareFlag(static_cast<unsigned short>(kind));
}

bool isLibraryAllFree() { return false; }

MONSTER_INFO& init_monsterInfo(unsigned short kind, MONSTER_INFO& info) {
  info.kind = static_cast<int16_t>(kind);
  info.uid = static_cast<uint32_t>(-2);
  return info;
}

}  // namespace Helper
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
