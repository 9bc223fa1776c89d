#include "Battle/BtlDmg.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Battle/ActDmg.h"
#include "Battle/Action.h"
#include "Battle/Btl.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlStandIn.h"

namespace {

constexpr int kDamageMax = 9999;

// Tension percentages by level -4..+4.
constexpr int kTensionUser[9] = {10, 40, 60, 80, 100, 175, 250, 325, 400};
constexpr int kTensionAlly[9] = {10, 40, 60, 80, 100, 175, 325, 500, 750};
constexpr int kTensionEnmy[9] = {10, 40, 60, 80, 100, 150, 275, 400, 525};

int actClass(const ACTTBL* a) { return a->kind & 0xf; }
int effectKind(const ACTTBL* a) { return (a->kind >> 8) & 0xf; }

int ceilDiv(int d, int n) { return d > 0 ? (d + n - 1) / n : d / n; }

bool hasSts(const BTLMNS* m, int id) { return m->sts.level[id] != 0; }

bool attackBaseRuns(const BTLMNS* attacker, const BTLMNS* target, int action, const ACTTBL* a) {
  if (actClass(a) == 1 || effectKind(a) == 7) return true;
  if (action == 282 || action == 283 || action == 329 || action == 373) return true;
  return action == 264 && (attacker == target || BtlMns_CheckAction(attacker));
}

// 2 - HP / max HP: grows from 1 at full HP to 2 at none. A max HP of 0 counts as full.
float lowHpFactor(const BTLMNS* m) {
  const int hpMax = BtlMns_GetPrmHpMax(const_cast<BTLMNS*>(m), true, true);
  if (hpMax <= 0) return 1.0f;
  return 2.0f - static_cast<float>(BtlMns_GetPrmHp(m)) / static_cast<float>(hpMax);
}

}  // namespace

int BtlDmg_GetAttackBase(BTLMNS* attacker, BTLMNS* target, int action, bool bounce, int mode) {
  const ACTTBL* a = Action_GetActInfo(action);
  if (a == nullptr || attacker == nullptr || target == nullptr) return 0;
  if (!attackBaseRuns(attacker, target, action, a)) return 0;
  target->btl_flg = static_cast<uint16_t>(target->btl_flg & ~0x400u);
  const int atk = BtlMns_GetPrmAttack(attacker, true);
  const int def = BtlMns_GetPrmDefense(target, true);
  const int b = (atk - (def >> 1)) >> 1;
  int base;
  if (b <= 0) {
    base = ActDmg_GetRand(2, mode);
    target->btl_flg = static_cast<uint16_t>(target->btl_flg | 0x400u);
  } else if (b <= atk / 16) {
    base = ActDmg_GetRand(atk / 16 + 1, mode);
  } else {
    base = b - b / 16 - 1 + ActDmg_GetRand(3, mode);
    base += ActDmg_GetRand(b / 8 | 1, mode);
  }
  if (effectKind(a) == 7) {
    if (action == 303) base = BtlMns_GetPrmQuick(attacker, true) - def / 3;
    if (action == 291) base = BtlMns_GetPrmWise(attacker, true) - def / 3;
    base = a->val_max != 0 ? base * a->val_min / a->val_max : 0;
  }
  if (Action_IsTeraOwnAct(action)) {
    const int r = (def < 0 ? -1 : 1) * ceilDiv(std::abs(def), 3);
    const float f = static_cast<float>(5 + ActDmg_GetRand(16, mode)) / 100.0f;
    base = static_cast<int>(std::ceil(f * static_cast<float>(atk - r)));
  }
  if (action == 150) {
    base = base * (a->val_min + ActDmg_GetRand(std::max(0, a->val_max - a->val_min) + 1, mode)) / 100;
  } else if (action == 264) {
    if (attacker != target && !hasSts(attacker, 47)) base = base * 3 / 2;
  } else if (action == 329) {
    const int m = atk - atk / 20 + ActDmg_GetRand(atk / 10 + 1, mode);
    base = std::max(m, base * 12 / 10) * 4 / 10;
  } else if (action == 283 && base > 0) {
    base /= 2;
  }
  if (bounce) base = base * 3 / 2;
  return std::max(base, 0);
}

