/*
 * Runs the attack of a large monster as three resumable states: the approach motion (6), the hits
 * (7) and an optional giant follow-up (8). Each state keeps its place in a static sub-step byte,
 * returns false to wait for the next frame, and sets the shared module's state before it returns
 * true. State 7 can go back to 6 several times within one attack, counted in passCnt, before it
 * ends in 8 or 12. When the follow-up comes, state 7 leaves counters, deaths and appeal to state
 * 8, so they are settled once for both actions. The lookup at the end maps a monster to its
 * follow-up action number.
 */
#include <algorithm>

#include "Battle/Action.h"
#include "Battle/BattleCallback.h"
#include "Battle/Btl.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlAtck.h"
#include "Battle/BtlAtckLocal.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlEndless.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlSct.h"
#include "Battle/BtlAppr.h"
#include "Battle/BtlCine.h"
#include "Battle/BtlHuman.h"
#include "Battle/BtlChg.h"
#include "Battle/BtlSnd.h"
#include "Battle/FeatBtl.h"
#include "BattleView/BattleCharacter.h"
#include "GameData/EnmyKind.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynRnd.h"

namespace BtlAtckDetail {

namespace {

// The bytes outlive the calls, which is how a state resumes where it waited. Each state zeroes its
// own main byte when it leaves, so the next entry starts at sub-step 0.
struct Steps {
  StepByte s6, s7, s7idle, s7cnt, s7defShown, s8, s8cnt, s8defShown;
};

Steps& steps() {
  static Steps s;
  return s;
}

// State 7 asks this twice, once to skip the aftermath and once to choose the next state, so both
// answers must agree within one call.
bool teraFollows() {
  const Module& s = mod();
  return BtlMns_CheckTeraMonster(s.attacker) && Action_CheckActAttr(s.act, 0x80000) && Action_CheckActAttr(s.act, 0x4000);
}

// The -1 means the camera slot on show, so this must come after the camera is chosen:
// BtlCam_SetCurCam zeroes the rotation and offset of an animation slot.
void viewOf(const BTLMNS* m) {
  if (m == nullptr || m->chr == nullptr) return;
  BtlCam_SetAnimRotY(-1, m->chr->rotation.y);
  BtlCam_SetAnimOffset(-1, m->chr->position);
}

void resetDamagePos(int side) {
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    if (present(m)) BtlEfc_ResetDamageEffectPos(m);
  }
}

void resetDefence(int side) {
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    if (!present(m)) continue;
    BtlMns_ResetDefSts(m);
    m->def_efc = 0;
  }
}

// Shows at most one parry per pass, since shown blocks the rest until the state starts over. With
// closeFirst an open message is closed before the parry is made pending, and msgCount goes to -1.
void takeParry(unsigned char& shown, bool closeFirst) {
  Module& s = mod();
  const int parry = parryScan(s.targetSide);
  if (parry == 0 || shown != 0) return;
  if (closeFirst && D2BtlWndMsg_IsDisp() && s.msgDisp != 0) {
    D2BtlCloseWndMsgData();
    s.msgCount = -1;
  }
  makeDefPending(parry);
  shown = 1;
}

// The counters, type marks and appeal after the hits of a large monster or its follow-up.
void afterHits(int act) {
  Module& s = mod();
  BTLMNS* a = s.attacker;
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
    if (!present(m)) continue;
    FeatBtl_Counter(a, m, act, a->hit_dmg[slot] != 0, true);
    if (tenacity(m)) BattleCallback::MnsActDamage(m->side, m->slot, 0);
    BtlAtck_ClrStatus(a, m, act);
  }
  // hit_dmg is indexed by the target's slot. Its sum goes to the appeal, so hits of 120 and 80 on
  // two slots count as 200.
  int total = 0;
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
    if (m != nullptr && a->hit_dmg[slot] > 0) BtlMain_SetTypeConvi_Atck(m);
    total += a->hit_dmg[slot];
  }
  if (s.reflectorNum > 0) {
    bounceEffect(nullptr, 249);
    bounceEffect(nullptr, 180);
  }
  // Kept for the next approach, where state 6 passes it on when it looks up who stands in for a
  // target.
  s.reflected = s.reflectorNum > 0 ? 1 : 0;
  BtlAppeal_AddAppeal(APPEAL_TYPE(1), a->side, s.targetSide, total, false);
}

