// The checks an action sequence makes once per target before applying its action.
#include <initializer_list>

#include "Battle/Action.h"
#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlDmg.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlSts.h"
#include "Battle/BtlStsTbl.h"
#include "Battle/FeatBtl.h"
#include "GameData/Feat.h"

namespace {

// Decides, for one user, one target and one action, whether the action is dodged, takes hold, or
// is turned back, defended against or cut. Answers come from status levels, traits, tolerance
// grades and the action's attribute bits, often followed by a roll. BtlMain_CheckChangeStatus
// passes actions with a tolerance kind to BtlMain_CheckSuccessByToler, while
// BtlMain_ExecChangeStatus applies the status without rolling. BtlMain_CheckReflectDef tests its
// defences in a fixed order, and the first that matches settles the result. Some checks also
// change a monster, for instance by clearing a used status, so calling them twice is not neutral.
bool hasFeat(const BTLMNS* m, int t) {
  return m != nullptr && m->info != nullptr && Feat_GetMasterFeatureNum(t, &m->info->feat) > 0;
}

bool sts(const BTLMNS* m, int id) { return m != nullptr && m->sts.level[id] != 0; }

int actClass(int action) { return Action_GetActInfo(action)->kind & 0xF; }
int actRange(int action) { return (Action_GetActInfo(action)->kind >> 4) & 0xF; }
bool attr(int action, uint32_t mask) { return Action_CheckActAttr(action, mask) != 0; }

// Definition types come from the action table: one past the 16 of the definitions lets
// nothing through instead of reading past them.
int tolDef(int type, int grade) {
  return type >= 0 && type <= 15 && grade >= 0 && grade <= 7 ? BtlDat_GetTolDef(type, grade) : 0;
}
bool digital(int type) { return type >= 0 && type <= 15 && BtlDat_GetTolDefAnaDig(type) == 1; }

// A class-1 action against a digital definition passes the grades that stop others.
bool digitalPass(BTLMNS* target, int action) {
  return digital(BtlDmg_GetTkgTolerDefType(target, action)) && actClass(action) == 1;
}

// Turns the target's lead in quickness into the range of the dodge roll; the larger the lead, the
// smaller the range. A lead of 120 gives 32, equal values give 80, and a slower target gives 128.
// The thresholds must stay in falling order because the first match returns.
int dodgeRange(int d) {
  if (d >= 500) return 2;
  if (d >= 300) return 4;
  if (d >= 200) return 8;
  if (d >= 150) return 16;
  if (d >= 100) return 32;
  if (d >= 50) return 48;
  if (d >= 25) return 64;
  if (d >= 0) return 80;
  return 128;
}

// Lets callers of BtlMain_CheckReflectDef pass null for results they do not need.
template <typename T>
void put(T* out, T v) {
  if (out != nullptr) *out = v;
}

}  // namespace

bool BtlMain_CheckRuleDamageHalf(BTLMNS* target, int action) {
  return Btl_GetRule(1ull << 11) != 0 && target != nullptr && target->side == 0 && attr(action, 0x20);
}

bool BtlMain_CheckDazzle(BTLMNS* user, int action) {
  if (!attr(action, 0x80) || user == nullptr) return false;
  // One of these statuses is enough, and having several still leads to a single roll.
  if (!sts(user, 19) && !sts(user, 20) && !sts(user, 21)) return false;
  return FeatBtl_Rand(user, 8, 5, true);
}

