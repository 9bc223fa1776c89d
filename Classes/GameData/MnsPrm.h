#pragma once

#include <cstdint>

struct MONSTER_PARAM;
struct FEAT;

constexpr int kLevelUpTypeNum = 20;
constexpr int kLevelUpRowLength = 100;

// The level-up table "LevelUpTbl.bin": rows of 100 experience values, one per type.
int MnsPrm_ReadLevelUpTbl();
int MnsPrm_ReadLevelUpTblAsync();
void MnsPrm_ReleaseLevelUpTbl();
int MnsPrm_IsReadLevelUpTbl();
// The row of an experience type, null for an empty slot or a type outside 0-19.
const int32_t* MnsPrm_GetLevelUpTbl(int expType, int* length);
int32_t MnsPrm_GetLevelExp(int expType, int level);
int MnsPrm_GetLevel(int expType, int32_t exp, int plus);
bool MnsPrm_CheckCanNextLevelUp(const MONSTER_PARAM* param, int plus);

int SynGame_GetLevelLimit(unsigned char plus);

// Effective values: stored value, trait revision and equipment, at most 9999.
int MnsPrm_GetHpMax(const MONSTER_PARAM* param, const FEAT* feat);
int MnsPrm_GetMpMax(const MONSTER_PARAM* param, const FEAT* feat);
int MnsPrm_GetAttack(const MONSTER_PARAM* param, const FEAT* feat);
int MnsPrm_GetDefense(const MONSTER_PARAM* param, const FEAT* feat);
int MnsPrm_GetQuick(const MONSTER_PARAM* param, const FEAT* feat);
int MnsPrm_GetWise(const MONSTER_PARAM* param, const FEAT* feat);
int MnsPrm_GetFeatAutoMaxHp(int value, const FEAT* feat);
// Current HP and MP; a stored value above the effective maximum is repaired in place.
int MnsPrm_GetHp(MONSTER_PARAM* param, const FEAT* feat);
int MnsPrm_GetMp(MONSTER_PARAM* param, const FEAT* feat);
int MnsPrm_SetDeadRecover(MONSTER_PARAM* param, int percent, const FEAT* feat);
