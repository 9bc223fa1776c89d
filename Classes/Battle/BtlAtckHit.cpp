/*
 * Deals a blow to one monster (singleHit) or to the opposing side (allHit) and records what came
 * of it: damage per slot in the attacker's hit_dmg, dodges in btl_flg, reflections in the
 * reflector list. turnBack then swaps attacker and target, and in the pass where reflected is set
 * the same two functions compute damage from the listed reflectors instead of the attacker. The
 * list therefore has to survive from the first pass to the second. The last two functions decide
 * critical hits and whether a hit removes statuses.
 */
#include <algorithm>
#include <cstring>

#include "Battle/Action.h"
#include "Battle/BattleCallback.h"
#include "Battle/Btl.h"
#include "Battle/BtlAtck.h"
#include "Battle/BtlAtckLocal.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlDmg.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSnd.h"
#include "Battle/BtlEndless.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlSct.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlAppr.h"
#include "Battle/BtlCine.h"
#include "Battle/BtlHuman.h"
#include "Battle/BtlChg.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlTkg.h"
#include "Battle/FeatBtl.h"
#include "GameData/Feat.h"

namespace BtlAtckDetail {

namespace {

// Bit of btl_flg that marks a monster as having dodged.
constexpr uint16_t kDodgeBit = 0x200;

bool inList(const BTLMNS* m) {
  const Module& s = mod();
  for (int i = 0; i < s.reflectorNum; ++i) {
    if (s.reflector[i] == m) return true;
  }
  return false;
}

// Adds a monster at most once, so it cannot strike twice in the returning pass; null and a full
// list are ignored. bounce has room for the first four entries only, and bounceOf answers 0 for
// later ones.
void addReflector(BTLMNS* m, bool bounce) {
  Module& s = mod();
  if (m == nullptr || inList(m) || s.reflectorNum >= kReflectorNum) return;
  if (s.reflectorNum < 4) s.bounce[s.reflectorNum] = bounce ? 1 : 0;
  s.reflector[s.reflectorNum++] = m;
}

int bounceOf(int i) { return i < 4 ? mod().bounce[i] : 0; }

// The two factors combine: with both set, 50 becomes 400. A negative value, which means healing,
// grows in the same way.
int counterFactor(int d) {
  const Module& s = mod();
  if (s.dbl != 0) d *= 2;
  if (s.quad != 0) d *= 4;
  return d;
}

// Evaluated left to right, and once one check holds the later ones are not called.
bool fumbles(BTLMNS* a, BTLMNS* t, int act, bool critical) {
  return BtlMain_CheckDazzle(a, act) || BtlMain_CheckDodge(a, t, act) || FeatBtl_DamageSmallBody(t, critical);
}

}  // namespace

void hitEffect(const ACTTBL* r, BTLMNS* m) {
  const int e = r->efc_invoke;
  if (e == 0) return;
  // An effect belongs to a monster only for an action with scope 0 and a known target; otherwise
  // it is played on the map for the target side.
  if (m != nullptr && scope(r) == 0) {
    startEfc((BtlEfc_GetEffectPrmAttach(e) & 0x80) != 0 ? EFC_GLOBAL : EFC_OBJECT, e, m, 0);
  } else {
    startEfc(EFC_MAP, e, nullptr, mod().targetSide);
  }
}

// Returns true only if the target took damage; a miss, a heal, a zero or a blow that did not get
// through gives false. In the reflected pass nothing can be dodged, and the damage is the sum over
// all reflectors.
bool singleHit(BTLMNS* a, BTLMNS* t, int act, bool critical, bool substitute) {
  Module& s = mod();
  if (a == nullptr || t == nullptr) return false;
  const ACTTBL* r = Action_GetActInfo(act);
  const bool pass = s.reflected != 0;
  bool miss = false;
  if (!pass && fumbles(a, t, act, critical)) {
    miss = true;
    t->btl_flg = static_cast<uint16_t>(t->btl_flg | kDodgeBit);
  } else if (act == 7 && a->sts.level[23] != 0) {
    miss = true;
  }
  if (miss) {
    BtlEfc_SetDamageEffect(t, 0, act, r->prm_kind, false, !substitute);
    BtlSnd_PlaySeSuperscription(16778081u);
    ++t->hit_cnt;
    return false;
  }
  unsigned short kind = 0, parry = 0;
  bool reflected = false, defended = false, hit = true, bounce = false, cut = false;
  BtlMain_CheckReflectDef(act, a, t, s.counterRun != 0 || pass, nullptr, &kind, &reflected, &t->def_efc, &defended, &hit,
                          &bounce, nullptr, &parry, &cut, true);
  int amount = 0;
  bool hasAmount = true;
  if (pass) {
    if (s.reflectorNum == 0) hasAmount = false;
    for (int i = 0; i < s.reflectorNum; ++i) {
      BTLMNS* ref = s.reflector[i];
      ref->mot_dmg_num = 1;
      amount += BtlDmg_ReviseMaxDamage(
          ref, BtlDmg_GetAtckDamageRef(ref, t, act, critical, bounceOf(i), false, true, substitute), act);
    }
  } else {
    const int d = BtlDmg_GetAtckDamageRef(a, t, act, critical, 0, s.counterRun != 0, false, substitute);
    if (d == 0 && (t->btl_flg & 0x400) != 0) t->btl_flg = static_cast<uint16_t>(t->btl_flg | kDodgeBit);
    amount = BtlDmg_ReviseMaxDamage(a, counterFactor(d), act);
  }
  // BtlMns_SetDefEfc stands to the left of || so that it is called even if defended is already
  // true.
  if (!pass) defended = BtlMns_SetDefEfc(t) != 0 || defended;
  bool shown = false, hurt = false, healed = false;
  if (hasAmount && !hit && amount != 0 && !BtlMain_CheckCounter()) {
    // the blow did not reach the target: nothing is dealt
  } else {
    bool damage = amount > 0;
    // A negative amount is healing, which attribute 0x10 of the field turns into damage. Otherwise
    // amount becomes minus the HP really gained: if 30 is due and the target can take 20, the
    // callback and hit_dmg get -20.
    if (amount < 0) {
      amount = -amount;
      if ((BtlMain_GetFldAttr() & 0x10) != 0) {
        damage = true;
      } else {
        const int got = BtlDmg_AddParam(t, amount, act);
        if (!reflected && !cut) BtlEfc_SetRecoverEffect(t, got, r->prm_kind);
        amount = -got;
        healed = true;
      }
    }
    if (damage) {
      BtlDmg_SubParam(t, amount, act);
      if (!BtlMain_CheckRuleDamageHalf(t, act)) BtlMns_SetMotAnim(t, 4, true);
      if (critical) t->burst_mark = 1;
      hurt = true;
    }
    if (!healed && !reflected && !cut) BtlEfc_SetDamageEffect(t, amount, act, r->prm_kind, critical, !substitute);
    BattleCallback::MnsActDamage(t->side, t->slot, amount);
    if (critical && s.camKind != 1) BtlCam_StartBreCamera(0, 1080, 100, 0.8f);
    ++t->hit_cnt;
    // hit_dmg is indexed by slot; the test keeps other slots from writing past the four entries.
    if (t->slot < 4) a->hit_dmg[t->slot] += amount;
    shown = true;
  }
  if (reflected) {
    addReflector(t, bounce);
    t->reflect_kind = kind;
    t->def_msg = parry;
  } else if (!shown && !hit && !cut) {
    BtlEfc_SetDamageEffect(t, 0, act, r->prm_kind, false, !substitute);
    amount = 0;
    shown = true;
  }
  if (t->def_efc != 0 && defended) {
    startEfc(EFC_OBJECT, t->def_efc, t, 0);
    if (!shown && !cut) {
      BtlEfc_SetDamageEffect(t, 0, act, r->prm_kind, false, !substitute);
      amount = 0;
    }
  }
  // The first matching case wins, so a critical blow that did nothing sounds like a zero, and a
  // reflected one without damage is not taken for a zero. Without a special case the sound depends
  // on strength: 19 plays the lighter one, 20 the heavier.
  uint32_t sound;
  if (BtlMain_CheckRuleDamageHalf(t, act)) {
    sound = 16778080u;
  } else if (healed) {
    BtlSnd_PlayStr(16777313u, 0);
    return hurt;
  } else if ((amount == 0 && !reflected) || cut) {
    sound = 16778081u;
  } else if (critical) {
    sound = t->side == 1 ? 16778064u : 16778066u;
  } else if (reflected) {
    sound = 16778082u;
  } else {
    sound = amount >= 20 ? 16778078u : 16778077u;
  }
  // A reflected heal can leave amount negative here; it plays nothing.
  if (amount >= 0) BtlSnd_PlaySeSuperscription(sound);
  return hurt;
}

void allHit(BTLMNS* a, int act, bool teraMark) {
  Module& s = mod();
  if (a == nullptr) return;
  const ACTTBL* r = Action_GetActInfo(act);
  const int side = (a->side & 1) ^ 1;
  int nDmg = 0, nMiss = 0, nRefl = 0, nZero = 0, nHeal = 0;
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    if (!present(m)) continue;
    // Another monster may step in for m. HP, damage numbers and the reflector list then go by t,
    // while the dodge bit, reflect_kind and def_msg stay with m, whose turn it is in the loop. own
    // tells the two cases apart.
    BTLMNS* t = BtlMns_GetBtlMns(m->side, BtlTkg_GetPnoSubstitute(m, act, s.reflected != 0));
    if (t == nullptr) t = m;
    const bool own = t->slot == m->slot;
    const bool critical = BtlAtck_CheckCriticalHit(a, act);
    const bool dodged = s.reflected == 0 && fumbles(a, t, act, critical);
    if (dodged || (act == 7 && a->sts.level[23] != 0)) {
      // the fumble of action 7 under status 23 is no dodge
      if (dodged) m->btl_flg = static_cast<uint16_t>(m->btl_flg | kDodgeBit);
      BtlEfc_SetDamageEffect(t, 0, act, r->prm_kind, false, own);
      ++t->hit_cnt;
      ++nMiss;
      continue;
    }
    unsigned short kind = 0, parry = 0;
    bool reflected = false, defended = false, hit = true, bounce = false, cut = false;
    BtlMain_CheckReflectDef(teraMark ? s.act : act, a, t, s.counterRun != 0 || s.reflected != 0, nullptr, &kind,
                            &reflected, &t->def_efc, &defended, &hit, &bounce, nullptr, &parry, &cut, true);
    int amount = 0;
    bool dealt = false;
    // Returning pass with an empty reflector list: the zero is reported right here, and the flag
    // keeps the ordinary dealing below from reporting it again.
    bool emptyPass = false;
    if (s.reflected != 0) {
      if (s.reflectorNum == 0) {
        if (!cut) {
          BtlEfc_SetDamageEffect(t, 0, act, r->prm_kind, false, own);
          ++nZero;
        }
        BattleCallback::MnsActDamage(t->side, t->slot, 0);
        ++m->hit_cnt;
        dealt = true;
        emptyPass = true;
      }
      for (int i = 0; i < s.reflectorNum; ++i) {
        BTLMNS* ref = s.reflector[i];
        int d = BtlDmg_GetAtckDamageRef(ref, t, act, critical, bounceOf(i), s.counterRun != 0, true, !own);
        // A reflector of size 2 strikes half as hard again, in whole numbers: 33 becomes 495/10 =
        // 49.
        if (act != 0 && BtlMns_GetMonsterDataSize(ref) == 2) d = d * 15 / 10;
        amount += d;
      }
    } else {
      amount = BtlDmg_ReviseMaxDamage(
          a, counterFactor(BtlDmg_GetAtckDamageRef(a, t, act, critical, 0, s.counterRun != 0, false, !own)), act);
    }
    if (s.reflected == 0) defended = BtlMns_SetDefEfc(t) != 0 || defended;
    // A blow that did not get through deals nothing, but an amount of 0 still enters so that the
    // zero is shown and counted.
    if (!emptyPass && !(!hit && amount != 0)) {
      if (amount < 0 && (BtlMain_GetFldAttr() & 0x10) == 0) {
        const int got = BtlDmg_AddParam(t, -amount, act);
        BtlEfc_SetRecoverEffect(t, got, r->prm_kind);
        ++nHeal;
        amount = -got;
      } else if (amount == 0) {
        if (!cut) {
          BtlEfc_SetDamageEffect(t, 0, act, r->prm_kind, false, own);
          ++nZero;
        }
      } else {
        if (amount < 0) amount = -amount;
        BtlDmg_SubParam(t, amount, act);
        BtlMns_SetMotAnim(t, 4, true);
        BtlEfc_SetDamageEffect(t, amount, act, r->prm_kind, critical, own);
        // Only damage is added here; healing leaves hit_dmg as it was.
        if (t->slot < 4) a->hit_dmg[t->slot] += amount;
        if (critical) t->burst_mark = 1;
        ++nDmg;
      }
      BattleCallback::MnsActDamage(t->side, t->slot, amount);
      ++m->hit_cnt;
      dealt = true;
    }
    if (reflected) {
      if (!Action_IsTeraOwnAct(act)) addReflector(t, bounce);
      m->reflect_kind = kind;
      m->def_msg = parry;
      ++nRefl;
    }
    if (hit || dealt || reflected || cut) {
      if (t->def_efc != 0 && defended) {
        if (!dealt) BtlEfc_SetDamageEffect(t, 0, act, r->prm_kind, false, own);
        startEfc(EFC_OBJECT, t->def_efc, t, 0);
      }
    } else {
      BtlEfc_SetDamageEffect(t, 0, act, r->prm_kind, false, own);
      ++nZero;
      if (t->def_efc != 0 && defended) startEfc(EFC_OBJECT, t->def_efc, t, 0);
    }
  }
  BtlCam_StartBreCamera(0, 1080, 100, 0.75f);
  // Sounds are played after the loop, once for each kind of result, however many monsters shared
  // it.
  if (nDmg > 0) BtlSnd_PlaySeSuperscription(16778078u);
  if (nMiss > 0) BtlSnd_PlaySeSuperscription(16778081u);
  if (nRefl > 0) BtlSnd_PlaySeSuperscription(16778082u);
  if (nZero > 0) BtlSnd_PlaySeSuperscription(16778081u);
  if (nHeal > 0) BtlSnd_PlayStr(16777313u, 1);
}

