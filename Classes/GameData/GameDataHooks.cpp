#include "GameData/GameDataHooks.h"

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

void GameData_DefaultMonster(int kind, MONSTER_INFO* monster) {
  if (monster != nullptr && g_gameDataHooks.defaultMonster != nullptr) g_gameDataHooks.defaultMonster(kind, monster);
}
