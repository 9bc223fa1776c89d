/*
 * Runs a group of special battle skills as step machines that advance over many frames.
 * sacrificeSkill picks a handler from mod().act, and the handler moves through numbered steps in
 * sub, returning false to wait for a later frame or true to be run on in this one. What must last
 * between frames sits in one shared Work record, while actor, target, side and reflection state
 * are in the module state. Handlers that deal damage or heal borrow state4 or state5 through
 * runInner, then carry on with their own steps. Most endings go through finishTo, which clears the
 * step and the record before handing over to the next sequence state.
 */
#include "Battle/Action.h"
#include "Battle/BattleCallback.h"
#include "Battle/Btl.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlDmg.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSnd.h"
#include "Battle/BtlStsTbl.h"
#include "Battle/BtlTkg.h"
#include "Battle/BtlTkgSpecialLocal.h"
#include "Battle/FeatBtl.h"
#include "GameData/SynRnd.h"

namespace BtlTkgDetail {

namespace {

// Values that must outlive a single frame. Handlers give some fields different uses, so a value
// means something only to the handler that set it, and the record has to be cleared between
// skills.
struct Work {
  // Handle of the effect placed last, polled with effectDone. Loops that place one effect per
  // monster overwrite it, so the wait follows the last one placed.
  int efc = -1;
  // Number of the loaded effect data to release at the end; 0 means nothing was loaded.
  int efcNo = 0;
  // Counts the side changes in deathBoth and the finished effect rounds in twoSided; in
  // sacrificeParams it is a plain flag.
  int pass = 0;
  // Sum of the max HP of the monsters killed, passed on as the appeal amount.
  int total = 0;
  bool died = false;
  bool kiai = false;
  // Slots picked in one step and acted on in a later one: those about to die in deathBoth, those
  // fading back in during sacrificeHeal.
  bool marked[4] = {};
  // Number of dead allies in loneStand, counted once at the start so the grants do not shift while
  // the skill runs.
  int fallen = 0;
  BTLMNS* second = nullptr;
};

// One static record serves every handler here, so two of these skills cannot run side by side.
Work& work() {
  static Work w;
  return w;
}

// Call this last: it wipes Work, so effect data named by efcNo must be released first. Returning
// false lets a caller end with "return finishTo(...)", and the new state starts on a later call.
bool finishTo(unsigned char& sub, int state) {
  sub = 0;
  goState(state);
  work() = Work{};
  return false;
}

bool dead(const BTLMNS* m) { return m != nullptr && m->exist != 0 && m->prm.death != 0; }

int hpMax(BTLMNS* m) { return BtlMns_GetPrmHpMax(m, true, true); }

// A monster dies of the skill outright.
void kill(BTLMNS* user, BTLMNS* m, bool permit) {
  // HP is read before it is zeroed because the callback reports the HP really lost, while the
  // total grows by max HP. A monster at 300 of 800 reports 300 and adds 800.
  const int hp = BtlMns_GetPrmHp(m);
  BtlMns_SetPrmHp(m, 0);
  m->hp_ref = static_cast<int16_t>(hpMax(m));
  BtlMns_SetMotAnim(m, 4, false);
  FeatBtl_ReviveCounter(user, m, permit, mod().act);
  BattleCallback::MnsActDamage(m->side, m->slot, hp);
  work().total += hpMax(m);
}

bool anyMotion4(int side) {
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    if (present(m) && BtlMns_GetMotAnim(m) == 4) return true;
  }
  return false;
}

// Counts on while a monster of the side plays its hurt motion, then to n.
bool waitMotion(unsigned char& cnt, int side, int n) {
  // The frames spent in the motion count towards n, so a long motion leaves little or no extra
  // wait. The counter stops at 255 because wrapping to 0 would start the wait over.
  if (anyMotion4(side)) {
    if (cnt < 255) ++cnt;
    return false;
  }
  return waitTempo(cnt, n);
}

// Plays the defence effects that the reflect check left in def_efc, then zeroes the field so that
// a later call does not play them again.
void showDefence(int side) {
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    if (!present(m)) continue;
    if (m->def_efc != 0) BtlEfc_SetEffectObject(m->def_efc, m, 255);
    BtlMns_ResetDefSts(m);
    m->def_efc = 0;
  }
}

