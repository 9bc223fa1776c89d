/*
 * Plays what a skill brings back on its user: points gained or lost, recoil, death, a status or
 * tension. state14() picks one routine by skill number and is called frame by frame; the routine
 * keeps its place in a shared step byte and frame counter and answers false while it waits.
 * Routines end in finish(), which clears the step, releases the loaded effect and goes to state
 * 27, apart from some reflected skills, which turn round and go back to state 3.
 */
#include "Battle/Action.h"
#include "Battle/BattleCallback.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlDmg.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSnd.h"
#include "Battle/BtlTkg.h"
#include "Battle/BtlTkgSpecialLocal.h"
#include "Battle/FeatBtl.h"

namespace BtlTkgDetail {

namespace {

// One step and one counter serve every routine below, so each new skill must find sub at 0.
struct Steps {
  StepByte sub, cnt;
};

Steps& steps() {
  static Steps s;
  return s;
}

int g_efc = -1;
int g_efcNo = 0;
int g_side = 0;

// sub refers to the shared step byte; left as it is, the next skill would start in the middle of
// its routine. Number 0 means nothing was loaded, so there is nothing to release.
bool finish(unsigned char& sub) {
  sub = 0;
  if (g_efcNo > 0) BtlEfc_ReleaseEffectData(g_efcNo);
  g_efc = -1;
  g_efcNo = 0;
  goState(27);
  return true;
}

// Keeps the number so that finish() can release the data, and the handle so that userStatus() can
// wait for the effect to end.
void load(int number, BTLMNS* m) {
  BtlEfc_ReadEffectData(number);
  g_efcNo = number;
  g_efc = BtlEfc_SetEffectObject(number, m, 255);
}

// The loaded effect on every present monster of the side, each hit mark at its place.
void placeOnSide(int number, int side) {
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    if (!present(m)) continue;
    BtlEfc_SetEffectObject(number, m, 255);
    BtlEfc_ResetDamageEffectPos(m);
  }
}

bool fld10() { return (BtlMain_GetFldAttr() & 0x10) != 0; }

// --- 43, 78, 159 ---
bool drain(unsigned char& sub, unsigned char& cnt) {
  Module& s = mod();
  BTLMNS* f = s.firstActor;
  if (sub == 0) {
    if (!present(f)) return finish(sub);
    const int mp = BtlMns_GetPrmMp(f);
    // With field bit 0x10 the user is going to lose MP, so it needs some left; otherwise it gains,
    // so it must be below its maximum. At 50 of 50 there is no room and the routine ends, unless
    // the skill was reflected.
    const bool room = fld10() ? mp != 0 : mp < BtlMns_GetPrmMpMax(f, true, true);
    if (s.reflected == 0 && !(BtlMns_GetHitDmgTotal(f) != 0 && room)) return finish(sub);
    BtlCam_SetCamOneMonsterFront(f);
    load(138, f);
    BtlEfc_ResetDamageEffectPos(f);
    cnt = 0;
    sub = 10;
    return false;
  }
  if (sub == 10) {
    if (!waitTempo(cnt, 30)) return false;
    sub = 20;
  }
  if (sub == 20) {
    const int total = BtlMns_GetHitDmgTotal(f);
    const int kind = row()->prm_kind;
    // The callback takes a loss as positive and a gain as negative: a total of 30 that goes
    // through in full is reported as 30 with the field bit and as -30 without it.
    if (fld10()) {
      const int taken = BtlDmg_SubParam(f, total, s.act);
      BtlEfc_SetDamageEffect(f, taken, s.act, kind, false, false);
      BattleCallback::MnsActDamage(f->side, f->slot, taken);
      BtlMns_SetMotAnim(f, 4, false);
      BtlSnd_PlaySe(16778077, 0);
    } else {
      const int got = BtlDmg_AddParam(f, total, s.act);
      BtlEfc_SetRecoverEffect(f, got, kind);
      BattleCallback::MnsActDamage(f->side, f->slot, -got);
      BtlAppeal_AddAppeal(APPEAL_TYPE(3), f->side, f->side, got, false);
    }
    cnt = 0;
    sub = 30;
    return false;
  }
  if (sub == 30) {
    if (!waitTempo(cnt, 30)) return false;
    sub = 100;
  }
  return finish(sub);
}

// --- the user dies ---
bool userDies(unsigned char& sub) {
  Module& s = mod();
  BTLMNS* f = s.firstActor;
  if (sub == 0) {
    if (!present(f)) return finish(sub);
    BtlCam_SetCamOneMonsterFront(f);
    sub = 10;
  }
  if (sub == 10) {
    // Life is read before it is set to 0, since the report and the sum for skill 46 both need what
    // was lost.
    const int h = BtlMns_GetPrmHp(f);
    // Start kind 3 hands its target's side to the death calls, any other kind the user's own. It
    // is kept outside the function because endWait() needs it on later frames.
    g_side = s.startKind == 3 ? s.targetSide : f->side;
    BtlMns_SetDeath(f, true, g_side);
    BtlMns_SetPrmHp(f, 0);
    const int max = BtlMns_GetPrmHpMax(f, true, true);
    f->hp_ref = static_cast<int16_t>(max);
    // With 0 so far, 120 life left and a maximum of 300 this gives 0 + 120 - 600 = -480.
    if (s.act == 46) f->dmg_turn = static_cast<int16_t>(f->dmg_turn + h - 2 * f->prm.hpmax);
    if (s.act == 56 || s.act == 163) BtlMns_SetStatus(f, 70, 1, false);
    BattleCallback::MnsActDamage(f->side, f->slot, h);
    sub = 20;
    return false;
  }
  if (sub == 20) {
    if (!endWait(f, false, g_side, f->side)) return false;
    sub = 100;
  }
  return finish(sub);
}

// --- 151, 152, 264 ---
bool recoil(unsigned char& sub, unsigned char& cnt) {
  Module& s = mod();
  BTLMNS* f = s.firstActor;
  if (sub == 0) {
    if (!present(f)) return finish(sub);
    // This way out does not pass through finish(), so sub is put to 0 by hand; no effect has been
    // loaded yet.
    if (s.reflected != 0) {
      turnAround();
      sub = 0;
      goState(3);
      return true;
    }
    // Skill 151 costs its user nothing when it hurt nobody; 152 and 264 go on regardless.
    if (s.act == 151 && !BtlMns_IsHitDmg(f)) return finish(sub);
    sub = 5;
  }
  if (sub == 5) {
    BtlCam_SetCamOneMonsterFront(f);
    BtlEfc_ResetDamageEffectPos(f);
    sub = 10;
  }
  if (sub == 10) {
    const int hp = BtlMns_GetPrmHp(f);
    int amount = 0;
    if (s.act == 264) {
      amount = BtlDmg_GetAtckDamage(s.actor, s.actor, 264, 0, 0, 0, false);
      BtlSnd_PlaySe(amount < 1 ? 16778081 : 16778077, 1);
    } else {
      // 152 asks for eight tenths plus one: 81 of 100 life, or 0 + 1 of a single point. 151 asks
      // for all but one, 99 of 100, but at 1 life it takes that last point too, hence the death
      // check below.
      amount = s.act == 152 ? hp * 8 / 10 + 1 : hp == 1 ? 1 : hp - 1;
      BtlMns_SetMotAnim(f, 4, false);
      BtlSnd_PlaySe(16778077, 1);
    }
    BtlEfc_ResetDamageEffectPos(f);
    f->hit_cnt = 0;
    BtlEfc_SetDamageEffect(f, amount, s.act, 3, false, false);
    BtlDmg_SubParam(f, amount, s.act);
    BattleCallback::MnsActDamage(f->side, f->slot, amount);
    BtlMns_CheckDeathTarget(f, f->side, f->side);
    cnt = 0;
    sub = 20;
    return false;
  }
  if (sub == 20) {
    if (!waitTempo(cnt, 30)) return false;
    if (BtlMns_CheckEndDeathTarget(f, f->side) == 0) return false;
    sub = 100;
  }
  return finish(sub);
}

// --- 195 ---
bool userStatus(unsigned char& sub, unsigned char& cnt) {
  Module& s = mod();
  BTLMNS* f = s.firstActor;
  if (sub == 0) {
    BtlCam_SetCamOneMonsterFront(f);
    const int e = row()->efc_invoke;
    // Without an effect or a user there is nothing to wait for; step 20 then runs in this same
    // call.
    if (e > 0 && f != nullptr) {
      load(e, f);
      sub = 10;
      return false;
    }
    sub = 20;
  }
  if (sub == 10) {
    if (!effectDone(g_efc)) return false;
    sub = 20;
  }
  if (sub == 20) {
    if (f != nullptr) {
      BtlMns_AddStatusLevel(f, row()->status, Action_GetStatusLevel(s.act), 0, false);
      BtlAppeal_AddAppeal(APPEAL_TYPE(5), f->side, f->side, 1, false);
    }
    cnt = 0;
    sub = 30;
    return false;
  }
  if (sub == 30) {
    if (!waitTempo(cnt, 15)) return false;
    sub = 100;
  }
  return finish(sub);
}

// Only the upper end is held: 3 + 2 shows 4, while 1 - 3 shows -2.
int tensionShown(int before, int add) { return before + add > 4 ? 4 : before + add; }

// --- 256, 263 ---
bool hitsToTension(unsigned char& sub, unsigned char& cnt) {
  Module& s = mod();
  BTLMNS* f = s.firstActor;
  // The hit total serves as a number of tension levels and may be negative. It is read again on
  // each call, so it has to stay unchanged until the routine is over.
  const int t = f != nullptr ? BtlMns_GetHitDmgTotal(f) : 0;
  if (sub == 0) {
    if (!present(f)) return finish(sub);
    if (s.reflected == 0) {
      const int level = f->sts.level[8];
      // Ends early when nothing can change: no total, or a level already at the end, 4 or -4,
      // towards which the total pushes. A reflected skill skips this test, so it can reach step 30
      // with a total of 0 and shows a miss there.
      if (t == 0 || (t > 0 && level >= 4) || (t < 0 && level <= -4)) return finish(sub);
    }
    BtlCam_SetCamOneMonsterFront(f);
    BtlEfc_ResetDamageEffectPos(f);
    sub = 10;
  }
  if (sub == 10) {
    if (t != 0) {
      load(257, f);
      BtlEfc_ResetDamageEffectPos(f);
    }
    cnt = 0;
    sub = 20;
    return false;
  }
  if (sub == 20) {
    if (!waitTempo(cnt, 15)) return false;
    sub = 30;
  }
  if (sub == 30) {
    if (t != 0) {
      // Read before the level changes; afterwards the sum for the effect would count t twice.
      const int before = f->sts.level[8];
      BtlMns_AddStatusLevel(f, 8, t, -1, true);
      BtlEfc_SetTensionEffect(f, tensionShown(before, t));
      BtlAppeal_AddAppeal(APPEAL_TYPE(5), f->side, f->side, 1, false);
    } else {
      BtlEfc_SetMissNoPlateEffect(f);
      BtlSnd_PlaySe(16778081, 1);
    }
    cnt = 0;
    sub = 40;
    return false;
  }
  if (sub == 40) {
    if (!waitTempo(cnt, 30)) return false;
    sub = 100;
  }
  return finish(sub);
}

// --- 270, 271 ---
bool sideTension(unsigned char& sub, unsigned char& cnt) {
  Module& s = mod();
  BTLMNS* f = s.firstActor;
  if (sub == 0) {
    // Stands before the roll, so a reflected 271 turns round whatever the roll would have given.
    if (s.act == 271 && s.reflected != 0) {
      clearOneShotReflect();
      turnAround();
      goState(3);
      return true;
    }
    if (!present(f) || !FeatBtl_Rand(s.actor, 100, 50)) return finish(sub);
    BtlCam_SetCamOneSideFront(f->side);
    BtlEfc_ReadEffectData(138);
    g_efcNo = 138;
    placeOnSide(138, f->side);
    cnt = 0;
    sub = 10;
    return false;
  }
  if (sub == 10) {
    if (!waitTempo(cnt, 30)) return false;
    cnt = 0;
    // The user's level decides for the whole side: at 3 the second effect is left out and the
    // levels rise at once.
    sub = f->sts.level[8] == 3 ? 40 : 20;
  }
  if (sub == 20) {
    BtlEfc_ReadEffectData(257);
    placeOnSide(257, f->side);
    cnt = 0;
    sub = 30;
    return false;
  }
  if (sub == 30) {
    if (!waitTempo(cnt, 15)) return false;
    sub = 40;
  }
  if (sub == 40) {
    // Presence is tested again, because waits lie between the effects and the rise.
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(f->side, slot);
      if (!present(m)) continue;
      const int before = m->sts.level[8];
      BtlMns_AddStatusLevel(m, 8, 1, -1, true);
      BtlEfc_SetTensionEffect(m, tensionShown(before, 1));
      BtlAppeal_AddAppeal(APPEAL_TYPE(5), m->side, m->side, 1, false);
    }
    cnt = 0;
    sub = 50;
    return false;
  }
  if (sub == 50) {
    if (!waitTempo(cnt, 30)) return false;
    sub = 100;
  }
  return finish(sub);
}

}  // namespace

// Lets the next skill begin its routine at step 0 even if the last one stopped midway.
void ClearAfterSteps() {
  steps().sub.value = 0;
  steps().cnt.value = 0;
  g_efc = -1;
  g_efcNo = 0;
}

// sub and cnt refer to static storage, so what a routine writes is still there on the next frame.
// Skills that share a routine are told apart inside it by reading s.act again.
bool state14() {
  Module& s = mod();
  unsigned char& sub = steps().sub();
  unsigned char& cnt = steps().cnt();
  switch (s.act) {
    case 43: case 78: case 159: return drain(sub, cnt);
    case 46: case 56: case 163: case 267: case 304: case 324: case 325: case 401: case 402: case 403:
      return userDies(sub);
    case 151: case 152: case 264: return recoil(sub, cnt);
    case 195: return userStatus(sub, cnt);
    case 256: case 263: return hitsToTension(sub, cnt);
    case 270: case 271: return sideTension(sub, cnt);
    default:
      // Nothing follows a skill this state does not know: bad table data must not stall the battle.
      return finish(sub);
  }
}

}  // namespace BtlTkgDetail
