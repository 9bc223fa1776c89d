// Damage traits: tolerance breaking, good-at traits, size killers, gamble, small body,
// seeker and parry. The metal and critical-guard rules stay in FeatBtl.cpp.

#include <algorithm>

#include "Battle/Action.h"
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
#include "Battle/FeatBtl.h"
#include "Battle/FeatBtlLocal.h"
#include "GameData/Feat.h"
#include "GameData/SynRnd.h"

using FeatBtlDetail::Has;
using FeatBtlDetail::Sts;

namespace {

// The amount of a base trait and its special form: the special one wins.
int amountOf(const BTLMNS* m, int base, int sp, int baseAmount, int spAmount) {
  if (Has(m, sp)) return spAmount;
  if (Has(m, base)) return baseAmount;
  return 0;
}

bool kindMatch(int action, int kind) {
  const ACTTBL* row = Action_GetActInfo(action);
  return row != nullptr && (row->toler == kind || row->toler2 == kind);
}

// Both raises round up: 10 becomes (1150 + 99) / 100 = 12 instead of 11, while 0 stays 0.
int up15(int d) { return (d * 115 + 99) / 100; }
int up30(int d) { return (d * 130 + 99) / 100; }

}  // namespace

// Adds up how far the attacker's traits lower each of the two grades, applies the sums and returns
// the smaller grade. Status 51 on the attacker skips all breaking.
int FeatBtl_TolerBreak(BTLMNS* attacker, int action, int kind1, int kind2, int grade1, int grade2) {
  // A missing second kind stands in as grade 8, which is too high to be lowered and loses the
  // final minimum to any smaller grade1.
  int result = kind2 != 0 ? grade2 : 8;
  if (Sts(attacker, 51)) return std::min(result, grade1);

  struct KindRow {
    uint16_t base, sp;
    uint8_t n;
    uint8_t kinds[5];
  };
  static constexpr KindRow kKinds[] = {
      {90, 590, 1, {1}},   {91, 591, 1, {3}},   {92, 592, 1, {4}},   {93, 593, 1, {5}},
      {241, 741, 1, {6}},  {94, 594, 1, {7}},   {95, 595, 1, {8}},   {98, 598, 1, {10}},
      {99, 599, 1, {11}},  {100, 600, 1, {12}}, {102, 602, 1, {13}}, {242, 742, 1, {14}},
      {107, 607, 1, {16}}, {108, 608, 1, {15}}, {109, 609, 1, {17}}, {110, 610, 1, {18}},
      {116, 616, 1, {2}},  {117, 617, 1, {9}},  {278, 778, 5, {22, 24, 23, 25, 26}},
      {279, 779, 4, {27, 28, 29, 30}},          {280, 780, 3, {19, 20, 21}},
  };
  int b1 = 0;
  int b2 = 0;
  bool broken1 = false;
  bool broken2 = false;
  for (const KindRow& r : kKinds) {
    const int amount = amountOf(attacker, r.base, r.sp, 2, 3);
    if (amount == 0) continue;
    for (int i = 0; i < r.n; ++i) {
      // kind1 is tested first, so when both kinds are the same only the first grade takes the
      // amount here.
      if (r.kinds[i] == kind1) {
        b1 += amount;
        broken1 = true;
      } else if (r.kinds[i] == kind2) {
        b2 += amount;
        broken2 = true;
      }
    }
  }
  // Traits not tied to a kind weigh on both grades. With 118 and 618 both held the amounts add up
  // to 3, unlike the kind rows, where the special form replaces the base one.
  const auto both = [&](int amount) {
    if (amount == 0) return;
    b1 += amount;
    b2 += amount;
    broken1 = broken2 = true;
  };
  static constexpr int kEvery[][2] = {{118, 1}, {618, 2}, {285, 2}, {785, 3}, {286, 3}, {786, 4}};
  for (const auto& e : kEvery) {
    if (Has(attacker, e[0])) both(e[1]);
  }
  struct AttrRow {
    uint16_t base, sp;
    uint32_t attr;
  };
  static constexpr AttrRow kAttrs[] = {
      {111, 611, 0x400000}, {112, 612, 0x10000}, {113, 613, 0x800000}, {114, 614, 0x8}, {115, 615, 0x4}};
  for (const AttrRow& r : kAttrs) {
    const int amount = amountOf(attacker, r.base, r.sp, 1, 2);
    if (amount == 0) continue;
    // 112 breaks also for the ground moves, on top of its attribute.
    if (r.base == 112 && Action_IsZiba(action)) both(amount);
    if (Action_CheckActAttr(action, r.attr) != 0) both(amount);
  }

  // Grades of 5 and above are never lowered.
  if (broken2 && result < 5) result = std::max(0, result - b2);
  if (broken1 && grade1 < 5) grade1 = std::max(0, grade1 - b1);
  // With traits 90 and 118, kinds 1 and 3 and grades 4 and 3, b1 is 3 and b2 is 1: the grades
  // become 1 and 2, and the result is 1.
  return std::min(result, grade1);
}

