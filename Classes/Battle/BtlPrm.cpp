#include "Battle/BtlPrm.h"

#include "GameData/EnmyKind.h"
#include "GameData/EnmyKindMax.h"
#include "GameData/MonsterInfo.h"
#include "GameData/ParamFile.h"

namespace {

constexpr int kGrowthTypeNum = 32;
constexpr int kLevelNum = 100;
uint8_t sAbility[kGrowthTypeNum * kLevelNum];

ParamFile::FixedTable& abilityTable() {
  static ParamFile::FixedTable t(u"rom:/data/Param/AbilityTbl.bin", sAbility, sizeof(sAbility));
  return t;
}

}  // namespace

void BtlPrm_Init() {}

bool BtlPrm_ReadAbilityTbl() { return abilityTable().Read(); }

bool BtlPrm_CheckReadEndAbilityTbl() { return abilityTable().CheckReadEnd(); }

void BtlPrm_ReleaseAbilityTbl() {}

bool BtlPrm_IsLoadedAbilityTbl() { return abilityTable().IsLoaded(); }

int BtlPrm_GetAbilityUp(int growthType, int level) {
  if (growthType < 0 || growthType >= kGrowthTypeNum || level < 1 || level > kLevelNum) return 0;
  return sAbility[growthType * kLevelNum + level - 1];
}

uint32_t BtlPrm_GetHpMaxLimit(int kind, int step, int plus, const OPTIONAL_FEAT* o, const INDIVIDUAL_PARAM* ind,
                              const MONSTER_FAMILY* family) {
  return EnmyKind_GetHpMax(kind, step, plus, o, ind, family, false);
}

uint32_t BtlPrm_GetMpMaxLimit(int kind, int step, int plus, const OPTIONAL_FEAT* o, const INDIVIDUAL_PARAM* ind,
                              const MONSTER_FAMILY* family) {
  return EnmyKind_GetMpMax(kind, step, plus, o, ind, family, false);
}

uint32_t BtlPrm_GetAttackLimit(int kind, int step, int plus, const OPTIONAL_FEAT* o, const INDIVIDUAL_PARAM* ind,
                               const MONSTER_FAMILY* family) {
  return EnmyKind_GetKougekiMax(kind, step, plus, o, ind, family, false);
}

uint32_t BtlPrm_GetDefenseLimit(int kind, int step, int plus, const OPTIONAL_FEAT* o, const INDIVIDUAL_PARAM* ind,
                                const MONSTER_FAMILY* family) {
  return EnmyKind_GetSyubiMax(kind, step, plus, o, ind, family, false);
}

uint32_t BtlPrm_GetQuickLimit(int kind, int step, int plus, const OPTIONAL_FEAT* o, const INDIVIDUAL_PARAM* ind,
                              const MONSTER_FAMILY* family) {
  return EnmyKind_GetSubayasaMax(kind, step, plus, o, ind, family, false);
}

uint32_t BtlPrm_GetWiseLimit(int kind, int step, int plus, const OPTIONAL_FEAT* o, const INDIVIDUAL_PARAM* ind,
                             const MONSTER_FAMILY* family) {
  return EnmyKind_GetKashikosaMax(kind, step, plus, o, ind, family, false);
}

float BtlPrm_GetRankAbilityBonus(int kind, int step, int plus) {
  static const float kBonus[10] = {1.0f, 1.0f, 1.15f, 1.30f, 1.45f, 1.60f, 1.75f, 1.90f, 2.05f, 2.05f};
  const int r = EnmyKind_GetRank(kind, step, plus);
  return r >= 2 && r <= 9 ? kBonus[r] : 1.0f;
}

float GetLevelUpBonus(int kind, int step, int plus, const OPTIONAL_FEAT* o, int parameter) {
  if (parameter >= PARAM_ATTACK && parameter <= PARAM_WISE) return BtlPrm_GetRankAbilityBonus(kind, step, plus);
  if (parameter != PARAM_HPMAX && parameter != PARAM_MPMAX) return 0.0f;
  const int s = SynGame_GetMonsterSize(kind, o);
  float size = 1.0f;
  if (s == 0) {
    size = 0.8f;
  } else if (s <= 2) {
    size = 1.0f;
  } else if (s <= 5) {
    size = 1.5f;
  } else if (s <= 8) {
    size = 2.0f;
  } else if (s <= 11) {
    size = 2.5f;
  }
  return BtlPrm_GetRankAbilityBonus(kind, step, plus) * size;
}

float BtlPrm_GetLevelUpBonus(const MONSTER_INFO* monster, int parameter) {
  return GetLevelUpBonus(monster->kind, monster->step, monster->couple_plus, &monster->optional_feat, parameter);
}
