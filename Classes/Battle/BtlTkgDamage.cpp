/*
 * Carries out the damage and recovery states of a skill, in one pass or hit by hit, and decides
 * which state follows. States 4, 5, 11 and 12 call damagePass() or recoverPass(), while state10()
 * works out its blows itself; all then wait for pauses and deaths and report totals. Monsters that
 * send a skill back are collected in the module's reflector list, and a later pass with
 * s.reflected set sums what they return. Marks left on the monsters, such as hit_dmg and def_efc,
 * link a pass to the steps after it.
 */
#include "Battle/Action.h"
#include "Battle/BattleCallback.h"
#include "Battle/Btl.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlAtck.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlDmg.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSnd.h"
#include "Battle/BtlTkg.h"
#include "Battle/BtlTkgLocal.h"
#include "Battle/FeatBtl.h"

namespace BtlTkgDetail {

namespace {

// Each state owns a step and a frame counter. A state puts its step back to 0 on leaving, because
// step 0 is where the next skill does its set-up.
struct Steps {
  StepByte s4, s4cnt, s5, s5cnt, s10, s10cnt, s11, s11cnt, s12, s12cnt;
};

Steps& steps() {
  static Steps s;
  return s;
}

struct Check {
  unsigned short kind = 0, parry = 0;
  bool reflected = false, defended = false, hit = true, bounce = false, immune = false, cut = false;
};

// amount goes on by pointer, so the check can change it: recoverPass() lets its real amount
// through, while the damage paths hand in a dummy and keep theirs. With defence false the target's
// def_efc is left alone.
void check(int act, BTLMNS* user, BTLMNS* t, bool reflected, int* amount, Check& c, bool defence) {
  unsigned short ignoredDef = 0;
  // The defence effect goes straight into the target: the check fills it only while it is 0, so a
  // second hit of the same skill keeps what the first one set.
  BtlMain_CheckReflectDef(act, user, t, reflected, amount, &c.kind, &c.reflected, defence ? &t->def_efc : &ignoredDef,
                          &c.defended, &c.hit, &c.bounce, &c.immune, &c.parry, &c.cut, true);
}

void listReflector(BTLMNS* t, const Check& c, int mp, bool* added) {
  // Gone, shielded, or frozen behind a kind-269 mirror: nothing to send back from.
  if (BtlMns_GetPrmHp(t) <= 0 || t->sts.level[68] != 0 || (c.kind == 269 && !BtlMns_CheckAction(t))) return;
  // Kind and message are stored only for a monster the list accepted. In the other cases added is
  // not touched, so callers set it to false first.
  if (!addReflector(t, mp, c.bounce)) return;
  t->reflect_kind = c.kind;
  t->def_msg = c.parry;
  *added = true;
}

// convert is called for its effect on the monster and its answer is dropped. Entries of 30, 0, 12
// and 0 give 42, with convert called for the first and third slot.
int sumOfSums(const BTLMNS* a, int side, int (*convert)(BTLMNS*)) {
  int total = 0;
  for (int slot = 0; slot < 4; ++slot) {
    if (a->hit_dmg[slot] <= 0) continue;
    if (BTLMNS* m = BtlMns_GetBtlMns(side, slot)) convert(m);
    total += a->hit_dmg[slot];
  }
  return total;
}

// With a target given the loop stops after that one monster; otherwise it looks over the four
// slots of the side.
bool anyHurtMotion(BTLMNS* t, int side) {
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = t != nullptr ? t : BtlMns_GetBtlMns(side, slot);
    if (present(m) && BtlMns_GetMotAnim(m) == 4) return true;
    if (t != nullptr) break;
  }
  return false;
}

// A given target is reset even when it is no longer present; on a whole side only the present
// monsters are.
void resetDef(BTLMNS* t, int side) {
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = t != nullptr ? t : BtlMns_GetBtlMns(side, slot);
    if (t != nullptr || present(m)) {
      BtlMns_ResetDefSts(m);
      m->def_efc = 0;
    }
    if (t != nullptr) break;
  }
}

