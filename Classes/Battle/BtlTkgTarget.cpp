/*
 * Settles whom an action lands on and how it turns back on its user when reflected. The steps
 * share the Module record, so results depend on the actor, target, act and reflected flag already
 * stored there. The slot lookup near the end names the monster that covers for another, both for
 * the per-side table and when a reflect status is cleared. Leaving the effect step either swaps
 * actor and target for state 3 or goes on to state 27.
 */
#include "Battle/Action.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlTkg.h"
#include "Battle/BtlTkgLocal.h"
#include "Battle/FeatBtl.h"

namespace BtlTkgDetail {

namespace {

bool oneOf(int v, std::initializer_list<int> l) {
  for (int x : l) {
    if (x == v) return true;
  }
  return false;
}

}  // namespace

// t is a reference, so each assignment writes s.target directly. Sides are compared by parity,
// which groups 0 with 2 and 1 with 3: an actor on side 3 aiming at side 1 under range 1 is
// redirected to side 1 - 3 % 2 = 0. A lookup that finds nobody keeps the old target.
void resolveTarget() {
  Module& s = mod();
  const ACTTBL* r = row();
  BTLMNS* a = s.actor;
  BTLMNS*& t = s.target;
  switch (range(r)) {
    case 0:
    case 2:
      if (t != nullptr && a != nullptr && t->side % 2 != a->side % 2) t = a;
      break;
    case 1:
    case 4:
      if (t != nullptr && a != nullptr) {
        if (t->side % 2 == a->side % 2) {
          if (BTLMNS* m = BtlMns_GetExsitTarget(1 - a->side % 2)) t = m;
        } else if (range(r) == 4 || effect(r) == 7) {
          // The target already opposes the actor, but range 4 and effect 7 still pick afresh from
          // its side.
          if (BTLMNS* m = BtlMns_GetExsitTarget(t->side)) t = m;
        }
      }
      break;
    case 3:
      if (a != nullptr) {
        if (BTLMNS* m = BtlMns_GetExsitTarget(a)) t = m;
      }
      break;
    default:
      break;
  }
  if (t != nullptr) s.targetSide = t->side;
}

void substituteTable(int side, int act, int out[4]) {
  for (int slot = 0; slot < 4; ++slot) {
    const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    out[slot] = present(m) ? BtlTkg_GetPnoSubstitute(m, act, mod().reflected != 0) : -1;
  }
}

// The listed acts and reflected passes cannot be dodged. The flag goes on the target even when the
// dazzle check on the user decides the result.
bool dodge(BTLMNS* user, BTLMNS* target, int act) {
  if (oneOf(act, {315, 318, 323, 389, 395, 396}) || mod().reflected != 0) return false;
  if (BtlMain_CheckDazzle(user, act) || BtlMain_CheckDodge(user, target, act) ||
      FeatBtl_DamageSmallBody(target, mod().burst != 0)) {
    target->btl_flg |= 0x200;
    return true;
  }
  return false;
}

// False needs all three conditions: act 46 outside a reflected pass still returns true.
bool counterPermit(int act) {
  return !(mod().reflected != 0 && oneOf(act, {46, 56, 151, 152, 163}) && Action_CheckActAttr(act, 0x200000));
}

// Act 362 uses burst2 instead of reflected as its switch. Switched off, the result is 0 or 1.
// Switched on, each stored reflector takes the user's role against the one target and successes
// are counted, so three entries can give 3 and an empty list gives 0.
int statusSuccess(BTLMNS* user, BTLMNS* target, int act) {
  Module& s = mod();
  const bool flag = (s.act == 362 ? s.burst2 : s.reflected) != 0;
  if (!flag) return BtlMain_CheckChangeStatus(act, user, target, false, true, s.burst != 0, false) ? 1 : 0;
  int n = 0;
  for (int i = 0; i < s.reflectorNum; ++i) {
    const Reflector& e = s.reflector[i];
    if (BtlMain_CheckChangeStatus(act, e.m, target, s.reflected != 0, false, s.burst != 0, e.bounce != 0)) ++n;
  }
  return n;
}

bool addReflector(BTLMNS* m, int mp, bool bounce) {
  Module& s = mod();
  // The list is fixed; a skill that bounces off more monsters than it holds keeps the first.
  if (s.reflectorNum >= kReflectorNum) return false;
  s.reflector[s.reflectorNum++] = {m, mp, static_cast<uint8_t>(bounce ? 1 : 0)};
  return true;
}

// With a monster given, only the first slot pass counts; with null, the whole target side is
// scanned.
void bounceEffects(BTLMNS* m) {
  for (int e : {176, 249, 281, 269}) {
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* t = m != nullptr ? m : BtlMns_GetBtlMns(mod().targetSide, slot);
      if ((m != nullptr && slot > 0) || !present(t) || t->reflect_kind != e) continue;
      // A map effect is set for the side, so one is enough and the slot loop ends; object effects
      // are set per matching monster.
      if ((BtlEfc_GetEffectPrmAttach(e) & 0x80) != 0) {
        BtlEfc_SetEffectMap(e, t->side);
        break;
      }
      BtlEfc_SetEffectObject(e, t, 255);
    }
  }
}

