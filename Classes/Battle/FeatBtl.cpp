/*
 * Applies monster traits to the battle: criticals, turn order, number of actions, rewards,
 * regeneration, added statuses, damage changes and the actions a trait starts by itself. Has tells
 * whether a trait is held, and FeatBtl_TypeRand decides most activations from a table rate
 * adjusted by size and statuses. Results go back as return values, as statuses added to a monster
 * or as marks set with BtlMns_SetActFeat. Most draws come from SynRnd, so reordering tests or
 * dropping a short circuit changes how many numbers are taken and with it the later results.
 */
#include "Battle/FeatBtl.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "Battle/ActDmg.h"
#include "Battle/Btl.h"
#include "Battle/BtlAI.h"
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
#include "Battle/FeatBtlLocal.h"
#include "Battle/FeatTbl.h"
#include "GameData/Feat.h"
#include "GameData/SynRnd.h"

namespace {

using FeatBtlDetail::kFeatListNum;
constexpr auto featOf = FeatBtlDetail::FeatOf;
constexpr auto sts = FeatBtlDetail::Sts;
constexpr auto lucky = FeatBtlDetail::Lucky;
constexpr auto unlucky = FeatBtlDetail::Unlucky;

bool g_useRandomFeat = true;

// The roll of k in n with the luck statuses; k <= 0 draws nothing and fails.
bool chance(BTLMNS* m, int n, int k, bool against, int* rollOut) {
  int roll;
  // The fixed roll n - 1 fails against any k of 0 or less, and the generator is left alone.
  if (k <= 0) {
    roll = n - 1;
  } else if (m == nullptr) {
    roll = SynRnd_GetRand(n);
  } else if (lucky(m)) {
    // With against set, success is bad for m, so luck picks the highest roll instead of 0. A
    // certain event stays certain even then: with n and k both 100 the roll 99 still passes.
    roll = against ? n - 1 : 0;
  } else if (unlucky(m)) {
    roll = against ? 0 : n - 1;
  } else {
    roll = SynRnd_GetRand(n);
  }
  if (rollOut != nullptr) *rollOut = roll;
  return roll < k;
}

// Positive values round up, others toward zero.
int ceilDiv(int d, int n) { return d > 0 ? (d + n - 1) / n : d / n; }

}  // namespace

namespace FeatBtlDetail {
// A monster without a trait list holds nothing.
bool Has(const BTLMNS* m, int t) {
  const FEAT* f = featOf(m);
  return f != nullptr && Feat_GetMasterFeatureNum(t, f) >= 1;
}
}  // namespace FeatBtlDetail

using FeatBtlDetail::Has;

// --- rolls ---

int FeatBlt_GetFeatRate(const BTLMNS* m, uint16_t t) {
  int r;
  // One table serves both sides when the enemy is a user; otherwise the low bit of side picks the
  // enemy or the ally rate. m is dereferenced here and must not be null.
  if (Btl_IsEnmyUser()) {
    r = Feat_GetFeatActReatVs(t);
  } else {
    r = (m->side & 1) != 0 ? Feat_GetFeatActReatEnmy(t) : Feat_GetFeatActReatAlly(t);
  }
  if (Feat_IsSizeRateFeat(t)) {
    // Larger size classes act less often: a rate of 80 drops to 60, 40 or 30 for sizes 1, 2 and 3.
    switch (BtlMns_GetMonsterDataSize(m)) {
      case 1: r = r * 3 / 4; break;
      case 2: r = r / 2; break;
      case 3: r = r * 3 / 8; break;
      default: break;
    }
  }
  return r;
}

bool FeatBtl_TypeRand(BTLMNS* m, uint16_t t, bool against, int* rollOut, bool asPositive) {
  if (m == nullptr) {
    if (rollOut != nullptr) *rollOut = 99;
    return false;
  }
  int r = FeatBlt_GetFeatRate(m, t);
  // A rate of exactly 100 skips the statuses, so they can neither block nor change it. This is
  // tested after the size cut: a size-dependent 100 that became 75 is open to them again.
  if (r != 100) {
    // Statuses 71 and 72 double or cancel ordinary traits; 73 and 74 cancel or double the minus
    // ones. asPositive puts a minus trait under the first pair. When both of a pair are set, the
    // one tested first wins.
    if (asPositive || Feat_GetFeatIsMinus(t) == 0) {
      if (sts(m, 71)) {
        r *= 2;
      } else if (sts(m, 72)) {
        r = 0;
      }
    } else if (sts(m, 73)) {
      r = 0;
    } else if (sts(m, 74)) {
      r *= 2;
    }
    // A rate of 0 fails without a draw and reports 99, the worst roll, so even a lucky monster
    // cannot pass.
    if (r == 0) {
      if (rollOut != nullptr) *rollOut = 99;
      return false;
    }
  }
  int roll;
  if (lucky(m)) {
    roll = against ? 99 : 0;
  } else if (unlucky(m)) {
    roll = against ? 0 : 99;
  } else {
    roll = SynRnd_GetRand(100);
  }
  if (rollOut != nullptr) *rollOut = roll;
  return roll < r;
}

