#include "Corvane/Field/Menu/Tactics/Utils.h"

#include <array>
#include <cstdint>

#include "Battle/Action.h"
#include "GameData/SynGameMonster.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Tactics {
namespace Utils {

namespace {
// Shown value -> stored use value.
constexpr std::array<int, 3> kStoredOfShown = {1, 0, 2};
}  // namespace

bool haveAct(unsigned uid) {
  const MONSTER_INFO* monster = SynGame_GetMonsterInfo(uid);
  if (monster == nullptr) return false;
  std::array<uint32_t, 16> mastered{};
  Action_SetMasterAction(monster->skill, nullptr, mastered.data());
  // Word 0 holds ids 0 to 31: its low eight bits are the basic actions.
  if ((mastered[0] & ~0xFFu) != 0) return true;
  for (size_t i = 1; i < mastered.size(); ++i) {
    if (mastered[i] != 0) return true;
  }
  return false;
}

int aiUseShownValue(int stored) {
  for (size_t shown = 0; shown < kStoredOfShown.size(); ++shown) {
    if (kStoredOfShown[shown] == stored) return static_cast<int>(shown);
  }
  return 0;
}

int aiUseStoredValue(int shown) {
  if (shown < 0 || static_cast<size_t>(shown) >= kStoredOfShown.size()) return kStoredOfShown[0];
  return kStoredOfShown[static_cast<size_t>(shown)];
}

}  // namespace Utils
}  // namespace Tactics
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
