/*
 * Adds one level-up's growth in six abilities to a running total, taking the monster's own kind in
 * full and its parents' kinds at a quarter.
 */
#include "Battle/AbilityPoint.h"

#include "Battle/BtlPrm.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"

namespace {

using GrowthQuery = int (*)(int kind, int level);
// The position is the index into BTLPARAM::prm and the one given to BtlPrm_GetLevelUpBonus, so the
// order must not change.
constexpr GrowthQuery kGrowth[6] = {EnmyKind_GetGrowHpMax,   EnmyKind_GetGrowMpMax, EnmyKind_GetGrowAttack,
                                    EnmyKind_GetGrowDefense, EnmyKind_GetGrowQuick, EnmyKind_GetGrowWise};

int parentGrowth(int parent, GrowthQuery growth, int level) {
  return static_cast<int>(BtlPrm_GetRankAbilityBonus(parent, 0, 0) *
                          static_cast<float>(BtlPrm_GetAbilityUp(growth(parent, level), level)));
}

}  // namespace

void AddAbilityPoint(BTLPARAM* gains, const MONSTER_INFO* monster, int level, bool bonus) {
  if (gains == nullptr || monster == nullptr) return;
  const MONSTER_INFO& m = *monster;
  for (int p = 0; p < 6; ++p) {
    const float base = static_cast<float>(BtlPrm_GetAbilityUp(kGrowth[p](m.kind, level), level));
    const float factor = bonus ? BtlPrm_GetLevelUpBonus(&m, p) : 1.0f;
    // The fraction is dropped: a total of 10 with base 3 and factor 1.5 gives 14.
    int gain = static_cast<int>(static_cast<float>(gains->prm[p]) + base * factor);
    int z = 0;
    if (m.family.kind_papa != 0) z = parentGrowth(m.family.kind_papa, kGrowth[p], level);
    if (m.family.kind_mama != 0) z += parentGrowth(m.family.kind_mama, kGrowth[p], level);
    // The quarter rounds up: a sum of 5 adds 2, and no parents add 0.
    gain += (z + 3) / 4;
    gains->prm[p] = static_cast<uint16_t>(gain);
  }
}

void AddAbilityPoint(BTLPARAM* gains, unsigned uid, int level) {
  AddAbilityPoint(gains, SynGame_GetMonsterInfo(uid), level, true);
}
