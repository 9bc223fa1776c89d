/*
 * Resolves the battle effects of worn equipment: added statuses, instant death, healing from
 * damage dealt, tension, family damage and stat bonuses. Effects merged into the monster's trait
 * list are tested with Has and drawn by roll, while the family damage and the bonuses translate
 * the equipment record's effect codes into traits themselves. A record that is null or has uid 0
 * counts as no equipment, and a rate of 0 ends an attack check before any draw.
 */
#include "Battle/EquipBtl.h"

#include "Battle/Action.h"
#include "Battle/BtlMns.h"
#include "Battle/FeatBtl.h"
#include "Battle/FeatTbl.h"
#include "Battle/ItemTbl.h"
#include "GameData/Equip.h"
#include "GameData/EquipEffect.h"
#include "GameData/Item.h"
#include "GameData/MessageHooks.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynRnd.h"

namespace {

using FeatBtlDetail::Has;

// One equipment roll: drawn only for a held trait, out of 1600 (800 for the rarer ones).
bool roll(BTLMNS* m, int t, int rate, int n) {
  if (!Has(m, t)) return false;
  int b = rate;
  // Statuses 66 and 64 make the roll certain and 65 makes it fail, but a number is still drawn.
  // Otherwise halving n doubles the chance: rate 100 passes 1 time in 16 at 1600 and 1 in 8 at
  // 800.
  if (m->sts.level[66] != 0 || m->sts.level[64] != 0) {
    b = 1600;
  } else if (m->sts.level[65] != 0) {
    b = 0;
  }
  return SynRnd_GetRand(n) < b;
}

// The traits of the item's own two effect codes; 0 where a code gives none.
void ownTraits(const EQUIP_INFO* equip, int out[2]) {
  out[0] = out[1] = 0;
  const ITEMTBL_STRC* item = Item_GetItemInfo(equip->item_id);
  if (item == nullptr) return;
  out[0] = EquipEffect_GetFeat(item->value_min);
  out[1] = EquipEffect_GetFeat(item->value_max);
}

bool ownHas(const int own[2], int t) { return own[0] == t || own[1] == t; }

}  // namespace

int Equip_GetStatusAtckToler(const BTLMNS* m) {
  if (Has(m, 338)) return 28;
  if (Has(m, 343)) return 21;
  return 0;
}

bool Equip_CheckStatusAtck(const BTLMNS* attacker, const BTLMNS* target) {
  if (Has(attacker, 338) || Has(attacker, 343) || Has(attacker, 340)) return true;
  return (Has(attacker, 341) || Has(attacker, 342)) && target != nullptr &&
         ((target->btl_flg & 0x20) != 0 || !Has(target, 864));
}

// The first trait whose roll passes decides the status; a failed one hands over to the next held
// trait. levelOut is written only when a status results, so the caller must preset it.
int Equip_StatusAtck(BTLMNS* m, int rate, int* levelOut) {
  if (rate == 0 || m == nullptr) return 0;
  int id = 0;
  int level = 0;
  if (roll(m, 338, rate, 1600)) {
    id = 2;
    level = -1;
  } else if (roll(m, 343, rate, 1600)) {
    id = 51;
    level = 1;
  } else if (roll(m, 341, rate, 1600) || roll(m, 342, rate, 800)) {
    id = 8;
    level = -1;
  } else if (roll(m, 340, rate, 1600)) {
    id = 40;
    level = 1;
  }
  if (id != 0 && levelOut != nullptr) *levelOut = level;
  return id;
}

bool Equip_CheckDeathAtck(const BTLMNS* m) { return Has(m, 335) || Has(m, 336); }

bool Equip_DeathAtck(BTLMNS* m, int rate) {
  if (rate == 0 || m == nullptr) return false;
  // A holder of 335 gets that roll alone; 336 is not tried after it fails.
  if (Has(m, 335)) return roll(m, 335, rate, 1600);
  return roll(m, 336, rate, 800);
}

int Equip_Miracle(const BTLMNS* m, const int* damages, int n) {
  if (!Has(m, 337) || n <= 0 || damages == nullptr) return 0;
  int sum = 0;
  // Halves round up per hit, not on the total: hits of 5 and 3 give 3 + 2 = 5.
  for (int i = 0; i < n; ++i) sum += (damages[i] + 1) / 2;
  return sum;
}

int Equip_TensionBurn(const BTLMNS* m, int tension) { return Has(m, 339) ? tension * 6 / 5 : tension; }

int Equip_DamageUp(const EQUIP_INFO* equip, int damage, int family, bool metal, int* extraOut, int action) {
  if (equip == nullptr || equip->uid == 0) return damage;
  int own[2];
  ownTraits(equip, own);
  if (Action_CheckActWeaponAttr(action, 0x2) != 0 && ((family == 1 && !metal) || (family >= 2 && family <= 7))) {
    static constexpr int kTier[4][2] = {{21, 20}, {11, 10}, {23, 20}, {6, 5}};
    for (int tier = 0; tier < 4; ++tier) {
      // Four trait ids per family: family 3 at tier 2 is 310. Both own codes may match, and the
      // factors then multiply with truncation at each step: 100 becomes 105, then 115.
      if (ownHas(own, 300 + 4 * (family - 1) + tier)) damage = damage * kTier[tier][0] / kTier[tier][1];
    }
  }
  if (extraOut != nullptr && Action_CheckActWeaponAttr(action, 0x4) != 0) {
    *extraOut = ownHas(own, 330) ? 3 : ownHas(own, 329) ? 2 : ownHas(own, 328) ? 1 : 0;
  }
  return damage;
}

// Sums over all five effects, so the same trait on two of them counts twice.
int Equip_GetFeatAbilityBonus(int level, int ability, const EQUIP_INFO* equip) {
  if (equip == nullptr || equip->uid == 0 || Item_GetItemInfo(equip->item_id) == nullptr) return 0;
  int effects[5];
  Equip_GetEffects(equip, effects);
  int sum = 0;
  for (int e : effects) sum += Feat_GetAbilityFeatBonus(level, ability, EquipEffect_GetFeat(e));
  return sum;
}

int Equip_GetFeatSkillBonus(const EQUIP_INFO* equip, int points) {
  if (equip == nullptr || equip->uid == 0 || Item_GetItemInfo(equip->item_id) == nullptr) return 0;
  int effects[5];
  Equip_GetEffects(equip, effects);
  int sum = 0;
  for (int e : effects) sum += Feat_GetSkillFeatBonsu(EquipEffect_GetFeat(e), points);
  return sum;
}

unsigned char* Equip_GetItemName(unsigned char* buffer, size_t size, int item, int count) {
  if (buffer == nullptr || size == 0) return buffer;
  // Ends the string first, so the marks have something to be appended to when the item has no
  // name.
  buffer[0] = 0;
  const unsigned char* name = Item_GetItemName(item);
  const unsigned cap = static_cast<unsigned>(size);
  if (name != nullptr) GameData_MsgCpyCut(buffer, cap, name);
  const unsigned char* mark = GameData_Message(4, 38, 11);
  for (int i = 0; i < count && mark != nullptr; ++i) GameData_MsgCatCut(buffer, cap, mark);
  return buffer;
}
