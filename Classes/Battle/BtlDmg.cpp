/*
 * Works out the damage or recovery of one hit of a battle action, with the tolerance, tension and
 * cap rules that shape it. The damage entry points pack their arguments into a Hit and pass it to
 * core, which takes a base value, runs it through a fixed chain of revisions and caps it. Integer
 * divisions cut off fractions along the way, so changing the order of steps changes results. A
 * negative value stands for an absorbed hit or, in the estimates, one sent back. Mode 0 is the
 * live roll, while the estimates use 1 for the least and 2 for the greatest outcome.
 */
#include "Battle/BtlDmg.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Battle/ActDmg.h"
#include "Battle/Action.h"
#include "Battle/Btl.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlEndless.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlSct.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlAppr.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlCine.h"
#include "Battle/BtlHuman.h"
#include "Battle/BtlChg.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlSnd.h"
#include "Battle/BtlStsTbl.h"
#include "Battle/EquipBtl.h"
#include "Battle/FeatBtl.h"
#include "BattleView/BattleCharacter.h"
#include "GameData/EnmyKind.h"
#include "GameData/Item.h"
#include "GameData/MonsterInfo.h"

namespace {

// Limit in both directions: absorbed hits are held at -9999.
constexpr int kDamageMax = 9999;

// Tension percentages by level -4..+4.
constexpr int kTensionUser[9] = {10, 40, 60, 80, 100, 175, 250, 325, 400};
// The three tables agree from level -4 to 0 and differ only in what positive tension is worth.
constexpr int kTensionAlly[9] = {10, 40, 60, 80, 100, 175, 325, 500, 750};
constexpr int kTensionEnmy[9] = {10, 40, 60, 80, 100, 150, 275, 400, 525};

// The action's kind word packs several numbers: 0x2701 means class 1, effect kind 7 and scope 2.
int actClass(const ACTTBL* a) { return a->kind & 0xf; }
int effectKind(const ACTTBL* a) { return (a->kind >> 8) & 0xf; }
int actScope(const ACTTBL* a) { return (a->kind >> 12) & 0xf; }

// Rounds positive quotients up and the others toward zero: 7 by 3 gives 3, -7 by 3 gives -2. The
// divisor must be positive.
int ceilDiv(int d, int n) { return d > 0 ? (d + n - 1) / n : d / n; }

bool hasSts(const BTLMNS* m, int id) { return m->sts.level[id] != 0; }

// Decides whether an action is built on attack against defence. Class 1 and effect kind 7 are, and
// so are a few listed actions. Action 264 is when the user targets itself or is able to act.
// BtlDmg_GetAttackBase and core both ask here, so they agree on the choice.
bool attackBaseRuns(const BTLMNS* attacker, const BTLMNS* target, int action, const ACTTBL* a) {
  if (actClass(a) == 1 || effectKind(a) == 7) return true;
  if (action == 282 || action == 283 || action == 329 || action == 373) return true;
  return action == 264 && (attacker == target || BtlMns_CheckAction(attacker));
}

// 2 - HP / max HP: grows from 1 at full HP to 2 at none. A max HP of 0 counts as full.
float lowHpFactor(const BTLMNS* m) {
  // The cast is there because the getter takes a non-const pointer. With 30 of 120 HP the factor
  // is 1.75.
  const int hpMax = BtlMns_GetPrmHpMax(const_cast<BTLMNS*>(m), true, true);
  if (hpMax <= 0) return 1.0f;
  return 2.0f - static_cast<float>(BtlMns_GetPrmHp(m)) / static_cast<float>(hpMax);
}

}  // namespace

int BtlDmg_GetAttackBase(BTLMNS* attacker, BTLMNS* target, int action, bool bounce, int mode) {
  const ACTTBL* a = Action_GetActInfo(action);
  if (a == nullptr || attacker == nullptr || target == nullptr) return 0;
  if (!attackBaseRuns(attacker, target, action, a)) return 0;
  // Flag 0x400 tells that attack did not get past defence. It is cleared on entry so that a mark
  // from an earlier hit does not remain.
  target->btl_flg = static_cast<uint16_t>(target->btl_flg & ~0x400u);
  const int atk = BtlMns_GetPrmAttack(attacker, true);
  const int def = BtlMns_GetPrmDefense(target, true);
  // Half of attack minus half of defence: attack 200 against defence 120 gives (200 - 60) / 2 =
  // 70.
  const int b = (atk - (def >> 1)) >> 1;
  int base;
  if (b <= 0) {
    base = ActDmg_GetRand(2, mode);
    target->btl_flg = static_cast<uint16_t>(target->btl_flg | 0x400u);
  } else if (b <= atk / 16) {
    // A narrow lead is replaced by a roll from 0 to a sixteenth of attack, so with attack 160 any
    // b from 1 to 10 gives 0 to 10.
    base = ActDmg_GetRand(atk / 16 + 1, mode);
  } else {
    base = b - b / 16 - 1 + ActDmg_GetRand(3, mode);
    // The division binds before the bit-or, which makes the range odd and at least 1, so a small b
    // does not roll an empty range. For b = 70 the base is 65, plus 0 to 2, plus 0 to 8, thus 65
    // to 75.
    base += ActDmg_GetRand(b / 8 | 1, mode);
  }
  // For effect kind 7 the two range values act as a fraction: 3 and 2 give one and a half times
  // the base. A zero divisor gives 0. Actions 303 and 291 first swap attack for quickness or
  // wisdom, less a third of defence.
  if (effectKind(a) == 7) {
    if (action == 303) base = BtlMns_GetPrmQuick(attacker, true) - def / 3;
    if (action == 291) base = BtlMns_GetPrmWise(attacker, true) - def / 3;
    base = a->val_max != 0 ? base * a->val_min / a->val_max : 0;
  }
  if (Action_IsTeraOwnAct(action)) {
    // A third of defence, rounded away from zero with its sign kept. The result is 5 to 20 percent
    // of what attack leaves after it, rounded up: attack 300 and defence 100 give 266, so 14 to
    // 54.
    const int r = (def < 0 ? -1 : 1) * ceilDiv(std::abs(def), 3);
    const float f = static_cast<float>(5 + ActDmg_GetRand(16, mode)) / 100.0f;
    base = static_cast<int>(std::ceil(f * static_cast<float>(atk - r)));
  }
  if (action == 150) {
    // The range values are percentages here, both ends included; reviseType skips action 150 so
    // that the factor is not applied twice.
    base = base * (a->val_min + ActDmg_GetRand(std::max(0, a->val_max - a->val_min) + 1, mode)) / 100;
  } else if (action == 264) {
    if (attacker != target && !hasSts(attacker, 47)) base = base * 3 / 2;
  } else if (action == 329) {
    // About 95 to 105 percent of attack, 190 to 210 for attack 200. The larger of this and 120
    // percent of the base is kept, then cut to 40 percent, so strong defence cannot bring the
    // result near zero.
    const int m = atk - atk / 20 + ActDmg_GetRand(atk / 10 + 1, mode);
    base = std::max(m, base * 12 / 10) * 4 / 10;
  } else if (action == 283 && base > 0) {
    base /= 2;
  }
  if (bounce) base = base * 3 / 2;
  // The quickness and wisdom forms can fall below zero against high defence, and a negative base
  // would read as absorption later.
  return std::max(base, 0);
}

