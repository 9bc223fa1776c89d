/*
 * Connects the game data's function pointers to the battle code, so that they must be filled
 * before game data calls through them.
 */
#include "Battle/BtlGameDataHooks.h"

#include "Battle/AbilityPoint.h"
#include "Battle/BtlDat.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlDlvrUtil.h"
#include "Battle/BtlEnmyPrm.h"
#include "Battle/BtlSct.h"
#include "GameData/GameDataHooks.h"

void Btl_FillGameDataHooks() {
  // Checks the index first, so a caller gets null for an invalid row.
  g_gameDataHooks.enemyParamRow = [](int index) -> const BTLENMYPRM* {
    return BtlEnmyPrm_IsValid(index) ? BtlEnmyPrm_Info(index) : nullptr;
  };
  g_gameDataHooks.scoutParams = BtlSct_SetMnsPrm;
  g_gameDataHooks.scoutSkills = BtlSct_SetMnsSkill;
  g_gameDataHooks.monsterBattleParameters = BtlDlvrUtil::SetupMonsBattleParameter;
  // The lambda picks the overload that takes a uid and fits it to the hook's signature.
  g_gameDataHooks.addAbilityPoint = [](BTLPARAM* gains, unsigned uid, int level) {
    AddAbilityPoint(gains, uid, level);
  };
  g_gameDataHooks.skillPoint = BtlDat_GetSkillPoint;
  g_gameDataHooks.battleEnemyCustomMonster = []() -> const CUSTOMMONSTER_PARAM* {
    return BtlDlvr_GetEnmyCustomMonster();
  };
  g_gameDataHooks.defaultMonster = [](int kind, MONSTER_INFO* monster) {
    BtlDlvrUtil::SetupDefaultMonsterInfo(kind, monster, true);
  };
}