// Sub-steps 50 and 60 of states 7 and 8; true once they are through.
bool deaths(unsigned char& sub) {
  Module& s = mod();
  if (sub == 50) {
    closeWnd();
    const bool dying = BtlMns_CheckDeathTarget(nullptr, s.attacker->side, s.targetSide);
    // Without a death or a kiai to show, sub-step 60 is skipped and the caller goes on in the same
    // frame.
    sub = dying || FeatBtl_IsDisplayKiai(s.targetSide) ? 60 : 100;
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
      if (m != nullptr && m->exist != 0 && m->prm.hp <= 0) s.fallen[slot] = 1;
    }
  }
  if (sub == 60) {
    // Both calls are made before either result is tested, so the two displays advance side by
    // side. Joining them in one short-circuit condition would hold the second back until the first
    // had ended.
    const bool ended = BtlMns_CheckEndDeathTarget(nullptr, s.targetSide) != 0;
    const bool kiai = FeatEfc_Kiai(nullptr, s.targetSide) != 0;
    if (!ended || !kiai) return false;
    sub = 100;
  }
  return true;
}

// Gives the frame of hit number idx, or -1 when no hit is left. Without feat 30 there is one hit
// at last_dmg_frm; with it, an arousal multi-attack lands hits 0 and 1 on that same frame, and
// other attacks search the motion's commands from the given frame on.
int nextHit(const BTLMNS* a, int idx, int from) {
  if (!hasFeat(a, 30)) return idx == 0 ? a->last_dmg_frm : -1;
  if (BtlMns_IsArousalMultAtck(a)) return idx <= 1 ? a->last_dmg_frm : -1;
  return cmdFrame(a, 1, 1, from);
}

}  // namespace

// Needed because the bytes are static: one left at 10, say, would make the next attack resume in
// the middle of a state without its set-up.
void ClearLargeSteps() {
  Steps& s = steps();
  for (StepByte* b : {&s.s6, &s.s7, &s.s7idle, &s.s7cnt, &s.s7defShown, &s.s8, &s.s8cnt, &s.s8defShown}) b->value = 0;
}

// --- state 6: the large monster's attack motion ---
bool state6() {
  Module& s = mod();
  unsigned char& sub = steps().s6();
  BTLMNS* a = s.attacker;
  const ACTTBL* r = row();
  if (sub == 0) {
    if (BtlMns_IsArousalScaleChange(a)) {
      for (int side = 0; side < 2; ++side) {
        for (int slot = 0; slot < 4; ++slot) BtlMns_SetMnsFixedPos(BtlMns_GetBtlMns(side, slot), true);
      }
      if (BtlMns_CheckOriginalTeraMonster(a)) {
        BtlAtck_SetDashCamera(a, s.target, 2);
      } else {
        // Allies use slots 69 to 72 and enemies 73 to 76, so the enemy in slot 2 gets camera 75.
        BtlCam_SetCurCam((a->side == 0 ? 69 : 73) + a->slot);
      }
      // Choosing a camera resets the shadow offset, the animation scale and the slot's rotation
      // and offset, so these calls have to follow it.
      BtlCam_SetShadowOffsetZ_Side(a->side, false);
      BtlCam_MnsSetAnimScale(a);
      viewOf(a);
      Btl_SetDispAll(a->side == 0, a->side == 1);
    } else {
      // The kind is drawn only while it is still 0, so a return from state 7 keeps the same camera
      // and does not play the attack sound again. A tera monster gets 2 without using up a random
      // number.
      if (s.camKind == 0) {
        s.camKind = BtlMns_CheckTeraMonster(a) ? 2 : SynRnd_GetRand(3) != 0 ? 2 : 1;
        attackSound(a);
      }
      BtlAtck_SetDashCamera(a, s.target, s.camKind);
    }
    if (BtlMns_IsArousalScaleChange(a) && !BtlMns_CheckOriginalTeraMonster(a)) {
      BtlMns_SetMotAnim(a, 2, true);
    } else {
      BtlMns_SetMotAnim(a, 1, combo() && BtlMns_GetMonsterDataSize(a) >= 2);
    }
    // A start frame of 0 marks a fresh motion. A later value means state 7 sent the attack back
    // part-way, and then the message and the target effects are not repeated. A monster without a
    // model reads -1, which is raised to 0 and counts as fresh.
    s.startFrm = std::max(0, curFrame(a));
    if (s.startFrm == 0) {
      s.reflectedAtStart = s.reflected;
      openActMsg(false);
    }
    // Motion 2 is waited out to its end in sub-step 5; otherwise sub-step 10 waits only for the
    // approach to the first hit.
    sub = BtlMns_GetMotAnim(a) == 2 ? 5 : 10;
  }
  bool effects = false;
  if (sub == 5) {
    if (a->chr != nullptr && curFrame(a) < maxFrame(a)) return false;
    effects = true;
  }
  if (sub == 10) {
    // The aim lies a margin ahead of the hit: with a hit at frame 40 and a margin of 5, the state
    // moves on at 35. For feat 30 the search begins at startFrm, so a later pass aims at its own
    // hit and not at one already done.
    const int aim = (hasFeat(a, 30) ? cmdFrame(a, 1, 1, s.startFrm) : a->last_dmg_frm) - margin(a);
    if (!approached(a, aim)) return false;
    if (s.startFrm == 0) {
      effects = true;
    } else {
      sub = 100;
    }
  }
  if (effects) {
    const int side = (a->side & 1) ^ 1;
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(side, slot);
      if (!present(m)) continue;
      // The effect is placed on whoever takes the hit for this slot, falling back to the slot's
      // own monster when the lookup finds nobody.
      BTLMNS* t = BtlMns_GetBtlMns(m->side, BtlTkg_GetPnoSubstitute(m, s.act, s.reflected != 0));
      hitEffect(r, t != nullptr ? t : m);
    }
    sub = 100;
  }
  sub = 0;
  closeWnd();
  s.state = 7;
  return true;
}