// --- 46 ---
bool deathWave(unsigned char& sub, unsigned char& cnt) {
  Module& s = mod();
  Work& w = work();
  BTLMNS* a = s.actor;
  if (sub == 0) {
    // A reflected pass strikes the side of the monster it bounced to; otherwise the side opposite
    // the actor is hit.
    const int side = s.reflected != 0 && s.target != nullptr ? s.target->side : 1 - (a->side & 1);
    int table[4] = {-1, -1, -1, -1};
    if (s.reflected != 0 && s.target != nullptr) {
      // On a reflected pass just this slot is filled. The others keep -1 and are skipped below,
      // and no substitutes are looked up.
      table[s.target->slot & 3] = s.target->slot;
    } else {
      substituteTable(side, s.act, table);
    }
    // Base chance in percent from the MP spent: 1500 MP gives 20 + 10 = 30, and from 3000 MP on
    // the cap of 50 holds.
    int g = s.mpSpent / 75 + 10;
    if (g > 50) g = 50;
    bool added = false, missed = false;
    int lastSide = side;
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* own = BtlMns_GetBtlMns(side, slot);
      if (table[slot] < 0 || !present(own)) continue;
      BTLMNS* d = BtlMns_GetBtlMns(side, table[slot]);
      if (d == nullptr) continue;
      lastSide = d->side;
      const int size = BtlMns_GetMonsterDataSize(d);
      // Larger monsters resist more. With g at 30 the chance is 30 for the smallest size, then 22,
      // 15 and 7 for sizes 1, 2 and 3 after integer division.
      const int chance = size == 3 ? g / 4 : size == 2 ? g / 2 : size == 1 ? g * 3 / 4 : g;
      int success = own->sts.level[63] == 0 && SynRnd_GetRand(100) < chance ? 1 : 0;
      unsigned short kind = 0, defEfc = 0, parry = 0;
      bool reflected = false, defended = false, hit = true, bounce = false, immune = false, cut = false;
      // The roll goes in by pointer, so the check can change it along with the flags. The branches
      // below must therefore read success after this call, not before.
      BtlMain_CheckReflectDef(46, a, d, s.reflected != 0, &success, &kind, &reflected, &defEfc, &defended, &hit,
                              &bounce, &immune, &parry, &cut, true);
      d->def_efc = defEfc;
      if (hit) {
        if (success != 0) {
          kill(a, d, counterPermit(s.act));
          w.died = true;
        } else {
          BtlEfc_SetMissNoPlateEffect(d);
          missed = true;
        }
      } else if (reflected) {
        // addReflector refuses once its list is full. The bounce is then not recorded, and this
        // monster does not cause a reflected pass.
        if (addReflector(d, 0, bounce)) {
          d->reflect_kind = kind;
          d->def_msg = parry;
          added = true;
        }
      } else if (!cut) {
        BtlEfc_SetMissNoPlateEffect(d);
        missed = true;
      }
    }
    BtlAppeal_AddAppeal(APPEAL_TYPE(6), a->side, lastSide, w.total, s.reflected != 0);
    if (w.died) BtlSnd_PlaySe(16778077, 1);
    if (missed) BtlSnd_PlaySe(16778081, 1);
    // The flag is rewritten on each pass. Setting it again sends the skill round once more, and
    // clearing it is what ends a chain of reflections.
    if (added) {
      BtlSnd_PlaySe(16778082, 1);
      s.reflected = 1;
      bounceEffects(nullptr);
    } else {
      s.reflected = 0;
    }
    // The local side exists in this step alone; the later steps and the end wait read it back from
    // here.
    s.targetSide = static_cast<uint8_t>(side);
    showDefence(side);
    cnt = 0;
    sub = 5;
    return false;
  }
  if (sub == 5) {
    if (!waitTempo(cnt, 30)) return false;
    w.kiai = FeatBtl_IsDisplayKiai(s.targetSide);
    // 100 matches no step, so control drops through to the ending below in the same frame. The
    // other handlers use 100 in the same way.
    sub = w.died ? 10 : 100;
  }
  if (sub == 10) {
    if (!endWait(nullptr, w.kiai, a->side, s.targetSide)) return false;
    sub = 100;
  }
  // turnAround prepares the bounced skill before state 3 takes it up again; without a reflection
  // the sequence moves on to state 14.
  if (s.reflected != 0) {
    turnAround();
    return finishTo(sub, 3);
  }
  return finishTo(sub, 14);
}

// --- 264 ---
bool allOut(unsigned char& sub) {
  Module& s = mod();
  Work& w = work();
  BTLMNS* a = s.actor;
  if (sub == 0) {
    BtlCam_SetCamOneSideFront(s.targetSide);
    openMsg(5, 258, actorPal());
    BtlEfc_ReadEffectData(372);
    w.efc = BtlEfc_SetEffectMap(372, s.targetSide);
    BtlMns_SetAlpha(a, 31);
    BattleCallback::MnsActAtack(a->side, a->slot);
    sub = 5;
    return false;
  }
  if (sub == 5) {
    if (!effectDone(w.efc)) return false;
    closeWnd();
    sub = 10;
  }
  if (sub == 10) {
    bool again = false;
    const int end = runInner(state4, &again);
    // A negative end means the inner state is not finished. Its wish to run again at once is
    // handed back as this handler's own answer, and sub stays at 10 so the next call resumes here.
    if (end < 0) return again;
    // 3 is a reflected pass still to come; any other end (14 and 15 too) comes back here.
    if (end == 3) goState(3);
    sub = 20;
  }
  BtlEfc_ReleaseEffectData(372);
  // Read after the possible goState(3) above: if the state is no longer 13, the reflected pass has
  // been chosen and the choice at the bottom must not replace it.
  const bool here = s.state == 13;
  sub = 0;
  work() = Work{};
  if (!here) return true;
  // An actor that can no longer act goes to 14 instead of 27.
  const bool down = !BtlMns_CheckAction(a) || a->sts.level[11] != 0 || BtlMain_ActorAbsentStatus();
  goState(down ? 14 : 27);
  return true;
}