int BtlDmg_ReviseAttackerSize(const BTLMNS* attacker, int action, int damage) {
  if (Action_CheckActAttr(action, 0x8000000) != 0) return damage;
  const ACTTBL* a = Action_GetActInfo(action);
  if (a == nullptr) return damage;
  const int size = BtlMns_GetMonsterDataSize(attacker);
  const int cls = actClass(a);
  if (cls == 1) {
    if (size == 1) return static_cast<int>(static_cast<float>(damage) * lowHpFactor(attacker));
    if (size == 3) return damage * 11 / 10;
  } else if (cls == 5 || cls == 6) {
    if (size == 2 || size == 3) return damage * 13 / 10;
    if (size == 1) return static_cast<int>(static_cast<float>(damage) * lowHpFactor(attacker));
  }
  return damage;
}

int BtlDmg_ReviseMaxDamage(const BTLMNS* attacker, int amount, int action) {
  if (amount < 1) return std::max(amount, -kDamageMax);
  if ((BtlMain_GetFldAttr() & 0x100) != 0 || (attacker != nullptr && BtlMns_CheckTeraMonster(attacker))) {
    return std::min(amount, kDamageMax);
  }
  const ACTTBL* a = Action_GetActInfo(action);
  if (a != nullptr && a->val_cap >= 1) return std::min<int>(a->val_cap, amount);
  return std::min(amount, kDamageMax);
}

int BtlDmg_GetComboDamage(int damage) {
  const float step = Btl_IsEnmyUser() ? 0.1f : 0.2f;
  return static_cast<int>(static_cast<float>(damage) * (1.0f + static_cast<float>(BtlMain_GetComboActNum()) * step));
}

int BtlDmg_GetTensionRate(const BTLMNS* m) {
  const int level = std::clamp<int>(m->sts.level[8], -4, 4);
  const int* table = Btl_IsEnmyUser() ? kTensionUser : (m->side & 1) == 0 ? kTensionAlly : kTensionEnmy;
  return table[level + 4];
}

int BtlDmg_CalcDmgTension(int damage, int action, const BTLMNS* user) {
  if (user == nullptr || Action_CheckActAttr(action, 0x4000000) == 0 || user->sts.level[8] == 0) return damage;
  return damage * BtlDmg_GetTensionRate(user) / 100;
}

int BtlDmg_GetActAttackMin(int side, int action) {
  const ACTTBL* a = Action_GetActInfo(action);
  if (a == nullptr) return 0;
  return side == 0 || Btl_IsEnmyUser() ? a->val_min : a->val_min_enmy;
}

int BtlDmg_GetActAttackMax(int side, int action) {
  const ACTTBL* a = Action_GetActInfo(action);
  if (a == nullptr) return 0;
  return side == 0 || Btl_IsEnmyUser() ? a->val_max : a->val_max_enmy;
}

int BtlDmg_SubParam(BTLMNS* target, int amount, int action) {
  const ACTTBL* a = Action_GetActInfo(action);
  if (a == nullptr || target == nullptr) return 0;
  switch (a->prm_kind) {
    // The parameter rules answer the change, which is negative here.
    case 1: return -BtlMns_SubPrmHpMax(target, amount);
    case 2: return -BtlMns_SubPrmMpMax(target, amount);
    case 3: return -BtlMns_AddPrmHp(target, -amount);
    case 4: return -BtlMns_SubPrmMp(target, amount, false, action);
    case 9: BtlMns_AddStatusLevel(target, 8, -amount, -1, true); return amount;
    default: return 0;
  }
}

int BtlDmg_AddParam(BTLMNS* target, int amount, int action) {
  const ACTTBL* a = Action_GetActInfo(action);
  if (a == nullptr || target == nullptr) return 0;
  if (a->prm_kind == 4) return BtlMns_AddPrmMp(target, amount);
  if (a->prm_kind == 3) return BtlMns_AddPrmHp(target, amount);
  return 0;
}