// Some damage skills carry further table rows, tried as status changes after the damage. The two
// rows of 371 are checked separately, so one hit can add 0, 1 or 2 to successes.
void extraStatus(BTLMNS* user, BTLMNS* t, int act, int* successes) {
  int rows[2] = {-1, -1};
  if (act == 289 || act == 290) rows[0] = 361;
  if (act == 372) rows[0] = 398;
  if (act == 376) rows[0] = 399;
  if (act == 371) {
    rows[0] = 387;
    rows[1] = 388;
  }
  const bool refl = mod().reflected != 0;
  for (int r : rows) {
    if (r < 0) continue;
    if (BtlMain_CheckChangeStatus(r, user, t, refl, true, mod().burst != 0, false)) {
      BtlMain_ExecChangeStatus(r, t, true, refl);
      ++*successes;
    }
  }
}

// Rolls a new number on each call, so the states call it once at step 0 and keep the answer in
// hitNum; a roll per hit would move the end of the loop.
int hitCount(BTLMNS* a) {
  const ACTTBL* r = row();
  return FeatBtl_RandNum(a, r->prm_lo, r->prm_hi);
}

}  // namespace

void ClearDamageSteps() {
  Steps& s = steps();
  for (StepByte* b : {&s.s4, &s.s4cnt, &s.s5, &s.s5cnt, &s.s10, &s.s10cnt, &s.s11, &s.s11cnt, &s.s12, &s.s12cnt}) {
    b->value = 0;
  }
}

