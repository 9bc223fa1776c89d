// Battle parameters of a monster: the parameter rules, the battle offsets or the second set,
// and the battle modifiers, always within 0 or 1 and 9999.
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
#include "Battle/FeatBtl.h"
#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"
#include "GameData/SynRnd.h"

namespace {

// Cap for computed values. Stored MP above it is outside the normal range: BtlMns_AddPrmMp and
// BtlMns_SubPrmMp then report the requested change but leave MP as it is.
constexpr int kPrmMax = 9999;

const FEAT* featOf(const BTLMNS* m) { return m->info != nullptr ? &m->info->feat : nullptr; }

bool swapOn(const BTLMNS* m) { return m->sts.level[62] != 0; }

// The index p also addresses revise and swap_prm, so the order of these cases must match both
// arrays.
int ruleMax(const BTLMNS* m, int p) {
  const FEAT* feat = featOf(m);
  switch (p) {
    case 0: return MnsPrm_GetHpMax(&m->prm, feat);
    case 1: return MnsPrm_GetMpMax(&m->prm, feat);
    case 2: return MnsPrm_GetAttack(&m->prm, feat);
    case 3: return MnsPrm_GetDefense(&m->prm, feat);
    case 4: return MnsPrm_GetQuick(&m->prm, feat);
    default: return MnsPrm_GetWise(&m->prm, feat);
  }
}

// The second set replaces the rule value and its offset together, so revise has no effect while
// status 62 is on. Nothing is clamped here; the callers do that.
int base(const BTLMNS* m, int p, bool useSwap) {
  if (useSwap && swapOn(m)) return m->swap_prm[p];
  return ruleMax(m, p) + m->revise[p];
}

// One holder on the side is enough, the monster itself included, and two holders give no more than
// one.
bool auraOnSide(const BTLMNS* m, int status) {
  for (int slot = 0; slot < 4; ++slot) {
    const BTLMNS* o = BtlMns_GetBtlMns(m->side, slot);
    if (BtlMns_CheckExsit(o) && o->sts.level[status] != 0) return true;
  }
  return false;
}

// p 2 attack, 3 defence, 4 agility, 5 wisdom.
int fighting(const BTLMNS* m, int p, bool useSwap) {
  if (m == nullptr) return 1;
  int a = base(m, p, useSwap);
  if (p != 2) {
    const int level = m->sts.level[p == 3 ? 2 : p == 4 ? 3 : 4];
    // Defence 101 becomes 159 at level 1, 218 at level 2, 50 at level -1 and 25 at level -2.
    // Agility and wisdom scale alike but without the added 8 or 16.
    if (level >= 2) {
      a = 2 * a + (p == 3 ? 16 : 0);
    } else if (level == 1) {
      a = (3 * a >> 1) + (p == 3 ? 8 : 0);
    } else if (level == -1) {
      a >>= 1;
    } else if (level <= -2) {
      a >>= 2;
    }
  }
  const int s85 = m->sts.level[85];
  // The factors of statuses 85 and 86 multiply, with fractions dropped: 100 with 85 at level 1 and
  // 86 at level 2 gives 110, then 330.
  if (s85 == 1) a = a * 11 / 10;
  if (s85 == 2) a = a * 13 / 10;
  const int s86 = m->sts.level[86];
  if (s86 == 1) a *= 2;
  if (s86 == 2) a *= 3;
  // Indexed by p; the two leading zeros only fill the places of max HP and max MP.
  static const int kAura[6] = {0, 0, 81, 82, 83, 84};
  if (auraOnSide(m, kAura[p])) {
    const int level = m->prm.level;
    // The bonus follows the level of the monster being asked about, not that of the holder: at
    // level 30 it is 110 for attack and agility, 220 for defence and wisdom. It comes after the
    // factors, so they do not enlarge it.
    a += (p == 2 || p == 4) ? 50 + 2 * level : 100 + 4 * level;
  }
  a = std::min(a, kPrmMax);
  if (a < 2) a = 1;
  // Last on purpose: status 12 overrides the levels, factors and aura above.
  if (p == 3 && m->sts.level[12] != 0) a = 1;
  return a;
}

}  // namespace

// With useDown this may write to the monster: a reduction that would use up max HP is cut to b -
// 1, so that 1 remains. With b 300 and down_hpmax 350, down_hpmax becomes 299. The cap comes after
// the reduction, so 10500 less 200 still gives 9999.
int BtlMns_GetPrmHpMax(BTLMNS* m, bool useSwap, bool useDown) {
  if (m == nullptr) return 0;
  const int b = base(m, 0, useSwap);
  if (!useDown) return std::min(b, kPrmMax);
  if (m->down_hpmax < b) return std::min(b - m->down_hpmax, kPrmMax);
  m->down_hpmax = static_cast<int16_t>(b - 1);
  return 1;
}