void clearOneShotReflect() {
  Module& s = mod();
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
    if (!present(m)) continue;
    BTLMNS* sub = BtlMns_GetBtlMns(m->side, BtlTkg_GetPnoSubstitute(m, s.act, false));
    if (sub == nullptr) continue;
    unsigned short kind = 0, defEfc = 0, parry = 0;
    bool reflected = false, defended = false, hit = true, bounce = false, immune = false, cut = false;
    int amount = 0;
    BtlMain_CheckReflectDef(s.act, s.actor, sub, false, &amount, &kind, &reflected, &defEfc, &defended, &hit, &bounce,
                            &immune, &parry, &cut, false);
    // The status is taken from the covering monster, which may sit in another slot than m.
    if (kind == 281 && !bounce) BtlMns_ClrStatus(sub, 26, false);
  }
}

// Needs a non-null actor. If side 0 acted on a monster of side 1, that monster becomes the actor,
// the old actor the target, and targetSide 0.
void turnAround() {
  Module& s = mod();
  BTLMNS* old = s.actor;
  if (s.target != nullptr) {
    s.actor = s.target;
    s.targetSide = old->side;
  } else {
    // This must read targetSide before the next line overwrites it, or the new actor would come
    // from the old actor's side.
    s.actor = BtlMns_GetBtlMns(s.targetSide, 0);
    s.targetSide = old->side;
  }
  s.target = old;
  old->hit_cnt = 0;
  BtlEfc_ResetDamageEffectPos(old);
}

bool leaveEffect() {
  Module& s = mod();
  if (s.reflected != 0) {
    turnAround();
    s.state = 3;
  } else {
    s.state = 27;
  }
  return true;
}

}  // namespace BtlTkgDetail

// Status 35 outranks 41, but only when someone able to act holds it. With both attributes set, a
// target in slot 2, 41 held in slot 0 and 35 in slot 1, the result is 1; without the 35 holder it
// is 0, and with neither it is 2.
int BtlTkg_GetPnoSubstitute(const BTLMNS* target, int act, bool reflected) {
  if (target == nullptr) return 0;
  if (reflected) return target->slot;
  const ACTTBL* r = Action_GetActInfo(act);
  int slot = -1;
  auto lowest = [target](int status) {
    for (int i = 0; i < 4; ++i) {
      const BTLMNS* m = BtlMns_GetBtlMns(target->side, i);
      if (BtlMns_CheckExsit(m) && m->sts.level[status] != 0 && BtlMns_CheckAction(m)) return i;
    }
    return -1;
  };
  if (Action_CheckActAttr(act, 0x4000)) slot = lowest(41);
  if (Action_CheckActAttr(act, 0x80000000u) && r != nullptr && ((r->kind >> 4) & 0xF) != 2) {
    const int s35 = lowest(35);
    if (s35 >= 0) slot = s35;
  }
  return slot >= 0 ? slot : target->slot;
}

// Either feature is enough; act 321 counts only when the caller asks for it.
bool BtlTkgIsMistHideAct(int act, const BTLMNS* m, bool with321) {
  if (!BtlTkgDetail::hasFeat(m, 368) && !BtlTkgDetail::hasFeat(m, 868)) return false;
  for (int a : {178, 219, 231, 259, 260, 310}) {
    if (a == act) return true;
  }
  return with321 && act == 321;
}