// Runs the skill once over one target, or over a whole side when target is null, and answers 1 if
// a blow set off a hurt motion. table maps each slot to the slot that takes its blow, and -1
// leaves a slot out: table[0] = 2 makes slot 2 take what was meant for slot 0.
int damagePass(BTLMNS* user, BTLMNS* target, int act, bool* added) {
  Module& s = mod();
  const ACTTBL* r = Action_GetActInfo(act);
  const bool refl = s.reflected != 0;
  *added = false;
  int table[4] = {-1, -1, -1, -1};
  const int side = target != nullptr ? target->side : s.targetSide;
  if (target != nullptr) {
    table[target->slot] = target->slot;
  } else {
    substituteTable(side, act, table);
  }
  bool hurt = false, dodged = false, healed = false, zero = false;
  int successes = 0;
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* own = BtlMns_GetBtlMns(side, slot);
    if (table[slot] < 0 || !present(own)) continue;
    BTLMNS* t = BtlMns_GetBtlMns(side, table[slot]);
    const bool ownSlot = table[slot] == slot;
    if (s.burst != 0) t->burst_mark = 1;
    // A dodge ends this slot here: no amount, no counter and no reflection follow.
    if (dodge(user, t, act)) {
      BtlEfc_SetDamageEffect(t, 0, act, r->prm_kind, false, ownSlot);
      dodged = true;
      continue;
    }
    Check c;
    int dummy = 0;
    // Start kinds 2 and 3 are shown to the check as if already reflected. refl itself stays false,
    // so their amount is still that of a direct hit.
    check(act, user, t, refl || s.startKind == 2 || s.startKind == 3, &dummy, c, true);
    const bool other = !ownSlot || s.substitute != 0;
    int amount = 0;
    // A reflected skill adds up one amount per listed reflector, each with its own cost and bounce
    // value: 30 from one and 45 from another land as a single blow of 75.
    if (refl) {
      for (int i = 0; i < s.reflectorNum; ++i) {
        const Reflector& e = s.reflector[i];
        amount += BtlDmg_GetTkgDamageRef(e.m, t, e.mp, act, s.burst, e.bounce, true, other);
      }
    } else if (c.hit) {
      amount = s.startKind == 2 ? BtlDmg_GetTkgDamage(user, t, s.mpSpent, act, s.burst, 0, 3)
                                : BtlDmg_GetTkgDamageRef(user, t, s.mpSpent, act, s.burst, 0, false, other);
    }
    if (!refl) {
      // Has to come before the reflection test below sets the amount to 0, or a reflected skill
      // too would set bit 0x200 on a monster holding 0x400.
      if (amount == 0 && (own->btl_flg & 0x400) != 0) own->btl_flg |= 0x200;
      if (c.reflected && BtlMain_CheckTolReflect(act, user, t)) amount = 0;
    }
    if (c.hit) {
      if (!refl) c.defended = c.defended || BtlMns_SetDefEfc(t) != 0;
      int shown = 0;
      // A negative amount is a recovery: -25 gives back up to 25. With field bit 0x10 it falls to
      // the damage branch instead, where the sign is turned and 25 is taken.
      if (amount < 0 && (BtlMain_GetFldAttr() & 0x10) == 0) {
        const int got = BtlDmg_AddParam(t, -amount, act);
        healed = true;
        if (r->prm_kind == 3) {
          if (!c.cut) BtlEfc_SetRecoverEffect(t, got, r->prm_kind);
          BattleCallback::MnsActDamage(t->side, t->slot, -got);
        } else {
          BattleCallback::MnsActDamage(t->side, t->slot, 0);
        }
      } else if (amount == 0) {
        zero = true;
      } else {
        if (amount < 0) amount = -amount;
        const int taken = BtlDmg_SubParam(t, amount, act);
        if (!BtlMain_CheckRuleDamageHalf(t, act) && taken > 0) {
          hurt = true;
          BtlMns_SetMotAnim(t, 4, true);
        }
        // If only 30 of 50 went off, kind 3 shows 50 and any other kind 30.
        shown = r->prm_kind == 3 ? amount : taken;
        // Only blows across the sides count towards hit_dmg, from which the states later build
        // their totals. The mask keeps the index within four entries.
        if (user != nullptr && t->side % 2 != user->side % 2) user->hit_dmg[t->slot & 3] += shown;
        extraStatus(user, t, act, &successes);
      }
      // Keeps out just the recovery branch, whose amount is still negative and which has made its
      // own report. The damage branch has turned its amount positive by now.
      if (amount >= 0 || (BtlMain_GetFldAttr() & 0x10) != 0) {
        if (r->prm_kind == 9) {
          if (shown != 0) {
            BtlEfc_SetTensionEffect(t, t->sts.level[8]);
          } else if (!c.cut) {
            BtlEfc_SetMissNoPlateEffect(t);
          }
        } else if (!c.cut) {
          BtlEfc_SetDamageEffect(t, shown, act, r->prm_kind, false, ownSlot);
        }
        BattleCallback::MnsActDamage(t->side, t->slot, shown);
      }
      ++t->hit_cnt;
      // A counter needs a loss that was shown; a hit for 0 does not call for one.
      if (shown > 0) FeatBtl_Counter(user, t, act, BtlMns_IsHitDmg(user), counterPermit(act));
    }
    if (!c.reflected) {
      if (!c.hit && !c.cut) {
        BtlEfc_SetDamageEffect(t, 0, act, r->prm_kind, false, ownSlot);
        zero = true;
        ++t->hit_cnt;
      }
    } else {
      // The cost is worked out from the target's own MP, traits and statuses, because the target
      // is the one that sends the skill back. The list keeps it as mp for the reflected pass.
      const int mp = Action_GetActMp(act, BtlMns_GetPrmMp(t), t->info != nullptr ? &t->info->feat : nullptr, &t->sts);
      listReflector(t, c, mp, added);
    }
    if (c.defended && t->def_efc != 0) BtlEfc_SetEffectObject(t->def_efc, t, 255);
  }
  if (user != nullptr) BtlAppeal_AddAppeal(APPEAL_TYPE(5), user->side, side, successes, refl);
  // Sounds wait until the loop is over, so four hurt monsters give one sound, not four.
  if (hurt) BtlSnd_PlaySe(16778078, 1);
  if (dodged) BtlSnd_PlaySe(16778081, 1);
  if (healed) BtlSnd_PlayStr(16777313, 1);
  if (*added) BtlSnd_PlaySe(16778082, 1);
  if (zero) BtlSnd_PlaySe(16778081, 1);
  if (!refl) {
    clearTension();
    if (Action_CheckActAttr(act, 0x40) && user != nullptr) BtlMns_ClrStatus(user, 25, false);
  }
  return hurt ? 1 : 0;
}