// Max MP may fall to 0, and down_mpmax is kept even when it exceeds the base.
int BtlMns_GetPrmMpMax(BTLMNS* m, bool useSwap, bool useDown) {
  if (m == nullptr) return 0;
  int b = base(m, 1, useSwap);
  if (useDown) b = std::max(0, b - m->down_mpmax);
  return std::min(b, kPrmMax);
}

int BtlMns_GetPrmHp(const BTLMNS* m) { return m != nullptr ? m->prm.hp : 0; }
int BtlMns_GetPrmMp(const BTLMNS* m) { return m != nullptr ? m->prm.mp : 0; }

// Returns the HP held before, while BtlMns_AddPrmHp returns the change really made.
int BtlMns_SetPrmHp(BTLMNS* m, int v) {
  if (m == nullptr) return 0;
  const int old = m->prm.hp;
  m->prm.hp = static_cast<int16_t>(std::clamp(v, 0, BtlMns_GetPrmHpMax(m, true, true)));
  return old;
}

int BtlMns_SetPrmMp(BTLMNS* m, int v) {
  if (m == nullptr) return 0;
  const int old = m->prm.mp;
  m->prm.mp = static_cast<int16_t>(std::clamp(v, 0, BtlMns_GetPrmMpMax(m, true, true)));
  return old;
}

int BtlMns_AddPrmHp(BTLMNS* m, int v) {
  if (m == nullptr) return 0;
  // HP stays untouched in this state: damage is reported in full, healing as 0.
  if (BtlMain_IsLivingDeadMns(m)) return v < 0 ? v : 0;
  const int old = m->prm.hp;
  const int raw = old + v;
  m->prm.hp = static_cast<int16_t>(std::clamp(raw, 0, BtlMns_GetPrmHpMax(m, true, true)));
  // Here dmg_turn follows each change: a v of -30 adds 30, healing of 20 takes 20 off, down to 0
  // at the least.
  if (m->sts.level[63] != 0) {
    m->dmg_turn = static_cast<int16_t>(std::max(0, m->dmg_turn - v));
  } else if (raw < 0) {
    // The overkill is kept as an amount in both: the revival trait 561 compares it with a tenth of
    // max HP, and the revenge moves strike back with the damage taken.
    m->dmg_turn = static_cast<int16_t>(m->dmg_turn - raw);
    // With HP 20 and v -50, raw is -30: both fields grow by 30 and the function returns -20.
    m->hp_ref = static_cast<int16_t>(m->hp_ref - raw);
  }
  return m->prm.hp - old;
}

int BtlMns_AddPrmMp(BTLMNS* m, int v) {
  if (m == nullptr) return 0;
  if (m->prm.mp > kPrmMax) return v;
  const int old = m->prm.mp;
  m->prm.mp = static_cast<int16_t>(std::clamp(old + v, 0, BtlMns_GetPrmMpMax(m, true, true)));
  return m->prm.mp - old;
}

int BtlMns_SubPrmMp(BTLMNS* m, int cost, bool free, int act) {
  if (m == nullptr) return 0;
  if (m->prm.mp > kPrmMax) return -cost;
  const int old = m->prm.mp;
  // These costs are codes, not amounts. 10000 and 10002 take all MP; 10001 leaves half, rounded
  // up, so 7 becomes 4.
  if (cost == 10000 || cost == 10002) {
    m->prm.mp = 0;
  } else if (cost == 10001) {
    m->prm.mp = static_cast<int16_t>((old + 1) / 2);
  } else {
    m->prm.mp = static_cast<int16_t>(std::clamp(old - cost, 0, BtlMns_GetPrmMpMax(m, true, true)));
  }
  const int change = m->prm.mp - old;
  const int field = Action_GetActInfo(act)->mp;
  // Only a paid, ordinary cost of an action counts as used MP. The change is negative, so
  // subtracting it makes mp_used grow.
  if (act != -1 && !free && change < 0 && (field < 10000 || field > 10002)) {
    m->mp_used = static_cast<int16_t>(m->mp_used - change);
    if (Feat_GetMasterFeatureNum(560, featOf(m)) >= 1 && FeatBtl_TypeRand(m, 560)) BtlMns_SetActFeat(m, 560);
  }
  return change;
}

int BtlMns_SubPrmHpMax(BTLMNS* m, int v) {
  if (m == nullptr) return 0;
  m->down_hpmax = static_cast<int16_t>(m->down_hpmax + v);
  // Read after down_hpmax has grown, since the getter applies it and may trim it. The returned -v
  // does not show such a trim.
  const int max = BtlMns_GetPrmHpMax(m, true, true);
  if (m->prm.hp > max) m->prm.hp = static_cast<int16_t>(max);
  BtlSts_AddStatus(m, 75, 1, 0, false);
  return -v;
}