// --- state 7: the large monster's hits ---
bool state7() {
  Module& s = mod();
  Steps& st = steps();
  unsigned char& sub = st.s7();
  BTLMNS* a = s.attacker;
  const ACTTBL* r = row();
  showPendingDef();
  if (sub == 0) {
    if (BtlMns_IsArousalScaleChange(a) || BtlMns_GetMonsterDataSize(a) == 3) {
      BtlCam_SetCamOneSideFront(s.targetSide);
      BtlMns_SetMotAnim(a, 0, true);
      Btl_SetDispAll(s.targetSide == 0, s.targetSide == 1);
    } else {
      SetLargeDamageCamera(a, s.target);
    }
    // Loaded on the first pass only. passCnt stays above 0 through the returns to state 6, and the
    // release comes once, when the state finally ends.
    if (s.passCnt == 0 && r->efc_invoke != 0) BtlEfc_ReadEffectData(r->efc_invoke);
    s.keptFrm = std::max(0, curFrame(a));
    st.s7idle() = 0;
    st.s7cnt() = 0;
    s.hitIdx = 0;
    st.s7defShown() = 0;
    sub = 10;
  }
  bool finish = false;
  if (sub == 10) {
    // Several hits may fall due in one frame, so after each hit the loop looks again with the next
    // one. The guard caps this at 64 rounds, and the rest waits for the next frame.
    for (int guard = 0; guard < 64; ++guard) {
      const int h = nextHit(a, s.hitIdx, s.keptFrm);
      int f, e = -1;
      if (BtlMns_GetMotAnim(a) != 0) {
        f = curFrame(a);
        e = cmdFrame(a, -1, 3, s.keptFrm);
      } else if (h < 0) {
        f = ++st.s7cnt();
      } else {
        // With no attack motion to time them, hits come every eighth count: at 1, 9, 17 and so on.
        // Other counts give -1, and once no hit is left s7cnt counts the frames to the end
        // instead.
        f = ++st.s7idle() % 8 == 1 ? h : -1;
      }
      if (reach(a, f, h)) {
        allHit(a, s.act, false);
        ++s.hitIdx;
        // The next command search starts one frame later, otherwise it would find the same hit
        // again.
        s.keptFrm = h + 1;
        takeParry(st.s7defShown(), true);
        continue;
      }
      // A command of kind 3 ends this pass, not the attack: the sub-step is cleared so that state
      // 7 sets itself up anew after another approach.
      if (reach(a, f, e)) {
        closeWnd();
        resetDamagePos(s.targetSide);
        sub = 0;
        ++s.passCnt;
        s.state = 6;
        return true;
      }
      const int size = BtlMns_GetMonsterDataSize(a);
      const int last = size == 3                  ? 30
                       : combo() && size == 2     ? a->last_dmg_frm + 5
                       : BtlMns_GetMotAnim(a) != 0 ? maxFrame(a)
                                                   : BtlMain_TempoUp(45);
      if (!reach(a, f, last - 1)) return false;
      // With a follow-up due, the aftermath and the deaths are left to state 8, which runs them
      // after its own hit.
      if (teraFollows()) {
        finish = true;
      } else {
        afterHits(s.act);
        sub = 50;
      }
      break;
    }
    if (sub == 10 && !finish) return false;
  }
  if (!finish) {
    if (!deaths(sub)) return false;
    if (sub == 100) {
      if (!efcAllFree()) return false;
      sub = 110;
    }
  }
  resetDefence(s.targetSide);
  s.defPending = 0;
  sub = 0;
  s.passCnt = 0;
  if (r->efc_invoke != 0) BtlEfc_ReleaseEffectData(r->efc_invoke);
  s.state = teraFollows() ? 8 : 12;
  return true;
}