// --- 301 ---
bool deathBoth(unsigned char& sub, unsigned char& cnt) {
  Module& s = mod();
  Work& w = work();
  BTLMNS* a = s.actor;
  if (sub == 0) {
    // The first pass covers the actor's own side, the actor included; step 80 then turns to the
    // other side.
    s.target = a;
    s.targetSide = a->side;
    BtlEfc_ReadEffectData(662);
    w.pass = 0;
    sub = 10;
  }
  if (sub == 10) {
    w.efc = BtlEfc_SetEffectMap(662, s.targetSide);
    BtlCam_SetCamOneSideFront(s.targetSide);
    // Both passes use the same four marks, so those of the first side must be gone before the
    // second is judged.
    for (bool& b : w.marked) b = false;
    sub = 20;
    return false;
  }
  if (sub == 20) {
    if (!effectDone(w.efc)) return false;
    sub = 30;
  }
  if (sub == 30) {
    bool any = false;
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
      if (!present(m)) continue;
      // Death comes just to those below an eighth of max HP: with a maximum of 800, a monster at
      // 99 falls and one at 100 is spared. Side 1 is spared as a whole while the boss flag is set.
      const bool spared = BtlMain_IsLivingDeadMns(m) || (m->side == 1 && BtlDlvr_GetBossFlg() != 0) ||
                          BtlMns_CheckIronBody(m) || BtlMns_GetPrmHp(m) >= hpMax(m) / 8;
      if (spared) {
        BtlEfc_ResetDamageEffectPos(m);
        BtlEfc_SetDamageEffect(m, 0, s.act, 3, false, false);
        BtlSnd_PlaySe(16778081, 0);
      } else {
        // Here the monster gets its motion and mark alone. Its HP is taken in step 50, once the
        // motion wait is over.
        BtlMns_SetMotAnim(m, 4, false);
        BtlSnd_PlaySe(16778077, 0);
        w.marked[slot] = true;
        any = true;
      }
    }
    cnt = 0;
    sub = any ? 40 : 70;
    return false;
  }
  if (sub == 40) {
    if (!waitMotion(cnt, s.targetSide, 40)) return false;
    sub = 50;
  }
  if (sub == 50) {
    // Cleared for each pass so that the appeal counts this side's deaths and not those of the side
    // before.
    w.total = 0;
    for (int slot = 0; slot < 4; ++slot) {
      if (w.marked[slot]) kill(a, BtlMns_GetBtlMns(s.targetSide, slot), true);
    }
    w.kiai = FeatBtl_IsDisplayKiai(s.targetSide);
    BtlAppeal_AddAppeal(APPEAL_TYPE(6), a->side, s.targetSide, w.total, false);
    sub = 60;
  }
  if (sub == 60) {
    if (!endWait(nullptr, w.kiai, a->side, s.targetSide)) return false;
    sub = 80;
  }
  if (sub == 70) {
    if (!waitTempo(cnt, 30)) return false;
    sub = 80;
  }
  if (sub == 80) {
    // One side change at most: pass is 0 after the first side and 1 after the second. The second
    // side is also dropped when aliveBoth fails.
    if (!aliveBoth(s.targetSide) || w.pass >= 1) {
      sub = 100;
    } else {
      s.targetSide = static_cast<uint8_t>(1 - (s.targetSide & 1));
      s.target = BtlMns_GetExsitTarget(s.targetSide);
      ++w.pass;
      sub = 10;
      return true;
    }
  }
  BtlEfc_ReleaseEffectData(662);
  return finishTo(sub, 27);
}

// --- 304, 324, 403 ---
bool sacrificeParams(unsigned char& sub, unsigned char& cnt) {
  Module& s = mod();
  Work& w = work();
  BTLMNS* a = s.actor;
  if (sub == 0) {
    // With nobody else alive on the side there is no one to strengthen, so a message is shown and
    // the effect steps are skipped. efcNo stays 0, so the end has nothing to release.
    if (BtlMns_GetAlivePrtyNum(a->side) == 1) {
      openMsg(1, 63, actorPal());
      w.pass = 1;  // the one-monster case waits longer
      cnt = 0;
      sub = 30;
      return false;
    }
    if (s.startKind == 1) openSkillMsg();
    BtlEfc_ReadEffectData(165);
    w.efcNo = 165;
    sub = 10;
  }
  if (sub == 10) {
    const int levels = s.act == 403 ? 2 : 1;
    int n = 0;
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
      if (!present(m) || m == a) continue;
      // Statuses 1 to 4 are raised together, two levels each for skill 403 and one otherwise. The
      // appeal adds four per monster whether or not a level moved, so three allies give 12.
      for (int id = 1; id <= 4; ++id) BtlMns_AddStatusLevel(m, id, levels, 0, false);
      w.efc = BtlEfc_SetEffectObject(165, m, 255);
      n += 4;
    }
    BtlAppeal_AddAppeal(APPEAL_TYPE(5), a->side, s.targetSide, n, false);
    sub = 20;
    return false;
  }
  if (sub == 20) {
    if (!effectDone(w.efc)) return false;
    cnt = 0;
    sub = 30;
  }
  if (sub == 30) {
    if (!waitTempo(cnt, w.pass != 0 ? 60 : 30)) return false;
    closeWnd();
    sub = 100;
  }
  if (w.efcNo != 0) BtlEfc_ReleaseEffectData(w.efcNo);
  return finishTo(sub, 14);
}

// --- 317 to 320, 392 ---
int raiseAllies() {
  Module& s = mod();
  BTLMNS* a = s.actor;
  int n = 0;
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = BtlMns_GetBtlMns(a->side, slot);
    if (!present(m) || m == a) continue;
    // A result of 0 leaves the monster out of both the effect and the count. When the count ends
    // at 0, twoSided finishes without its usual wait.
    if (BtlMns_AddStatusLevel(m, 8, Action_GetStatusLevel(s.act), 0, false) == 0) continue;
    BtlEfc_SetTensionEffect(m, m->sts.level[8]);
    ++n;
  }
  BtlAppeal_AddAppeal(APPEAL_TYPE(5), a->side, s.targetSide, n, false);
  return n;
}