void bounceEffect(BTLMNS* m, int e) {
  if (m != nullptr) {
    // reflect_kind doubles as the number of its effect, so a monster shows e only if it reflected
    // with that kind. A null monster stands for the whole target side.
    if (m->reflect_kind == e) startEfc(EFC_OBJECT, e, m, 0);
    return;
  }
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* t = BtlMns_GetBtlMns(mod().targetSide, slot);
    if (present(t) && t->reflect_kind == e) startEfc(EFC_OBJECT, e, t, 0);
  }
}

// Gives the def_msg of the first monster that fits, in slot order, or 0 if there is none.
int parryScan(int side) {
  for (int slot = 0; slot < 4; ++slot) {
    const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    if (present(m) && (m->def_efc == 180 || featIsEqualOrSp(m->def_msg, 106))) return m->def_msg;
  }
  return 0;
}

void turnBack() {
  Module& s = mod();
  BTLMNS* old = s.attacker;
  BTLMNS* next;
  if (s.target != nullptr) {
    // The struck monster hits back at the side the attack came from. Without a single target, slot
    // 0 of the opposing side takes the attacker's place.
    s.targetSide = old->side;
    next = s.target;
  } else {
    if (s.targetSide % 2 == old->side % 2) s.targetSide = static_cast<uint8_t>((old->side & 1) ^ 1);
    next = BtlMns_GetBtlMns(s.targetSide, 0);
  }
  s.attacker = next;
  s.target = old;
  if (next != nullptr) {
    // The new attacker starts with empty damage lists, or values from an earlier attack of its own
    // would count into this one.
    std::memset(next->hit_dmg, 0, sizeof(next->hit_dmg));
    std::memset(next->hit_dmg2, 0, sizeof(next->hit_dmg2));
  }
  old->hit_cnt = 0;
  BtlEfc_ResetDamageEffectPos(old);
}

}  // namespace BtlAtckDetail

