/*
 * Declares the stat limit getters, in two forms per stat that share one calculation. The long form
 * takes the parts separately, so a limit can be asked for a monster that has no MONSTER_INFO yet;
 * the ByMonsterInfo form reads the same parts from a finished one. Both already include the family
 * bonus, so their result must not go through getUpperLimitValueMax again.
 */
#pragma once

#include <cstdint>

struct OPTIONAL_FEAT;
struct INDIVIDUAL_PARAM;
struct MONSTER_FAMILY;
struct MONSTER_INFO;

// The stat index of the maxima and the personality table.
enum INDIVIDUAL { INDIVIDUAL_HP = 0, INDIVIDUAL_MP, INDIVIDUAL_ATTACK, INDIVIDUAL_DEFENSE, INDIVIDUAL_QUICK, INDIVIDUAL_WISE };

// The maximum of one stat; callers keep the low 16 bits. The last argument is not used.
uint32_t EnmyKind_GetHpMax(int kind, int step, int plus, const OPTIONAL_FEAT* optionalFeat,
                           const INDIVIDUAL_PARAM* individual, const MONSTER_FAMILY* family, bool flag);
// The individual value counts twice here, as it does for Syubi and Kashikosa; a null individual
// counts as 0.
uint32_t EnmyKind_GetMpMax(int kind, int step, int plus, const OPTIONAL_FEAT* optionalFeat,
                           const INDIVIDUAL_PARAM* individual, const MONSTER_FAMILY* family, bool flag);
uint32_t EnmyKind_GetKougekiMax(int kind, int step, int plus, const OPTIONAL_FEAT* optionalFeat,
                                const INDIVIDUAL_PARAM* individual, const MONSTER_FAMILY* family, bool flag);
// Traits 2, 122 and 283 take the size and strength factors out of this limit and of Subayasa.
uint32_t EnmyKind_GetSyubiMax(int kind, int step, int plus, const OPTIONAL_FEAT* optionalFeat,
                              const INDIVIDUAL_PARAM* individual, const MONSTER_FAMILY* family, bool flag);
uint32_t EnmyKind_GetSubayasaMax(int kind, int step, int plus, const OPTIONAL_FEAT* optionalFeat,
                                 const INDIVIDUAL_PARAM* individual, const MONSTER_FAMILY* family, bool flag);
uint32_t EnmyKind_GetKashikosaMax(int kind, int step, int plus, const OPTIONAL_FEAT* optionalFeat,
                                  const INDIVIDUAL_PARAM* individual, const MONSTER_FAMILY* family, bool flag);

// The monster must not be null: its fields are read without a check.
uint32_t EnmyKind_GetHpMaxByMonsterInfo(const MONSTER_INFO* monster);
uint32_t EnmyKind_GetMpMaxByMonsterInfo(const MONSTER_INFO* monster);
uint32_t EnmyKind_GetKougekiMaxByMonsterInfo(const MONSTER_INFO* monster);
uint32_t EnmyKind_GetSyubiMaxByMonsterInfo(const MONSTER_INFO* monster);
uint32_t EnmyKind_GetSubayasaMaxByMonsterInfo(const MONSTER_INFO* monster);
uint32_t EnmyKind_GetKashikosaMaxByMonsterInfo(const MONSTER_INFO* monster);

// The value with the family bonus; a null family leaves it unchanged.
uint32_t getUpperLimitValueMax(uint32_t value, int plus, const MONSTER_FAMILY* family, int stat, bool flag);