bool FeatBtl_Rand(BTLMNS* m, int n, int k, bool against, int* rollOut) { return chance(m, n, k, against, rollOut); }
bool FeatBtl_HitRateRand(BTLMNS* m, int n, int k, bool against, int* rollOut) {
  return chance(m, n, k, against, rollOut);
}

// Both ends are included: 2 to 5 draws among four values.
int FeatBtl_RandNum(BTLMNS* m, int lo, int hi) {
  if (lucky(m)) return hi;
  if (unlucky(m)) return lo;
  // An empty range draws nothing.
  if (hi < lo) return lo;
  return lo + SynRnd_GetRand(hi - lo + 1);
}

// Returns the former setting, which lets a caller restore it afterwards.
bool FeatBtl_UseRandomFeat(bool on) {
  const bool old = g_useRandomFeat;
  g_useRandomFeat = on;
  return old;
}
bool FeatBtl_GetUseRandomFeat() { return g_useRandomFeat; }

// --- general rules ---

bool FeatBtl_Critical(BTLMNS* m, int a) {
  // a is the chance out of 256. Multipliers build up in list order and the list ends at its first
  // 0. With a of 8 and trait 23, HP at a quarter gives 64 and at an eighth 128.
  const FEAT* f = featOf(m);
  if (f != nullptr) {
    const int hpMax = BtlMns_GetPrmHpMax(m, true, true);
    const int hp = m->prm.hp;
    for (int i = 0; i < kFeatListNum && f->id[i] != 0; ++i) {
      switch (f->id[i]) {
        case 5: a *= 2; break;
        case 505: a *= 3; break;
        case 23:
          if (hp <= hpMax / 8) {
            a *= 16;
          } else if (hp <= hpMax / 4) {
            a *= 8;
          }
          break;
        case 523:
          if (hp <= hpMax / 8) {
            a *= 32;
          } else if (hp <= hpMax / 4) {
            a *= 16;
          }
          break;
        case 356: a = a * 3 / 2; break;
        default: break;
      }
    }
  }
  // Tested before luck, so a chance of 0 never turns into a critical, even for a lucky monster.
  if (a <= 0) return false;
  if (lucky(m)) return true;
  if (unlucky(m)) return a >= 256;
  return SynRnd_GetRand(256) < a;
}

// Present holders add up, and one with both traits counts once: one holder triples the chance, two
// multiply it by six. The result is not capped here.
int FeatBtl_PreAtck(int side, int chance) {
  int c = 0;
  for (int slot = 0; slot < 4; ++slot) {
    const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    if (BtlMns_CheckExsit(m) && (Has(m, 24) || Has(m, 524))) ++c;
  }
  return c == 0 ? chance : chance * c * 3;
}

bool FeatBtl_Coward(BTLMNS* m, uint16_t* traitOut) {
  if (BtlMain_IsActAllyOnly() || BtlMain_IsActEnmyOnly()) return false;
  const bool even = Btl_GetTurnCnt() % 2 == 0;
  struct Row {
    uint16_t t;
    int turn;  // 0 any, 1 even, 2 odd
  };
  static constexpr Row kRows[] = {{539, 0}, {574, 1}, {575, 2}, {39, 0}, {74, 1}, {75, 2}};
  // A failed roll moves on to the next row, so a monster with several of these traits gets several
  // tries. Rows 574 and 74 are tried on even turns only, 575 and 75 on odd ones.
  for (const Row& r : kRows) {
    if (!Has(m, r.t)) continue;
    if ((r.turn == 1 && !even) || (r.turn == 2 && even)) continue;
    // Rolled as an event against the monster, so luck helps it to avoid losing its nerve.
    if (FeatBtl_TypeRand(m, r.t, true)) {
      if (traitOut != nullptr) *traitOut = r.t;
      return true;
    }
  }
  return false;
}

int FeatBtl_Coward(BTLMNS* m) {
  uint16_t t = 0;
  return FeatBtl_Coward(m, &t) ? t : 0;
}

// The result tells that a trait was held, not that the status took effect.
bool FeatBtl_AlwaysStatus(BTLMNS* m) {
  bool any = false;
  if (Has(m, 44) || Has(m, 544)) {
    BtlMns_AddStatusLevel(m, 24, 1, 254, false);
    any = true;
  }
  if (Has(m, 45) || Has(m, 545)) {
    BtlMns_AddStatusLevel(m, 31, 1, 254, false);
    any = true;
  }
  return any;
}

