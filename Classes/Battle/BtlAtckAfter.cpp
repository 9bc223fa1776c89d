/*
 * Carries an attack on after its hits, as states of the machine held in mod(): stealing (13), the
 * choice whether statuses follow (9), rolling and showing them (10), the choice whether the
 * attacker drains or pays (19), and that settlement (20). States 19 and 20 finish in state 21, or
 * in state 11 when a reflected attack has to turn back. A state function returns false while it
 * has work left for a later call, and true once it has set the next state. Its position between
 * calls is kept in Steps, so ClearAfterSteps has to zero those bytes before a run that must begin
 * at step 0.
 */
#include <algorithm>
#include <cmath>

#include "Battle/ActDmg.h"
#include "Battle/Action.h"
#include "Battle/BattleCallback.h"
#include "Battle/Btl.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlAtck.h"
#include "Battle/BtlAtckLocal.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlDmg.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlFin.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlSnd.h"
#include "Battle/BtlStsTbl.h"
#include "Battle/EquipBtl.h"
#include "Battle/FeatBtl.h"
#include "GameData/MessageHooks.h"

namespace BtlAtckDetail {

namespace {

// Step numbers of states 10, 13 and 20, with the tick counters of the last two. They outlive a
// call because a state function is entered again until its sequence ends; each sequence leaves its
// step at 0 on the way out.
struct Steps {
  StepByte s10, s13, s13cnt, s20, s20cnt;
};

Steps& steps() {
  static Steps s;
  return s;
}

// On a field with attribute 0x10 a drain costs HP: state20 then subtracts the drained amount
// instead of adding it.
bool fldHurts() { return (BtlMain_GetFldAttr() & 0x10) != 0; }

bool hpFull(BTLMNS* m) { return BtlMns_GetPrmHp(m) >= BtlMns_GetPrmHpMax(m, true, true); }

// Whether state10 has to look after the whole target side. The attacker or its weapon can widen an
// action whose own scope is not 1, so testing the scope alone would miss slots.
bool wholeSide10() {
  const Module& s = mod();
  return scope(row()) == 1 || BtlMns_CheckLargeOverAtck(s.attacker) || isWeaponWholeSide(s.attacker, s.act);
}

// Kills by writing HP directly, not through BtlDmg_SubParam, so the caller has to report the death
// and start its effect. hp_ref receives the maximum HP, not the HP that was lost.
void fall(BTLMNS* m) {
  BtlMns_SetPrmHp(m, 0);
  m->hp_ref = static_cast<int16_t>(BtlMns_GetPrmHpMax(m, true, true));
}

// After the hits: the turn-back of a reflected attack, else the end.
bool endOrTurnBack(bool needFirst) {
  Module& s = mod();
  // state20 sets needFirst, because there the first attacker may have died from its own recoil or
  // drain; with it gone the attack ends in state 21 instead of turning back.
  if (s.reflected != 0 && (!needFirst || present(s.firstAttacker))) {
    // The roles are swapped before state 11 begins, so that state already finds the reflecting
    // monster as attacker.
    turnBack();
    s.state = 11;
  } else {
    s.state = 21;
  }
  return true;
}

}  // namespace

void ClearAfterSteps() {
  Steps& s = steps();
  for (StepByte* b : {&s.s10, &s.s13, &s.s13cnt, &s.s20, &s.s20cnt}) b->value = 0;
}

// --- state 13: steal ---
bool state13() {
  Module& s = mod();
  Steps& st = steps();
  unsigned char& sub = st.s13();
  BTLMNS* a = s.attacker;
  const ACTTBL* r = row();
  if (sub == 0) {
    // Exit step set in advance: if no slot yields anything, the steps below are skipped and no
    // effect data needs releasing.
    sub = 100;
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* t = BtlMns_GetBtlMns(s.targetSide, slot);
      // A slot without damage cannot be robbed. The value can also be negative, since singleHit
      // adds healing to hit_dmg with a minus sign.
      if (a->hit_dmg[slot] <= 0 || !present(t)) continue;
      bool stole = false;
      if (s.act == 124) {
        s.stolenItem = 0;
        // The result is written back to info->item, so while that field is set the same monster is
        // not asked for an item again.
        if (!Btl_IsEnmyUser() && t->info->item == 0) {
          s.stolenItem = BtlFin_CheckItem(t, true);
          if (s.stolenItem != 0) t->info->item = s.stolenItem;
        }
        stole = s.stolenItem != 0;
      } else if (s.act == 123) {
        s.stolenGold = 0;
        if (!Btl_IsEnmyUser() && FeatBtl_HitRateRand(a, 100, 50, false)) {
          // Takes a tenth of the victim's gold, rounded up and at most 100: 95 gives (95+9)/10 =
          // 10, 1 gives 1, and 1500 gives 150, which is cut to 100.
          const int g = (a->side & 1) == 1 ? Btl_GetGold() : t->info->gold;
          s.stolenGold = static_cast<uint16_t>(std::clamp((g + 9) / 10, 0, 100));
        }
        // Gold only moves: what Btl_AddGold gains is taken from the victim's gold_extra, and what
        // it loses goes to the thief's. stealGold keeps a separate sum for each thieving side.
        // After a failed roll stolenGold is 0 and these lines change nothing.
        if ((a->side & 1) == 0) {
          Btl_AddGold(s.stolenGold);
          s.stealGold[0] = static_cast<uint16_t>(s.stealGold[0] + s.stolenGold);
          t->info->gold_extra -= s.stolenGold;
        } else {
          Btl_AddGold(-s.stolenGold);
          s.stealGold[1] = static_cast<uint16_t>(s.stealGold[1] + s.stolenGold);
          a->info->gold_extra += s.stolenGold;
        }
        stole = s.stolenGold != 0;
      }
      // The first slot that yields something ends the search, so robbed and the message below
      // refer to one monster.
      if (stole) {
        s.robbed = t;
        BtlEfc_ReadEffectData(r->efc_status);
        startEfc(EFC_OBJECT, r->efc_status, t, 0);
        sub = 5;
        break;
      }
    }
  }
  if (sub == 5) {
    closeWnd();
    sub = 10;
  }
  if (sub == 10) {
    // The window closed in step 5 must have left the screen before the next one opens; the step
    // stays at 10 until then.
    if (D2BtlWndMsg_IsDisp()) return false;
    const int pal = D2BtlGetPalSide(a->side);
    if (s.act == 124) {
      GameData_SetMacroMessage(s.robbed->info->name, 0);
      D2BtlOpenWndMsgData(1, 0, 41, true, pal, 0);
    } else {
      GameData_SetMacroNumber(s.stolenGold, 0);
      D2BtlOpenWndMsgData(1, 0, 42, true, pal, 0);
    }
    st.s13cnt() = 0;
    sub = 20;
  }
  if (sub == 20) {
    if (!waitTempo(st.s13cnt(), 30)) return false;
    sub = 30;
  }
  if (sub == 30) {
    // The effect data is given back only when no effect is running any more.
    if (!efcAllFree()) return false;
    BtlEfc_ReleaseEffectData(r->efc_status);
    sub = 100;
  }
  closeWnd();
  s.stolenGold = 0;
  s.stolenItem = 0;
  sub = 0;
  s.state = 9;
  return true;
}