bool BtlMain_CheckDodge(BTLMNS* a, BTLMNS* t, int action) {
  if (a == nullptr || t == nullptr || !attr(action, 0x100)) return false;
  // Action 119 takes the two-way roll by itself; action 0 takes it only when the attacker has
  // trait 46 or 546.
  const bool halfRoll = action == 119 || (action == 0 && (hasFeat(a, 46) || hasFeat(a, 546)));
  const bool sureHit = (hasFeat(a, 7) && !hasFeat(t, 501)) || hasFeat(a, 507);
  // Trait 7 rules out a dodge unless the target has trait 501, and trait 507 does so regardless.
  // Neither counts when the two-way roll applies or the target has status 29.
  if (sureHit && !halfRoll && !sts(t, 29)) return false;
  if (BtlMns_CheckIronBody(t)) return false;
  for (int id : {9, 10, 12, 13, 14, 15, 32}) {
    if (sts(t, id)) return false;
  }
  if (halfRoll) {
    // If the first roll fails, a target with status 29 gets a second one.
    if (FeatBtl_HitRateRand(a, 2, 1, true)) return true;
    return sts(t, 29) && FeatBtl_HitRateRand(a, 2, 1, true);
  }
  if (sts(t, 29)) return FeatBtl_HitRateRand(a, 2, 1, true);
  int d = BtlMns_GetPrmQuick(t, true) - BtlMns_GetPrmQuick(a, true);
  // Field attribute 0x2 turns the comparison round: a lead of 120 becomes -120, and the range
  // grows from 32 to 128.
  if ((BtlMain_GetFldAttr() & 0x2) != 0) d = -d;
  int n = dodgeRange(d);
  if (hasFeat(t, 501)) {
    // Trait 501 takes the place of trait 1 and is weakened by the attacker's trait 7. A range of
    // 32 becomes 10, or 21 against trait 7, as fractions are dropped.
    n = static_cast<int>(static_cast<float>(n) * (hasFeat(a, 7) ? 0.6666667f : 0.33333334f));
  } else if (hasFeat(t, 1)) {
    n /= 2;
  }
  if (hasFeat(t, 356) || hasFeat(t, 856)) n = 2 * n / 3;
  int k = 1;
  // The cuts above cannot push the range below 8. A lead of 600 gives 2, which is raised to 8
  // here, and this is the one case where k can become 3.
  if (n <= 7) {
    n = 8;
    k = Btl_IsEnmyUser() ? 3 : 1;
  }
  return FeatBtl_HitRateRand(a, n, k, true);
}

bool BtlMain_CheckSuccessByToler(int action, int kind, int type, BTLMNS* u, BTLMNS* t, bool reflected, bool tolBreak,
                                 bool burst, bool bounce) {
  int g = 0;
  // A reflected action that meets a weak reflected tolerance keeps grade 0 and skips the grade
  // lookup.
  if (!(reflected && BtlDmg_IsRefTolerLevelWeak(t, action))) {
    g = BtlDmg_GetTolerLevel(u, t, action, kind, 0, tolBreak);
    // Burst and bounce override grades up to 4; grades 5 to 7 still count.
    if (g <= 4 && (burst || bounce)) g = 0;
  }
  int r = tolDef(type, g);
  if (action >= 1 && u != nullptr && actClass(action) == 1) {
    r = static_cast<int>(static_cast<float>(r) * FeatBtl_GetMadAttackRateCorrect(u));
  }
  // The roll is made before the trait 59 test, so a random draw is used even when the guard then
  // refuses the action.
  const bool ok = FeatBtl_HitRateRand(u, 100, BtlTension_HitRate(u, t, action, r, reflected), false);
  if (burst && hasFeat(t, 59)) {
    FeatBtl_DamageCriticalGuard(t, 0, false, true);
    return false;
  }
  return ok;
}