int FeatBtl_MultiAction(BTLMNS* m) {
  struct Row {
    int t, least, most;
  };
  static constexpr Row kRows[] = {{76, 1, 2},  {4, 2, 2},   {77, 1, 3},  {120, 0, 4},
                                  {119, 2, 3}, {282, 3, 3}, {199, 3, 4}, {200, 4, 4}};
  int n = 1;
  // The last held row decides, yet each held row still draws unless luck fixes it. A holder of 4
  // and 119 gets 2 from the first, then 2 or 3 from the second. Row 120 can yield 0 actions.
  for (const Row& r : kRows) {
    if (!Has(m, r.t)) continue;
    if (lucky(m)) {
      n = r.most;
    } else if (unlucky(m)) {
      n = r.least;
    } else {
      n = r.least + SynRnd_GetRand(r.most - r.least + 1);
    }
  }
  return sts(m, 53) ? n + 1 : n;
}

bool FeatBtl_Escape(int side, bool forced) {
  if (forced) return true;
  for (int slot = 0; slot < 4; ++slot) {
    const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    if (BtlMns_CheckExsit(m) && Has(m, 13)) return true;
  }
  return false;
}

// Returns only the extra amount, with the shares truncated separately: 100 experience with all
// three traits gives 10 + 20 + 30 = 60.
int FeatBtl_PrizeExp(const FEAT* feat, int e) {
  if (feat == nullptr) return 0;
  return (Feat_GetMasterFeatureNum(52, feat) >= 1 ? e / 10 : 0) + (Feat_GetMasterFeatureNum(552, feat) >= 1 ? e / 5 : 0) +
         (Feat_GetMasterFeatureNum(346, feat) >= 1 ? 30 : 0);
}

// Also just the extra: 100 gold with all three traits gives 20 + 40 + 10 = 70.
int FeatBtl_PrizeGold(const FEAT* feat, int g) {
  if (feat == nullptr) return 0;
  return (Feat_GetMasterFeatureNum(53, feat) >= 1 ? g / 5 : 0) +
         (Feat_GetMasterFeatureNum(553, feat) >= 1 ? 2 * g / 5 : 0) + (Feat_GetMasterFeatureNum(347, feat) >= 1 ? 10 : 0);
}

namespace {
// Steps 2 to 6 move down by one; 1 is the floor, and values outside that range stay as they are.
int dropStep(int r) { return r >= 2 && r <= 6 ? r - 1 : r; }
}  // namespace

int FeatBtl_ItemDropUp(const FEAT* feat, int r) {
  if (feat == nullptr) return r;
  const bool up = Feat_GetMasterFeatureNum(54, feat) >= 1 || Feat_GetMasterFeatureNum(554, feat) >= 1;
  return up ? dropStep(r) : r;
}

int FeatBtl_ItemDropUp_SP(const FEAT* feat, int r) {
  if (feat == nullptr || Feat_GetMasterFeatureNum(554, feat) < 1) return r;
  // Two steps for trait 554: 5 becomes 3, while 2 stops at 1.
  return dropStep(dropStep(r));
}

bool FeatBtl_StatusStart(BTLMNS* m) {
  bool any = FeatBtl_AlwaysStatus(m);
  // The two rolled statuses are independent, so both can be set in the same call, on top of the
  // unconditional ones.
  if (Has(m, 55) && FeatBtl_TypeRand(m, 55)) {
    BtlMns_AddStatusLevel(m, 10, 1, 0, false);
    any = true;
  }
  if (Has(m, 56) && FeatBtl_TypeRand(m, 56)) {
    BtlMns_AddStatusLevel(m, 11, 1, 0, false);
    any = true;
  }
  return any;
}

namespace FeatBtlDetail {

int TolDef(int type, int grade) {
  // Grades come from saves and peers; one outside the table gives no chance.
  if (grade < 0 || grade > 7) return 0;
  return BtlDat_GetTolDef(type, grade);
}

bool TolChance(const BTLMNS* m, int d) {
  // d is a percentage. Luck cannot rescue a chance of 0, and bad luck cannot stop one of 100.
  if (d <= 0) return false;
  if (Lucky(m)) return true;
  if (Unlucky(m)) return d >= 100;
  return SynRnd_GetRand(100) < d;
}

}  // namespace FeatBtlDetail

using FeatBtlDetail::TolChance;
using FeatBtlDetail::TolDef;

namespace {
bool featHas(const FEAT* f, int t) { return f != nullptr && Feat_GetMasterFeatureNum(t, f) >= 1; }
// The definition type of a status dealt by a trait: the allies' and tamer battles' one, else the wild one.
int tolTypeFor(const BTLMNS* target) { return target->side == 0 || Btl_IsEnmyUser() ? 12 : 9; }
}  // namespace

bool FeatBtl_CheckMajin(BTLMNS* m, int action) { return action == 0 && (Has(m, 46) || Has(m, 546)); }