// Step 10 applies the skill to the current side, 20 waits, 30 changes side and plays the effect,
// 40 waits and returns to 10 with pass at 1. Skill 317 thus goes 10, 20, 30, 40, 10, 20 and ends.
bool twoSided(unsigned char& sub, unsigned char& cnt) {
  Module& s = mod();
  Work& w = work();
  BTLMNS* a = s.actor;
  if (sub == 0) {
    cnt = 0;
    w.pass = 0;
    sub = 10;
  }
  if (sub == 10) {
    int n = 0;
    if (s.act == 318) {
      bool again = false;
      const int end = runInner(state4, &again);
      if (end < 0) return again;
      // Whatever the damage state ended with (14 and 15 too), the second side still comes.
      cnt = 0;
      sub = 20;
      return false;
    }
    if (s.act == 392) {
      // Skill 392 plays its effect before it applies anything, so the first visit jumps to 30 and
      // the second, with pass at 1, raises the allies.
      if (w.pass == 0) {
        sub = 30;
        return true;
      }
      sub = raiseAllies() == 0 ? 100 : 20;
      cnt = 0;
      return true;
    }
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
      if (!present(m)) continue;
      if (s.act == 319) {
        BtlMns_AddStatusLevel(m, 8, 4, 0, false);
        BtlEfc_SetTensionEffect(m, m->sts.level[8]);
        ++n;
        continue;
      }
      // For 317 the test does the work too: AddStatusLevel applies status 11 and its 0 result
      // counts as a miss. An iron body is tested first, so the status is not even tried on it. The
      // other skills just test here.
      const bool miss = s.act == 317 ? BtlMns_CheckIronBody(m) || BtlMns_AddStatusLevel(m, 11, 1, 0, false) == 0
                                     : (m->side == 1 && BtlDlvr_GetBossFlg() != 0) || BtlMns_CheckIronBody(m);
      if (miss) {
        missOn(m);
        continue;
      }
      if (s.act == 320) BtlMns_AddStatusLevel(m, 6, 4, 0, false);
      BtlMns_SetMotAnim(m, 4, false);
      BtlSnd_PlaySe(16778077, 1);
      ++n;
    }
    BtlAppeal_AddAppeal(APPEAL_TYPE(5), a->side, s.targetSide, n, false);
    cnt = 0;
    sub = 20;
    return false;
  }
  if (sub == 20) {
    if (!waitTempo(cnt, 30)) return false;
    sub = w.pass != 0 || !aliveBoth(s.targetSide) ? 100 : 30;
  }
  if (sub == 30) {
    // Skill 392 stays on its side, since it works on the actor's allies alone.
    if (s.act != 392) {
      s.targetSide = static_cast<uint8_t>(1 - (s.targetSide & 1));
      s.target = BtlMns_GetExsitTarget(s.targetSide);
    }
    BtlCam_SetCamOneSideFront(s.targetSide);
    const int e = row()->efc_invoke;
    w.efcNo = e;
    // Drops the handle of an earlier effect, so step 40 does not poll it when the row has no
    // effect or no monster received one.
    w.efc = -1;
    if (e > 0) {
      BtlEfc_ReadEffectData(e);
      if (s.act == 318 || s.act == 320) {
        w.efc = BtlEfc_SetEffectMap(e, s.targetSide);
      } else {
        for (int slot = 0; slot < 4; ++slot) {
          BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
          if (present(m) && !(s.act == 392 && m == a)) w.efc = BtlEfc_SetEffectObject(e, m, 255);
        }
      }
    }
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
      if (present(m)) BtlEfc_ResetDamageEffectPos(m);
    }
    sub = 40;
    return false;
  }
  if (sub == 40) {
    if (!effectDone(w.efc)) return false;
    ++w.pass;
    sub = 10;
    return true;
  }
  if (w.efcNo > 0) BtlEfc_ReleaseEffectData(w.efcNo);
  return finishTo(sub, 27);
}

// --- 323, 395, 396 ---
bool announced(unsigned char& sub, unsigned char& cnt) {
  Module& s = mod();
  Work& w = work();
  BTLMNS* a = s.actor;
  if (sub == 0) {
    BtlCam_SetCamOneMonsterFront(s.target);
    openSkillMsg();
    if (s.target != nullptr) BtlMns_SetMotAnim(s.target, 0, false);
    cnt = 0;
    sub = 10;
    return false;
  }
  if (sub == 10) {
    if (!waitTempo(cnt, 30)) return false;
    closeWnd();
    sub = 20;
  }
  if (sub == 20) {
    bool again = false;
    const int end = runInner(state4, &again);
    if (end < 0) return again;
    // Skills 323 and 395 are done after the damage; the steps from here on belong to 396.
    if (s.act != 396) {
      sub = 100;
    } else if (present(s.target)) {
      BtlSnd_PlaySe(16778072, 1);
      BtlMns_AddStatusLevel(s.target, 9, 1, 0, false);
      BtlAppeal_AddAppeal(APPEAL_TYPE(5), a->side, s.targetSide, 1, false);
      BtlMain_SetTypeConvi_Weak(s.target);
      cnt = 0;
      sub = 30;
      return false;
    } else {
      // With the target gone there is no status to give, but the actor's own status 9 is still
      // cleared if it has one.
      sub = a->sts.level[9] != 0 ? 40 : 100;
    }
  }
  if (sub == 30) {
    if (!waitTempo(cnt, 15)) return false;
    sub = s.act == 396 && a->sts.level[9] != 0 ? 40 : 100;
  }
  if (sub == 40) {
    BtlCam_SetCamOneMonsterFront(a);
    openSkillMsg();
    BtlEfc_ReadEffectData(146);
    w.efc = BtlEfc_SetEffectObject(146, a, 255);
    BtlMns_ClrStatus(a, 9, false);
    sub = 41;
    return false;
  }
  if (sub == 41) {
    if (!effectDone(w.efc)) return false;
    closeWnd();
    BtlEfc_ReleaseEffectData(146);
    sub = 100;
  }
  return finishTo(sub, 27);
}