// Each matching trait raises the damage in turn, so the bonuses compound: 100 with 17 and 517 goes
// to 115 and then to 150, from 149.5. Ids from 500 up are read as the special form of the id 500
// lower, worth 30 percent instead of 15.
int FeatBtl_DamageGood(const FEAT* attackerFeat, int action, int damage) {
  // The two tables run in parallel: 70 stands at the same place as kind 2. An entry added to one
  // needs its partner in the other.
  static constexpr int kKindTraits[] = {17, 18, 19, 20, 21, 22, 70, 249, 250};
  static constexpr int kKinds[] = {1, 3, 4, 5, 7, 8, 2, 6, 9};
  FeatBtlDetail::ForEachFeat(attackerFeat, [&](uint16_t t) {
    const bool sp = t >= 500;
    const int base = sp ? t - 500 : t;
    bool match = false;
    if (base == 96) {
      match = Action_CheckActAttr(action, 0x8) != 0;
    } else if (base == 97) {
      match = Action_CheckActAttr(action, 0x4) != 0;
    } else {
      for (size_t i = 0; i < sizeof kKindTraits / sizeof kKindTraits[0]; ++i) {
        if (kKindTraits[i] == base) match = kindMatch(action, kKinds[i]);
      }
    }
    if (match) damage = sp ? up30(damage) : up15(damage);
  });
  return damage;
}

int FeatBtl_Damage_GoodAtAttackToler_SP(int action, int damage, int kind) {
  return kindMatch(action, kind) ? up30(damage) : damage;
}

int FeatBtl_Damage_GoodAtAttackAttr_SP(int action, int damage, uint32_t mask) {
  return Action_CheckActAttr(action, mask) != 0 ? up30(damage) : damage;
}

// Unlike the good-at traits, these divisions cut the fraction: 99 at 115 percent gives 113. Sizes
// 1 to 3 belong to 31 and 531, size 0 to 32 and 532.
int FeatBtl_DamageSizeKiller(BTLMNS* attacker, BTLMNS* target, int damage) {
  if (target == nullptr) return damage;
  const int s = BtlMns_GetMonsterDataSize(target);
  FeatBtlDetail::ForEachFeat(FeatBtlDetail::FeatOf(attacker), [&](uint16_t t) {
    switch (t) {
      case 31:
        if (s == 1) damage = damage * 115 / 100;
        if (s == 2) damage = damage * 120 / 100;
        if (s == 3) damage = damage * 125 / 100;
        break;
      case 32:
        if (s == 0) damage = damage * 120 / 100;
        break;
      case 531:
        if (s == 1) damage = damage * 13 / 10;
        if (s == 2) damage = damage * 16 / 10;
        if (s == 3) damage = damage * 2;
        break;
      case 532:
        if (s == 0) damage = damage * 15 / 10;
        break;
      default: break;
    }
  });
  return damage;
}

bool FeatBtl_DamageSmallBody(BTLMNS* m, bool critical) {
  // A critical hit or a missing trait leaves before the roll, so nothing is drawn for it.
  if (critical || !Has(m, 264)) return false;
  return FeatBtl_TypeRand(m, 264);
}

int FeatBtl_DamageGamble(BTLMNS* target, int action, int damage) {
  if (target == nullptr || !FeatBtl_GetUseRandomFeat() || BtlMain_GetCombo()) return damage;
  if (action != 0 && !Action_IsTeraOwnAct(action)) return damage;
  // 48 hides 548: a holder of both never reaches the second rule. Success cancels the damage,
  // failure raises it by half, 101 becoming 151.
  if (Has(target, 48)) {
    if (!FeatBtl_TypeRand(target, 48)) return damage * 3 / 2;
    BtlMns_SetActFeat(target, 48);
    return 0;
  }
  if (!Has(target, 548)) return damage;
  if (!FeatBtl_TypeRand(target, 548)) return damage * 2;
  bool marked = false;
  // While one of the extra marks is still set no new one is drawn, so further blows cannot pile
  // them up.
  for (int t = 980; t <= 983; ++t) marked = marked || BtlMns_IsActFeat(target, t);
  if (!marked) {
    // The number is drawn before the conditions are looked at, so a bonus that cannot apply still
    // costs one draw. 0 to 19 picks 980, 20 to 29 981, 30 to 49 982, 50 to 64 983, and the rest
    // nothing.
    const int r = SynRnd_GetRand(100);
    const BTLSTSTBL* tension = BtlDat_GetStatusInfo(8);
    const bool tensionRoom = tension == nullptr || target->sts.level[8] < tension->lv_max;
    const bool hurt = target->prm.hp != target->prm.hpmax;
    if (r < 20) {
      if (tensionRoom) BtlMns_SetActFeat(target, 980);
    } else if (r < 30) {
      if (tensionRoom) BtlMns_SetActFeat(target, 981);
    } else if (r < 50) {
      if (hurt) BtlMns_SetActFeat(target, 982);
    } else if (r < 65) {
      if (hurt) BtlMns_SetActFeat(target, 983);
    }
  }
  BtlMns_SetActFeat(target, 548);
  return 0;
}

bool FeatBtl_CheckSeeker(const BTLMNS* m) { return Has(m, 9) || Has(m, 284) || Has(m, 264); }

bool _FeatBtl_IsAtckParry(BTLMNS* target, int action, uint16_t trait) {
  if (Action_CheckActAttr(action, 0x40000) == 0 || !Has(target, trait) || !BtlMns_CheckAction(target)) return false;
  if (Sts(target, 11)) return false;
  // With reflect_kind 249 the parry succeeds without a roll and regardless of earlier hits, so
  // this has to come before the hit_cnt test.
  if (target->reflect_kind == 249) return true;
  // One parry per action.
  if (target->hit_cnt != 0) return false;
  return FeatBtl_TypeRand(target, trait);
}

bool FeatBtl_IsAtckParry(BTLMNS* target, int action) { return _FeatBtl_IsAtckParry(target, action, 106); }
bool FeatBtl_IsAtckParry_SP(BTLMNS* target, int action) { return _FeatBtl_IsAtckParry(target, action, 606); }