bool FeatBtl_Majin(BTLMNS* m, int action) {
  if (action != 0) return false;
  // Trait 46 works half the time when luck does not settle it; after a failure 546, which needs no
  // roll, can still decide.
  if (Has(m, 46)) {
    if (lucky(m)) return true;
    if (!unlucky(m) && SynRnd_GetRand(2) == 0) return true;
  }
  return Has(m, 546);
}

int FeatBtl_Order(const FEAT* feat, int key) {
  const uint32_t fld = BtlMain_GetFldAttr();
  const bool reversed = (fld & 0x2) != 0;
  const bool still = (fld & 0x20) != 0;
  int sum = 0;
  // Shifts from several traits add up: 8 and 9 together give -20000 normally and 20000 when field
  // bit 0x2 is set. Field bit 0x20 mutes all of them but 264.
  FeatBtlDetail::ForEachFeat(feat, [&](uint16_t t) {
    switch (t) {
      case 8:
        if (!still) sum += reversed ? -20000 : -40000;
        break;
      case 9:
        if (!still) sum += reversed ? 40000 : 20000;
        break;
      case 264: sum += reversed ? -20000 : 20000; break;
      case 284:
        if (!still) sum += reversed ? 80000 : 60000;
        break;
      default: break;
    }
  });
  // With field bit 0x20 set and no shift, the key is replaced by a random 0 to 99, so the given
  // key has no influence on the order.
  if (still && sum == 0) return SynRnd_GetRand(100);
  return key + sum;
}

namespace {
// One regeneration term: max x (90..100) x per / 10000, with its own roll.
int regeneTerm(int max, int per) { return max * (90 + ActDmg_GetRand(11, 0)) * per / 10000; }

// Each held trait adds its own 4.5 to 5 percent of the maximum, and holding sp raises the cap. For
// HP with both traits, a maximum of 1000 gives 90 to 100, and 4000 would give at least 360 but is
// cut to 300.
int regene(const FEAT* feat, int max, int sp, int spCap, int base, int baseCap) {
  int sum = 0;
  int cap = baseCap;
  if (featHas(feat, sp)) {
    sum += regeneTerm(max, 5);
    cap = spCap;
  }
  if (featHas(feat, base)) sum += regeneTerm(max, 5);
  return std::min(sum, cap);
}
}  // namespace

int FeatBtl_Regene(const FEAT* feat, int hpMax) { return regene(feat, hpMax, 514, 300, 14, 200); }
int FeatBtl_MpRegene(const FEAT* feat, int mpMax) { return regene(feat, mpMax, 515, 150, 15, 100); }

int FeatBtl_MpDown(BTLMNS* m) {
  if (!Has(m, 58) && !Has(m, 558)) return 0;
  // 13.5 to 15 percent of maximum MP: 27 to 30 out of 200. Status 74 doubles this before the cap
  // of 200 applies.
  int v = regeneTerm(BtlMns_GetPrmMpMax(m, true, true), 15);
  if (sts(m, 73)) {
    v = 0;
  } else if (sts(m, 74)) {
    v *= 2;
  }
  return std::min(v, 200);
}

bool FeatBtl_StartAction(BTLMNS* m) {
  // A monster that cannot act takes no draws and gets no marks.
  if (!BtlMns_CheckAction(m)) return false;
  static constexpr uint16_t kTraits[] = {542, 42,  572, 72,  623, 123, 624, 124, 625, 125, 688, 188,
                                         878, 378, 626, 126, 856, 790, 627, 127, 736, 236, 557, 57,
                                         755, 255, 756, 256, 759, 259, 760, 260, 751, 251, 857, 357};
  uint16_t listed[sizeof kTraits / sizeof kTraits[0]];
  int n = 0;
  for (uint16_t t : kTraits) {
    if (!Has(m, t)) continue;
    // 790 acts through its trigger mark 990.
    const uint16_t as = t == 790 ? 990 : t;
    if (!FeatBtl_TypeRand(m, as)) continue;
    BtlMns_SetActFeat(m, as);
    listed[n++] = as;
  }
  // A wild enemy shows only one of its opening moves.
  if (n >= 2 && !Btl_IsEnmyUser() && m->side == 1) {
    const uint16_t keep = listed[SynRnd_GetRand(n)];
    BtlMns_AllActFeat(m);
    BtlMns_SetActFeat(m, keep);
  }
  return n > 0;
}

// Possession only, without a roll. The list joins the traits of FeatBtl_MadAttack with the four of
// FeatBtl_IsToraAttack.
bool FeatBtl_CheckMadAtck(const FEAT* feat) {
  for (int t : {33, 533, 34, 534, 35, 535, 36, 536, 192, 692, 193, 693, 68, 568, 252, 752}) {
    if (featHas(feat, t)) return true;
  }
  return false;
}