// --- 325, 402 ---
bool tensionBreak(unsigned char& sub, unsigned char& cnt) {
  Module& s = mod();
  Work& w = work();
  BTLMNS* a = s.actor;
  if (sub == 0) {
    // The second entry stays null unless skill 402 finds another monster on the target's side.
    BTLMNS* list[2] = {s.target, nullptr};
    if (s.act == 402 && s.target != nullptr) {
      const int chance = Btl_IsEnmyUser() ? 15 : 5;
      const int side = s.target->side;
      if (FeatBtl_Rand(a, 100, chance) && BtlMns_GetPrtyNum(side) >= 2) {
        // The draw may land on the target itself or on a monster that fails the checks below.
        // There is no second draw, so the real chance of a second victim is lower than the number
        // above.
        BTLMNS* m = BtlMns_GetBtlMns(side, SynRnd_GetRand(BtlMns_GetPrtyNum(side)));
        if (m != s.target && present(m) && BtlMns_GetPrmHp(m) > 0 && m->sts.level[69] == 0 && m->sts.level[22] >= 0) {
          list[1] = m;
        }
      }
    }
    for (BTLMNS* m : list) {
      if (m == nullptr) continue;
      BtlMns_SetMotAnim(m, 4, false);
      BtlEfc_SetEffectObject(1, m, 255);
      BtlSnd_PlaySe(16778078, 1);
      // Clearing first makes the result independent of the old level, so the -2 is not added to
      // whatever was there.
      BtlMns_ClrStatus(m, 22, false);
      BtlMns_AddStatusLevel(m, 22, -2, 0, false);
      BtlMns_SetStatus(m, 69, 0, false);
    }
    w.second = list[1];
    BtlAppeal_AddAppeal(APPEAL_TYPE(5), a->side, s.targetSide, 2, false);
    cnt = 0;
    sub = 10;
    return false;
  }
  if (sub == 10) {
    // Just the chosen target's motion is waited for, not that of a second monster.
    if (s.target != nullptr && BtlMns_GetMotAnim(s.target) == 4) {
      if (cnt < 255) ++cnt;
      return false;
    }
    if (!waitTempo(cnt, 40)) return false;
    cnt = 0;
    sub = 20;
  }
  if (sub == 20) {
    if (!waitTempo(cnt, 15)) return false;
    sub = 100;
  }
  return finishTo(sub, 14);
}

// --- 381, 389 ---
bool damageAndSelf(unsigned char& sub) {
  // Two runs of state4: the first with the chosen skill on the target, the second as skill 389 on
  // the actor itself.
  Module& s = mod();
  BTLMNS* a = s.actor;
  if (sub == 0) {
    if (s.target != nullptr) s.targetSide = s.target->side;
    bool again = false;
    if (runInner(state4, &again) < 0) return again;
    sub = 10;
  }
  if (sub == 10) {
    // If the first run removed the actor, for instance through a counter, the second run is
    // skipped.
    if (!present(a)) {
      sub = 100;
    } else {
      s.target = a;
      s.targetSide = a->side;
      BtlCam_SetCamOneMonsterFront(a);
      BtlEfc_ResetDamageEffectPos(a);
      // The dispatcher reads act on each call, so the number set here must lead back to this
      // handler, as 389 does.
      s.act = 389;
      sub = 15;
    }
  }
  if (sub == 15) {
    bool again = false;
    if (runInner(state4, &again) < 0) return again;
    sub = 100;
  }
  return finishTo(sub, 27);
}

// --- 413 to 415 ---
// Gives one status of a lone stand or a burst: the row's effect on m, the levels, the appeal
// and the row's status message. The effect's handle.
int grant(int rowAct, BTLMNS* m, int status, int levels) {
  // rowAct supplies the effect and the message, while the status and its levels come from the
  // caller.
  Module& s = mod();
  const int h = placeRowEffect(rowAct, m);
  BtlMns_AddStatusLevel(m, status, levels, 0, false);
  BtlAppeal_AddAppeal(APPEAL_TYPE(5), s.actor->side, m->side, 1, false);
  const ACTTBL* r = Action_GetActInfo(rowAct);
  const BTLSTSTBL* info = r != nullptr ? BtlDat_GetStatusInfo(r->status) : nullptr;
  if (info != nullptr && info->msg_add != 0) openMsg(1, info->msg_add, D2BtlGetPalSide(m->side));
  return h;
}

// Steps 80 to 85, shared by loneStand and statusBurst. True means sub has reached 100 and the
// caller may finish; false means wait.
bool tensionSteps(unsigned char& sub, unsigned char& cnt, BTLMNS* m, int levels, bool applies) {
  Work& w = work();
  if (sub == 80) {
    // Tested on entry alone. A caller may work out applies afresh each frame, and by then the
    // raised level can have made it false, which must not cut the remaining steps short.
    if (!applies) {
      sub = 100;
      return true;
    }
    BtlEfc_ReadEffectData(257);
    w.efc = BtlEfc_SetEffectObject(257, m, 255);
    BtlMns_AddStatusLevel(m, 8, levels, -1, true);
    cnt = 0;
    sub = 81;
    return false;
  }
  if (sub == 81) {
    if (!waitTempo(cnt, 30)) return false;
    sub = 82;
  }
  if (sub == 82) {
    BtlEfc_SetTensionEffect(m, m->sts.level[8]);
    BtlAppeal_AddAppeal(APPEAL_TYPE(5), mod().actor->side, m->side, 1, false);
    cnt = 0;
    sub = 85;
    return false;
  }
  if (!waitTempo(cnt, 30)) return false;
  sub = 100;
  return true;
}