bool BtlMain_CheckChangeStatus(int action, BTLMNS* u, BTLMNS* t, bool reflected, bool tolBreak, bool burst,
                               bool bounce) {
  const ACTTBL* row = Action_GetActInfo(action);
  if (row->toler != 0) {
    return BtlMain_CheckSuccessByToler(action, row->toler, BtlDmg_GetTkgTolerDefType(t, action), u, t, reflected,
                                       tolBreak, burst, bounce);
  }
  // Without a tolerance kind, status 42 depends on the target's size: size 0 succeeds without a
  // roll, sizes 1 to 3 roll with 50, 33 and 25 against 100, and other sizes fail.
  if (row->status == 42) {
    switch (BtlMns_GetMonsterDataSize(t)) {
      case 0: return true;
      case 1: return FeatBtl_HitRateRand(u, 100, 50, false);
      case 2: return FeatBtl_HitRateRand(u, 100, 33, false);
      case 3: return FeatBtl_HitRateRand(u, 100, 25, false);
      default: return false;
    }
  }
  // Status 52 needs user and target of equal size.
  if (row->status == 52) return BtlMns_GetMonsterDataSize(u) == BtlMns_GetMonsterDataSize(t);
  return true;
}

bool BtlMain_ExecChangeStatus(int action, BTLMNS* m, bool force, bool self, int level) {
  if (m == nullptr) return false;
  const int s = Action_GetStatus(action);
  int v = level >= 0 ? level : Action_GetStatusLevel(action);
  // For these two statuses the turn decides the level, even over one the caller passed.
  if (s == 85 || s == 86) v = Btl_GetTurnCnt() <= 8 ? 1 : 2;
  // Keeps s within the level array before it is used as an index below.
  if (s <= 0 || s >= kBtlStsNum) return false;
  if (s == 27) {
    const int d = hasFeat(m, 868) ? 2 : hasFeat(m, 368) ? 1 : 0;
    // Only the part still missing is added. With level 1, trait 868 and a current level of 1, this
    // gives 1 + 2 - 1 = 2; a result below 1 means there is nothing left to raise.
    v = v + d - m->sts.level[27];
    if (v < 1) return false;
  }
  if (!force && v == m->sts.level[s]) return false;
  return BtlMns_AddStatusLevel(m, s, v, 0, self) != 0;
}

bool BtlMain_CheckTolReflect(int action, BTLMNS* user, BTLMNS* target) {
  return BtlDmg_GetTolerLevelByAct(user, target, action, true) == 7 && !digitalPass(target, action);
}