// --- state 8: the giant follow-up ---
bool state8() {
  Module& s = mod();
  Steps& st = steps();
  unsigned char& sub = st.s8();
  BTLMNS* a = s.attacker;
  const ACTTBL* tr = Action_GetActInfo(s.teraAct);
  showPendingDef();
  if (sub == 0) {
    st.s8defShown() = 0;
    st.s8cnt() = 0;
    if (tr->efc_invoke != 0) {
      BtlEfc_ReadEffectData(tr->efc_invoke);
      hitEffect(tr, s.target);
    }
    resetDamagePos(s.targetSide);
    sub = 10;
  }
  if (sub == 10) {
    if (!efcAllFree()) return false;
    closeWnd();
    sub = 20;
  }
  if (sub == 20) {
    allHit(a, s.teraAct, true);
    takeParry(st.s8defShown(), false);
    sub = 30;
  }
  if (sub == 30) {
    bool moving = false;
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
      if (present(m) && BtlMns_GetMotAnim(m) == 4) moving = true;
    }
    if (moving) return false;
    unsigned char& cnt = st.s8cnt();
    // Holds for 31 more calls once no target is in motion 4. If one enters that motion again, the
    // count stands still and does not restart.
    if (cnt < 31) {
      ++cnt;
      return false;
    }
    cnt = 0;
    sub = 40;
  }
  if (sub == 40) {
    afterHits(s.teraAct);
    sub = 50;
  }
  if (sub == 50 || sub == 60) {
    if (!deaths(sub)) return false;
  }
  if (sub == 100) {
    if (!efcAllFree()) return false;
    sub = 200;
  }
  resetDefence(s.targetSide);
  s.defPending = 0;
  sub = 0;
  if (tr->efc_invoke != 0) BtlEfc_ReleaseEffectData(tr->efc_invoke);
  s.state = 12;
  return true;
}

}  // namespace BtlAtckDetail

// Custom monsters are looked up by the data of their side: kinds 0 to 4 give 330 to 334 and kind 5
// gives 350. Other kinds go through the table, where 936 gives 341. Missing data or an unlisted
// kind falls back to 344.
unsigned short BtlAtck_GetTeraAct(const BTLMNS* m) {
  if (m == nullptr || m->info == nullptr) return 344;
  const int kind = m->info->kind;
  if (EnmyKind_CheckCustomMonster(kind)) {
    const CUSTOMMONSTER_PARAM* c = m->side == 0 ? BtlDlvr_GetAllyCustomMonster() : BtlDlvr_GetEnmyCustomMonster();
    const int k = c != nullptr ? c->kind : -1;
    if (k >= 0 && k <= 4) return static_cast<unsigned short>(330 + k);
    return k == 5 ? 350 : 344;
  }
  struct Row {
    int kinds[3];
    unsigned short act;
  };
  static const Row rows[] = {
      {{797, 951, 0}, 335}, {{798, 952, 0}, 336},   {{799, 953, 0}, 337}, {{800, 954, 0}, 338}, {{801, 955, 0}, 339},
      {{806, 928, 0}, 340}, {{807, 936, 958}, 341}, {{808, 937, 0}, 342}, {{809, 0, 0}, 343},   {{810, 927, 0}, 344},
      {{811, 957, 0}, 345}, {{888, 0, 0}, 357},     {{896, 956, 0}, 358},
  };
  for (const Row& r : rows) {
    for (int k : r.kinds) {
      // Zeros only fill up short rows, so they must not match a monster of kind 0.
      if (k != 0 && k == kind) return r.act;
    }
  }
  return 344;
}