bool loneStand(unsigned char& sub, unsigned char& cnt) {
  Module& s = mod();
  Work& w = work();
  BTLMNS* a = s.actor;
  if (sub == 0) {
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(a->side, slot);
      // The skill needs the actor to be the last one present on its side; any other monster there
      // ends it before a message is shown.
      if (m != a && present(m)) return finishTo(sub, 27);
    }
    s.target = a;
    s.targetSide = a->side;
    BtlTkg_SetReciteCamera(recite(row()));
    D2BtlOpenWndMsgData(8, 0, s.act == 414 ? 866 : 366, true, 2, 0);
    w.fallen = 0;
    for (int slot = 0; slot < 4; ++slot) {
      const BTLMNS* m = BtlMns_GetBtlMns(a->side, slot);
      if (m != a && dead(m)) ++w.fallen;
    }
    cnt = 0;
    sub = 10;
    return false;
  }
  if (sub == 10) {
    if (!waitTempo(cnt, 30)) return false;
    closeWnd();
    sub = 20;
  }
  struct Grant {
    int at, rowAct, status, minFallen;
  };
  // Rows must stay in step order, because a skipped row moves sub to the next one within the same
  // loop. With two fallen allies, status 2 rises by two levels and status 3 by one, and the last
  // two rows are passed over on the way to 60.
  static const Grant kGrants[] = {{20, 64, 2, 0}, {30, 67, 3, 2}, {40, 59, 1, 3}, {50, 71, 4, 3}};
  for (const Grant& g : kGrants) {
    if (sub == g.at) {
      if (w.fallen < g.minFallen) {
        sub = static_cast<unsigned char>(g.at + 10);
        continue;
      }
      const int levels = g.at == 20 && w.fallen != 0 ? 2 : 1;
      w.efc = grant(g.rowAct, a, g.status, levels);
      sub = static_cast<unsigned char>(g.at + 5);
      return false;
    }
    if (sub == g.at + 5) {
      if (!effectDone(w.efc)) return false;
      closeWnd();
      sub = static_cast<unsigned char>(g.at + 10);
      return false;
    }
  }
  if (sub == 60) {
    // This flag lets the healing, curing and tension part run once; while it is set, a later use
    // ends after the grants.
    if ((a->btl_flg & 0x40) != 0) {
      sub = 100;
    } else {
      a->btl_flg |= 0x40;
      // The heal is for an actor at 30 percent of max HP or less: 300 of 1000 qualifies, 301 does
      // not.
      if (s.act == 414 && BtlMns_GetPrmHp(a) <= hpMax(a) * 3 / 10) {
        w.efc = placeRowEffect(415, a);
        sub = 62;
        return false;
      }
      sub = 70;
    }
  }
  if (sub == 62) {
    if (!effectDone(w.efc)) return false;
    // state5 works from the current act, so 415 stands in during the heal. 414 is put back
    // afterwards because steps 70 and 80 test for it.
    s.act = 415;
    sub = 65;
  }
  if (sub == 65) {
    bool again = false;
    if (runInner(state5, &again) < 0) return again;
    s.act = 414;
    sub = dead(a) ? 100 : 70;
  }
  if (sub == 70) {
    if (s.act == 414 && (a->sts.level[9] != 0 || a->sts.level[10] != 0 || a->sts.level[11] != 0)) {
      w.efc = placeRowEffect(58, a);
      int n = 0;
      // Clears the statuses whose table entry has flag 0x8, except those with a fixed duration.
      // Just those with a level other than 0 count towards the appeal.
      for (int id = 0; id < kBtlStsNum; ++id) {
        const BTLSTSTBL* info = BtlDat_GetStatusInfo(id);
        const bool fixed = static_cast<uint8_t>(a->sts.turn[id]) == kBtlStsTurnFixed;
        if (info == nullptr || (info->sts_flag & 0x8) == 0 || fixed) continue;
        if (a->sts.level[id] != 0) ++n;
        BtlMns_ClrStatus(a, id, false);
      }
      BtlAppeal_AddAppeal(APPEAL_TYPE(5), a->side, a->side, n, false);
      sub = 72;
      return false;
    }
    sub = 80;
  }
  if (sub == 72) {
    if (!effectDone(w.efc)) return false;
    w.efc = placeRowEffect(246, a);
    // Status 11 gets its own step with its own effect, and it too is kept when its duration is
    // fixed.
    if (static_cast<uint8_t>(a->sts.turn[11]) != kBtlStsTurnFixed) {
      if (a->sts.level[11] != 0) BtlAppeal_AddAppeal(APPEAL_TYPE(5), a->side, a->side, 1, false);
      BtlMns_ClrStatus(a, 11, false);
    }
    sub = 75;
    return false;
  }
  if (sub == 75) {
    if (!effectDone(w.efc)) return false;
    sub = 80;
  }
  if (sub >= 80 && sub < 100) {
    if (!tensionSteps(sub, cnt, a, 2, s.act == 414 && w.fallen != 0)) return false;
  }
  return finishTo(sub, 27);
}

// --- 416 to 419 ---
bool doubleHeal(unsigned char& sub) {
  Module& s = mod();
  Work& w = work();
  BTLMNS* a = s.actor;
  if (sub == 0) {
    s.target = a;
    s.targetSide = a->side;
    bool again = false;
    if (runInner(state5, &again) < 0) return again;
    // An actor that did not survive the first run gets no second one.
    sub = dead(a) ? 100 : 30;
  }
  if (sub == 30) {
    // The second heal runs under its own act: 418 becomes 419, the rest become 417. Both numbers
    // lead back to this handler.
    s.act = static_cast<uint16_t>(s.act == 418 ? 419 : 417);
    w.efc = placeRowEffect(s.act, a);
    sub = 32;
    return false;
  }
  if (sub == 32) {
    if (!effectDone(w.efc)) return false;
    sub = 35;
  }
  if (sub == 35) {
    bool again = false;
    if (runInner(state5, &again) < 0) return again;
    sub = 100;
  }
  return finishTo(sub, 27);
}


// --- 56, 163 ---
int levelMax(int status) {
  // A status without a table entry has a maximum of 0, so the "level below maximum" tests fail for
  // it and it is not raised.
  const BTLSTSTBL* info = BtlDat_GetStatusInfo(status);
  return info != nullptr ? info->lv_max : 0;
}