void BtlMain_CheckReflectDef(int action, BTLMNS* user, BTLMNS* target, bool reflectedPass, int* amount,
                             unsigned short* reflectKind, bool* reflected, unsigned short* defEfc, bool* defended,
                             bool* hit, bool* bounce, bool* immune, unsigned short* parryMsg, bool* damageCut,
                             bool consume) {
  // Outputs get their defaults before the null check, so callers can read them after an early
  // return. The exceptions are amount and defEfc, which keep the caller's values until a defence
  // writes them.
  put<unsigned short>(parryMsg, 0);
  put<unsigned short>(reflectKind, 0);
  put(reflected, false);
  put(defended, false);
  put(bounce, false);
  put(immune, false);
  put(damageCut, false);
  put(hit, true);
  if (user == nullptr || target == nullptr) return;
  const auto miss = [hit] { put(hit, false); };
  // An action already turned back skips the defences below, so it cannot be reflected again.
  if (reflectedPass) {
    if (BtlDmg_IsBossNoneDmgAct(action, target)) miss();
    return;
  }
  // Status 36 on the user bypasses the target's defences; only a grade of 5 or more still makes
  // the action miss, unless the digital exception applies.
  if (sts(user, 36)) {
    if (BtlDmg_GetTolerLevelByAct(user, target, action, true) >= 5 && !digitalPass(target, action)) miss();
    return;
  }
  const bool combo = BtlMain_GetCombo();
  const bool pierce = user->sts.level[8] >= 1 && attr(action, 0x4000000);
  const bool aimed = actRange(action) == 1 || actRange(action) == 4;
  // A reflecting row: outside a combo the kind shows; during one the action only misses.
  const auto reflect = [&](unsigned short kind, bool bounces) {
    if (!combo) {
      put(reflectKind, kind);
      put(reflected, true);
      if (bounces) put(bounce, true);
    }
    miss();
  };
  // Unlike the reflect helper, this case leaves hit true.
  if (!combo && sts(target, 35) && attr(action, 0x80000000) && aimed) {
    put<unsigned short>(reflectKind, 269);
    put(reflected, true);
    return;
  }
  if (sts(target, 49) && attr(action, 0x8) && aimed) return reflect(281, true);
  if (sts(target, 26) && attr(action, 0x80000000) && aimed && !pierce) return reflect(281, false);
  if (BtlMns_CheckReflectSts(target, 46) && attr(action, 0x400000)) return reflect(249, true);
  if (BtlMns_CheckReflectSts(target, 47) && attr(action, 0x800000) && aimed) return reflect(249, true);
  if (sts(target, 31) && attr(action, 0x40000) && !pierce) return reflect(249, false);
  if (sts(target, 48) && attr(action, 0x800)) return reflect(176, true);
  if (sts(target, 24) && attr(action, 0x800) && !pierce) return reflect(176, false);
  if (sts(target, 88) && attr(action, 0x800) && !pierce) {
    // The status is used up during a combo too, although the action then just misses.
    if (consume) BtlSts_ClrStatus(target, 88);
    return reflect(176, false);
  }
  if (sts(target, 50) && (target->side & 1) != (user->side & 1) && attr(action, 0x4)) return reflect(176, true);
  if (sts(target, 27) && attr(action, 0x20000)) {
    put(amount, 0);
    miss();
    // An effect already stored by the caller is kept, and defended then stays false.
    if (defEfc == nullptr || *defEfc == 0) {
      put(defended, true);
      put<unsigned short>(defEfc, 311);
    }
    return;
  }
  if (BtlMns_CheckIronBody(target) && attr(action, 0x400)) {
    put(amount, 0);
    return miss();
  }
  if (BtlDmg_GetTolerLevelByAct(user, target, action, true) == 6 && !digitalPass(target, action)) {
    // Grade 6 reports immunity but leaves hit true, so callers have to look at both.
    put(immune, true);
    return;
  }
  if (BtlMain_CheckTolReflect(action, user, target)) return reflect(176, false);
  // The counter is asked before pierce is tested, so its call with consume happens for piercing
  // actions as well.
  if (FeatBtl_Counter_DamageCut(user, target, action, consume) && !pierce) {
    if (defEfc == nullptr || *defEfc == 0) {
      put(defended, true);
      put<unsigned short>(defEfc, 249);
    }
    // The slot test keeps the index inside the four places used for a side. The damage is recorded
    // on the user, under the slot of the target that cut it.
    if (consume && BtlMns_IsActFeat(target, 563) && target->slot < 4) {
      user->hit_dmg2[target->slot] +=
          BtlDmg_ReviseMaxDamage(user, BtlDmg_GetAtckDamageRef(user, target, action, 0, 0, false, false, false), action);
    }
    put(amount, 0);
    put(damageCut, true);
    return miss();
  }
  // A null parryMsg switches off both parry tests. The SP form comes first, so its message 606
  // wins over 106 when both would apply.
  if (parryMsg != nullptr && FeatBtl_IsAtckParry_SP(target, action)) {
    reflect(249, false);
    if (!combo) *parryMsg = 606;
    return;
  }
  if (parryMsg != nullptr && FeatBtl_IsAtckParry(target, action)) {
    reflect(249, false);
    if (!combo) *parryMsg = 106;
    return;
  }
  if (sts(target, 59) && (action == 0 || Action_IsTeraOwnAct(action) || attr(action, 0x400000))) return miss();
  if (BtlDlvr_GetBossFlg() != 0 && attr(action, 0x10000000)) {
    // Both cases need a user on an even side, so a user on an odd side is not stopped here.
    const bool oneSided = (user->side & 1) != 1 && (target->side & 1) == 1;
    const bool allies = (user->side & 1) == 0 && (target->side & 1) == 0;
    if (oneSided || allies) return miss();
  }
}