// Without a target it covers the user's whole side. It answers whether anyone was healed and sums
// the shown amounts in total. s.reflected is rewritten at the end, so the pass works with the copy
// taken at the start.
bool recoverPass(BTLMNS* user, BTLMNS* target, int act, int* total) {
  Module& s = mod();
  const ACTTBL* r = Action_GetActInfo(act);
  const bool refl = s.reflected != 0;
  bool healed = false, hurt = false, missed = false, added = false;
  *total = 0;
  const int side = target != nullptr ? target->side : (user != nullptr ? user->side : 0);
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = target != nullptr ? target : BtlMns_GetBtlMns(side, slot);
    if (target != nullptr && slot > 0) break;
    if (!present(m)) continue;
    if (s.burst != 0) m->burst_mark = 1;
    BtlMns_SetMotAnim(m, 0, false);
    int amount = 0;
    if (refl) {
      for (int i = 0; i < s.reflectorNum; ++i) {
        amount += BtlDmg_GetTkgRecover(s.reflector[i].m, m, s.mpSpent, act, s.burst != 0, 0);
      }
    } else {
      amount = BtlDmg_GetTkgRecover(user, m, s.mpSpent, act, s.burst != 0, 0);
    }
    // Doubled before the check, which receives the amount by pointer, so check and display both
    // work with the new figure: 60 goes into BtlDmg_ReviseMaxDamage() as 120.
    if (Btl_GetRule(1024) != 0 && user != nullptr && user->side == 0) {
      amount = BtlDmg_ReviseMaxDamage(user, amount * 2, act);
    }
    Check c;
    check(act, user, m, refl, &amount, c, false);
    if (c.hit) {
      // Field bit 0x10 turns recovery into damage, with a hurt motion, a positive report and a
      // possible counter. Nothing is added to total, and healed stays as it was.
      if ((BtlMain_GetFldAttr() & 0x10) != 0) {
        const int taken = BtlDmg_SubParam(m, amount, act);
        BattleCallback::MnsActDamage(m->side, m->slot, taken);
        BtlEfc_SetDamageEffect(m, taken, act, r->prm_kind, false, true);
        BtlMns_SetMotAnim(m, 4, true);
        FeatBtl_Counter(s.actor, m, act, BtlMns_IsHitDmg(s.actor), counterPermit(act));
        hurt = true;
      } else {
        const int got = BtlDmg_AddParam(m, amount, act);
        // A monster that reflects shows the full amount, another one only what it really gained.
        const int shown = c.reflected ? amount : got;
        BtlEfc_SetRecoverEffect(m, shown, r->prm_kind);
        BattleCallback::MnsActDamage(m->side, m->slot, -shown);
        *total += shown;
        healed = true;
      }
    } else if (!c.reflected && !c.cut) {
      BtlEfc_SetMissNoPlateEffect(m);
      missed = true;
    }
    if (c.reflected && addReflector(m, 0, false)) {
      m->reflect_kind = c.kind;
      m->def_msg = c.parry;
      added = true;
    }
  }
  if (added) BtlSnd_PlaySe(16778082, 1);
  s.reflected = added ? 1 : 0;
  if (hurt) BtlSnd_PlaySe(16778077, 1);
  if (missed) BtlSnd_PlaySe(16778081, 1);
  return healed;
}