using namespace BtlAtckDetail;

// The order of the tests is the rule: action 7 is always critical, even under status 23, which
// otherwise blocks everything except action 119 with status 11 as well. Ordinary actions need
// attribute 0x10 and then roll with a rate.
bool BtlAtck_CheckCriticalHit(BTLMNS* a, int act) {
  if (a == nullptr) return false;
  if (act == 7) return true;
  if (a->sts.level[23] != 0) return act == 119 && a->sts.level[11] != 0 && FeatBtl_Rand(a, 2, 1, false);
  if (act == 359 || act == 217) return true;
  if (act == 119) return FeatBtl_Rand(a, 2, 1, false);
  if (FeatBtl_CheckMajin(a, act)) return FeatBtl_Majin(a, act);
  if (!Action_CheckActAttr(act, 0x10)) return false;
  int rate = (a->side & 1) == 1 && !Btl_IsEnmyUser() ? 2 : 4;
  if (mod().counterRun == 0) {
    const int traits[][2] = {{331, 6}, {332, 8}, {333, 10}, {334, 12}};
    for (const auto& t : traits) {
      // A later match overwrites an earlier one, so the strongest trait counts. With 331 and 334
      // the rate is 12, and the doubling below makes it 24.
      if (hasFeat(a, t[0])) rate = t[1];
    }
  }
  if (Btl_IsEnmyUser()) rate *= 2;
  return FeatBtl_Critical(a, rate);
}

void BtlAtck_ClrStatus(BTLMNS* a, BTLMNS* t, int act) {
  // The action must carry attribute 0x1000 and have damaged this target; only then is the roll
  // made that removes statuses 10 and 11 together.
  if (a == nullptr || t == nullptr || !Action_CheckActAttr(act, 0x1000) || !BtlMns_IsHitDmg(a, t)) return;
  const int n = t->side == 0 || Btl_IsEnmyUser() ? 2 : 4;
  if (!FeatBtl_Rand(t, n, 1, false)) return;
  BtlMns_ClrStatus(t, 10, false);
  BtlMns_ClrStatus(t, 11, false);
}
