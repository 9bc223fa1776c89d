/*
 * Adds up the stat bonuses of one piece of equipment. A getter first asks worn, then takes the
 * item's own value; attack, defense, quickness and wisdom also gain the sum of five effect
 * numbers, looked up through the matching EquipEffect function.
 */
#include "GameData/Equip.h"

#include "GameData/EquipEffect.h"
#include "GameData/Item.h"
#include "GameData/MonsterInfo.h"

namespace {

const int kGradeAttack[4] = {0, 3, 6, 10};

bool worn(const EQUIP_INFO* equip) { return equip != nullptr && equip->uid != 0; }

// The function passed in picks the stat, so the same five effects serve all four getters; an
// effect meant for another stat adds 0.
int effectSum(const EQUIP_INFO* equip, int (*value)(int)) {
  int effects[5];
  Equip_GetEffects(equip, effects);
  int sum = 0;
  for (int e : effects) sum += value(e);
  return sum;
}

}  // namespace

void Equip_GetEffects(const EQUIP_INFO* equip, int effects[5]) {
  // There is no check for null or uid 0 here, so callers must make it first.
  const ITEMTBL_STRC* item = Item_GetItemInfo(equip->item_id);
  effects[0] = item->value_min;
  effects[1] = item->value_max;
  for (int i = 0; i < 3; ++i) effects[2 + i] = equip->effect[i];
}

int Equip_GetMaxHp(const EQUIP_INFO* equip) { return worn(equip) ? Item_GetItemInfo(equip->item_id)->equip_hpmax : 0; }

int Equip_GetMaxMp(const EQUIP_INFO* equip) { return worn(equip) ? Item_GetItemInfo(equip->item_id)->equip_mpmax : 0; }

int Equip_GetAtck(const EQUIP_INFO* equip) {
  if (!worn(equip)) return 0;
  // The cast reads the attack as an unsigned 16-bit number, so it is never negative. An attack of
  // 20 at grade 2 gives 26 before effects.
  const int attack = static_cast<uint16_t>(Item_GetItemInfo(equip->item_id)->equip_attack);
  // A grade from a damaged save adds nothing rather than reading past the table.
  const int grade = equip->grade < 4 ? kGradeAttack[equip->grade] : 0;
  return attack + grade + effectSum(equip, EquipEffect_GetAtck);
}

int Equip_GetDeff(const EQUIP_INFO* equip) {
  if (!worn(equip)) return 0;
  return Item_GetItemInfo(equip->item_id)->equip_defense + effectSum(equip, EquipEffect_GetDeff);
}

int Equip_GetQuick(const EQUIP_INFO* equip) {
  if (!worn(equip)) return 0;
  return Item_GetItemInfo(equip->item_id)->equip_quick + effectSum(equip, EquipEffect_GetQuick);
}

int Equip_GetIntel(const EQUIP_INFO* equip) {
  if (!worn(equip)) return 0;
  return Item_GetItemInfo(equip->item_id)->equip_wise + effectSum(equip, EquipEffect_GetIntel);
}
