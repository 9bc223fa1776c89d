/*
 * Runs the skills that need a routine of their own, as state 13 of the battle's skill sequence.
 * state13 is entered again from frame to frame and picks a routine by action number; the routine
 * resumes at the stage held in sub and answers true to go on within the frame or false to wait for
 * the next. Handles and counts survive between calls in one static Work, the stage in one static
 * Steps. finish sets sub back to 0 and moves the sequence to state 27, while restart sends it to
 * state 0 with another action.
 */
#include "Battle/Action.h"
#include "Battle/BattleCallback.h"
#include "Battle/Btl.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlSnd.h"
#include "Battle/BtlStsTbl.h"
#include "Battle/BtlTkg.h"
#include "Battle/BtlTkgSpecialLocal.h"
#include "Battle/FeatBtl.h"
#include "GameData/Feat.h"
#include "GameData/MessageHooks.h"
#include "GameData/SynRnd.h"

namespace BtlTkgDetail {

namespace {

// sub is the stage of the running skill and cnt the frames counted within it. One pair serves all
// routines here, so a skill that ended with sub at 30 would make the next one begin at its stage
// 30.
struct Steps {
  StepByte sub, cnt;
};

Steps& steps() {
  static Steps s;
  return s;
}

// What a special routine keeps between its frames.
struct Work {
  int efc = -1;      // the handle of its effect
  int efcNo = 0;     // the effect number it loaded
  // How many slots the lottery marked, 0 to 4.
  int n = 0;
  // The action whose status the lottery hands out; it is chosen one stage before it is applied.
  int outcome = 0;
  bool marked[4] = {};
};

Work& work() {
  static Work w;
  return w;
}

const unsigned char kNoName[] = {0};

void putActorName(const BTLMNS* m) {
  GameData_SetMacroMessage(m != nullptr && m->info != nullptr ? m->info->name : kNoName, 0);
}

int statusLevel(int act) { return Action_GetStatusLevel(act); }

// The false lets a routine end with "return finish(sub)": state 27 is then taken up on the next
// frame.
bool finish(unsigned char& sub) {
  sub = 0;
  goState(27);
  return false;
}

// A negative startKind keeps the one already set. The steps are left alone, which works because
// both callers finish in one call without moving sub off 0.
void restart(int act, int startKind) {
  Module& s = mod();
  BtlTkg_SetTkgNo(act);
  if (startKind >= 0) s.startKind = static_cast<uint8_t>(startKind);
  goState(0);
}

// --- 193 ---
bool tensionShare(unsigned char& sub, unsigned char& cnt) {
  Module& s = mod();
  BTLMNS* a = s.actor;
  if (sub == 0) {
    // Read before the loop, because the actor's own level is cleared when its slot comes up and
    // later slots would get nothing. With level 2 in slot 1, slots 0, 2 and 3 are each given 2.
    const int t = a->sts.level[8];
    int n = 0;
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
      if (!present(m)) continue;
      if (m == a) {
        BtlMns_ClrStatus(a, 8, true);
      } else {
        BtlMns_AddStatusLevel(m, 8, t, -1, true);
      }
      BtlEfc_SetTensionEffect(m, m->sts.level[8]);
      ++n;
    }
    BtlAppeal_AddAppeal(APPEAL_TYPE(5), a->side, s.targetSide, n, s.reflected != 0);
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

// --- 216, 274 ---
bool randomSkill216() {
  Module& s = mod();
  // 100 rolls fold onto ten actions, ten rolls each: r = 37 gives 312 + 7 = 319. The highest, 321,
  // has a case in state13 too and ends in fieldAttr.
  const int r = SynRnd_GetRand(100);
  const int act = 312 + r % 10;
  D2BtlOpenWndMsgData(5, 0, act, true, actorPal(), 0);
  restart(act, -1);
  s.target = s.actor;
  s.targetSide = s.actor->side;
  return true;
}

bool randomSkill274() {
  Module& s = mod();
  int act = 280;
  // When the roll succeeds the action stays 280, which is nothingHappens. Otherwise 60 values are
  // split 10 to 20 to 30: r = 9 gives 279, r = 29 gives 277 and r = 30 gives 278.
  if (!FeatBtl_Rand(s.actor, 100, 40, true)) {
    const int r = SynRnd_GetRand(60);
    if (r <= 9) {
      act = 279;
      D2BtlOpenWndMsgData(5, 0, 279, true, actorPal(), 0);
    } else {
      act = r <= 29 ? 277 : 278;
    }
  }
  restart(act, 2);
  return true;
}

// --- 280 ---
bool nothingHappens(unsigned char& sub) {
  Module& s = mod();
  Work& w = work();
  if (sub == 0) {
    BtlEfc_ReadEffectData(393);
    // The effect needs a monster to sit on, so the actor stands in when there is no target.
    w.efc = BtlEfc_SetEffectGlobal(393, s.target != nullptr ? s.target : s.actor);
    openMsg(1, 43, actorPal());
    sub = 10;
    return false;
  }
  if (sub == 10) {
    if (!effectDone(w.efc)) return false;
    sub = 100;
  }
  closeWnd();
  // Released only after effectDone has answered true, since the effect playing until then uses
  // this data.
  BtlEfc_ReleaseEffectData(393);
  w.efc = -1;
  return finish(sub);
}

// --- field attributes ---
int fieldBit(int act, int targetSide) {
  // Gives the field bit an action sets, or 0 for an unlisted one. Other code relies on two of
  // these: state7 refuses revival while 0x10 is set, and state9 with action 171 takes away the bit
  // that 252 sets for the side facing the actor.
  switch (act) {
    case 219: return 0x01;
    case 226: return 0x02;
    case 231: case 321: return 0x10;
    case 257: return 0x20;
    case 259: return 0x40;
    case 260: return 0x80;
    case 310: return 0x100;
    case 252: return targetSide == 1 ? 0x08 : 0x04;
    default: return 0;
  }
}

bool fieldAttr(unsigned char& sub) {
  Module& s = mod();
  BTLMNS* a = s.actor;
  int strength = 0;
  const bool mist = s.act == 178 || s.act == 219 || s.act == 231 || s.act == 259 || s.act == 260 || s.act == 310 ||
                    s.act == 321;
  // Feat 868 outranks 368: an actor with both gets strength 2, one with just 368 gets 1. Actions
  // outside the list above keep 0 whatever the feats.
  if (mist && (hasFeat(a, 368) || hasFeat(a, 868))) strength = hasFeat(a, 868) ? 2 : 1;
  BtlMain_AddFldAttr(static_cast<unsigned short>(fieldBit(s.act, s.targetSide)), a->side, strength);
  BtlMain_SetFldAttrStatus();
  BtlAppeal_AddAppeal(APPEAL_TYPE(7), a->side, a->side, false);
  return finish(sub);
}

// --- 223 ---
bool roundCancel(unsigned char& sub) {
  Module& s = mod();
  const int side = s.actor->side;
  // Asked again here, so a skill that is no longer allowed ends quietly with no flag set and no
  // appeal added.
  if (BtlTkg_CanUseRoundCancel(side)) {
    BtlMain_SetRoundCancel(true);
    // Marks the side as having used it; from now on BtlTkg_CanUseRoundCancel answers false for
    // that side.
    s.roundCancel[side != 0 ? 1 : 0] = 1;
    BtlAppeal_AddAppeal(APPEAL_TYPE(7), side, side, false);
  }
  return finish(sub);
}

// --- 258 ---
bool vanish(unsigned char& sub, unsigned char& cnt) {
  Module& s = mod();
  Work& w = work();
  BTLMNS* a = s.actor;
  if (sub == 0) {
    BtlEfc_ReadEffectData(371);
    cnt = 0;
    sub = 10;
    return false;
  }
  if (sub == 10) {
    // Six calls wait after the effect data is requested; the seventh goes straight on to place the
    // effect.
    if (++cnt < 7) return false;
    sub = 20;
  }
  if (sub == 20) {
    w.efc = BtlEfc_SetEffectObject(371, a, 255);
    bool power = false;
    statusPass(a, a, s.act, true, &power);
    sub = 30;
    return false;
  }
  if (sub == 30) {
    const int alpha = BtlMns_GetAlpha(a);
    // Fades by 2 a call and stops at 0 instead of going negative. From 31, fifteen calls bring it
    // to 1 and the sixteenth sets 0 and moves on.
    BtlMns_SetAlpha(a, alpha > 2 ? alpha - 2 : 0);
    if (alpha > 2) return false;
    sub = 40;
    return false;
  }
  if (sub == 40) {
    if (!effectDone(w.efc)) return false;
    sub = 50;
  }
  BtlEfc_ReleaseEffectData(371);
  w.efc = -1;
  if (s.target != nullptr) a->retry_slot = s.target->slot;
  return finish(sub);
}

// --- 261 ---
bool paramSwap(unsigned char& sub, unsigned char& cnt) {
  Module& s = mod();
  BTLMNS* a = s.actor;
  BTLMNS* t = s.target;
  if (sub == 0) {
    const bool boss = BtlDlvr_GetBossFlg() != 0 && t != nullptr && t->side == 1;
    // Picks the failing stage 10 or the swapping stage 20, both reached in this same call. A
    // missing target, a side 1 target while the boss flag is set, or unequal data sizes all fail.
    // Stage 20 may therefore use t without a null check.
    sub = t == nullptr || boss || BtlMns_GetMonsterDataSize(a) != BtlMns_GetMonsterDataSize(t) ? 10 : 20;
  }
  if (sub == 10) {
    if (t != nullptr) BtlEfc_SetMissNoPlateEffect(t);
    BtlSnd_PlaySe(16778081, 1);
    cnt = 0;
    sub = 30;
    return false;
  }
  if (sub == 20) {
    // Both monsters are read before either is changed. Status 62 alters what the getters answer,
    // which is why the maxima are asked for again below; reading the second monster later could
    // pick up swapped values.
    int prm[2][6];
    BTLMNS* pair[2] = {a, t};
    for (int i = 0; i < 2; ++i) {
      BTLMNS* m = pair[i];
      prm[i][0] = BtlMns_GetPrmHpMax(m, true, false);
      prm[i][1] = BtlMns_GetPrmMpMax(m, true, false);
      prm[i][2] = BtlMns_GetPrmAttack(m, true);
      prm[i][3] = BtlMns_GetPrmDefense(m, true);
      prm[i][4] = BtlMns_GetPrmQuick(m, true);
      prm[i][5] = BtlMns_GetPrmWise(m, true);
    }
    for (int i = 0; i < 2; ++i) {
      BTLMNS* m = pair[i];
      for (int k = 0; k < 6; ++k) m->swap_prm[k] = static_cast<int16_t>(prm[1 - i][k]);
      BtlMns_SetStatus(m, 62, 0, false);
      const int hpmax = BtlMns_GetPrmHpMax(m, true, true);
      const int mpmax = BtlMns_GetPrmMpMax(m, true, true);
      // Current HP and MP are cut to the new maximum but not raised: 300 HP under a new maximum of
      // 200 becomes 200, while 150 stays 150.
      if (BtlMns_GetPrmHp(m) > hpmax) BtlMns_SetPrmHp(m, hpmax);
      if (BtlMns_GetPrmMp(m) > mpmax) BtlMns_SetPrmMp(m, mpmax);
      BattleCallback::MnsActDamage(m->side, m->slot, 0);
    }
    BtlMain_SetTypeConvi_Weak(t);
    BtlAppeal_AddAppeal(APPEAL_TYPE(5), a->side, t->side, 1, false);
    BtlAppeal_AddAppeal(APPEAL_TYPE(5), a->side, a->side, 1, false);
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

// --- 286, 375, 380 ---
bool selfStatus(unsigned char& sub, unsigned char& cnt) {
  Module& s = mod();
  BTLMNS* a = s.actor;
  if (sub == 0) {
    bool power = false;
    // statusPass plays no hit motion for the three actions handled here, so the message and its
    // wait carry the display.
    statusPass(a, a, s.act, true, &power);
    if (s.target != nullptr) a->retry_slot = s.target->slot;
    putActorName(a);
    openMsg(1, s.act == 286 ? 65 : s.act == 375 ? 76 : 77, actorPal());
    cnt = 0;
    sub = 10;
    return false;
  }
  if (sub == 10) {
    if (!waitTempo(cnt, 45)) return false;
    sub = 100;
  }
  closeWnd();
  return finish(sub);
}

// --- 295 to 300 ---
bool songs(unsigned char& sub, unsigned char& cnt) {
  Module& s = mod();
  Work& w = work();
  BTLMNS* a = s.actor;
  if (sub == 0) {
    BtlCam_SetCamOneSideFront(a->side);
    // Actions 295 to 300 map to effects 656 to 661. The number is kept in Work because the last
    // stage, frames later, has to release the same data.
    w.efcNo = s.act + 361;
    BtlEfc_ReadEffectData(w.efcNo);
    w.efc = BtlEfc_SetEffectMap(w.efcNo, s.targetSide);
    const int st = Action_GetStatus(s.act);
    // The status is set only while its level is 0, so singing on does not put the running turn
    // count back to its start.
    if (st > 0 && st < kBtlStsNum && a->sts.level[st] == 0) {
      const BTLSTSTBL* info = BtlDat_GetStatusInfo(st);
      BtlMns_SetStatus(a, st, info != nullptr ? info->turn_base : 0, false);
    }
    putActorName(a);
    if (st > 0 && st < kBtlStsNum) {
      const int left = a->sts.turn[st];
      // Counts down in text: 3 turns left opens message 59, 2 opens 60 and 1 opens 61. Other
      // counts open none.
      if (left >= 1 && left <= 3) openMsg(1, 62 - left, actorPal());
    }
    sub = 10;
    return false;
  }
  if (sub == 10) {
    if (!effectDone(w.efc)) return false;
    // 295 and 296 still have to run state5 from inside this state, so they go on to stage 20
    // within the frame. The other songs add their appeal at once and just wait.
    if (s.act == 295 || s.act == 296) {
      sub = 20;
    } else {
      BtlAppeal_AddAppeal(APPEAL_TYPE(5), a->side, s.targetSide, presentCount(s.targetSide), false);
      cnt = 0;
      sub = 30;
    }
    BtlMain_NowMonsterTurnEnd();
    return sub == 20;
  }
  if (sub == 20) {
    bool again = false;
    const int end = runInner(state5, &again);
    if (end == 3) {
      // A reflected pass comes first; the song goes on when it is back here.
      goState(3);
      // sub stays at 20, so the next entry into state 13 resumes with state5 instead of starting
      // the song over.
      return true;
    }
    // Still running: pass on whether state5 wants another step in this frame.
    if (end < 0) return again;
    // An end with 14 or 15 is taken as 27: the song must still close.
    cnt = 0;
    sub = 30;
    return false;
  }
  if (sub == 30) {
    if (!waitTempo(cnt, 5)) return false;
    sub = 100;
  }
  closeWnd();
  if (w.efcNo > 0) BtlEfc_ReleaseEffectData(w.efcNo);
  w.efc = -1;
  w.efcNo = 0;
  return finish(sub);
}

// --- 311 ---
bool partyChange(unsigned char& sub, unsigned char& cnt) {
  Module& s = mod();
  BTLMNS* a = s.actor;
  if (sub == 0) {
    const int side = s.targetSide;
    uint8_t& used = s.partyChange[side % 2 != 0 ? 1 : 0];
    if (BtlMain_CheckCanZenmetsuChange(side) && used == 0) {
      openMsg(1, 62, actorPal());
      // Spent only when the change really goes through; the refusal below leaves it as it was.
      used = 1;
      BtlMain_SetChangeParty(true, side);
      for (int slot = 0; slot < 4; ++slot) {
        if (slot == a->slot) continue;
        // Allies who chose 311 as well have their action replaced, because the side's one use is
        // now gone.
        const BTLAI_ACT* r = BtlAI_GetActorAction(a->side, slot);
        if (r != nullptr && r->act_no == 311) BtlAI_ChangeAct(6, a->side, slot, slot);
      }
    } else {
      openMsg(1, 63, actorPal());
    }
    cnt = 0;
    sub = 10;
    return false;
  }
  if (sub == 10) {
    if (!waitTempo(cnt, 30)) return false;
    sub = 100;
  }
  closeWnd();
  return finish(sub);
}

// --- 327 ---
bool clearFlagged(unsigned char& sub, unsigned char& cnt) {
  Module& s = mod();
  if (sub == 0) {
    int n = 0;
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
      if (!present(m)) continue;
      // The second bound keeps the index inside the status arrays should kBtlStsNum be 90 or less.
      for (int id = 0; id <= 90 && id < kBtlStsNum; ++id) {
        const BTLSTSTBL* info = BtlDat_GetStatusInfo(id);
        if (info == nullptr || (info->sts_flag & 0x10) == 0 || m->sts.level[id] == 0) continue;
        BtlMns_ClrStatus(m, id, false);
        // Counts cleared statuses, not monsters: two monsters losing three each add an appeal of
        // 6.
        ++n;
      }
      BtlMns_SetMotAnim(m, 4, false);
      BtlEfc_SetEffectObject(1, m, 255);
    }
    BtlAppeal_AddAppeal(APPEAL_TYPE(5), s.targetSide, s.targetSide, n, false);
    BtlSnd_PlaySe(16778078, 1);
    cnt = 0;
    sub = 20;
    return false;
  }
  if (sub == 20) {
    bool moving = false;
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
      if (present(m) && BtlMns_GetMotAnim(m) == 4) moving = true;
    }
    if (moving) {
      // The frames of the motion count toward the 40 waited below. The cap stops the byte from
      // wrapping from 255 to 0, which would start that wait afresh.
      if (cnt < 255) ++cnt;
      return false;
    }
    if (!waitTempo(cnt, 40)) return false;
    cnt = 0;
    sub = 30;
    return false;
  }
  if (sub == 30) {
    if (!waitTempo(cnt, 15)) return false;
    sub = 100;
  }
  closeWnd();
  return finish(sub);
}

// --- 360 ---
bool lottery(unsigned char& sub, unsigned char& cnt) {
  // Both tables are indexed by the number of marked slots. Two marked slots give effect 249,
  // outcome 148 and, further down, message 65 + 2 = 67.
  static const int kEfc[5] = {401, 176, 249, 281, 326};
  static const int kOutcome[5] = {10, 81, 148, 177, 222};
  Module& s = mod();
  Work& w = work();
  BTLMNS* a = s.actor;
  if (sub == 0) {
    BtlCam_SetCamOneSideFront(s.targetSide);
    openMsg(5, 360, actorPal());
    w.n = 0;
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
    w.n = 0;
    for (int slot = 0; slot < 4; ++slot) {
      const BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
      w.marked[slot] = present(m) && hasFeat(m, 251);
      if (w.marked[slot]) ++w.n;
    }
    const int n = w.n > 4 ? 4 : w.n;
    w.efcNo = kEfc[n];
    w.outcome = kOutcome[n];
    BtlEfc_ReadEffectData(w.efcNo);
    const ACTTBL* out = Action_GetActInfo(w.outcome);
    // If nobody is marked and the outcome is not a whole-side one, the handle stays -1 and
    // effectDone lets the next stage go on at once.
    w.efc = -1;
    if (out != nullptr && scope(out) == 1) {
      w.efc = BtlEfc_SetEffectMap(w.efcNo, s.targetSide);
    } else {
      for (int slot = 0; slot < 4; ++slot) {
        // One handle is kept, so the wait follows the effect placed last.
        if (w.marked[slot]) w.efc = BtlEfc_SetEffectObject(w.efcNo, BtlMns_GetBtlMns(s.targetSide, slot), 255);
      }
    }
    openMsg(1, 65 + n, actorPal());
    sub = 30;
    return false;
  }
  if (sub == 30) {
    if (!effectDone(w.efc)) return false;
    const ACTTBL* out = Action_GetActInfo(w.outcome);
    bool power = false;
    if (out != nullptr && scope(out) == 1) {
      statusPass(a, nullptr, w.outcome, true, &power);
    } else {
      for (int slot = 0; slot < 4; ++slot) {
        BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
        // The marks date from an earlier frame, so presence is checked again before the status is
        // applied.
        if (w.marked[slot] && present(m)) statusPass(a, m, w.outcome, true, &power);
      }
    }
    cnt = 0;
    sub = 40;
    return false;
  }
  if (sub == 40) {
    if (!waitTempo(cnt, 15)) return false;
    closeWnd();
    sub = 50;
  }
  if (w.efcNo > 0) BtlEfc_ReleaseEffectData(w.efcNo);
  w.efc = -1;
  w.efcNo = 0;
  return finish(sub);
}

// --- 420 to 425 ---
bool sideStatus(unsigned char& sub) {
  Module& s = mod();
  BTLMNS* a = s.actor;
  const ACTTBL* r = row();
  const int st = r->status;
  const int lv = statusLevel(s.act);
  int n = 0;
  // A single target is used only for scope 0 with range 2; other rows go to the present monsters
  // on the actor's side. n counts the additions that took hold.
  if (s.target != nullptr && scope(r) == 0 && range(r) == 2) {
    if (BtlMns_AddStatusLevel(s.target, st, lv, 1, true) != 0) ++n;
  } else {
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(a->side, slot);
      if (present(m) && BtlMns_AddStatusLevel(m, st, lv, 1, true) != 0) ++n;
    }
  }
  BtlAppeal_AddAppeal(APPEAL_TYPE(5), a->side, s.targetSide, n, false);
  return finish(sub);
}

bool targetStatus(unsigned char& sub) {
  Module& s = mod();
  Work& w = work();
  BTLMNS* a = s.actor;
  BTLMNS* t = s.target;
  if (sub == 0) {
    int n = 0;
    if (present(t) && BtlMns_AddStatusLevel(t, row()->status, statusLevel(s.act), 1, true) != 0) ++n;
    // Only 423 with a present target needs more frames; the rest are complete after this one
    // addition.
    if (s.act != 423 || !present(t)) {
      BtlAppeal_AddAppeal(APPEAL_TYPE(5), a->side, s.targetSide, n, false);
      return finish(sub);
    }
    // 423 borrows the effect and message of action 67 and adds one level of status 3, so its
    // appeal count can reach 2.
    w.efc = placeRowEffect(67, t);
    if (BtlMns_AddStatusLevel(t, 3, 1, 1, false) != 0) ++n;
    const ACTTBL* r67 = Action_GetActInfo(67);
    if (r67 != nullptr) {
      const BTLSTSTBL* info = BtlDat_GetStatusInfo(r67->status);
      if (info != nullptr && info->msg_add != 0) openMsg(1, info->msg_add, D2BtlGetPalSide(t->side));
    }
    BtlAppeal_AddAppeal(APPEAL_TYPE(5), a->side, s.targetSide, n, false);
    sub = 10;
    return false;
  }
  if (!effectDone(work().efc)) return false;
  closeWnd();
  work().efc = -1;
  return finish(sub);
}

}  // namespace

void goState(int state) {
  Module& s = mod();
  s.state = static_cast<uint8_t>(state);
  // The path holds 32 entries; later moves still change the state but are not noted.
  if (s.pathNum < 32) s.path[s.pathNum++] = static_cast<uint8_t>(state);
}

int actorPal() {
  const BTLMNS* a = mod().actor;
  return a != nullptr ? D2BtlGetPalSide(a->side) : 2;
}

void openMsg(int group, int number, int pal) { D2BtlOpenWndMsgData(group, 0, number, true, pal, 0); }

void missOn(BTLMNS* m) {
  BtlEfc_ResetDamageEffectPos(m);
  BtlEfc_SetDamageEffect(m, 0, mod().act, 3, false, false);
  BtlSnd_PlaySe(16778081, 1);
}

int presentCount(int side) {
  int n = 0;
  for (int slot = 0; slot < 4; ++slot) n += present(BtlMns_GetBtlMns(side, slot)) ? 1 : 0;
  return n;
}

// Sides two apart belong together here: side 1 is counted with side 3.
bool aliveBoth(int side) { return BtlMns_GetAlivePrtyNum(side) != 0 || BtlMns_GetAlivePrtyNum(side + 2) != 0; }

int placeRowEffect(int act, BTLMNS* m) {
  const ACTTBL* r = Action_GetActInfo(act);
  if (r == nullptr || r->efc_invoke <= 0 || m == nullptr) return -1;
  BtlEfc_ReadEffectData(r->efc_invoke);
  return BtlEfc_SetEffectObject(r->efc_invoke, m, 255);
}

// A handle of 0 or less means no effect was placed and counts as finished, so a caller can pass on
// the -1 of placeRowEffect unchecked.
bool effectDone(int handle) { return handle <= 0 || BtlEfc_CheckAnimEnd(handle); }

int runInner(bool (*effectState)(), bool* again) {
  Module& s = mod();
  // Set to 13 beforehand so that a change can be recognised. If state5 leaves 27 there, 27 is
  // returned; if 13 is still there, it has not ended and -1 is returned.
  s.state = 13;
  *again = effectState();
  const int end = s.state;
  s.state = 13;
  return end == 13 ? -1 : end;
}

// Needed when a skill is dropped midway: a leftover stage or handle would otherwise be taken up by
// the next special skill.
void ClearSpecialSteps() {
  steps().sub.value = 0;
  steps().cnt.value = 0;
  work() = Work{};
  ClearAfterSteps();
  ClearSacrificeSteps();
}

bool state13() {
  Module& s = mod();
  unsigned char& sub = steps().sub();
  unsigned char& cnt = steps().cnt();
  if (s.actor == nullptr) return finish(sub);
  // The second group is asked first; -1 means the action is not one of its own and the switch
  // decides.
  const int sacrifice = sacrificeSkill(sub, cnt);
  if (sacrifice >= 0) return sacrifice != 0;
  switch (s.act) {
    case 193: return tensionShare(sub, cnt);
    case 210: case 211: case 351: case 352: {
      static const int kSpell[] = {353, 354};
      // 210 and 211 map to 353 and 354 through the table, 351 and 352 to 355 and 356 by adding 4.
      const int spell = s.act <= 211 ? kSpell[s.act - 210] : s.act + 4;
      BtlMain_SetStartTurnSpell(s.actor, spell);
      return finish(sub);
    }
    case 216: return randomSkill216();
    case 219: case 226: case 231: case 252: case 257: case 259: case 260: case 310: case 321: return fieldAttr(sub);
    case 223: return roundCancel(sub);
    case 258: return vanish(sub, cnt);
    case 261: return paramSwap(sub, cnt);
    case 274: return randomSkill274();
    case 280: return nothingHappens(sub);
    case 286: case 375: case 380: return selfStatus(sub, cnt);
    case 295: case 296: case 297: case 298: case 299: case 300: return songs(sub, cnt);
    case 311: return partyChange(sub, cnt);
    case 327: return clearFlagged(sub, cnt);
    case 360: return lottery(sub, cnt);
    case 420: case 421: return sideStatus(sub);
    case 422: case 423: case 424: case 425: return targetStatus(sub);
    default:
      // A skill this state does not know: bad table data must not stall the battle.
      finish(sub);
      return true;
  }
}

}  // namespace BtlTkgDetail

using namespace BtlTkgDetail;

unsigned char BtlTkg_UsedRoundCancel(int side) { return mod().roundCancel[side != 0 ? 1 : 0]; }
unsigned char BtlTkg_UsedPartyChange(int side) { return mod().partyChange[side != 0 ? 1 : 0]; }

bool BtlTkg_CanUseRoundCancel(int side) {
  // The boss flag and the ai_kind 2 check on the opposing side apply only when Btl_IsEnmyUser
  // answers false. The one use per side applies either way.
  if (!Btl_IsEnmyUser()) {
    if (BtlDlvr_GetBossFlg() != 0) return false;
    for (int slot = 0; slot < 4; ++slot) {
      const BTLMNS* m = BtlMns_GetBtlMns(side != 0 ? 0 : 1, slot);
      if (present(m) && m->ai_kind == 2) return false;
    }
  }
  return BtlTkg_UsedRoundCancel(side) == 0;
}