// --- state 4: damage skill ---
bool state4() {
  Module& s = mod();
  Steps& st = steps();
  unsigned char& sub = st.s4();
  const ACTTBL* r = row();
  // Worked out anew on each call: null stands for the whole side, while a reflected skill is aimed
  // at s.target alone.
  BTLMNS* t = s.reflected != 0 || scope(r) == 0 ? s.target : nullptr;
  if (sub == 0) {
    s.passCnt = 0;
    s.parryShown = 0;
    sub = 5;
  }
  if (sub == 5) {
    bool added = false;
    const int hurt = damagePass(s.actor, t, s.act, &added);
    // Parked in addedLast and not written to s.reflected yet, because t above depends on
    // s.reflected and would change under the later steps.
    s.addedLast = added ? 1 : 0;
    if (s.passCnt == 0 && added) bounceEffects(t);
    // Such a skill strikes twice: passCnt goes from 0 to 1, step 7 pauses, and the second run of
    // step 5 goes through to the end. A reflected skill has one pass.
    if (Action_CheckActAttr2(s.act, 0x0800) && s.passCnt == 0 && s.reflected == 0) {
      s.passCnt = 1;
      clearAtckStatus(s.actor, t, s.targetSide, s.act);
      st.s4cnt() = 0;
      sub = 7;
      return false;
    }
    clearAtckStatus(s.actor, t, s.targetSide, s.act);
    // Step 10 also waits for the hurt motion to end; step 15, where nobody flinched, waits for the
    // pause alone.
    sub = hurt != 0 ? 10 : 15;
    st.s4cnt() = 0;
    int total = 0;
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
      if (s.actor->hit_dmg[slot] > 0 && m != nullptr) {
        BtlMain_SetTypeConvi_SpellAtck(m);
        total += s.actor->hit_dmg[slot];
      }
      // One message for the whole skill, taken from the first slot that matches. It has to be read
      // before resetDef() wipes def_efc.
      if (present(m) && m->def_efc == 180 && s.parryShown == 0) {
        D2BtlOpenWndMsgData(8, 0, m->def_msg, true, 2, 0);
        s.parryShown = 1;
      }
    }
    if (r->prm_kind >= 1 && r->prm_kind <= 4) {
      BtlAppeal_AddAppeal(APPEAL_TYPE(1), s.actor->side, s.targetSide, total, s.reflected != 0);
    } else if (r->prm_kind == 9) {
      BtlAppeal_AddAppeal(APPEAL_TYPE(5), s.actor->side, s.targetSide, 1, s.reflected != 0);
    }
    return false;
  }
  if (sub == 7) {
    if (!waitTempo(st.s4cnt(), 15)) return false;
    sub = 5;
    return true;
  }
  if (sub == 10 || sub == 15) {
    unsigned char& c = st.s4cnt();
    if (sub == 10) {
      const bool moving = anyHurtMotion(t, s.targetSide);
      // Held at 255, since a byte that wrapped to 0 would start the wait again. A combo counts by
      // 2 and leaves at 20, on its tenth frame, even while a motion is still running.
      c = static_cast<unsigned char>(c + (combo() ? 2 : 1) > 255 ? 255 : c + (combo() ? 2 : 1));
      if (moving && !(combo() && c > 19)) return false;
      if (c < BtlMain_TempoUp(40) && !(combo() && c > 19)) return false;
    } else if (!waitTempo(c, 40)) {
      return false;
    }
    sub = 20;
  }
  if (sub == 20) {
    if (!endWait(t, FeatBtl_IsDisplayKiai(s.targetSide), s.actor->side, s.targetSide)) return false;
    sub = 100;
  }
  // Saved first, because burst2 takes the old flag after s.reflected has been overwritten.
  const uint8_t wasReflected = s.reflected;
  s.reflected = s.addedLast;
  s.burst2 = wasReflected;
  resetDef(t, s.targetSide);
  if (s.parryShown != 0) closeWnd();
  sub = 0;
  // State 14 goes before reflection, as its routines read s.reflected themselves. Without that
  // attribute a reflection leads back to state 3, and only when there is none either does a status
  // in the row lead to state 15.
  if (Action_CheckActAttr(s.act, 0x200000)) {
    s.state = 14;
  } else if (s.reflected != 0) {
    clearOneShotReflect();
    turnAround();
    s.state = 3;
  } else if (r->status != 0) {
    s.state = 15;
  } else {
    s.state = 27;
  }
  return true;
}