int BtlMns_SubPrmMpMax(BTLMNS* m, int v) {
  if (m == nullptr) return 0;
  m->down_mpmax = static_cast<int16_t>(m->down_mpmax + v);
  const int max = BtlMns_GetPrmMpMax(m, true, true);
  if (m->prm.mp > max) m->prm.mp = static_cast<int16_t>(max);
  BtlSts_AddStatus(m, 76, 1, 0, false);
  return -v;
}

// Applies the stored reductions to a value from the caller instead of the monster's own base; the
// HP branch trims down_hpmax just as BtlMns_GetPrmHpMax does.
int BtlMns_GetSubMaxPrm(BTLMNS* m, int value, int which) {
  if (m == nullptr) return value;
  if (which == 1) return std::max(0, value - m->down_mpmax);
  if (which != 0) return value;
  if (m->down_hpmax < value) return value - m->down_hpmax;
  m->down_hpmax = static_cast<int16_t>(value - 1);
  return 1;
}

namespace {
// Rescales a current value from the maximum with its offset to the plain rule maximum, rounding
// up. With max 200, revise 50 and value 51, c is 250 and the result (10200 + 249) / 250 = 41.
int resetRevise(const BTLMNS* m, int p, int value) {
  const int max = ruleMax(m, p);
  const int c = static_cast<int16_t>(max + m->revise[p]);
  if (c <= 0) return 0;
  return std::min(max, (value * max + c - 1) / c);
}
}  // namespace

int BtlMns_ResetFeatReviseHp(const BTLMNS* m) { return m != nullptr ? resetRevise(m, 0, m->prm.hp) : 0; }
int BtlMns_ResetFeatReviseMp(const BTLMNS* m) { return m != nullptr ? resetRevise(m, 1, m->prm.mp) : 0; }

int BtlMns_GetPrmAttack(const BTLMNS* m, bool useSwap) { return fighting(m, 2, useSwap); }
int BtlMns_GetPrmDefense(const BTLMNS* m, bool useSwap) { return fighting(m, 3, useSwap); }
int BtlMns_GetPrmQuick(const BTLMNS* m, bool useSwap) { return fighting(m, 4, useSwap); }
int BtlMns_GetPrmWise(const BTLMNS* m, bool useSwap) { return fighting(m, 5, useSwap); }

int BtlMns_GetPrmQuickAverage(int side) {
  const int count = BtlMns_GetPrtyNum(side);
  if (count <= 0) return 0;
  int sum = 0;
  for (int slot = 0; slot < count && slot < 4; ++slot) {
    const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    if (m->exist != 0) sum += BtlMns_GetPrmQuick(m, true);
  }
  // The divisor is the party count, so a member whose exist is 0 lowers the average.
  return sum / count;
}

int BtlMns_GetIntelLevel(const BTLMNS* m) {
  if (m == nullptr) return 0;
  if (m->ai_kind != 0) return m->info != nullptr ? m->info->intel_level : 0;
  const int w = BtlMns_GetPrmWise(m, true);
  const int s = m->sts.level[4];
  // w already contains the effect of status 4; these two lines hold a lowered monster below the
  // level its remaining wisdom would give.
  if (w >= 401 && s == -1) return 1;
  if (w >= 51 && s == -2) return 0;
  if (w <= 50) return SynRnd_GetRand(50) < w ? 1 : 0;
  // Within a band the draw picks between two neighbouring levels, and more draws reach the higher
  // one as w grows.
  if (w <= 400) return SynRnd_GetRand(350) + 51 <= w ? 2 : 1;
  if (w <= 800) return SynRnd_GetRand(400) + 401 <= w ? 3 : 2;
  if (w <= 1200) return SynRnd_GetRand(400) + 801 <= w ? 4 : 3;
  return 4;
}

int BtlMns_GetToler(const BTLMNS* m, int n) {
  if (m == nullptr || m->info == nullptr || n < 0 || n >= static_cast<int>(sizeof(m->info->toler))) return 0;
  const int t = reinterpret_cast<const uint8_t*>(&m->info->toler)[n];
  if (n == 0 || t > 5) return t;
  // Status 22 shifts values up to 5 only: 5 at level 2 stops at 6, and 1 at level -2 stops at 0.
  // Entry 0 and values above 5 are returned unshifted.
  return std::clamp(t + m->sts.level[22], 0, 6);
}

bool BtlMns_CheckMpEnough(BTLMNS* m, int act, bool group) {
  if (m == nullptr) return false;
  if (!group) return m->prm.mp >= Action_GetActMp(act, m->prm.mp, featOf(m), &m->sts);
  int able = 0;
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* o = BtlMns_GetBtlMns(m->side, slot);
    if (!BtlMns_CheckExsit(o) || !BtlSts_IsActionStatus(&o->sts)) continue;
    if (o->prm.mp < Action_GetActMp(act, o->prm.mp, featOf(o), &o->sts)) return false;
    ++able;
  }
  // One member unable to act is enough to fail: three able monsters in a party of four give false.
  return able == BtlMns_GetPrtyNum(m->side);
}
