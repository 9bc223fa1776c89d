#pragma once

#include <cstdint>

struct OPTIONAL_FEAT;
struct INDIVIDUAL_PARAM;
struct MONSTER_FAMILY;
struct MONSTER_INFO;
struct BTLDLVR_PARTY;
struct BTLENMYPRM;
struct BTLMNS;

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

// The experience table of the monster's experience type (100 levels), or null when the
// level-up table has no row for it.
const int32_t* GetNextLevelUpTbl(const BTLMNS* monster);

// Copies an enemy row's parameters, rewards, scouting values and drops into a hand-over slot;
// false, and the slot untouched, when the slot has no parameter row (param_id negative).
bool BtlPrm_CopyEnmyPtmToEnmyDlvr(BTLDLVR_PARTY* slot, const BTLENMYPRM* row);
// The row's six AI actions become the first six 16-bit entries of the slot's usable actions.
void BtlPrm_CopyAiActEncTbl(BTLDLVR_PARTY* slot, const BTLENMYPRM* row);