int FeatBtl_MadAttack(BTLMNS* attacker, BTLMNS* target, int action) {
  if (action != 0 || attacker == nullptr || target == nullptr || BtlMns_CheckIronBody(target)) return 0;
  struct Row {
    uint16_t t;
    uint8_t kind;
    uint8_t status;
  };
  static constexpr Row kRows[] = {{34, 13, 6},  {193, 14, 69}, {192, 15, 14}, {33, 17, 9},  {36, 18, 10},  {35, 16, 11},
                                  {534, 13, 6}, {693, 14, 69}, {692, 15, 14}, {533, 17, 9}, {536, 18, 10}, {535, 16, 11}};
  int result = 0;
  // Rows are independent, so one hit can add several statuses. A trait and its 500-higher partner
  // share kind and status, which gives a holder of both two tries.
  for (const Row& r : kRows) {
    if (!Has(attacker, r.t)) continue;
    // The target's resistance grade is first adjusted for the attacker's traits, then turned into
    // a percentage by TolDef and rolled by TolChance.
    const int g = FeatBtl_TolerBreak(attacker, 0, r.kind, 0, BtlMns_GetToler(target, r.kind), 0);
    if (!TolChance(attacker, TolDef(tolTypeFor(target), g))) continue;
    result |= BtlMns_AddStatusLevel(target, r.status, 1, 0, false);
    FeatBtl_Counter(attacker, target, r.status);
  }
  return result;
}

int FeatBtl_GetMadAttackRateCorrect(BTLMNS* /*m*/) { return 1; }

bool FeatBtl_CheckDeathAtck(BTLMNS* m, int action) { return action == 0 && (Has(m, 69) || Has(m, 569)); }

bool FeatBtl_DeathAtck(BTLMNS* attacker, BTLMNS* target, int action) {
  if (target == nullptr || BtlMns_CheckIronBody(target) || !FeatBtl_CheckDeathAtck(attacker, action)) return false;
  // One roll covers both traits, and the resistance grade is used without FeatBtl_TolerBreak. Only
  // 569 leaves an act mark.
  if (!TolChance(attacker, TolDef(tolTypeFor(target), BtlMns_GetToler(target, 12)))) return false;
  if (Has(attacker, 569)) BtlMns_SetActFeat(attacker, 569);
  return true;
}

bool FeatBtl_IsToraAttack(BTLMNS* attacker, BTLMNS* target, int action, int* skillOut) {
  if (action != 0 || target == nullptr || BtlMns_CheckIronBody(target)) return false;
  for (uint16_t t : {568, 68, 752, 252}) {
    if (!Has(attacker, t)) continue;
    const int g = FeatBtl_TolerBreak(attacker, 0, 20, 0, BtlMns_GetToler(target, 20), 0);
    if (!TolChance(attacker, TolDef(13, g))) continue;
    // Tells the caller which skill to use: 78 for traits 568 and 68, 256 for 752 and 252. It stays
    // unwritten when no roll passes.
    if (skillOut != nullptr) *skillOut = t == 568 || t == 68 ? 78 : 256;
    return true;
  }
  return false;
}

// Asks only whether a trait could fire; the overload with a target does the rolling.
bool FeatBtl_IsToraAttack(const FEAT* feat, int action) {
  return action == 0 && (featHas(feat, 568) || featHas(feat, 68) || featHas(feat, 752) || featHas(feat, 252));
}

bool FeatBtl_IsDisplayKiai(int side) {
  for (int slot = 0; slot < 4; ++slot) {
    const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    if (!BtlMns_CheckExsit(m)) continue;
    for (int t : {47, 547, 561, 984}) {
      if (BtlMns_IsActFeat(m, t)) return true;
    }
  }
  return false;
}

// --- damage traits ---

int FeatBtl_GetMetal(const BTLMNS* m) {
  // Ordered from the strongest reduction to the weakest, so a monster with several of these traits
  // is treated as the toughest.
  for (int t : {283, 122, 2, 121}) {
    if (Has(m, t)) return t;
  }
  return 0;
}
bool FeatBtl_CheckMetal(const BTLMNS* m) { return FeatBtl_GetMetal(m) != 0; }
// Leaves out 121, the weakest reduction, which FeatBtl_CheckMetal does count.
bool FeatBtl_CheckMetalAI(const BTLMNS* m) { return Has(m, 283) || Has(m, 122) || Has(m, 2); }

