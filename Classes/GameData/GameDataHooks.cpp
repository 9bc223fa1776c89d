/*
 * Forwards calls to functions that other modules register in one shared table of pointers, so the
 * game state can use them without depending on them directly. Each wrapper tests its own pointer
 * at every call and gives a neutral answer while it is empty: -1, 0, false, null or no action. The
 * table entries nameBanned and initEndContents have no wrapper here, so code that uses them has to
 * test the pointer itself.
 */
#include "GameData/GameDataHooks.h"

// The empty braces set each pointer to null before any start-up code runs, so the wrappers can be
// called before the modules have filled their hooks.
GameDataHooks g_gameDataHooks{};

int GameData_AreaEnteredFlag(const char* mapCode) {
  return g_gameDataHooks.areaEnteredFlag != nullptr ? g_gameDataHooks.areaEnteredFlag(mapCode) : -1;
}

int GameData_HabitatName(const char* mapCode) {
  return g_gameDataHooks.habitatName != nullptr ? g_gameDataHooks.habitatName(mapCode) : -1;
}

int GameData_NetworkKeyPrizeKind(const KEY_INFO* key) {
  return g_gameDataHooks.networkKeyPrizeKind != nullptr ? g_gameDataHooks.networkKeyPrizeKind(key) : 0;
}

int GameData_CustomKeyArea(const KEY_INFO* key, bool nameOnly) {
  return g_gameDataHooks.customKeyArea != nullptr ? g_gameDataHooks.customKeyArea(key, nameOnly) : -1;
}

bool GameData_FieldKeyInUse() {
  return g_gameDataHooks.fieldKeyInUse != nullptr && g_gameDataHooks.fieldKeyInUse();
}

const CUSTOMMONSTER_PARAM* GameData_BattleEnemyCustomMonster() {
  return g_gameDataHooks.battleEnemyCustomMonster != nullptr ? g_gameDataHooks.battleEnemyCustomMonster() : nullptr;
}

bool GameData_OnlinePeerCustomMonsterKind(int kind) {
  return g_gameDataHooks.onlinePeerCustomMonsterKind != nullptr && g_gameDataHooks.onlinePeerCustomMonsterKind(kind);
}

// With an empty hook the record is not written and keeps what it held, so a caller that reads it
// afterwards has to initialise it first.
void GameData_DefaultMonster(int kind, MONSTER_INFO* monster) {
  if (monster != nullptr && g_gameDataHooks.defaultMonster != nullptr) g_gameDataHooks.defaultMonster(kind, monster);
}

const BTLENMYPRM* GameData_EnemyParamRow(int index) {
  return g_gameDataHooks.enemyParamRow != nullptr ? g_gameDataHooks.enemyParamRow(index) : nullptr;
}

void GameData_ScoutParams(MONSTER_PARAM* out, const SCT_MNS_PARAM* battle, const SCT_MNS_PARAM* bonus, int kind,
                          int keep) {
  if (g_gameDataHooks.scoutParams != nullptr) g_gameDataHooks.scoutParams(out, battle, bonus, kind, keep);
}

// The 0 for an empty hook also tells the caller that no entry of out was written.
int GameData_ScoutSkills(MONSTER_SKILL* out, const BTLENMYPRM* row, short kind) {
  return g_gameDataHooks.scoutSkills != nullptr ? g_gameDataHooks.scoutSkills(out, row, kind) : 0;
}

void GameData_MonsterBattleParameters(MONSTER_INFO* monster, bool plain) {
  if (monster != nullptr && g_gameDataHooks.monsterBattleParameters != nullptr) {
    g_gameDataHooks.monsterBattleParameters(monster, plain);
  }
}

void GameData_AddAbilityPoint(BTLPARAM* gains, unsigned uid, int level) {
  if (gains != nullptr && g_gameDataHooks.addAbilityPoint != nullptr) g_gameDataHooks.addAbilityPoint(gains, uid, level);
}

int GameData_SkillPoint(int level) {
  return g_gameDataHooks.skillPoint != nullptr ? g_gameDataHooks.skillPoint(level) : 0;
}