bool sacrificeHeal(unsigned char& sub, unsigned char& cnt) {
  Module& s = mod();
  Work& w = work();
  BTLMNS* a = s.actor;
  // While this field flag is set, the healing turns into damage, and standby monsters are neither
  // healed nor revived, nor are the fallen.
  const bool fld = (BtlMain_GetFldAttr() & 0x10) != 0;
  if (sub == 0) {
    const ACTTBL* r = row();
    const int cap = r->val_cap > 0 ? r->val_cap : 9999;
    const bool one = s.reflected != 0 && s.target != nullptr;
    const int side = one ? s.target->side : a->side;
    int sum = 0;
    bool added = false;
    for (bool& b : w.marked) b = false;
    for (int slot = 0; slot < 4; ++slot) {
      // On a reflected pass the loop still visits four slots, but just the target's own yields a
      // monster.
      BTLMNS* m = one ? (slot == (s.target->slot & 3) ? s.target : nullptr) : BtlMns_GetBtlMns(side, slot);
      if (present(m) && m != a) {
        unsigned short kind = 0, defEfc = 0, parry = 0;
        bool reflected = false, defended = false, hit = true, bounce = false, immune = false, cut = false;
        // Half of max HP, limited by the row's cap: a maximum of 900 heals 450 unless the cap is
        // lower. The check below can still change the amount.
        int heal = hpMax(m) / 2;
        if (heal > cap) heal = cap;
        BtlMain_CheckReflectDef(s.act, a, m, s.reflected != 0, &heal, &kind, &reflected, &defEfc, &defended, &hit,
                                &bounce, &immune, &parry, &cut, true);
        if (hit) {
          if (fld) {
            const int taken = BtlDmg_SubParam(m, heal, 49);
            BtlEfc_SetDamageEffect(m, taken, s.act, 3, false, false);
            BtlMns_SetMotAnim(m, 4, false);
            FeatBtl_ReviveCounter(a, m, true, s.act);
          } else {
            const int got = BtlDmg_AddParam(m, heal, 49);
            // Normally the HP really gained is shown, which is less than heal for a monster near
            // its maximum. A reflected heal shows the full amount.
            const int shown = reflected ? heal : got;
            BtlEfc_SetRecoverEffect(m, shown, 3);
            BattleCallback::MnsActDamage(m->side, m->slot, -shown);
            sum += shown;
          }
        }
        // Tested apart from hit, so a monster can both take the heal and send it on.
        if (reflected && addReflector(m, 0, bounce)) {
          m->reflect_kind = kind;
          m->def_msg = parry;
          added = true;
        }
      }
      // Standby monsters sit two sides up: side 0 has its reserve at 2, side 1 at 3. They get half
      // their max HP without the row's cap.
      BTLMNS* standby = BtlMns_GetBtlMns((a->side & 1) + 2, slot);
      if (!fld && present(standby)) BtlDmg_AddParam(standby, hpMax(standby) / 2, 49);
    }
    BtlAppeal_AddAppeal(APPEAL_TYPE(3), a->side, a->side, sum, false);
    // Percent chance per fallen monster, from MP spent for skill 56 and from the actor's HP
    // otherwise: 1200 gives 20 + 50 = 70, and 3000 or more reaches 100.
    const int chance = (s.act == 56 ? s.mpSpent : BtlMns_GetPrmHp(a)) / 60 + 50;
    int revived = 0;
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(a->side & 1, slot);
      // Each fallen slot rolls for itself, whatever the row's whole-side nibble says.
      if (dead(m) && !fld && m->sts.level[70] == 0 && FeatBtl_Rand(a, 100, chance) &&
          reviveOne(a, m, row()->val_max, s.act, false)) {
        w.marked[slot] = true;
        ++revived;
      }
      BTLMNS* standby = BtlMns_GetBtlMns((a->side & 1) + 2, slot);
      if (dead(standby) && !fld && standby->sts.level[70] == 0 && FeatBtl_Rand(a, 100, chance) &&
          BtlMns_ReviveStandby(standby) != 0) {
        BtlMns_SetPrmHp(standby, hpMax(standby) / 2);
        FeatBtl_AlwaysStatus(standby);
        // Feat 867 wins over 367 when both are held. With a max HP of 1000 the standby monster
        // returns with 500, then gains 400 through 867 or 250 through 367. The feat used is passed
        // to BtlMns_ClearActFeat.
        const int num = hasFeat(standby, 867) ? 2 : hasFeat(standby, 367) ? 1 : 0;
        if (num != 0) {
          const int feat = num == 2 ? 867 : 367;
          BtlMns_ClearActFeat(standby, feat);
          const int hp = num == 2 ? hpMax(standby) * 2 / 5 : hpMax(standby) / 4;
          const int mpMax = BtlMns_GetPrmMpMax(standby, true, true);
          const int mp = num == 2 ? mpMax * 2 / 5 : mpMax / 4;
          BtlMns_SetPrmHp(standby, BtlMns_GetPrmHp(standby) + hp);
          BtlMns_SetPrmMp(standby, BtlMns_GetPrmMp(standby) + mp);
        }
      }
    }
    if (added) BtlSnd_PlaySe(16778082, 1);
    s.reflected = added ? 1 : 0;
    BtlAppeal_AddAppeal(APPEAL_TYPE(4), a->side, a->side, revived, false);
    if (added && s.target != nullptr) {
      BtlEfc_ReadEffectData(176);
      BtlEfc_SetEffectObject(176, s.target, 255);
    }
    cnt = 0;
    sub = 10;
    return false;
  }
  if (sub == 10) {
    bool fading = false;
    for (int slot = 0; slot < 4; ++slot) {
      // The loop does not stop at the first unfinished fade, so all revived monsters fade in
      // together. The count to 45 starts after the last fade ends, as waitTempo is not called
      // before that.
      if (w.marked[slot] && !BtlTkg_ReviveMonsterAlphaFade(BtlMns_GetBtlMns(a->side & 1, slot), 55)) fading = true;
    }
    if (fading || !waitTempo(cnt, 45)) return false;
    BtlMns_CheckDeathTarget(nullptr, a->side, a->side);
    sub = 20;
  }
  if (sub == 20) {
    // Both must answer nonzero before the skill ends; the trait display is not asked until the
    // falls are over.
    if (BtlMns_CheckEndDeathTarget(nullptr, a->side) == 0 || FeatEfc_Kiai(nullptr, a->side) == 0) return false;
    sub = 100;
  }
  if (s.reflected == 0) return finishTo(sub, 14);
  turnAround();
  return finishTo(sub, 3);
}