// Sizes 0 to 3 favour different actions. Class 1 gains from low HP at size 1 and a tenth at size
// 3; classes 5 and 6 gain from low HP at size 1 and three tenths at sizes 2 and 3. Attribute
// 0x8000000 exempts an action.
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

// Zero and negative amounts meet only the lower limit. For positive ones the action's own cap
// takes the place of 9999, so 400 with a cap of 250 gives 250. The field attribute 0x100 and a
// tera attacker set the action's cap aside.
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
  // With a combo count of 3 the damage is multiplied by 1.6, or by 1.3 when Btl_IsEnmyUser holds.
  // A count of 0 changes nothing.
  return static_cast<int>(static_cast<float>(damage) * (1.0f + static_cast<float>(BtlMain_GetComboActNum()) * step));
}

int BtlDmg_GetTensionRate(const BTLMNS* m) {
  // Status entry 8 holds the tension level. The clamp keeps the table index within 0 to 8.
  const int level = std::clamp<int>(m->sts.level[8], -4, 4);
  const int* table = Btl_IsEnmyUser() ? kTensionUser : (m->side & 1) == 0 ? kTensionAlly : kTensionEnmy;
  return table[level + 4];
}

// The plain percentage, used for recovery. Damage goes through reviseTension instead, which adds a
// bonus by level on top.
int BtlDmg_CalcDmgTension(int damage, int action, const BTLMNS* user) {
  if (user == nullptr || Action_CheckActAttr(action, 0x4000000) == 0 || user->sts.level[8] == 0) return damage;
  return damage * BtlDmg_GetTensionRate(user) / 100;
}

// Picks between the two value sets of an action; side 0 and battles where Btl_IsEnmyUser holds
// share the first.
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