int FeatBtl_DamageMetal(const BTLMNS* attacker, const BTLMNS* target, int /*action*/, int d) {
  const bool hunter = Has(attacker, 66);
  // Trait 66 lowers the divisor by one, from 5, 4, 3 and 2 to 4, 3, 2 and 1. Rounding up keeps a
  // hit of 1 at 1; a hit of 10 on trait 283 does 2, or 3 with trait 66.
  switch (FeatBtl_GetMetal(target)) {
    case 283: return hunter ? ceilDiv(d, 4) : (d + 4) / 5;
    case 122: return hunter ? (d + 2) / 3 : ceilDiv(d, 4);
    case 2: return hunter ? ceilDiv(d, 2) : (d + 2) / 3;
    case 121: return hunter ? d : ceilDiv(d, 2);
    default: return d;
  }
}

int FeatBtl_DamageMetalHunter(const BTLMNS* attacker, int d) {
  if (Has(attacker, 6)) d += 1;
  if (Has(attacker, 506)) d += 5;
  return d;
}

int FeatBtl_DamageAttackDmgInc(const BTLMNS* target, int damage) {
  if (!Has(target, 61) && !Has(target, 561)) return damage;
  // Grows by 5 points per turn from 125 percent on turn 1: damage 200 becomes 250. Status 74
  // doubles the increase, giving 300, and 73 removes it.
  const int k = Btl_GetTurnCnt() * 5 + 120;
  const int d = damage * k / 100;
  if (sts(target, 74)) return damage + 2 * (d - damage);
  if (sts(target, 73)) return damage;
  return d;
}

bool FeatBtl_CheckCriticalGuard(const BTLMNS* target, bool critical, bool spellCritical) {
  return (critical || spellCritical) && !BtlMain_GetCombo() && Has(target, 59);
}

// Guarding wipes out the whole damage, not just the critical part, and marks the trait as having
// acted.
int FeatBtl_DamageCriticalGuard(BTLMNS* target, int damage, bool critical, bool spellCritical) {
  if (!FeatBtl_CheckCriticalGuard(target, critical, spellCritical)) return damage;
  BtlMns_SetActFeat(target, 59);
  return 0;
}

// --- turn-start trait actions ---

namespace {

bool firstInOrder(const BTLMNS* m) { return BtlAI_IsFirstActMonster(m->side, m->slot); }
bool lastInOrder(const BTLMNS* m) { return BtlAI_IsLastActMonster(m->side, m->slot); }

bool anyOnSide(int side, bool (*test)(const BTLMNS*)) {
  for (int slot = 0; slot < 4; ++slot) {
    const BTLMNS* o = BtlMns_GetBtlMns(side, slot);
    if (BtlMns_CheckExsit(o) && test(o)) return true;
  }
  return false;
}

// Whether any status level is set: most monsters have none, which a word at a time tells.
bool anyStatusLevel(const BTLMNS* o) {
  constexpr std::size_t n = kBtlStsNum;
  static_assert(n >= 8 && sizeof o->sts.level >= n, "a word of statuses");
  uint64_t bits = 0;
  const auto word = [o](std::size_t at) {
    uint64_t w;
    std::memcpy(&w, o->sts.level + at, 8);
    return w;
  };
  for (std::size_t i = 0; i + 8 <= n; i += 8) bits |= word(i);
  // This last word may overlap the one before it and picks up a tail shorter than eight: with 90
  // statuses the loop covers 0 to 87 and this read 82 to 89.
  bits |= word(n - 8);
  return bits != 0;
}

// A status set on a present monster of the side whose row has the flag.
bool partyHasFlaggedStatus(int side, unsigned flag) {
  for (int slot = 0; slot < 4; ++slot) {
    const BTLMNS* o = BtlMns_GetBtlMns(side, slot);
    if (!BtlMns_CheckExsit(o) || !anyStatusLevel(o)) continue;
    for (int id = 0; id < kBtlStsNum; ++id) {
      const BTLSTSTBL* row = BtlDat_GetStatusInfo(id);
      if (row != nullptr && o->sts.level[id] != 0 && (row->sts_flag & flag) != 0) return true;
    }
  }
  return false;
}

// A status that is on for the turn, not fixed for the battle, and whose row has the flag.
bool countedStatus(const BTLMNS* o, int id, unsigned flag) {
  const BTLSTSTBL* row = BtlDat_GetStatusInfo(id);
  return row != nullptr && (row->sts_flag & flag) != 0 && o->sts.level[id] != 0 &&
         static_cast<uint8_t>(o->sts.turn[id]) != kBtlStsTurnFixed;
}

// Collects trait ids in the caller's array in the order they pass. append does not check the
// bound, so callers must have seen room() true since the last append.
class TurnInitList {
public:
  TurnInitList(BTLMNS* m, uint16_t* ids, unsigned count) : m_m(m), m_ids(ids), m_count(count) {}
  bool room() const { return m_n < m_count; }
  // Possession is tested first, so traits the monster lacks take no draw.
  bool rolled(uint16_t t) const { return Has(m_m, t) && FeatBtl_TypeRand(m_m, t); }
  void append(uint16_t t) { m_ids[m_n++] = t; }
  // Room, acts, rolled, then append.
  bool standard(uint16_t t) {
    if (!room() || !BtlMns_CheckAction(m_m) || !rolled(t)) return false;
    append(t);
    return true;
  }
  void standard(std::initializer_list<uint16_t> ts) {
    for (uint16_t t : ts) standard(t);
  }
  // Room and rolled, for the traits that act also when m cannot.
  bool free(uint16_t t) {
    if (!room() || !rolled(t)) return false;
    append(t);
    return true;
  }
  unsigned n() const { return m_n; }
  uint16_t* ids() const { return m_ids; }

private:
  BTLMNS* m_m;
  uint16_t* m_ids;
  unsigned m_count;
  unsigned m_n = 0;
};

}  // namespace

