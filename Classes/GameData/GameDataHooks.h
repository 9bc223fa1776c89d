#pragma once

#include <string>

namespace Corvane {
namespace EndContents {
struct DungeonData;
}
}  // namespace Corvane
struct BTLENMYPRM;
struct BTLPARAM;
struct CUSTOMMONSTER_PARAM;
struct KEY_INFO;
struct MONSTER_INFO;
struct MONSTER_PARAM;
struct MONSTER_SKILL;
struct SCT_MNS_PARAM;


// The game state's reach to modules above it: the banned-word filter of the system area, the
// post-game dungeon's draw, the field's map table and its key calculators, and the battle's
// hand-over record and default monsters (filled by App); the message engine has its own table
// (MessageHooks.h). Each module fills its hook where it is defined; a hook left empty bans
// every name (as a filter without its word list does), leaves the dungeon as it is, knows no
// map, decides no prize or area, holds no field key, has no battle enemy nor online opponent
// and leaves a default monster empty.
struct GameDataHooks {
  // Whether the banned-word filter bans a UTF-8 text; it reads its word list anew.
  bool (*nameBanned)(const char* utf8);
  // Draws a new post-game dungeon for a boss type (0-7).
  void (*initEndContents)(Corvane::EndContents::DungeonData& dungeon, int bossType);
  // The field's hooks below, up to fieldKeyInUse, are filled by ConnectFieldGameDataHooks at start.
  // The event flag set when the area of a map (by its code) is first entered; -1 for none.
  int (*areaEnteredFlag)(const char* mapCode);
  // The library's habitat name of a map (by its code); -1 for none.
  int (*habitatName)(const char* mapCode);
  // The monster kind of a network key's rare prize, which names the key.
  int (*networkKeyPrizeKind)(const KEY_INFO* key);
  // The area a custom key decides (its name only, or the whole key); -1 for none.
  int (*customKeyArea)(const KEY_INFO* key, bool nameOnly);
  // Whether the field key holds a key now (the shared play status).
  bool (*fieldKeyInUse)();
  // The enemy's custom monster in the battle hand-over record.
  const CUSTOMMONSTER_PARAM* (*battleEnemyCustomMonster)();
  // Whether a custom monster kind is the online opponent's in the battle being set up (filled
  // by App while it holds the online connection).
  bool (*onlinePeerCustomMonsterKind)(int kind);
  // A monster of a kind with the battle's default values, as a plain record.
  void (*defaultMonster)(int kind, MONSTER_INFO* monster);
  // The battle's rules of joining and hatching monsters, filled by Btl_FillGameDataHooks at
  // start. Empty, they know no enemy row, scout nothing, set no battle parameter, gain nothing.
  // The row of the enemy parameter table at index (enemy id - 1); null outside the table.
  const BTLENMYPRM* (*enemyParamRow)(int index);
  // A joining monster's parameters from the battle's scouting offsets and the row's bonus.
  void (*scoutParams)(MONSTER_PARAM* out, const SCT_MNS_PARAM* battle, const SCT_MNS_PARAM* bonus, int kind, int keep);
  // A joining monster's skills drawn from a row; answers how many.
  int (*scoutSkills)(MONSTER_SKILL* out, const BTLENMYPRM* row, short kind);
  // A monster's battle parameters for its kind, step and level.
  void (*monsterBattleParameters)(MONSTER_INFO* monster, bool plain);
  // Adds the gains of the level-up to level of the kept monster uid.
  void (*addAbilityPoint)(BTLPARAM* gains, unsigned uid, int level);
  // The skill points of the battle's skill-point table at a level.
  int (*skillPoint)(int level);
};

extern GameDataHooks g_gameDataHooks;

// Through the hooks, with the answers of an empty hook.
int GameData_AreaEnteredFlag(const char* mapCode);
int GameData_HabitatName(const char* mapCode);
int GameData_NetworkKeyPrizeKind(const KEY_INFO* key);
int GameData_CustomKeyArea(const KEY_INFO* key, bool nameOnly);
bool GameData_FieldKeyInUse();
const CUSTOMMONSTER_PARAM* GameData_BattleEnemyCustomMonster();
bool GameData_OnlinePeerCustomMonsterKind(int kind);
void GameData_DefaultMonster(int kind, MONSTER_INFO* monster);
const BTLENMYPRM* GameData_EnemyParamRow(int index);
void GameData_ScoutParams(MONSTER_PARAM* out, const SCT_MNS_PARAM* battle, const SCT_MNS_PARAM* bonus, int kind,
                          int keep);
int GameData_ScoutSkills(MONSTER_SKILL* out, const BTLENMYPRM* row, short kind);
void GameData_MonsterBattleParameters(MONSTER_INFO* monster, bool plain);
void GameData_AddAbilityPoint(BTLPARAM* gains, unsigned uid, int level);
int GameData_SkillPoint(int level);