// --- state 5: recovery skill ---
bool state5() {
  Module& s = mod();
  Steps& st = steps();
  unsigned char& sub = st.s5();
  const ACTTBL* r = row();
  BTLMNS* t = s.reflected != 0 || scope(r) == 0 ? s.target : nullptr;
  if (sub == 0) {
    int total = 0;
    // recoverPass() has rewritten s.reflected by the time the lines below read it, so they speak
    // of the reflection found in this pass.
    s.healed = recoverPass(s.actor, t, s.act, &total) ? 1 : 0;
    BtlAppeal_AddAppeal(APPEAL_TYPE(3), s.actor->side, s.targetSide, total, s.reflected != 0);
    if (s.reflected != 0) bounceEffects(t);
    st.s5cnt() = 0;
    sub = 10;
    return false;
  }
  if (sub == 10) {
    if (!waitTempo(st.s5cnt(), 45)) return false;
    sub = 20;
  }
  if (!endWait(t, FeatBtl_IsDisplayKiai(s.targetSide), s.actor->side, s.targetSide)) return false;
  sub = 0;
  clearTension();
  // Read from the module because the pass ran many frames earlier.
  if (s.healed != 0) BtlMain_SetTypeConvi_Recover(s.actor);
  return leaveEffect();
}

// --- state 10: multi-hit attack ---
bool state10() {
  Module& s = mod();
  Steps& st = steps();
  unsigned char& sub = st.s10();
  BTLMNS* a = s.actor;
  if (sub == 0) {
    s.hitNum = hitCount(a);
    s.hitIdx = 0;
    sub = 5;
  }
  if (sub == 5) {
    // Counts from 1: with hitNum 3 the direct blows are 1, 2 and 3. A reflected attack jumps to 3
    // at once, because its single blow already sums every listed reflector.
    s.hitIdx = s.reflected != 0 ? s.hitNum : s.hitIdx + 1;
    a->mot_dmg_num = 1;
    // The blow may land on a substitute while s.target still names the monster aimed at; whether
    // the two differ is passed on to the damage sum.
    BTLMNS* t = s.target != nullptr ? BtlMns_GetBtlMns(s.target->side, BtlTkg_GetPnoSubstitute(s.target, s.act, s.reflected != 0))
                                    : nullptr;
    if (t == nullptr) t = s.target;
    const int kind = row()->prm_kind;
    if (t != nullptr && s.reflected == 0 && dodge(a, t, s.act)) {
      BtlEfc_SetDamageEffect(t, 0, s.act, kind, false, true);
      BtlSnd_PlaySe(16778081, 1);
    } else if (t != nullptr) {
      Check c;
      int dummy = 0;
      check(s.act, a, t, s.reflected != 0, &dummy, c, true);
      int amount = 0;
      if (s.reflected != 0) {
        for (int i = 0; i < s.reflectorNum; ++i) {
          amount += BtlDmg_GetAtckDamageRef(s.reflector[i].m, t, s.act, 0, s.reflector[i].bounce, false, true, t != s.target);
        }
      } else {
        amount = BtlDmg_GetAtckDamageRef(a, t, s.act, 0, 0, false, false, t != s.target);
      }
      const bool half = BtlMain_CheckRuleDamageHalf(t, s.act);
      if (c.hit) {
        if (amount > 0) {
          BtlMns_AddPrmHp(t, -amount);
          if (!half) BtlMns_SetMotAnim(t, 4, true);
        }
        BtlEfc_SetDamageEffect(t, amount, s.act, kind, false, true);
        BattleCallback::MnsActDamage(t->side, t->slot, amount);
        ++t->hit_cnt;
        a->hit_dmg[t->slot & 3] += amount;
        FeatBtl_Counter(a, t, s.act, BtlMns_IsHitDmg(a), counterPermit(s.act));
      }
      bool added = false;
      if (c.reflected) {
        listReflector(t, c, 0, &added);
      } else if (c.defended) {
        // def_efc is cleared at once and not at the end of the state, so the check finds 0 on the
        // next hit and can fill it again.
        BtlMns_SetDefEfc(t);
        if (t->def_efc != 0) {
          BtlEfc_SetEffectObject(t->def_efc, t, 255);
          BtlMns_ResetDefSts(t);
          t->def_efc = 0;
          BtlEfc_SetDamageEffect(t, 0, s.act, kind, false, true);
        }
      } else if (!c.hit && !c.cut) {
        BtlEfc_SetDamageEffect(t, 0, s.act, kind, false, true);
      }
      if (c.reflected) {
        BtlSnd_PlaySe(16778082, 1);
      } else if (c.hit && amount != 0) {
        // The half rule is asked first, then the size: an amount of 20 plays one sound, 19
        // another.
        BtlSnd_PlaySe(half ? 16778080 : amount > 19 ? 16778078 : 16778077, 1);
      } else {
        BtlSnd_PlaySe(16778081, 1);
      }
      BtlAtck_ClrStatus(a, t, s.act);
    }
    st.s10cnt() = 0;
    sub = 10;
    return false;
  }
  if (sub == 10) {
    if (!waitTempo(st.s10cnt(), 10)) return false;
    // The target is picked again after each blow. When none is left the attack ends before hitNum
    // is reached.
    BTLMNS* next = BtlMns_GetExsitTarget(static_cast<int>(s.targetSide));
    if (next != nullptr && s.hitIdx < s.hitNum) {
      s.target = next;
      sub = 5;
      return true;
    }
    const int total = sumOfSums(a, s.targetSide, BtlMain_SetTypeConvi_Atck);
    BtlAppeal_AddAppeal(APPEAL_TYPE(1), a->side, s.targetSide, total, s.reflected != 0);
    // Emptying the list after a reflected attack makes s.reflected 0 below, so it is not sent back
    // a second time. A direct attack keeps its list for the way back.
    if (s.reflected != 0) {
      s.reflectorNum = 0;
    } else if (s.reflectorNum > 0) {
      bounceEffects(nullptr);
    }
    st.s10cnt() = 0;
    sub = 20;
    return false;
  }
  if (sub == 20) {
    if (!waitTempo(st.s10cnt(), 20)) return false;
    sub = 30;
  }
  if (!endWait(nullptr, FeatBtl_IsDisplayKiai(s.targetSide), a->side, s.targetSide)) return false;
  sub = 0;
  clearTension();
  s.hitIdx = 0;
  s.reflected = s.reflectorNum > 0 ? 1 : 0;
  if (s.reflected != 0) {
    turnAround();
    s.state = 3;
  } else {
    s.state = Action_CheckActAttr(s.act, 0x200000) ? 14 : 27;
  }
  return true;
}

