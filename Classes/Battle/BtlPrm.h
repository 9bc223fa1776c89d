#pragma once

#include <cstdint>

struct OPTIONAL_FEAT;
struct INDIVIDUAL_PARAM;
struct MONSTER_FAMILY;
struct MONSTER_INFO;

enum PARAM_TYPE { PARAM_HPMAX = 0, PARAM_MPMAX, PARAM_ATTACK, PARAM_DEFENSE, PARAM_QUICK, PARAM_WISE };

void BtlPrm_Init();

// The level-up growth table "AbilityTbl.bin": 32 growth types of 100 levels.
bool BtlPrm_ReadAbilityTbl();
// True once the read has ended; a short or unreadable file leaves the table unloaded.
bool BtlPrm_CheckReadEndAbilityTbl();
void BtlPrm_ReleaseAbilityTbl();
bool BtlPrm_IsLoadedAbilityTbl();
// The gain of a growth type at a level; a type outside 0-31 or a level outside 1-100 gives 0.
int BtlPrm_GetAbilityUp(int growthType, int level);

// The game state's maxima of the six parameters.
uint32_t BtlPrm_GetHpMaxLimit(int kind, int step, int plus, const OPTIONAL_FEAT* o, const INDIVIDUAL_PARAM* ind,
                              const MONSTER_FAMILY* family);
uint32_t BtlPrm_GetMpMaxLimit(int kind, int step, int plus, const OPTIONAL_FEAT* o, const INDIVIDUAL_PARAM* ind,
                              const MONSTER_FAMILY* family);
uint32_t BtlPrm_GetAttackLimit(int kind, int step, int plus, const OPTIONAL_FEAT* o, const INDIVIDUAL_PARAM* ind,
                               const MONSTER_FAMILY* family);
uint32_t BtlPrm_GetDefenseLimit(int kind, int step, int plus, const OPTIONAL_FEAT* o, const INDIVIDUAL_PARAM* ind,
                                const MONSTER_FAMILY* family);
uint32_t BtlPrm_GetQuickLimit(int kind, int step, int plus, const OPTIONAL_FEAT* o, const INDIVIDUAL_PARAM* ind,
                              const MONSTER_FAMILY* family);
uint32_t BtlPrm_GetWiseLimit(int kind, int step, int plus, const OPTIONAL_FEAT* o, const INDIVIDUAL_PARAM* ind,
                             const MONSTER_FAMILY* family);

// Level-up bonus factors by rank and size.
float BtlPrm_GetRankAbilityBonus(int kind, int step, int plus);
float GetLevelUpBonus(int kind, int step, int plus, const OPTIONAL_FEAT* o, int parameter);
float BtlPrm_GetLevelUpBonus(const MONSTER_INFO* monster, int parameter);