// Takes the amount from whichever parameter the action names and returns how much was taken. For
// HP a negative amount becomes a gain, which is how an absorbed hit heals the target.
int BtlDmg_SubParam(BTLMNS* target, int amount, int action) {
  const ACTTBL* a = Action_GetActInfo(action);
  if (a == nullptr || target == nullptr) return 0;
  switch (a->prm_kind) {
    // The parameter rules answer the change, which is negative here.
    case 1: return -BtlMns_SubPrmHpMax(target, amount);
    case 2: return -BtlMns_SubPrmMpMax(target, amount);
    case 3: return -BtlMns_AddPrmHp(target, -amount);
    case 4: return -BtlMns_SubPrmMp(target, amount, false, action);
    // Tension returns the amount asked for, not the change that took place.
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

namespace {

using FeatBtlDetail::Has;

// A roll of n values from 0. An empty range gives 0 in every mode: the plain roll answers -1
// for the greatest outcome of an empty range.
int roll(int n, int mode) { return n > 0 ? ActDmg_GetRand(n, mode) : 0; }

int scaleF(int v, float f) { return static_cast<int>(static_cast<float>(v) * f); }

// Rounds the quotient away from zero for positive values, toward zero for the others.
int divGuard(int d, int n) { return d > 0 ? ceilDiv(d, n) : (d - n + 1) / n; }

// Answers null when the monster or its battle record is absent.
const FEAT* featOf(const BTLMNS* m) { return m != nullptr && m->info != nullptr ? &m->info->feat : nullptr; }

// 0 for the ally side and in tamer battles, 1 for the enemy side: picks the action's values.
int valueSide(const BTLMNS* m) { return Btl_IsEnmyUser() ? 0 : (m->side & 1); }

int hpMax(const BTLMNS* m) { return BtlMns_GetPrmHpMax(const_cast<BTLMNS*>(m), true, true); }
int mpMax(const BTLMNS* m) { return BtlMns_GetPrmMpMax(const_cast<BTLMNS*>(m), true, true); }

// The family sits in the high four bits of the packed byte; 0 means there is no monster or record
// to read.
int familyOf(const BTLMNS* m) {
  if (m == nullptr || m->info == nullptr) return 0;
  return EnmyKind_GetEnmyKindInfo(m->info->kind)->rank_family >> 4;
}

// The category of the worn piece; 0 when nothing is worn.
int weaponCategory(const BTLMNS* m) {
  if (m == nullptr || m->prm.equip_info.uid == 0) return 0;
  const ITEMTBL_STRC* item = Item_GetItemInfo(m->prm.equip_info.item_id);
  return item != nullptr ? item->category1 : 0;
}

// x 3/2 at full MP with trait 872, else x 13/10 above 80 % with 372 or 872; MP paid counts as held.
int spellTraits(const BTLMNS* u, int v) {
  const int mp = BtlMns_GetPrmMp(u) + u->mp_used;
  const int mx = mpMax(u);
  if (Has(u, 872) && mp == mx) return v * 3 / 2;
  // At most one bonus applies. With trait 872 and 100 max MP, holding 100 gives 3/2, 81 to 99 give
  // 13/10, and 80 gives nothing.
  if ((Has(u, 372) || Has(u, 872)) && mp > mx * 4 * 2 / 10) return v * 13 / 10;
  return v;
}

// Shared by the damage chain and Feat_Recover, so a change here moves both attack and healing
// spells.
bool spellTraitsApply(int action, const ACTTBL* a) {
  return actClass(a) == 6 && a->mp != 10003 && action != 312 && action != 314 && action != 318;
}

// Separates two kinds of tolerance table: for one the entry is a percentage applied to the value,
// for the other a chance that the action works.
bool isDigital(int type) { return BtlDat_GetTolDefAnaDig(type) != 0; }

// Turns a hit into healing by making it negative. Class 1 hits are negated unless their table is
// of the chance kind, where the value stays as it is. Other classes give 0 for tolerance kinds 12
// to 30 except 14, and action 237 gives 0 in every case.
int absorb(int value, const BTLMNS* target, int action, const ACTTBL* a) {
  if (action == 237) return 0;
  if (actClass(a) != 1) return a->toler >= 12 && a->toler <= 30 && a->toler != 14 ? 0 : -value;
  return isDigital(BtlDmg_GetTkgTolerDefType(target, action)) ? value : -value;
}

// The inputs of one hit.
struct Hit {
  // The three arguments every hit needs; the defaults below describe an ordinary live hit, and
  // callers set just what differs.
  Hit(BTLMNS* a, BTLMNS* t, int act) : attacker(a), target(t), action(act) {}
  BTLMNS* attacker;
  BTLMNS* target;
  int action;
  int mode = 0;
  bool critical = false;
  bool spellCritical = false;
  bool bounce = false;
  // Stays 0 for the attack entry points; base codes 10003 and 10015 read it.
  int mpSpent = 0;
  // Switches off the sweep of the position rule, the equipment bonus and the quartering of tension
  // damage.
  bool counterRun = false;
  bool reflected = false;
  // Raises the hit by a quarter and lifts the weakening for repeated hits on one target.
  bool substitute = false;
};

// The tension a tension-lowering action takes: one level per 50 levels of the user, at most down
// to the least level.
int tensionLoss(const Hit& h) {
  const BTLSTSTBL* row = BtlDat_GetStatusInfo(8);
  const int least = row != nullptr ? row->lv_min : -4;
  const int tension = h.target->sts.level[8];
  if (tension == least) return 0;
  // A level 60 user rolls 0 to 59, so the loss is 1 or 2 levels.
  const int e = (roll(h.attacker->prm.level, h.mode) + 50) / 50;
  // Cuts the loss so that the least level is not passed: from -3 with a least of -4, a loss of 2
  // becomes 1.
  return tension - e < least ? tension - least : e;
}

// The base value of a base code; false in *known for a plain value of the base range.
int codeBase(const Hit& h, int code, bool* known) {
  BTLMNS* at = h.attacker;
  BTLMNS* t = h.target;
  const int mode = h.mode;
  const int level = at->prm.level;
  *known = true;
  // Some range values are codes for a formula rather than amounts. An unlisted one clears *known,
  // and rangeBase then rolls the action's normal range.
  switch (code) {
    // This code leaves the formula to the action number, mostly by the attacker's level. At level
    // 40, action 8 gives 41 to 140 and action 144 gives 144 to 176.
    case 10002:
      switch (h.action) {
        case 8:
        case 369: return level + 1 + roll(100, mode);
        case 78:
        case 159: return 2 * level + 5 + roll(6, mode);
        case 116:
        case 117: return level + 160 + roll(41, mode);
        case 144:
        case 145:
        case 146:
        case 147:
        case 251: return (level + 120) * (90 + roll(21, mode)) / 100;
        case 158: return level + roll(4, mode);
        case 256:
        case 263: return tensionLoss(h);
        default: return 0;
      }
    case 10003: return h.mpSpent * 3 / 2;
    // Shares of the target's current HP are cut down, so a target with 7 HP loses nothing to the
    // eighth below.
    case 10004: return BtlMns_GetPrmHp(t) / 4;
    case 10005: return BtlMns_GetPrmHp(t) / 6;
    case 10011: return BtlMns_GetPrmHp(t) / 2;
    case 10013: return BtlMns_GetPrmHp(t) / 8;
    case 10014: return BtlMns_GetPrmHp(t) / 16;
    case 10019: return BtlMns_GetPrmHp(t) / 3;
    case 10006: {
      const int size = BtlMns_GetMonsterDataSize(t);
      switch (h.action) {
        case 43: return mpMax(t) / 4 + 5 + roll(6, mode);
        case 151: {
          // The chance grows with the user's HP and halves with each size step of the target: 300
          // HP against size 1 gives 35 / 2 = 17 percent. Success takes all but one HP, though at
          // least 1.
          const int chance = (BtlMns_GetPrmHp(at) / 30 + 25) / (1 << std::clamp(size, 0, 3));
          return FeatBtl_HitRateRand(at, 100, chance) ? std::max(BtlMns_GetPrmHp(t) - 1, 1) : 0;
        }
        // Bigger targets lose a smaller share: 30 to 70 percent at size 0, 30 to 40 percent at
        // size 3, and a flat 30 above that.
        case 152: return BtlMns_GetPrmHp(t) * (30 + roll(size > 3 ? 0 : 41 - 10 * size, mode)) / 100 + 1;
        case 248: {
          const int mp = BtlMns_GetPrmMp(t);
          return mp < 0 ? -ceilDiv(-mp, 3) : ceilDiv(mp, 3);
        }
        default: return 0;
      }
    }
    case 10007: {
      const int hp = BtlMns_GetPrmHp(at);
      // The HP the attacker has lost plus 0 to 5 percent of what it still has: 100 of 200 HP gives
      // 100 to 105.
      return hpMax(at) - hp + hp * roll(6, mode) / 100;
    }
    case 10015: {
      // A reflected move has no paid MP to work from in the same way, so it uses the MP the
      // attacker holds.
      const int x = h.reflected ? BtlMns_GetPrmMp(at) : h.mpSpent;
      return mpMax(at) - x + x * roll(6, mode) / 100;
    }
    case 10016: return at->dmg_turn * (1 + roll(100, mode)) / 100;
    case 10024: return at->dmg_turn * (1 + roll(100, mode)) * 2 / 100;
    case 10017:
    case 10022:
    case 10023: {
      // The target keeps its damage totals by attacker slot, and this reads the attacker's own
      // entry. A total of 10 gives 3, 4 or 5 for a quarter, a third or a half, rounded up.
      const int slot = at->slot & 3;
      const int sum = BtlMns_GetHitDmgTotal(t->hit_dmg[slot], t->hit_dmg2[slot]);
      return ceilDiv(sum, code == 10017 ? 4 : code == 10022 ? 3 : 2);
    }
    case 10018: {
      const int hp = BtlMns_GetPrmHp(t);
      // Brings the target down to the average of both HP values: 100 against 40 takes 30. A target
      // already below the average gives 0.
      return std::max(0, hp - (hp + BtlMns_GetPrmHp(at)) / 2);
    }
    case 10020: return hpMax(t) / 10;
    case 10021: return hpMax(t) * 3 / 10;
    case 10025: return hpMax(t) / 4;
    case 10026: return hpMax(t) * 4 / 10;
    case 10027: return hpMax(t) / 2;
    case 10028: return mpMax(t) / 4;
    case 10029: return mpMax(t) * 4 / 10;
    default: *known = false; return 0;
  }
}

int rangeBase(const Hit& h, const ACTTBL* a) {
  const int side = valueSide(h.attacker);
  // The side decides whose minimum is read, and that value doubles as the formula code.
  const int code = static_cast<uint16_t>(side == 0 ? a->val_min : a->val_min_enmy);
  bool known = false;
  int base = codeBase(h, code, &known);
  if (!known) base = ActDmg_GetBaseDamage(h.action, BtlMns_GetPrmWise(h.attacker, true), side, 0, h.mode);
  // Both bonuses can apply, one after the other: 41 becomes 61 and then 91.
  if (h.spellCritical) base = base * 3 / 2;
  if (h.bounce) base = base * 3 / 2;
  return base;
}

// The percentage of a whole-side hit by the target's place among the present members of its party.
int positionPercent(int action, const BTLMNS* t) {
  static constexpr int kMatch[4] = {120, 70, 35, 15};
  static constexpr int kTypeOther[4] = {70, 35, 15, 5};
  static constexpr int kOther[4] = {90, 50, 25, 10};
  // The tables have four entries, so an order outside 0 to 3 leaves the damage at 100 percent
  // instead of being used as an index.
  const int order = BtlMns_GetPatyExsitOrder(t);
  if (order < 0 || order > 3) return 100;
  if (Action_CheckActAttr(action, 0x1000000) != 0) {
    return (BtlDmg_IsMatchType(action, t) ? kMatch : kTypeOther)[order];
  }
  return kOther[order];
}

// Revisions 1-3: the fallen-party move, the berserk roll and the position rule.
int reviseFirst(const Hit& h, const ACTTBL* a, int damage) {
  BTLMNS* at = h.attacker;
  BTLMNS* t = h.target;
  const int action = h.action;
  // Replaces the incoming damage altogether. n counts the places held by fallen members and enters
  // squared: n = 2 at level 50 gives 100 to 200, plus 0 to 9, plus 1.
  if (action == 292) {
    int n = 0;
    for (int slot = 0; slot < kBtlMnsSlotNum; ++slot) {
      const BTLMNS* m = BtlMns_GetBtlMns(at->side, slot);
      if (m != nullptr && m->exist != 0 && m->prm.death != 0) n += BtlMns_GetMonsterDataSize(m) + 1;
    }
    const int spread = 50 + roll(51, h.mode);
    const float v = static_cast<float>(n * n * at->prm.level * spread) / 100.0f + static_cast<float>(roll(10, h.mode));
    damage = static_cast<int>(v) + 1;
  }
  if (Action_CheckActAttr(action, 0x40) != 0 && !h.reflected && hasSts(at, 25)) {
    // A factor of 2.0 to 2.5 in steps of a tenth.
    damage = damage * (20 + roll(6, h.mode)) / 10;
  }
  // A plain attack under status 10 takes this bonus in place of the position rule below.
  if (action == 0 && hasSts(at, 10)) {
    damage = Has(at, 562) ? damage * 2 : damage * 5 / 4;
  } else if (!(action == 0 && BtlMns_GetLargeOverNo(at) != 0) && Action_CheckActAttr2(action, 0x100) == 0) {
    // Weapon category 4 makes these actions count as whole-side hits, so the position percentages
    // apply to them too.
    const bool sweep = weaponCategory(at) == 4 && (action == 0 || action == 203 || action == 204) && !h.counterRun;
    if (sweep || (actClass(a) == 1 && actScope(a) == 1)) {
      int p = positionPercent(action, t);
      // Each earlier hit of the same action on this target weakens the next.
      if (!h.substitute && t->hit_cnt >= 1 && t->hit_cnt <= 3) p /= t->hit_cnt + 2;
      // A percentage of 120 falls to 40, 30 and 24 for hit counts 1, 2 and 3. A count above 3 is
      // not weakened.
      damage = damage * p / 100;
    }
  }
  return damage;
}

int reviseTension(const Hit& h, int damage) {
  BTLMNS* at = h.attacker;
  const int tension = at->sts.level[8];
  if (Action_CheckActAttr(h.action, 0x4000000) == 0 || tension == 0) return damage;
  damage = damage * BtlDmg_GetTensionRate(at) / 100;
  if (tension >= 1) {
    // A flat bonus on top of the percentage, withheld from metal targets. For an ally at level 50
    // with tension 2, 100 damage becomes 325 and then 347.
    const float bonus = FeatBtl_CheckMetal(h.target)
                            ? 0.0f
                            : (static_cast<float>(at->prm.level) / 5.0f + 1.0f) * static_cast<float>(tension);
    const bool pierced =
        BtlMns_IsTensionAtckPenetrationSts(h.target, h.action, h.reflected) && !h.counterRun && !hasSts(at, 36);
    // The division covers the bonus as well, so 347 becomes 86.
    damage = static_cast<int>((static_cast<float>(damage) + bonus) / (pierced ? 4.0f : 1.0f));
  }
  return damage;
}

// Revision 11 with the factor of 12-13.
int reviseType(const Hit& h, const ACTTBL* a, int damage) {
  const int action = h.action;
  const int cls = actClass(a);
  if (Action_CheckActAttr(action, 0x1000000) != 0) {
    // A single-target attack grows with the matching places on the target's whole side, from 125
    // percent for one to 155 for four. Class 1 hits on a whole side get nothing here, since
    // positionPercent has already used the match.
    if (cls == 1 && actScope(a) == 0) {
      int n = 0;
      for (int slot = 0; slot < kBtlMnsSlotNum; ++slot) {
        const BTLMNS* m = BtlMns_GetBtlMns(h.target->side, slot);
        if (m != nullptr && BtlMns_CheckExsit(m) && BtlDmg_IsMatchType(action, m)) n += BtlMns_GetMonsterDataSize(m) + 1;
      }
      if (n >= 1 && n <= 4) damage = damage * (115 + 10 * n) / 100;
    } else if (cls != 1 && BtlDmg_IsMatchType(action, h.target)) {
      damage = damage * 13 / 10;
    }
  } else if (Action_CheckActAttr(action, 0x1) != 0 && cls == 1) {
    // For these attacks the maximum is read as a percentage, but 10012 is a code and must be
    // caught first; it stands for a roll of 20 to 40 percent.
    if (a->val_max == 10012) {
      damage = damage * (20 + roll(21, h.mode)) / 100;
    } else if (action == 112) {
      // The percentage applies to metal targets alone, and the added 1 keeps a cut hit from
      // reaching zero.
      if (FeatBtl_CheckMetal(h.target)) damage = damage * a->val_max / 100 + 1;
    } else if (action == 150) {
      // the base roll of action 150 already holds its factor
    } else if (action == 194 && (BtlMain_GetFldAttr() & 0x2) != 0) {
      damage = damage * (20 + roll(21, h.mode)) / 100;
    } else {
      damage = damage * a->val_max / 100;
    }
  }
  float f = 1.0f;
  // These two actions double against a target in one of the named states and halve otherwise.
  if (action == 285) f = hasSts(h.target, 10) || hasSts(h.target, 11) ? 2.0f : 0.5f;
  if (action == 284) f = hasSts(h.target, 6) || hasSts(h.target, 9) ? 2.0f : 0.5f;
  return scaleF(damage, f);
}

int reviseStatusTraits(const Hit& h, int damage) {
  struct Rule {
    int trait;
    int status;
  };
  // Pairs an attacker's trait with the target's status that triggers it. Matches multiply: two of
  // them turn 100 into 125 and then 156.
  static constexpr Rule kRules[] = {{533, 9}, {534, 6}, {535, 11}, {536, 10}, {692, 14}, {693, 69}};
  const BTLMNS* at = h.attacker;
  const BTLMNS* t = h.target;
  for (const Rule& r : kRules) {
    if (Has(at, r.trait) && hasSts(t, r.status)) damage = scaleF(damage, 1.25f);
  }
  if (Has(at, 568) && BtlMns_GetPrmMp(t) <= mpMax(t) / 2) damage = scaleF(damage, 1.25f);
  if (Has(at, 752) && t->sts.level[8] >= 1) damage = scaleF(damage, 1.25f);
  return damage;
}

int reviseCritical(const Hit& h, int damage, int grade) {
  const ACTTBL* a = Action_GetActInfo(h.action);
  if (!h.critical || actClass(a) != 1) return damage;
  // Grade 5 blocks the critical replacement for tables of the percentage kind, so the reduced hit
  // stands.
  if (grade == 5 && !isDigital(BtlDmg_GetTkgTolerDefType(h.target, h.action))) return damage;
  // About 95 to 105 percent of attack, rounded to nearest, with defence left out.
  int c = (BtlMns_GetPrmAttack(h.attacker, true) * (95 + roll(11, h.mode)) + 50) / 100;
  if (grade == 6) c = absorb(c, h.target, h.action, a);
  const int d = damage * 12 / 10;
  // Keeps the stronger of the attack-based value and 120 percent of the damage. When the hit is
  // absorbed both may be negative, so the smaller number is the stronger: -60 against -200 gives
  // -200.
  return d < 0 || c < 0 ? std::min(d, c) : std::max(d, c);
}

int reviseTurnTraits(const Hit& h, int damage) {
  const BTLMNS* at = h.attacker;
  const BTLMNS* t = h.target;
  const bool moved = BtlMain_IsMnsMoved(t->side, t->slot);
  const bool lower = at->prm.level < t->prm.level;
  // The early traits help while the turn count is below 3 and cost damage from then on.
  const bool early = Btl_GetTurnCnt() < 3;
  if (Has(at, 229) && moved) damage = damage * 11 / 10;
  if (Has(at, 729) && moved) damage = damage * 13 / 10;
  if (Has(at, 230) && lower) damage = damage * 11 / 10;
  if (Has(at, 730) && lower) damage = damage * 13 / 10;
  if (Has(at, 231)) damage = early ? damage * 12 / 10 : damage * 9 / 10;
  if (Has(at, 731)) damage = early ? damage * 14 / 10 : damage * 7 / 10;
  return damage;
}

// A target that guards this turn divides the hit by its guard's value.
int reviseGuard(const Hit& h, int damage) {
  const BTLMNS* t = h.target;
  const BTLAI_ACT* chosen = BtlAI_GetActorAction(t->side, t->slot);
  if (chosen == nullptr || Action_CheckActAttr(h.action, 0x20) == 0) return damage;
  const ACTTBL* guard = Action_GetActInfo(chosen->act_no);
  // The guard counts after the target has taken its move. Values below 2 are refused, which also
  // rules out a division by zero.
  if (actClass(guard) != 2 || !BtlMain_IsMnsMoved(t->side, t->slot) || guard->val_min < 2) return damage;
  // A guard value of 2 turns 7 into 4 and -7 into -4.
  return divGuard(damage, guard->val_min);
}

// Revision 35: lone fighters and their party's cheering.
int reviseParty(const Hit& h, int damage) {
  const BTLMNS* at = h.attacker;
  if (!BtlMns_CheckAction(at)) return damage;
  bool others = false;
  bool cheer860 = false;
  bool cheer360 = false;
  for (int slot = 0; slot < kBtlMnsSlotNum; ++slot) {
    const BTLMNS* m = BtlMns_GetBtlMns(at->side, slot);
    if (m == nullptr || m == at) continue;
    // Presence and ability to act are kept apart: a member that is present but cannot act still
    // spoils the lone bonus, yet does not cheer.
    if (BtlMns_CheckExsit(m)) others = true;
    if (BtlMns_CheckAction(m)) {
      cheer860 = cheer860 || Has(m, 860);
      cheer360 = cheer360 || Has(m, 360);
    }
  }
  const bool lone = Has(at, 360) || Has(at, 860);
  // With nobody else present the lone fighter keeps full damage; with company it is cut below.
  if (lone && !others) return damage;
  if (Has(at, 860)) {
    damage /= 2;
  } else if (Has(at, 360)) {
    damage = damage * 4 / 5;
  }
  // The stronger cheer wins and they do not add up. A fighter with trait 860 beside an acting
  // member with 860 goes from 100 to 50 to 75.
  if (cheer860) return damage * 3 / 2;
  if (cheer360) return damage * 6 / 5;
  return damage;
}

// Applies the revisions in their fixed order. The tolerance step may negate the damage, so the
// steps after it must cope with negative values, while the steps before it work on the raw hit.
int revise(const Hit& h, const ACTTBL* a, int damage) {
  BTLMNS* at = h.attacker;
  BTLMNS* t = h.target;
  const int action = h.action;
  const int cls = actClass(a);
  damage = reviseFirst(h, a, damage);
  // The attacker's own feature bonus is left out for a reflected hit.
  if (!h.reflected) damage = FeatBtl_DamageGood(featOf(at), action, damage);
  damage = BtlDmg_ReviseAttackerSize(at, action, damage);
  damage = FeatBtl_DamageSizeKiller(at, t, damage);
  damage = reviseTension(h, damage);
  const bool allyOnEnemy = at->side == 0 && t->side == 1;
  if (Btl_GetRule(0x80000) != 0 && cls == 1 && allyOnEnemy) damage *= 2;
  if (cls == 5 && allyOnEnemy) {
    if (Btl_GetRule(0x100000) != 0) damage *= 2;
    if (Btl_GetRule(0x80) != 0) damage /= 2;
  }
  // Collects the flat part of the equipment bonus. It is added near the end so that tolerance,
  // guard and the metal rule do not scale it.
  int extra = 0;
  if (cls == 1 && !h.counterRun) {
    damage = Equip_DamageUp(&at->prm.equip_info, damage, familyOf(t), FeatBtl_CheckMetal(t), &extra, action);
  }
  damage = reviseType(h, a, damage);
  if (cls == 1) damage = reviseStatusTraits(h, damage);
  // Both fighters' traits count, and they multiply when the two of them carry one.
  if (Action_CheckActAttr(action, 0x400000) != 0) {
    if (Has(at, 363)) damage = scaleF(damage, 1.2f);
    if (Has(t, 363)) damage = scaleF(damage, 1.1f);
    if (Has(at, 863)) damage = scaleF(damage, 1.3f);
    if (Has(t, 863)) damage = scaleF(damage, 1.2f);
  }
  if (spellTraitsApply(action, a)) damage = spellTraits(at, damage);
  int grade = 0;
  // The grade found here is passed on to reviseCritical, which is why criticals are settled after
  // tolerance.
  damage = BtlDmg_ReviseDamageToler(damage, at, t, action, h.mode, &grade, h.reflected, h.bounce);
  if (Action_CheckActAttr(action, 0x8000) != 0) {
    const BTLAI_ACT* chosen = BtlAI_GetActorAction(t->side, t->slot);
    if (chosen != nullptr && chosen->act_no == 150) damage *= 2;
  }
  damage = BtlDmg_ReviseDamageUpStatus(at, action, damage);
  damage = reviseCritical(h, damage, grade);
  if (Has(at, 30) && cls == 1 && !Action_IsTeraOwnAct(action)) {
    // Trait 30 spreads the hit over the motion's hits; the lower bound of 1 avoids dividing by
    // zero when no count is set.
    const int n = std::max<int>(1, at->mot_dmg_num);
    if (damage > 0) {
      damage = ceilDiv(damage, n);
      // Small variation of -1 to +2: 10 damage over three hits gives 4, then 3 to 6. Results below
      // 3 are left alone.
      if (damage >= 3) damage = std::max(0, damage - 1 + roll(4, h.mode));
    } else if (damage < 0) {
      damage = (damage - n + 1) / n;
    }
  }
  if (cls == 1 && BtlMain_CheckRuleDamageHalf(t, action)) damage /= 2;
  if (Btl_GetRule(0x200000) != 0 && t->side == 0) damage = damage * 3 / 2;
  damage = reviseTurnTraits(h, damage);
  damage = FeatBtl_DamageAttackDmgInc(t, damage);
  if (cls == 1) damage = FeatBtl_DamageGamble(t, action, damage);
  damage = reviseGuard(h, damage);
  // The metal rule concerns HP, so actions on other parameters pass it by.
  if (a->prm_kind == 3) damage = FeatBtl_DamageMetal(at, t, action, damage);
  damage += extra;
  if (cls == 1) damage = FeatBtl_DamageMetalHunter(at, damage);
  // Status entry 5 halves the hit at level 1 and quarters it at level 2.
  if (Action_CheckActAttr(action, 0x40) != 0) {
    if (t->sts.level[5] == 1) damage >>= 1;
    if (t->sts.level[5] == 2) damage >>= 2;
  }
  // The target's tension matters at its two extremes: more damage at -4, less at 4.
  if (Action_CheckActAttr(action, 0x100000) != 0) {
    if (t->sts.level[8] == -4) damage = damage * 13 / 10;
    if (t->sts.level[8] == 4) damage = damage * 7 / 10;
  }
  if (h.substitute) damage = damage * 5 / 4;
  if (Action_CheckActAttr2(action, 0x1000) != 0) {
    // Without status 41 such an action is halved, not left unchanged.
    damage = hasSts(t, 41) ? damage * 2 : damage / 2;
    if (Has(t, 362)) damage = damage * 3 / 4;
    if (Has(t, 862)) damage /= 2;
  }
  damage = BtlDmg_GetComboDamage(damage);
  return reviseParty(h, damage);
}

// Moves that come to nothing in the situation at hand.
bool voided(const Hit& h) {
  // Checked after the damage has been worked out, so the rolls are spent even when the move comes
  // to nothing.
  BTLMNS* at = h.attacker;
  switch (h.action) {
    case 329: return (BtlMain_GetFldAttr() & 0x80) != 0 || hasSts(at, 38);
    case 302: return BtlMns_GetMonsterDataSize(at) != BtlMns_GetMonsterDataSize(h.target);
    case 264:
      if (at == h.target) return hasSts(at, 30);
      return !BtlMns_CheckAction(at) || BtlMain_ActorAbsentStatus() || hasSts(at, 11);
    default: return false;
  }
}

int core(const Hit& h) {
  const ACTTBL* a = Action_GetActInfo(h.action);
  if (a == nullptr || h.attacker == nullptr || h.target == nullptr) return 0;
  const int cls = actClass(a);
  int damage = 0;
  // Class 1 and the listed actions use attack against defence, spells use their range. Other
  // actions start at 0, but revise can still give them a value, as it does for action 292.
  if (attackBaseRuns(h.attacker, h.target, h.action, a)) {
    damage = BtlDmg_GetAttackBase(h.attacker, h.target, h.action, h.bounce, h.mode);
  } else if (cls == 6 || (cls == 5 && effectKind(a) != 7)) {
    damage = rangeBase(h, a);
  }
  switch (h.action) {
    case 302:
    case 315:
    case 318:
    // These four keep their base value and meet none of the revisions, tolerance included; the
    // final cap still applies.
    case 151: break;
    case 256:
    case 263:
      // The tension-lowering actions meet tolerance alone. Trait 864 then cancels the loss unless
      // the target carries the flag that forbids keeping tension.
      damage = BtlDmg_ReviseDamageToler(damage, h.attacker, h.target, h.action, h.mode, nullptr, h.reflected, h.bounce);
      if (damage >= 1 && a->prm_kind == 9 && (h.target->btl_flg & BTLMNS_FLG_NO_TENSION_KEEP) == 0 &&
          Has(h.target, 864)) {
        damage = 0;
      }
      break;
    default: damage = revise(h, a, damage); break;
  }
  // Critical guards act in live hits; the estimates leave them out.
  if (h.mode == 0 && FeatBtl_CheckCriticalGuard(h.target, h.critical, h.spellCritical)) {
    damage = FeatBtl_DamageCriticalGuard(h.target, damage, h.critical, h.spellCritical);
  }
  if (voided(h)) damage = 0;
  return BtlDmg_ReviseMaxDamage(h.attacker, damage, h.action);
}

// Predicts an action's total without carrying it out. The reflection check comes first to learn
// whether the action would land, bounce or be sent back.
int estimate(BTLMNS* at, BTLMNS* t, int action, int mode) {
  const ACTTBL* a = Action_GetActInfo(action);
  if (a == nullptr || at == nullptr || t == nullptr) return 0;
  bool hit = true;
  bool reflected = false;
  bool bounce = false;
  BtlMain_CheckReflectDef(action, at, t, false, nullptr, nullptr, &reflected, nullptr, nullptr, &hit, &bounce, nullptr,
                          nullptr, nullptr, false);
  int d;
  if (actClass(a) == 1) {
    // The count is a factor below, so 0 would wipe out the estimate. The value 1 stays in the
    // attacker's record afterwards.
    if (at->mot_dmg_num == 0) at->mot_dmg_num = 1;
    Hit h{at, t, action};
    h.mode = mode;
    h.critical = action == 217;
    d = core(h) * at->mot_dmg_num;
    // Size 3 follows its attack with an act of its own, which adds to the total once, not per
    // motion hit.
    if (BtlMns_GetMonsterDataSize(at) == 3) {
      Hit follow{at, t, BtlAtck_GetTeraAct(at)};
      follow.mode = mode;
      d += core(follow);
    }
  } else {
    Hit h{at, t, action};
    h.mode = mode;
    // The action has not been paid for yet, so the cost is worked out from the MP held now.
    h.mpSpent = Action_GetActMp(action, at->prm.mp, featOf(at), &at->sts);
    d = core(h);
  }
  // Tested before the hit flag, so a hit sent back is reported as a negative number even if it
  // would not reach the target.
  if (reflected || bounce) return -d;
  return hit ? d : 0;
}

// The recovery of a recovery tag; other values pass unchanged.
int resolveRecoverTag(int r, BTLMNS* user, BTLMNS* t, int mpSpent, int action, const ACTTBL* a, int mode) {
  // Small negative numbers are tags that name a formula. They must be resolved before tension or
  // criticals multiply the value, or the tag itself would be scaled.
  switch (r) {
    case -1:
      if (a->prm_kind == 3) return hpMax(t);
      return user != nullptr ? BtlMns_GetPrmMp(user) : 0;
    // Half the user's MP, rounded up and at least 1.
    case -2: return std::max(1, ((user != nullptr ? BtlMns_GetPrmMp(user) : 0) + 1) / 2);
    case -5: {
      const int level = user != nullptr ? user->prm.level : 0;
      // Twice the user's level at 90 to 100 percent, so level 30 gives 54 to 60 before the
      // recovery traits.
      return Feat_Recover(featOf(user), action, ceilDiv(level * 2 * (90 + roll(11, mode)), 100), user);
    }
    case -3: return mpSpent;
    case -4:
      switch (action) {
        case 215: {
          // Five of the ten values give full HP, three give 60 percent and two give 40 percent.
          const int n = roll(10, mode);
          if (n <= 4) return hpMax(t);
          return n <= 7 ? hpMax(t) * 6 / 10 : hpMax(t) * 4 / 10;
        }
        case 247: return user != nullptr ? 1 + roll(mpMax(user) / 5, mode) : 0;
        case 295: return Feat_Recover(featOf(user), action, hpMax(t) / 5 + 1 + roll(50, mode), user);
        case 296: return Feat_Recover(featOf(user), action, mpMax(t) / 5 + 1 + roll(30, mode), user);
        case 312: return 999;
        case 314: return 9999;
        default: return -4;
      }
    // Shares of the maximum are cut down, so the lower bound of 1 keeps a small maximum from
    // recovering nothing.
    case -6: return std::max(1, hpMax(t) / 10);
    case -7: return std::max(1, hpMax(t) * 3 / 10);
    case -8: return std::max(1, hpMax(t) / 4);
    case -9: return std::max(1, hpMax(t) * 4 / 10);
    case -10: return std::max(1, hpMax(t) / 2);
    case -11: return std::max(1, mpMax(t) / 4);
    case -12: return std::max(1, mpMax(t) * 4 / 10);
    default: return r;
  }
}

}  // namespace

// For attacks. A critical set here takes effect in reviseCritical, and mode lets the caller choose
// between a live roll and an extreme.
int BtlDmg_GetAtckDamage(BTLMNS* attacker, BTLMNS* target, int action, int critical, int bounce, int mode,
                         bool counterRun) {
  Hit h{attacker, target, action};
  h.mode = mode;
  h.critical = critical != 0;
  h.bounce = bounce != 0;
  h.counterRun = counterRun;
  return core(h);
}

// The live form for hits that may be reflected or taken by a substitute; mode stays 0.
int BtlDmg_GetAtckDamageRef(BTLMNS* attacker, BTLMNS* target, int action, int critical, int bounce, bool counterRun,
                            bool reflected, bool substitute) {
  Hit h{attacker, target, action};
  h.critical = critical != 0;
  h.bounce = bounce != 0;
  h.counterRun = counterRun;
  h.reflected = reflected;
  h.substitute = substitute;
  return core(h);
}

// For spells and similar actions. The critical here multiplies the base in rangeBase and does not
// touch the attack-based rule.
int BtlDmg_GetTkgDamage(BTLMNS* attacker, BTLMNS* target, int mpSpent, int action, int spellCritical, int bounce,
                        int mode) {
  Hit h{attacker, target, action};
  h.mode = mode;
  h.mpSpent = mpSpent;
  h.spellCritical = spellCritical != 0;
  h.bounce = bounce != 0;
  return core(h);
}

int BtlDmg_GetTkgDamageRef(BTLMNS* attacker, BTLMNS* target, int mpSpent, int action, int spellCritical, int bounce,
                           bool reflected, bool substitute) {
  Hit h{attacker, target, action};
  h.mpSpent = mpSpent;
  h.spellCritical = spellCritical != 0;
  h.bounce = bounce != 0;
  h.reflected = reflected;
  h.substitute = substitute;
  return core(h);
}

// Follows its own short path instead of the revision chain: find the amount, resolve tags, apply
// tension and the critical, then cap. A target with status 63 recovers nothing.
int BtlDmg_GetTkgRecover(BTLMNS* user, BTLMNS* target, int mpSpent, int action, bool spellCritical, int mode) {
  const ACTTBL* a = Action_GetActInfo(action);
  if (a == nullptr || target == nullptr || hasSts(target, 63)) return 0;
  int r;
  if (action == 391) {
    // Action 391 gives back the MP the target has spent.
    r = target->mp_used;
  } else if (user != nullptr) {
    r = ActDmg_GetActRecover(action, BtlMns_GetPrmWise(user, true), featOf(user), valueSide(user), 0, mode, user);
  } else {
    r = ActDmg_GetActRecover(action, 0, nullptr, 0, 0, mode, nullptr);
  }
  r = resolveRecoverTag(r, user, target, mpSpent, action, a, mode);
  r = BtlDmg_CalcDmgTension(r, action, user);
  if (spellCritical) r = r * 3 / 2;
  return BtlDmg_ReviseMaxDamage(user, r, action);
}

int BtlDmg_ActGetMinDamage(BTLMNS* attacker, BTLMNS* target, int action) { return estimate(attacker, target, action, 1); }

int BtlDmg_ActGetMaxDamage(BTLMNS* attacker, BTLMNS* target, int action) { return estimate(attacker, target, action, 2); }

int BtlDmg_ReviseDamageToler(int value, BTLMNS* attacker, BTLMNS* target, int action, int mode, int* gradeOut,
                             bool reflected, bool bounce) {
  // Set before the early returns, so the caller gets a defined grade even when tolerance is
  // skipped.
  if (gradeOut != nullptr) *gradeOut = 0;
  const ACTTBL* a = Action_GetActInfo(action);
  if (a == nullptr || target == nullptr || action == 362 || action == 371 || a->toler == 0) return value;
  const int type = BtlDmg_GetTkgTolerDefType(target, action);
  int grade = BtlDmg_GetTolerLevelByAct(attacker, target, action, true);
  if (reflected || bounce) {
    // A hit sent back meets no tolerance, except the fixed grades of bosses and the living dead.
    const int k = a->toler;
    if (BtlDlvr_GetBossFlg() != 0 && target->side == 1) {
      grade = (k >= 12 && k <= 17) || k == 21 ? 5 : 0;
    } else if (BtlMain_IsLivingDeadMns(target)) {
      grade = k == 100 ? 5 : 0;
    } else {
      grade = 0;
    }
  }
  // The type picks the table and the grade its entry. For a percentage table an entry of 150 turns
  // 80 into 120.
  const int v = BtlDat_GetTolDef(type, grade);
  if (!isDigital(type)) {
    value = value * v / 100;
  } else if (actClass(a) != 1 && mode == 0 && !FeatBtl_HitRateRand(attacker, 100, v)) {
    value = 0;
  }
  // Grade 7 leaves the target unhurt by classes other than 1, and grade 6 turns the hit into
  // healing through absorb.
  if (grade == 7) {
    if (actClass(a) != 1) value = 0;
  } else if (grade == 6) {
    value = absorb(value, target, action, a);
  }
  if (gradeOut != nullptr) *gradeOut = grade;
  return value;
}

int BtlDmg_GetTolerLevelByAct(BTLMNS* attacker, BTLMNS* target, int action, bool brk) {
  const ACTTBL* a = Action_GetActInfo(action);
  if (a == nullptr) return 1;
  return BtlDmg_GetTolerLevel(attacker, target, action, a->toler, a->toler2, brk);
}

// An action with two tolerance kinds uses the lower of the two grades, so 5 and 2 give 2. With brk
// set, FeatBtl_TolerBreak is given both grades and its answer replaces that choice. Without a kind
// the grade is 1.
int BtlDmg_GetTolerLevel(BTLMNS* attacker, BTLMNS* target, int action, int kind1, int kind2, bool brk) {
  if (kind1 < 1) return 1;
  const int g1 = BtlMns_GetToler(target, kind1);
  const int g2 = kind2 > 0 ? BtlMns_GetToler(target, kind2) : 0;
  int g = kind2 > 0 ? std::min(g1, g2) : g1;
  if (brk) g = FeatBtl_TolerBreak(attacker, action, kind1, kind2, g1, g2);
  // A combo is never sent back.
  if (g == 7 && BtlMain_GetCombo()) g = 5;
  return g;
}

int BtlDmg_GetTkgTolerDefType(const BTLMNS* target, int action) {
  const ACTTBL* a = Action_GetActInfo(action);
  if (a == nullptr) return 0;
  const bool allyTable = Btl_IsEnmyUser() || target == nullptr || (target->side & 1) == 0;
  // One byte holds both table types: 0x52 gives type 2 for an ally target and type 5 for an enemy
  // one. A missing target counts as an ally.
  return allyTable ? a->toldef_type & 0xf : a->toldef_type >> 4;
}

// Answers false where a hit sent back would still meet the fixed grade 5 in
// BtlDmg_ReviseDamageToler. Both places hold the same kinds and must change together.
bool BtlDmg_IsRefTolerLevelWeak(const BTLMNS* target, int action) {
  const ACTTBL* a = Action_GetActInfo(action);
  if (a == nullptr || target == nullptr) return false;
  const int k = a->toler;
  if (BtlDlvr_GetBossFlg() != 0 && target->side == 1) return !((k >= 12 && k <= 17) || k == 21);
  return !(BtlMain_IsLivingDeadMns(target) && k == 100);
}

// Status entry 1 scales actions with attribute 0x200, from a quarter at -2 to double at 2.
int BtlDmg_ReviseDamageUpStatus(const BTLMNS* attacker, int action, int damage) {
  if (attacker == nullptr || Action_CheckActAttr(action, 0x200) == 0) return damage;
  switch (attacker->sts.level[1]) {
    case 1: return damage * 3 / 2;
    case 2: return damage * 2;
    case -1: return damage / 2;
    case -2: return damage / 4;
    default: return damage;
  }
}

bool BtlDmg_IsMatchType(int action, const BTLMNS* target) {
  const int family = familyOf(target);
  if (family < 1 || family > 8) return false;
  // Families 1 to 8 map to bits 0 to 7, so family 3 tests 0x4. The range check above keeps the
  // shift valid.
  return Action_CheckActAttr2(action, 1u << (family - 1)) != 0;
}

bool BtlDmg_IsBossNoneDmgAct(int action, const BTLMNS* target) {
  return target != nullptr && BtlDlvr_GetBossFlg() != 0 && target->side == 1 &&
         Action_CheckActAttr(action, 0x10000000) != 0;
}

int BtlDmg_GetMotPrmDmgNum(const BTLMNS* m) {
  if (m == nullptr || m->chr == nullptr) return 0;
  // Counted here: the motion queries live with the application frame, above this area.
  const MOTPRM* p = m->chr->GetMotPrm(1);
  if (p == nullptr) return 0;
  int n = 0;
  // Commands of kind 1 are counted as damage points; a motion without one gives 0.
  for (const MOTPRM_FRMPRM& c : p->frmprm) n += c.kind == 1 ? 1 : 0;
  return n;
}

int BtlDmg_GetMotPrmLastDmgFrm(const BTLMNS* m) {
  if (m == nullptr || m->chr == nullptr) return 0;
  return m->chr->GetMotPrmCmdLastFrame(1, 1);
}

int Feat_Recover(const FEAT* feat, int action, int value, const BTLMNS* user) {
  if (feat != nullptr && Action_IsRecoverAct(action)) {
    // The list ends at the first zero id, or after 78 entries when it is full.
    for (int i = 0; i < 78 && feat->id[i] != 0; ++i) {
      // Both traits can apply, each rounding up: 50 becomes 63 and then 95 when trait 16 is listed
      // first.
      if (feat->id[i] == 16) value = ceilDiv(value * 5, 4);
      if (feat->id[i] == 516) value = ceilDiv(value * 3, 2);
    }
  }
  const ACTTBL* a = Action_GetActInfo(action);
  // Stands outside the recovery test above, so the MP traits need just a user and a fitting
  // action.
  if (user != nullptr && a != nullptr && spellTraitsApply(action, a)) value = spellTraits(user, value);
  return value;
}