// Fills ids with the traits that act at the start of the turn and returns how many. Rules run in a
// fixed order and the array stops at count, so with a small array the early rules win. The call
// also changes the monster's btl_flg, so running it again for the same turn can give another
// result.
int FeatBtl_CheckTurnInitAction(BTLMNS* m, bool* sideFlag, uint16_t* ids, unsigned count) {
  if (m == nullptr || ids == nullptr) return 0;
  const int turn = Btl_GetTurnCnt();
  const bool oneSided = BtlMain_IsActAllyOnly() || BtlMain_IsActEnmyOnly();
  const int hp = BtlMns_GetPrmHp(m);
  const int hpMax = BtlMns_GetPrmHpMax(m, true, true);
  const int own = m->side & 1;
  const int other = own ^ 1;
  const int tension = m->sts.level[8];
  TurnInitList l(m, ids, count);
  const auto acts = [m] { return BtlMns_CheckAction(m); };

  // 1. Tension of the opponents.
  for (uint16_t t : {543, 43}) {
    // sideFlag limits this rule to one trait while the caller keeps passing the raised flag; with
    // null both traits may be listed. The roll comes before the look at the opponents, so a draw
    // is spent even when none has tension.
    if ((sideFlag == nullptr || !*sideFlag) && l.room() && acts() && l.rolled(t) &&
        anyOnSide(other, [](const BTLMNS* o) { return o->sts.level[8] >= 1; })) {
      if (sideFlag != nullptr) *sideFlag = true;
      l.append(t);
    }
  }
  // 2. A favourable status on the opponents.
  if (l.room() && acts() && anyOnSide(other, [](const BTLMNS* o) {
        for (int id = 0; id < kBtlStsNum; ++id) {
          if (!countedStatus(o, id, 0x4)) continue;
          // Group 0 counts at any level, group 2 only while raised above zero; other groups are
          // ignored.
          const int g = BtlDat_GetStatusInfo(id)->cond_group;
          if (g == 0 || (g == 2 && o->sts.level[id] > 0)) return true;
        }
        return false;
      })) {
    for (uint16_t t : {87, 344, 587}) {
      if (l.rolled(t)) {
        l.append(t);
        // Stopping at the first success keeps the single room test above sufficient.
        break;
      }
    }
  }
  // 3. Opponents above the lowest tension.
  for (uint16_t t : {550, 50, 855, 355}) {
    if (l.room() && acts() && l.rolled(t) && anyOnSide(other, [](const BTLMNS* o) { return o->sts.level[8] != -4; })) {
      l.append(t);
    }
  }
  // 4. A curable status on the own party.
  if (anyOnSide(own, [](const BTLMNS* o) {
        for (int id = 0; id < kBtlStsNum; ++id) {
          // A status whose level can go negative is worth curing only while it is below zero; with
          // a minimum of 0 or more, any set level counts.
          if (countedStatus(o, id, 0x1) && (BtlDat_GetStatusInfo(id)->lv_min >= 0 || o->sts.level[id] < 0)) return true;
        }
        return false;
      })) {
    l.standard({588, 88});
  }
  // 5.
  l.standard({781, 281, 743, 243, 744, 244, 745, 245, 695, 195, 691, 191});
  // 6.
  if (tension <= 3) l.standard({746, 246, 694, 194});
  // 7.
  l.standard({747, 247, 748, 248, 696, 196, 761, 261, 762, 262, 757, 257, 758, 258, 858, 358});
  // 8. Two or more alive.
  if (l.room() && BtlMns_GetAlivePrtyNum(m->side) >= 2 && acts()) {
    // 605 takes the place of 105: when both are held only 605 is rolled.
    const uint16_t t = Has(m, 605) ? 605 : Has(m, 105) ? 105 : 0;
    if (t != 0 && l.rolled(t)) l.append(t);
  }
  // 9. Statuses on the own party by row flag. Rolling the traits changes no status, so each
  // flag is looked for once.
  if (acts() && m->sts.level[11] == 0) {
    int found[2] = {-1, -1};
    for (uint16_t t : {189, 689, 190, 690}) {
      const int k = t == 189 || t == 689 ? 0 : 1;
      // -1 means not looked for yet.
      if (found[k] < 0) found[k] = partyHasFlaggedStatus(m->side, k == 0 ? 0x10 : 0x20) ? 1 : 0;
      if (found[k] != 0) l.standard(t);
    }
  }
  // 10. Order of action and dodging.
  if (acts()) {
    if (firstInOrder(m)) l.standard({869, 369});
    if ((m->btl_flg & 0x200) != 0) {
      // The flag is used up even if neither trait passes. A monster that cannot act keeps it for a
      // later call.
      m->btl_flg = static_cast<uint16_t>(m->btl_flg & ~0x200u);
      l.standard({870, 370});
    }
    if (lastInOrder(m)) l.standard({871, 371});
  }
  // 11. Alone in the party: the partners that fell or left count no more.
  const auto alone = [m] {
    for (int slot = 0; slot < 4; ++slot) {
      const BTLMNS* o = BtlMns_GetBtlMns(m->side, slot);
      if (o != m && BtlMns_CheckExsit(o)) return false;
    }
    return BtlMns_CheckExsit(m);
  };
  if (turn > 1 && alone()) {
    l.free(866);
    l.free(366);
  }
  // 12, 13. Late turns.
  const int lv86 = m->sts.level[86];
  // 601 starts at turn 8, or at turn 9 once status 86 is at level 1; level 2 or more rules it out.
  if ((lv86 <= 0 && turn >= 8) || (lv86 == 1 && turn >= 9)) l.free(601);
  const int lv85 = m->sts.level[85];
  // 101 starts at turn 3 and at level 1 of status 85 waits for turn 9; higher levels end it.
  if ((lv85 <= 0 && turn >= 3) || (lv85 == 1 && turn >= 9)) l.free(101);
  // 14. HP bands.
  if (tension <= 3) {
    // With a maximum of 100, HP below 12 rolls 697 and 197. HP from 12 to 24 rolls 697 alone and
    // lists it as 962.
    if (hp < hpMax / 8) {
      l.standard({697, 197});
    } else if (hp < hpMax / 4) {
      if (l.room() && acts() && l.rolled(697)) l.append(962);
    }
    if (hpMax >= 10 && hp >= hpMax / 2) l.standard({698, 198});
    if (m->sts.level[11] != 0) l.standard(564);
  }
  // 15-17. Low and high HP.
  if ((m->btl_flg & 0x100) != 0) {
    if (l.room()) {
      l.append(40);
      m->btl_flg = static_cast<uint16_t>(m->btl_flg & ~0x100u);
    }
  } else {
    // Multiplying instead of dividing avoids truncation: with a maximum of 100, 12 HP qualifies
    // (96) and 13 does not (104).
    if (Has(m, 540) && 8 * hp <= hpMax) {
      if (l.room() && !l.free(540)) l.free(345);
    } else if (4 * hp <= hpMax && l.room()) {
      if (!l.free(40)) {
        // Between an eighth and a quarter of HP, a holder of 540 may still get it at the rate of
        // 40; 345 is the last resort.
        if (Has(m, 540) && FeatBtl_TypeRand(m, 40)) {
          l.append(540);
        } else {
          l.free(345);
        }
      }
    }
    if (4 * hp >= 3 * hpMax && m->sts.level[66] == 0 && m->sts.level[64] == 0) {
      if (l.room() && l.rolled(541)) {
        l.append(541);
        // Books trait 40 for the next call; see the test of this flag above.
        m->btl_flg = static_cast<uint16_t>(m->btl_flg | 0x100u);
      } else {
        l.free(41);
      }
    }
  }
  // 18, 19. Once-per-battle actions at very low HP.
  if (6 * hp <= hpMax && !BtlMain_UsedOneAct(m, 279) && l.room() && !l.free(788)) l.free(288);
  if (8 * hp <= hpMax && !BtlMain_UsedOneAct(m, 277) && l.room() && !l.free(289)) l.free(789);
  // 20.
  l.standard({790, 290});
  // 21.
  if (!oneSided) {
    // Skipped when just one side acts this turn, as in FeatBtl_Coward.
    l.standard({573, 73});
    if (turn % 2 != 0) {
      l.standard({571, 71});
    } else {
      l.standard({538, 38});
    }
  }
  // 22.
  if (turn % 2 == 0 && hp == hpMax) l.standard({359, 859});
  // 23. An enemy outside tamer battles keeps one of them.
  const int n = static_cast<int>(l.n());
  if (n >= 2 && !Btl_IsEnmyUser() && m->side == 1) {
    // The drawn id moves to the front; later entries are leftovers, so callers must go by the
    // returned count.
    ids[0] = ids[SynRnd_GetRand(n)];
    return 1;
  }
  return n;
}