// --- state 11: multi-hit recovery ---
bool state11() {
  Module& s = mod();
  Steps& st = steps();
  unsigned char& sub = st.s11();
  BTLMNS* a = s.actor;
  if (sub == 0) {
    s.hitNum = hitCount(a);
    s.healTotal = 0;
    s.healed = 0;
    s.hitIdx = 0;
    sub = 10;
  }
  if (sub == 10) {
    // Each hit picks its monster on the user's own side anew, so the hits need not all go to the
    // same one.
    BTLMNS* m = BtlMns_GetExsitTarget(static_cast<int>(a->side));
    if (m != nullptr) {
      int got = 0;
      if (recoverPass(a, m, s.act, &got)) s.healed = 1;
      ++m->hit_cnt;
      s.healTotal += got;
    }
    st.s11cnt() = 0;
    sub = 20;
  }
  if (sub == 20) {
    if (!waitTempo(st.s11cnt(), 10)) return false;
    // Counted after the pause: with hitNum 2, a count of 1 goes back for the second hit and 2 ends
    // the loop.
    ++s.hitIdx;
    if (s.hitIdx < s.hitNum && BtlMns_GetExsitTarget(static_cast<int>(a->side)) != nullptr) {
      sub = 10;
      return true;
    }
    st.s11cnt() = 0;
    sub = 30;
    return false;
  }
  if (sub == 30) {
    if (!waitTempo(st.s11cnt(), 20)) return false;
    BtlAppeal_AddAppeal(APPEAL_TYPE(3), a->side, s.targetSide, s.healTotal, s.reflected != 0);
    sub = 40;
  }
  if (!endWait(nullptr, FeatBtl_IsDisplayKiai(s.targetSide), a->side, s.targetSide)) return false;
  sub = 0;
  clearTension();
  if (s.healed != 0) BtlMain_SetTypeConvi_Recover(a);
  return leaveEffect();
}