// --- 405, 406, 411, 412 ---
bool statusBurst(unsigned char& sub, unsigned char& cnt) {
  Module& s = mod();
  Work& w = work();
  BTLMNS* a = s.actor;
  BTLMNS* t = s.target != nullptr ? s.target : a;
  int side = -1, slot = -1;
  BtlAI_GetActorFromPrio(BtlMain_GetMnsCnt(), &side, &slot);
  const bool self = (side == t->side && slot == t->slot) || BltAI_CheckActionYet(BtlMain_GetMnsCnt(), t->side, t->slot);
  const int n = s.act;
  // These four are worked out again on each call, after earlier steps may have changed the levels.
  // A step therefore reads its flag on entry alone, and the waiting steps ignore it.
  const bool applyA = n == 411 || n == 412 || t->sts.level[1] < levelMax(1);
  const bool applyB = n == 412 && t->sts.level[8] > 2;
  const bool applyC = (n == 405 || n == 406) && t->sts.level[4] < levelMax(4);
  const bool applyD = n == 406 && t->sts.level[8] < levelMax(8);
  if (sub == 0) {
    // With nothing left to raise or change, the skill ends before its camera and message.
    if (!applyA && !applyB && !applyC && !applyD) return finishTo(sub, 27);
    BtlTkg_SetReciteCamera(recite(row()));
    D2BtlOpenWndMsgData(8, 0, n == 405 ? 359 : n == 406 ? 859 : n == 411 ? 365 : 865, true, 2, 0);
    cnt = 0;
    sub = 10;
    return false;
  }
  if (sub == 10) {
    if (!waitTempo(cnt, 30)) return false;
    closeWnd();
    sub = 20;
  }
  struct Change {
    int at, rowAct;
    bool applies;
  };
  // The steps run 20, 30, 50, 80. For skill 406 with status 1 already full, row 20 passes to 30,
  // 30 passes to 50, and status 4 is the first to change, all in one frame.
  const Change changes[] = {{20, 59, applyA}, {30, 63, applyB}, {50, 71, applyC}};
  for (const Change& c : changes) {
    if (sub == c.at) {
      if (!c.applies) {
        sub = static_cast<unsigned char>(c.at == 30 ? 50 : c.at == 50 ? 80 : 30);
        continue;
      }
      w.efc = placeRowEffect(c.rowAct, t);
      BtlMain_ExecChangeStatus(c.rowAct, t, true, self);
      BtlAppeal_AddAppeal(APPEAL_TYPE(5), a->side, t->side, 1, false);
      const ACTTBL* r = Action_GetActInfo(c.rowAct);
      const BTLSTSTBL* info = r != nullptr ? BtlDat_GetStatusInfo(r->status) : nullptr;
      if (info != nullptr && info->msg_add != 0) openMsg(1, info->msg_add, D2BtlGetPalSide(t->side));
      sub = static_cast<unsigned char>(c.at + 5);
      return false;
    }
    if (sub == c.at + 5) {
      if (!effectDone(w.efc)) return false;
      closeWnd();
      sub = static_cast<unsigned char>(c.at == 30 ? 50 : c.at == 50 ? 80 : 30);
      return false;
    }
  }
  if (sub >= 80 && sub < 100) {
    if (!tensionSteps(sub, cnt, t, 1, applyD)) return false;
  }
  return finishTo(sub, 27);
}
}  // namespace

// Clears the record from outside, so values of a skill that did not reach its own end cannot leak
// into the next. The step counters belong to the caller and are not touched.
void ClearSacrificeSteps() { work() = Work{}; }

int sacrificeSkill(unsigned char& sub, unsigned char& cnt) {
  // -1 tells the caller that the skill is not handled here; 0 and 1 are the handler's answer. act
  // is read anew on each call, so a handler that changes it midway must pick a number from its own
  // case line, or its steps would continue in another handler.
  switch (mod().act) {
    case 46: return deathWave(sub, cnt) ? 1 : 0;
    case 56: case 163: return sacrificeHeal(sub, cnt) ? 1 : 0;
    case 405: case 406: case 411: case 412: return statusBurst(sub, cnt) ? 1 : 0;
    case 264: return allOut(sub) ? 1 : 0;
    case 301: return deathBoth(sub, cnt) ? 1 : 0;
    case 304: case 324: case 403: return sacrificeParams(sub, cnt) ? 1 : 0;
    case 317: case 318: case 319: case 320: case 392: return twoSided(sub, cnt) ? 1 : 0;
    case 323: case 395: case 396: return announced(sub, cnt) ? 1 : 0;
    case 325: case 402: return tensionBreak(sub, cnt) ? 1 : 0;
    case 381: case 389: return damageAndSelf(sub) ? 1 : 0;
    case 413: case 414: case 415: return loneStand(sub, cnt) ? 1 : 0;
    case 416: case 417: case 418: case 419: return doubleHeal(sub) ? 1 : 0;
    default: return -1;
  }
}

}  // namespace BtlTkgDetail
