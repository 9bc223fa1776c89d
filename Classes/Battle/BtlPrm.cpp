/*
 * Provides battle parameter values: level growth from a table file, limits forwarded to the
 * EnmyKind functions, and level-up factors from rank and size. It also copies enemy rows into
 * hand-over slots. Only BtlPrm_GetAbilityUp depends on the table, so the read must be started and
 * polled to its end before its gains mean anything; until data arrives the zeroed buffer gives 0.
 */
#include "Battle/BtlPrm.h"

#include <cstring>

#include "Battle/BtlDlvr.h"
#include "Battle/BtlEnmyPrm.h"
#include "Battle/BtlMns.h"
#include "GameData/EnmyKind.h"
#include "GameData/EnmyKindMax.h"
#include "GameData/MonsterInfo.h"
#include "GameData/MnsPrm.h"
#include "GameData/ParamFile.h"

namespace {

constexpr int kGrowthTypeNum = 32;
constexpr int kLevelNum = 100;
// One byte per gain, 3200 in all, with the 100 levels of a growth type stored together.
uint8_t sAbility[kGrowthTypeNum * kLevelNum];

// Built on first use and shared by the read, poll and loaded checks, so they all see the same load
// state. It fills sAbility directly.
ParamFile::FixedTable& abilityTable() {
  static ParamFile::FixedTable t(u"rom:/data/Param/AbilityTbl.bin", sAbility, sizeof(sAbility));
  return t;
}

}  // namespace

void BtlPrm_Init() {}

bool BtlPrm_ReadAbilityTbl() { return abilityTable().Read(); }

bool BtlPrm_CheckReadEndAbilityTbl() { return abilityTable().CheckReadEnd(); }

// Frees nothing: the buffer is static, so a loaded table stays usable after this call.
void BtlPrm_ReleaseAbilityTbl() {}

bool BtlPrm_IsLoadedAbilityTbl() { return abilityTable().IsLoaded(); }

int BtlPrm_GetAbilityUp(int growthType, int level) {
  if (growthType < 0 || growthType >= kGrowthTypeNum || level < 1 || level > kLevelNum) return 0;
  // Levels count from 1 but the rows from 0: type 2 at level 5 reads index 2 * 100 + 5 - 1 = 204.
  return sAbility[growthType * kLevelNum + level - 1];
}

// The six limit functions differ only in the EnmyKind function they call; each passes false as the
// last argument, so a change to that belongs in all six.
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
  // The factor grows by 0.15 a rank from 1.15 at rank 2 to 2.05 at rank 8, and rank 9 stays there.
  // Other ranks give 1.0 without touching the table, which keeps the index in range.
  return r >= 2 && r <= 9 ? kBonus[r] : 1.0f;
}

// Attack to wise take the rank factor alone, which relies on their being consecutive in
// PARAM_TYPE. Maximum HP and MP also scale with size: rank 4 and size 3 give 1.45 * 1.5 = 2.175.
// Any other parameter gives 0.
float GetLevelUpBonus(int kind, int step, int plus, const OPTIONAL_FEAT* o, int parameter) {
  if (parameter >= PARAM_ATTACK && parameter <= PARAM_WISE) return BtlPrm_GetRankAbilityBonus(kind, step, plus);
  if (parameter != PARAM_HPMAX && parameter != PARAM_MPMAX) return 0.0f;
  const int s = SynGame_GetMonsterSize(kind, o);
  // Stays 1.0 for a size above 11, which matches no branch.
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

// The monster must not be null; it is read without a check.
float BtlPrm_GetLevelUpBonus(const MONSTER_INFO* monster, int parameter) {
  return GetLevelUpBonus(monster->kind, monster->step, monster->couple_plus, &monster->optional_feat, parameter);
}

const int32_t* GetNextLevelUpTbl(const BTLMNS* monster) {
  if (monster == nullptr || monster->info == nullptr) return nullptr;
  return MnsPrm_GetLevelUpTbl(EnmyKind_GetExpType(monster->info->kind, monster->info->step), nullptr);
}

bool BtlPrm_CopyEnmyPtmToEnmyDlvr(BTLDLVR_PARTY* slot, const BTLENMYPRM* row) {
  // Tested before the first write, so a refused slot keeps all its values.
  if (slot == nullptr || row == nullptr || slot->param_id < 0) return false;
  BTLMNSINFO& info = slot->info;
  MONSTER_PARAM& prm = info.prm;
  prm.hpmax = row->prm[PARAM_HPMAX];
  // Current HP and MP start at their maxima, so the enemy enters with full values.
  prm.hp = row->prm[PARAM_HPMAX];
  prm.mpmax = row->prm[PARAM_MPMAX];
  prm.mp = row->prm[PARAM_MPMAX];
  prm.attack = row->prm[PARAM_ATTACK];
  prm.defense = row->prm[PARAM_DEFENSE];
  prm.quick = row->prm[PARAM_QUICK];
  prm.wise = row->prm[PARAM_WISE];
  prm.level = row->level;
  prm.is_const = 1;
  info.exp = static_cast<int32_t>(row->exp);
  info.gold = static_cast<int32_t>(row->gold);
  info.couple_plus = row->couple_plus;
  info.sct_rate = row->sct_rate;
  info.sct_value = row->sct_value;
  info.always_getup = row->always_getup;
  info.sct_prm = row->sct_prm;
  info.boss_class = row->boss_class;
  // A row with its own item fills only the first drop and leaves the second as the slot had it.
  if (row->drop_item != 0) {
    info.drop[0].item = row->drop_item;
    info.drop[0].rarity = row->drop_rarity;
  } else {
    // No drop of its own: the kind's normal and rare drops.
    const ENMYKINDTBL_STRC* kind = EnmyKind_GetEnmyKindInfo(row->kind);
    info.drop[0].item = kind->drop_item1;
    info.drop[0].rarity = kind->drop_value1;
    info.drop[1].item = kind->drop_item2;
    info.drop[1].rarity = kind->drop_value2;
  }
  return true;
}

// Unlike the parameter copy, this does not look at param_id; only null pointers stop it.
void BtlPrm_CopyAiActEncTbl(BTLDLVR_PARTY* slot, const BTLENMYPRM* row) {
  if (slot == nullptr || row == nullptr) return;
  // act_flg is read as 16-bit entries here; write them through bytes to keep the layout.
  for (int i = 0; i < 6; ++i) {
    const uint16_t act = BtlEnmyPrm_AiAct(row, i);
    // Entry i lies at byte 2 * i, so the last action, i = 5, fills bytes 10 and 11; later entries
    // are unchanged.
    std::memcpy(reinterpret_cast<unsigned char*>(slot->info.act_flg) + 2 * i, &act, sizeof(act));
  }
}