// --- state 12: multi-hit spell ---
bool state12() {
  Module& s = mod();
  Steps& st = steps();
  unsigned char& sub = st.s12();
  BTLMNS* a = s.actor;
  if (sub == 0) {
    s.hitNum = hitCount(a);
    s.hitIdx = 0;
    sub = 5;
  }
  if (sub == 5) {
    s.hitIdx = s.reflected != 0 ? s.hitNum : s.hitIdx + 1;
    BTLMNS* t = s.target != nullptr
                    ? BtlMns_GetBtlMns(s.target->side, BtlTkg_GetPnoSubstitute(s.target, s.act, s.reflected != 0))
                    : nullptr;
    bool added = false;
    // The substitute is settled before the call. Given a target, damagePass() fills only that slot
    // of its table and does not look for another receiver.
    if (t != nullptr) damagePass(a, t, s.act, &added);
    s.addedLast = added ? 1 : 0;
    st.s12cnt() = 0;
    sub = 10;
    return false;
  }
  if (sub == 10) {
    if (!waitTempo(st.s12cnt(), 10)) return false;
    BTLMNS* next = BtlMns_GetExsitTarget(static_cast<int>(s.targetSide));
    if (next != nullptr && s.hitIdx < s.hitNum) {
      s.target = next;
      sub = 5;
      return true;
    }
    s.reflected = s.reflectorNum > 0 ? 1 : 0;
    // Plays the effect once per slot, however often the list names that monster. Attach bit 0x80
    // decides whether it is set on the map for the side or on the monster itself.
    bool shown[4] = {};
    for (int i = 0; i < s.reflectorNum; ++i) {
      BTLMNS* m = s.reflector[i].m;
      if (m == nullptr || shown[m->slot & 3] || m->reflect_kind != 176) continue;
      shown[m->slot & 3] = true;
      if ((BtlEfc_GetEffectPrmAttach(176) & 0x80) != 0) {
        BtlEfc_SetEffectMap(176, m->side);
      } else {
        BtlEfc_SetEffectObject(176, m, 255);
      }
    }
    st.s12cnt() = 0;
    sub = 20;
    return false;
  }
  if (sub == 20) {
    if (!waitTempo(st.s12cnt(), 20)) return false;
    sub = 30;
  }
  if (sub == 30) {
    if (!endWait(nullptr, FeatBtl_IsDisplayKiai(s.targetSide), a->side, s.targetSide)) return false;
    sub = 100;
  }
  clearTension();
  s.reflected = s.addedLast;
  int total = 0;
  for (int slot = 0; slot < 4; ++slot) {
    // Called once for each hurt monster and not once per hit, from the sums damagePass() built up
    // over all hits.
    if (a->hit_dmg[slot] >= 1) {
      if (BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot)) BtlMain_SetTypeConvi_SpellAtck(m);
    }
    total += a->hit_dmg[slot];
  }
  BtlAppeal_AddAppeal(APPEAL_TYPE(1), a->side, s.targetSide, total, s.reflected != 0);
  s.hitIdx = 0;
  sub = 0;
  // State 14 follows whatever the skill; one it has no case for passes straight on to state 27.
  s.state = 14;
  return true;
}

}  // namespace BtlTkgDetail