// --- state 9: whether statuses follow ---
bool state9() {
  Module& s = mod();
  BTLMNS* a = s.attacker;
  const ACTTBL* r = row();
  // Traits and equipment count only in an attack that did not start out reflected; the action's
  // own status counts in both cases.
  const bool fresh = s.reflectedAtStart == 0;
  // A null target means that several monsters are meant, so level 68 cannot be tested here;
  // state10 tests it again for each slot.
  if (BtlMns_IsHitDmg(a) && s.counterRun == 0 && (s.target == nullptr || s.target->sts.level[68] == 0)) {
    const bool any = r->status != 0 ||
                     (fresh && ((a->info != nullptr && FeatBtl_CheckMadAtck(&a->info->feat)) ||
                                (Equip_CheckStatusAtck(a, s.target) && Action_CheckActWeaponAttr(s.act, 0x40)) ||
                                FeatBtl_CheckDeathAtck(a, s.act) ||
                                (Equip_CheckDeathAtck(a) && Action_CheckActWeaponAttr(s.act, 0x10))));
    if (any) {
      s.state = 10;
      return true;
    }
  }
  // state10 clears status 8 from the attacker after its rolls. This line does it when that state
  // is skipped.
  if (Action_CheckActAttr(s.act, 0x4000000) && fresh) BtlMns_ClrStatus(a, 8, true);
  s.state = 19;
  return true;
}

