#include "Battle/BtlDlvr.h"
#include "Battle/BtlDlvrUtil.h"
#include "GameData/GameDataHooks.h"

namespace {

// The game state reaches the battle's hand-over record and its default monsters through its
// hooks; the battle area sits above it.
[[maybe_unused]] const bool g_battleHooksFilled = [] {
  g_gameDataHooks.battleEnemyCustomMonster = []() -> const CUSTOMMONSTER_PARAM* {
    return BtlDlvr_GetEnmyCustomMonster();
  };
  g_gameDataHooks.defaultMonster = [](int kind, MONSTER_INFO* monster) {
    BtlDlvrUtil::SetupDefaultMonsterInfo(kind, monster, true);
  };
  return true;
}();

}  // namespace