// --- state 10: statuses and instant death ---
bool state10() {
  Module& s = mod();
  Steps& st = steps();
  unsigned char& sub = st.s10();
  BTLMNS* a = s.attacker;
  const ACTTBL* r = row();
  const bool whole = wholeSide10();
  // Null makes the death and Kiai helpers below look at the whole side instead of one monster.
  BTLMNS* one = whole ? nullptr : s.target;
  if (sub == 0) {
    BtlEfc_ReadEffectData(125);
    if (r->efc_status != 0) BtlEfc_ReadEffectData(r->efc_status);
    for (uint8_t& f : s.stsHit) f = 0;
    // Ends the call after loading, so the rolls and the effects they start belong to the next one.
    sub = 5;
    return false;
  }
  if (sub == 5) {
    int appealKind = 0, appealValue = 0;
    bool shown = false, tensionFell = false, follow = false;
    for (int i = 0; i < 4; ++i) {
      BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, i);
      if (!present(m) || a->hit_dmg[i] <= 0 || s.fallen[i] != 0) continue;
      // A shielded monster takes no status, death or out-of-control effect.
      if (m->sts.level[68] != 0) continue;
      // Guards all three ways to die below: the trait, the weapon and status 255.
      const bool canDie = !BtlDmg_IsBossNoneDmgAct(44, m) && !BtlMain_IsLivingDeadMns(m);
      const int table = s.targetSide == 0 || Btl_IsEnmyUser() ? 8 : 3;
      // Shared by the trait and the weapon. Clearing reflected cancels the turn-back that
      // endOrTurnBack would start, as the dead monster can no longer strike. The callback gets the
      // damage the slot had already taken, not the HP removed here.
      const auto kill = [&](bool message) {
        fall(m);
        BattleCallback::MnsActDamage(m->side, m->slot, a->hit_dmg[i]);
        startEfc(EFC_OBJECT, 125, m, 0);
        if (message) D2BtlOpenWndMsgData(8, 0, hasFeat(a, 569) ? 569 : 69, true, 2, 0);
        shown = true;
        s.reflected = 0;
        m->reflect_kind = 0;
        appealValue = BtlMns_GetPrmHpMax(m, true, true);
        appealKind = 6;
      };
      int skill = 0;
      int level = 0;
      // The tests form one chain, so a slot gets at most one effect and the order decides which.
      // The equipment branch is entered on its check, not on its roll: if the roll gives nothing,
      // the action's own status is still not tried for that slot.
      if (canDie && FeatBtl_DeathAtck(a, m, s.act)) {
        kill(true);
      } else if (s.counterRun == 0 && Action_CheckActWeaponAttr(s.act, 0x10) && canDie &&
                 Equip_DeathAtck(a, BtlDat_GetTolDef(table, BtlMns_GetToler(m, 12)))) {
        kill(false);
      } else if (FeatBtl_MadAttack(a, m, s.act)) {
        shown = true;
        BtlSnd_PlaySe(16778077u, 1);
        BtlMain_SetTypeConvi_Weak(m);
        ++appealValue;
        appealKind = 5;
      } else if (s.counterRun == 0 && Equip_CheckStatusAtck(a, m) && Action_CheckActWeaponAttr(s.act, 0x40)) {
        const int toler = Equip_GetStatusAtckToler(a);
        // With toler 0 there is no tolerance to look up and the rate is a flat 100.
        const int rate =
            toler == 0 ? 100 : BtlDat_GetTolDef(table, BtlMns_GetToler(m, toler)) * FeatBtl_GetMadAttackRateCorrect(m);
        const int sts = Equip_StatusAtck(a, rate, &level);
        if (sts != 0) {
          BtlMns_AddStatusLevel(m, sts, level, 0, false);
          BtlSnd_PlaySe(16778077u, 1);
          BtlMain_SetTypeConvi_Weak(m);
          s.stsHit[i] = 1;
          // Status 8 does not set shown. If nothing else has to be shown, steps 40 to 60 play
          // effect 152 for it.
          if (sts == 8) {
            tensionFell = true;
            s.tensionLevel = level;
            s.tensionTarget = m;
          } else {
            shown = true;
          }
          ++appealValue;
          appealKind = 5;
        }
      } else if (FeatBtl_IsToraAttack(a, m, s.act, &skill)) {
        BtlTkg_SetTkgNo(skill);
        // Only noted here; steps 70 and 80 play the follow-up for the marked slots.
        follow = true;
        s.stsHit[i] = 1;
        s.toraSlot = 0;
      } else if (BtlMain_CheckChangeStatus(s.act, a, m, s.reflectedAtStart != 0, true, false, s.bounce[0] != 0)) {
        // Status 255 means instant death. shown is set even when the roll fails, so step 10 makes
        // its death checks either way.
        if (r->status == 255) {
          if (canDie && FeatBtl_HitRateRand(a, 2, 1, false)) {
            fall(m);
            startEfc(EFC_OBJECT, r->efc_status, m, 0);
          }
          shown = true;
        } else if (BtlMain_ExecChangeStatus(s.act, m, true, m == s.firstAttacker)) {
          startEfc(EFC_OBJECT, r->efc_status, m, 0);
          const BTLSTSTBL* info = BtlDat_GetStatusInfo(r->status);
          if (info != nullptr && info->msg_add != 0) D2BtlOpenWndMsgData(1, 0, info->msg_add, true, s.palSide, 0);
          BtlSnd_PlaySe(16778077u, 1);
          if (!BtlMain_IsInvokeTypeConvi(m)) BtlMain_SetTypeConvi_Reset(m);
          BtlMain_SetTypeConvi_Weak(m);
          FeatBtl_Counter(a, m, r->status);
          shown = true;
          ++appealValue;
          appealKind = 5;
        }
      }
      if (!FeatBtl_CheckCounterAtckEnable(0, a, m)) {
        for (int f : {10, 510, 49, 549}) BtlMns_ClearActFeat(m, f);
      }
      unsigned short kind = 0;
      // Asks about reflection again after the rolls, for the kind alone. If a monster marked 249
      // no longer gets that kind, its mark and the pending turn-back are dropped.
      BtlMain_CheckReflectDef(s.act, a, m, false, nullptr, &kind, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, false);
      if (kind != 249 && m->reflect_kind == 249) {
        m->reflect_kind = 0;
        s.reflected = 0;
      }
    }
    if (Action_CheckActAttr(s.act, 0x4000000)) {
      BtlMns_ClrStatus(a, 8, true);
      // The second tension change goes back to the monster that got tension from the roll.
      if (tensionFell && present(s.tensionTarget)) BtlMns_AddStatusLevel(s.tensionTarget, 8, s.tensionLevel, 0, false);
    }
    BtlAppeal_AddAppeal(APPEAL_TYPE(appealKind), a->side, s.targetSide, appealValue, s.reflected != 0);
    // One path is taken, by rank: shown results first, then the status 8 effect, then the
    // follow-up. Step 100 goes straight to the exit.
    sub = shown ? 10 : tensionFell ? 40 : follow ? 70 : 100;
  }
  if (sub == 10) {
    if (!efcAllFree()) return false;
    closeWnd();
    bool kiai = false;
    if (whole) {
      for (int slot = 0; slot < 4; ++slot) {
        BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
        if (!present(m)) continue;
        FeatBtl_ReviveCounter(a, m, true, s.act);
        kiai = kiai || tenacity(m);
      }
    } else if (s.target != nullptr) {
      FeatBtl_ReviveCounter(a, s.target, true, s.act);
      kiai = tenacity(s.target);
    }
    // When tenacity holds, its display runs first and deaths are checked afterwards, in step 20.
    if (kiai) {
      sub = 20;
    } else if (!BtlMns_CheckDeathTarget(one, s.targetSide, s.targetSide)) {
      sub = 100;
    } else {
      for (int slot = 0; slot < 4; ++slot) {
        BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
        if ((whole && present(m)) || (!whole && m == s.target && m != nullptr)) {
          BattleCallback::MnsActDamage(m->side, m->slot, 0);
        }
      }
      sub = 30;
      return false;
    }
  }
  if (sub == 20) {
    if (FeatEfc_Kiai(one, s.targetSide) == 0) return false;
    if (BtlMns_CheckDeathTarget(one, s.targetSide, s.targetSide)) {
      if (s.target != nullptr) BattleCallback::MnsActDamage(s.target->side, s.target->slot, 0);
      sub = 30;
    } else {
      sub = 100;
    }
  }
  if (sub == 30) {
    if (BtlMns_CheckEndDeathTarget(one, s.targetSide) == 0) return false;
    sub = 100;
  }
  if (sub == 40) {
    BtlEfc_ReadEffectData(152);
    for (int i = 0; i < 4; ++i) {
      // -1 marks a slot without an effect. Step 50 waits only for handles above 0, so such slots
      // do not hold it up.
      s.tensionHdl[i] = -1;
      if (s.stsHit[i] != 0) s.tensionHdl[i] = BtlEfc_SetEffectObject(152, BtlMns_GetBtlMns(s.targetSide, i), -1);
    }
    sub = 50;
  }
  if (sub == 50) {
    for (int h : s.tensionHdl) {
      if (h > 0 && !BtlEfc_CheckAnimEnd(h)) return false;
    }
    sub = 60;
  }
  if (sub == 60) {
    BtlEfc_ReleaseEffectData(152);
    sub = 100;
  }
  // Works through one slot at a time. An unmarked slot uses up a call; a marked one stays at step
  // 80 until BtlTkg_Main returns non-zero. With marks in slots 1 and 3, slot 0 is passed, 1 plays,
  // 2 is passed, and 3 plays and sets step 100.
  while (sub == 70 || sub == 80) {
    if (sub == 70) {
      if (s.toraSlot > 3) {
        sub = 100;
        break;
      }
      if (s.stsHit[s.toraSlot] == 0) {
        ++s.toraSlot;
        if (s.toraSlot > 3) sub = 100;
        return false;
      }
      BtlTkg_SetStatusAtckTarget(BtlMns_GetBtlMns(s.targetSide, s.toraSlot));
      BtlTkg_Init(2);
      sub = 80;
    }
    if (BtlTkg_Main() == 0) return false;
    ++s.toraSlot;
    sub = s.toraSlot > 3 ? 100 : 70;
    if (sub == 70) return false;
  }
  sub = 0;
  s.state = 19;
  // Counterpart of the loads in step 0. A path that left this state without coming through here
  // would keep the data loaded.
  BtlEfc_ReleaseEffectData(125);
  if (r->efc_status != 0) BtlEfc_ReleaseEffectData(r->efc_status);
  return true;
}

// --- state 19: whether the attacker drains or pays ---
bool state19() {
  Module& s = mod();
  BTLMNS* a = s.attacker;
  if (s.reflectedAtStart == 0) {
    bool drain;
    if (Action_CheckActAttr(s.act, 0x200000)) {
      // Two actions can be refused: 237 at full HP on a field that hurts, and 121 when nothing was
      // hit.
      drain = !(s.act == 237 && fldHurts() && hpFull(a)) && !(s.act == 121 && !BtlMns_IsHitDmg(a));
    } else {
      drain = Equip_Miracle(a, a->hit_dmg, 4) > 0 && Action_CheckActWeaponAttr(s.act, 0x20) && s.counterRun == 0 &&
              !(fldHurts() && hpFull(a));
    }
    if (drain) {
      s.state = 20;
      return true;
    }
  }
  return endOrTurnBack(false);
}

// --- state 20: drain and recoil on the first attacker ---
bool state20() {
  Module& s = mod();
  Steps& st = steps();
  unsigned char& sub = st.s20();
  BTLMNS* f = s.firstAttacker;
  const ACTTBL* r = row();
  // Worked out anew on each call and used again in step 20, so hit_dmg of the first attacker must
  // stay unchanged until the sequence ends.
  const int total = BtlMns_GetHitDmgTotal(f);
  if (sub == 0) {
    if (!present(f) || total == 0) {
      s.state = 21;
      return true;
    }
    if (BtlMns_GetMotAnim(f) != 0) return false;
    sub = 5;
  }
  if (sub == 5) {
    BtlCam_SetCamOneMonsterFront(f);
    sub = 10;
  }
  if (sub == 10) {
    int v = 0;
    if (s.act == 237 && total > 0) {
      const int rnd = ActDmg_GetRand(11, 0);
      // About half of the damage dealt, varied by the random part: 100 dealt with rnd 5 gives
      // 100*95/200 + 0.9 = 48.4, so 48. The 0.9 lifts small results: 1 dealt with rnd 0 gives
      // 1.35, so 1.
      v = static_cast<int>(std::floor(total * (90 + rnd) / 200.0 + 0.9));
    }
    int t = total;
    // state19 passed the four slot values; here the sum goes in as a list of one.
    const int miracle = Equip_Miracle(f, &t, 1);
    if (miracle > 0 && Action_CheckActWeaponAttr(s.act, 0x20)) v += miracle;
    if (v < 1) {
      sub = 20;
    } else {
      // The limit applies to the action's drain and the equipment's together.
      v = std::min(v, 100);
      if (fldHurts()) {
        const int taken = BtlDmg_SubParam(f, v, s.act);
        BtlEfc_ResetDamageEffectPos(f);
        BtlEfc_SetDamageEffect(f, taken, s.act, r->prm_kind, false, true);
        BattleCallback::MnsActDamage(f->side, f->slot, taken);
        if (taken >= 1) {
          BtlMns_SetMotAnim(f, 4, true);
          BtlSnd_PlaySe(16778078u, 0);
        } else {
          BtlSnd_PlaySe(16778081u, 0);
        }
        FeatBtl_ReviveCounter(f, f, false, s.act);
      } else {
        const int healed = BtlDmg_AddParam(f, v, s.act);
        BtlEfc_ResetDamageEffectPos(f);
        BtlEfc_SetRecoverEffect(f, healed, r->prm_kind);
        BtlSnd_PlayStr(16777313u, 0);
        // The callback takes a gain as a negative amount and a loss as a positive one, as in
        // singleHit.
        BattleCallback::MnsActDamage(f->side, f->slot, -healed);
        BtlAppeal_AddAppeal(APPEAL_TYPE(3), f->side, f->side, healed, false);
      }
      st.s20cnt() = 0;
      sub = 15;
    }
  }
  if (sub == 15) {
    if (!waitTempo(st.s20cnt(), 30)) return false;
    sub = 20;
  }
  if (sub == 20) {
    // Recoil: action 121 costs its user as much as it dealt, so 350 dealt takes 350, while 12000
    // is cut to 9999.
    if (s.act == 121) {
      BtlEfc_ResetDamageEffectPos(f);
      f->hit_cnt = 0;
      const int d = std::min(total, 9999);
      BtlEfc_SetDamageEffect(f, d, s.act, r->prm_kind, false, true);
      BtlDmg_SubParam(f, d, s.act);
      if (total >= 1) {
        BtlMns_SetMotAnim(f, 4, true);
        BtlSnd_PlaySe(16778077u, 1);
      } else {
        BtlSnd_PlaySe(16778081u, 1);
      }
      st.s20cnt() = 0;
      sub = 25;
      BattleCallback::MnsActDamage(f->side, f->slot, d);
    } else {
      sub = 30;
    }
  }
  if (sub == 25) {
    if (!waitTempo(st.s20cnt(), 30)) return false;
    sub = 30;
  }
  if (sub == 30) {
    // Both the recoil and a drain on a field that hurts can kill the attacker, so its death is
    // played out before the state ends.
    sub = BtlMns_CheckDeathTarget(f, f->side, f->side) || FeatBtl_IsDisplayKiai(f->side) ? 40 : 100;
  }
  if (sub == 40) {
    if (BtlMns_CheckEndDeathTarget(f, f->side) == 0) return false;
    if (FeatEfc_Kiai(nullptr, f->side) == 0) return false;
    sub = 100;
  }
  sub = 0;
  return endOrTurnBack(true);
}

}  // namespace BtlAtckDetail
