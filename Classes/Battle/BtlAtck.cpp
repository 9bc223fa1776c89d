/*
 * Runs one attack as a state machine that BtlAtck_Main advances once per frame. BtlAtck_SetAtckNo
 * picks the action and its message, BtlAtck_Init or BtlAtck_CounterInit sets attacker and target,
 * then BtlAtck_Main is called until it answers true. State 0 pays the MP and picks the route: a
 * refusal, the recitation, the dash, the attack in place or the large attack of state 6. States 4
 * and 5 deal the hits on one target or a whole side, and state 12 leads on to the after-effects.
 * The state functions share g_mod and keep their place between frames in step bytes; they answer
 * true when the next state may run in the same frame and false to wait.
 */
#include "Battle/BtlAtck.h"

#include <cstring>
#include <vector>

#include "Battle/Action.h"
#include "Battle/BattleCallback.h"
#include "Battle/Btl.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlAtckLocal.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlDmg.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlSnd.h"
#include "Battle/BtlEndless.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlSct.h"
#include "Battle/BtlAppr.h"
#include "Battle/BtlCine.h"
#include "Battle/BtlHuman.h"
#include "Battle/BtlChg.h"
#include "Battle/FeatBtl.h"
#include "BattleView/BattleCharacter.h"
#include "GameData/Feat.h"
#include "GameData/Item.h"
#include "Mobile/MathAngle.h"

namespace BtlAtckDetail {

namespace {

// Sub-steps and counters of the states of this file.
struct Steps {
  // Each state sets its own sub-step back to 0 when it leaves, because 0 means that the set-up has
  // still to run the next time the state is entered.
  StepByte s1, s2, s3, s3aim;
  StepByte s4, s4idle, s4wait, s4crit, s4defShown;
  StepByte s5, s5cnt, s5defShown;
  StepByte sRefuse, sRefuseCnt;
};

Steps& steps() {
  static Steps s;
  return s;
}

Module g_mod;

}  // namespace

Module& mod() { return g_mod; }

// Looked up again at each call, so the answer follows g_mod.act; the action number has to be set
// before any state runs.
const ACTTBL* row() { return Action_GetActInfo(g_mod.act); }
// The class is the low four bits of kind: 0x21 gives class 1.
int actClass(const ACTTBL* r) { return r->kind & 0xF; }

// -1 stands for a missing monster or model.
int curFrame(const BTLMNS* m) { return m != nullptr && m->chr != nullptr ? m->chr->GetNowMotAnimFrame() : -1; }

// How many frames before the command frame an approach ends, so that the next state is already
// running when the hit falls. With an animation step of 2 it is 6, or 3 while the arousal scale
// change is on: a command frame of 40 is then awaited at 34 or 37.
int margin(const BTLMNS* m) {
  const int step = m != nullptr && m->chr != nullptr ? m->chr->GetAnimStepFrame() : 1;
  return BtlMns_IsArousalScaleChange(m) ? step + 1 : step + 4;
}

bool reach(const BTLMNS* m, int now, int frame) { return BtlMns_IsAnimSameStepFrame(m, now, frame); }

// A missing model counts as arrived, otherwise the state would wait forever for a frame that never
// comes.
bool approached(const BTLMNS* m, int aim) {
  if (m == nullptr || m->chr == nullptr) return true;
  const int now = curFrame(m);
  // A motion without the command frame ends the approach at its last frame.
  return reach(m, now, aim) || now >= maxFrame(m);
}

// The search starts at frame from; -1 means that no such command was found, and the hit loop of
// state 4 reads it as no hits left.
int cmdFrame(const BTLMNS* m, int motion, int kind, int from) {
  return m != nullptr && m->chr != nullptr ? m->chr->GetMotPrmCmdApplyFrame(motion, static_cast<unsigned short>(kind), from)
                                           : -1;
}

int maxFrame(const BTLMNS* m) { return m != nullptr && m->chr != nullptr ? m->chr->GetMotAnimMaxFrame() : 0; }

int weaponItem(const BTLMNS* m) { return m != nullptr ? m->prm.equip_info.item_id : 0; }

bool weaponCat4(const BTLMNS* m) { return weaponItem(m) != 0 && Item_GetCategory1(weaponItem(m)) == 4; }

// A counter is excluded, so the same weapon strikes one target when it answers an attack.
bool isWeaponWholeSide(const BTLMNS* m, int act) {
  return weaponCat4(m) && (act == 0 || act == 203 || act == 204) && g_mod.counterRun == 0;
}

bool waitTempo(unsigned char& counter, int n) { return BtlSeqDetail::tempoReached(counter, n); }

// The countdown of 30 is taken down by endOfFrame, which closes the window at 0. In a combo no
// countdown starts, so the window stays until a state closes it.
void openActMsg(bool countdown) {
  if (g_mod.msgDisp == 0) return;
  D2BtlOpenWndMsgData(g_mod.msgGroup, g_mod.msgFile, g_mod.msgNo, true, g_mod.palSide, 0);
  if (countdown && !combo()) g_mod.msgCount = 30;
}

void attackSound(const BTLMNS* m) { BtlSnd_PlaySe(m != nullptr && m->side == 0 ? 16778062u : 16778065u, 1); }

// A defence message has to wait until the window on screen has gone. States 4 and 5 therefore call
// this every frame, and the message opens on the first frame without a window.
void showPendingDef() {
  if (g_mod.defPending == 0 || D2BtlWndMsg_IsDisp()) return;
  D2BtlOpenWndMsgData(g_mod.defGroup8 != 0 ? 8 : 0, 0, g_mod.defMsgNo, true, g_mod.defPal2 != 0 ? 2 : 0, 0);
  g_mod.defPending = 0;
}

// Only flags are stored here; showPendingDef turns them into message group 8 and palette 2. A
// second call before the message opens replaces the first.
void makeDefPending(int number) {
  g_mod.defPending = 1;
  g_mod.defGroup8 = 1;
  g_mod.defPal2 = 1;
  g_mod.defMsgNo = static_cast<uint16_t>(number);
}

// One active feat of the four is enough. States 4 and 5 then leave the target to FeatEfc_Kiai and
// skip the bounce effects.
bool tenacity(const BTLMNS* m) {
  for (int f : {47, 547, 561, 984}) {
    if (BtlMns_IsActFeat(m, f)) return true;
  }
  return false;
}

// The first slot with handle -1 takes the effect. If the effect does not start, the slot stays
// free, and if no slot is free the effect is not started at all; both cases answer -1.
int startEfc(EfcStart how, int number, BTLMNS* m, int side) {
  for (EfcSlot& e : g_mod.efc) {
    if (e.handle != -1) continue;
    int h = -1;
    if (how == EFC_OBJECT) h = BtlEfc_SetEffectObject(number, m, -1);
    if (how == EFC_GLOBAL) h = BtlEfc_SetEffectGlobal(number, m);
    if (how == EFC_MAP) h = BtlEfc_SetEffectMap(number, side);
    if (h <= 0) return -1;
    e.handle = h;
    e.number = number;
    return h;
  }
  return -1;
}

bool efcAllFree() {
  for (const EfcSlot& e : g_mod.efc) {
    if (e.handle != -1) return false;
  }
  return true;
}

// Only forgets the handles; effects still playing are not stopped by this.
void freeAllEfc() {
  for (EfcSlot& e : g_mod.efc) e = {-1, -1};
}

// Runs at the end of the frame, after the states. A state waiting on efcAllFree therefore sees an
// ended effect one frame later.
void updateEfc() {
  for (EfcSlot& e : g_mod.efc) {
    if (e.handle != -1 && BtlEfc_CheckAnimEnd(e.handle, e.number)) e = {-1, -1};
  }
}

void ClearSteps() {
  // A new step byte has to join this list, or it would keep its old value through a reset of the
  // module.
  Steps& s = steps();
  for (StepByte* b : {&s.s1, &s.s2, &s.s3, &s.s3aim, &s.s4, &s.s4idle, &s.s4wait, &s.s4crit, &s.s4defShown, &s.s5,
                      &s.s5cnt, &s.s5defShown, &s.sRefuse, &s.sRefuseCnt}) {
    b->value = 0;
  }
}

namespace {

// Sides are compared by parity, so sides 0 and 2 belong together, as do 1 and 3.
bool ownSide(const BTLMNS* a, const BTLMNS* t) { return a != nullptr && t != nullptr && a->side % 2 == t->side % 2; }

// The difference points from the second monster to the first, so the angle turns the second one
// towards the first. A missing model gives 0.
float faceAngle(const BTLMNS* from, const BTLMNS* to) {
  if (from == nullptr || to == nullptr || from->chr == nullptr || to->chr == nullptr) return 0.0f;
  const Vop::Mobile::Vector3& a = from->chr->position;
  const Vop::Mobile::Vector3& b = to->chr->position;
  return Vop::Mobile::Math::Atan2Rad(a.x - b.x, a.z - b.z);
}

// hit_dmg is indexed by the target's slot and adds up over an attack. It has to start at zero, as
// the appeal, the type check and the final report read it.
void clearSums(BTLMNS* m) {
  if (m == nullptr) return;
  std::memset(m->hit_dmg, 0, sizeof(m->hit_dmg));
  std::memset(m->hit_dmg2, 0, sizeof(m->hit_dmg2));
}

// --- state 0 ---
bool state0() {
  // Decides the whole attack in one pass and always answers true, so the chosen state starts in
  // the same frame.
  Module& s = g_mod;
  const ACTTBL* r = row();
  freeAllEfc();
  if (range(r) == 3) s.target = BtlMns_GetExsitTarget(s.attacker);
  // The hits write these marks anew; a value left from the attack before would bring up its
  // defence message again.
  for (int slot = 0; slot < 4; ++slot) {
    if (BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot)) {
      m->reflect_kind = 0;
      m->def_msg = 0;
      m->burst_mark = 0;
    }
  }
  BTLMNS* a = s.attacker;
  const int cost = s.startKind == 1 ? 0 : Action_GetActMp(s.act, BtlMns_GetPrmMp(a), a->info != nullptr ? &a->info->feat : nullptr, &a->sts);
  // -1 is the mark BtlAtck_SetAtckNo leaves for "take the attacker's side"; a palette given
  // through BtlAtck_SetMsgNo is kept.
  if (s.palSide == -1) s.palSide = static_cast<int8_t>(D2BtlGetPalSide(a->side));
  if (BtlMns_CheckTeraMonster(a) && Action_CheckActAttr(s.act, 0x80000) && Action_CheckActAttr(s.act, 0x4000)) {
    s.teraAct = BtlAtck_GetTeraAct(a);
  }
  s.coward = static_cast<uint16_t>(BtlMns_GetCoward(a));
  // Compared before the MP is taken, as afterwards the same test could fail. Exactly the cost is
  // enough: 5 MP pay for an action of 5.
  const bool enough = BtlMns_GetPrmMp(a) >= cost;
  // Paid ahead of the refusal checks, so an attack refused by a status or by the field still costs
  // its MP. Cowardice or too little MP costs nothing.
  if (s.coward == 0 && enough) {
    BtlMns_SubPrmMp(a, cost, false, s.act);
    BattleCallback::MnsActDamage(a->side, a->slot, 0);
  }
  const bool checked = s.startKind != 1;
  bool whole = false;
  int route = 0;
  // The first match wins, so the order sets the message: an attacker with status 39 and too little
  // MP goes to state 15, not 17. With start kind 1 the status and field checks are passed over.
  if (checked && a->sts.level[39] != 0 && Action_CheckActAttr(s.act, 0x400000)) {
    s.state = 15;
  } else if (checked && a->sts.level[38] != 0 && Action_CheckActAttr(s.act, 0x800000)) {
    s.state = 16;
  } else if (checked && (BtlMain_GetFldAttr() & 0x40) != 0 && Action_CheckActAttr(s.act, 0x400000)) {
    s.state = 18;
  } else if (checked && a->sts.level[63] != 0 && Action_IsReboundDamageAct(s.act)) {
    s.state = 18;
  } else if (!enough) {
    s.state = 17;
  } else if (s.coward != 0) {
    s.state = 14;
  } else if (ownSide(a, s.target)) {
    // An attack on the own side keeps route 0 and so records no action for SetManeAct further
    // down.
    s.state = 3;
  } else if (scope(r) == 1 || a->sts.level[10] != 0) {
    s.state = 3;
    whole = true;
    route = 8;
  } else if (BtlMns_CheckLargeOverAtck(a) || (BtlMns_IsArousalScaleChange(a) && BtlMns_GetLargeOverNo(a) != 0)) {
    s.state = 6;
    route = 9;
  } else if (isWeaponWholeSide(a, s.act)) {
    s.state = 3;
    whole = true;
    route = 10;
  } else if (r->efc_recite != 0) {
    s.state = 1;
    route = 11;
  } else {
    const int slot = BtlTkg_GetPnoSubstitute(s.target, s.act, s.reflected != 0);
    // Has to be worked out before s.target is replaced, since afterwards the two slots would
    // always be equal. The flag tells singleHit that another monster takes the blow.
    s.substitute = s.target != nullptr && slot != s.target->slot ? 1 : 0;
    if (BTLMNS* t = BtlMns_GetBtlMns(s.targetSide, slot)) s.target = t;
    // Action 373 and an attacker with the arousal scale change strike from where they stand; the
    // others dash.
    s.state = s.act == 373 || BtlMns_IsArousalScaleChange(a) ? 3 : 2;
    route = 12;
  }
  BtlMain_ClrAllMnsDmgCnt(s.targetSide);
  // The number of hits the motion deals: 1 for a whole side, 2 for the arousal multiple attack,
  // and as many as the motion data holds for feat 30.
  if (whole) {
    a->mot_dmg_num = 1;
  } else if (BtlMns_IsArousalMultAtck(a)) {
    a->mot_dmg_num = 2;
  } else if (hasFeat(a, 30)) {
    a->mot_dmg_num = static_cast<uint8_t>(BtlDmg_GetMotPrmDmgNum(a));
  } else {
    a->mot_dmg_num = 1;
  }
  // State 4 ends its hits on this frame, so it has to be known before the motion starts.
  a->last_dmg_frm = static_cast<uint16_t>(BtlDmg_GetMotPrmLastDmgFrm(a));
  clearSums(a);
  if (!BtlMain_CheckCounter()) BattleCallback::MnsActAtack(a->side, a->slot);
  // Routes of 8 and above are attacks that really start against the other side. Refusals,
  // cowardice and attacks on the own side stay at 0 and are passed over.
  if (route >= 8) {
    if (scope(r) == 1 || BtlMns_CheckLargeOverAtck(a) || isWeaponWholeSide(a, s.act)) {
      BtlMns_SetManeActParty(a, s.targetSide, s.act);
    } else {
      BtlMns_SetManeAct(a, s.target, s.act);
    }
  }
  s.camKind = 0;
  if (BtlMns_GetCombo(a)) {
    for (int slot = 0; slot < 4; ++slot) BtlMns_SetDisp(a->side, slot, false);
  }
  return true;
}

// --- state 1: recitation effect ---
bool state1() {
  Module& s = g_mod;
  unsigned char& sub = steps().s1();
  const ACTTBL* r = row();
  if (sub == 0) {
    BtlCam_SetCamOneMonsterFront(s.attacker);
    openActMsg(true);
    BtlEfc_ReadEffectData(r->efc_recite);
    s.reciteHdl = BtlEfc_SetEffectObject(r->efc_recite, s.attacker, -1);
    sub = 10;
  }
  if (sub == 10) {
    // A handle of 0 or below means that no effect is playing, so there is nothing to wait for.
    if (s.reciteHdl > 0 && !BtlEfc_CheckAnimEnd(s.reciteHdl)) return false;
    sub = 100;
  }
  BtlEfc_ReleaseEffectData(r->efc_recite);
  sub = 0;
  s.state = s.act == 373 || BtlMns_IsArousalScaleChange(s.attacker) ? 3 : 2;
  // The message has been shown during the recitation, so the flag is cleared to keep the later
  // states from opening it again. With msgDisp 1, msgDispSaved becomes 1 and the last state puts
  // it back.
  if (s.msgDisp != 0) {
    D2BtlCloseWndMsgData();
    s.msgCount = -1;
    s.msgDispSaved = s.msgDisp;
  } else {
    s.msgDispSaved = 0;
  }
  s.msgDisp = 0;
  return true;
}

// --- state 2: dash ---
bool state2() {
  Module& s = g_mod;
  unsigned char& sub = steps().s2();
  BTLMNS* a = s.attacker;
  if (sub == 0) {
    // Outside a combo the dash holds back until both sides are at rest, so motions left from the
    // action before can end first.
    if (!combo() && !(BtlMns_IsAllWait(a->side) && BtlMns_IsAllWait(s.targetSide))) return false;
    attackSound(a);
    if (!D2BtlWndMsg_IsDisp()) openActMsg(true);
    // start does not reset camKindPrev, so the choice also knows the camera of the attack before.
    s.camKind = BtlAtck_SelectDashCamera(a, s.target, s.camKindPrev, false);
    s.camKindPrev = s.camKind;
    BtlAtck_SetDashCamera(a, s.target, s.camKind);
    BtlMns_SetMotAnim(a, 1, true);
    sub = 10;
  }
  // Motion 1 runs on into state 4, which waits for the hit frames of the same motion.
  if (!approached(a, cmdFrame(a, 1, 1, 0) - margin(a))) return false;
  sub = 0;
  s.state = 4;
  return true;
}

// --- state 3: attack in place ---
bool state3() {
  Module& s = g_mod;
  unsigned char& sub = steps().s3();
  BTLMNS* a = s.attacker;
  if (sub == 0) {
    if (BtlMns_GetMotAnim(a) != 0) return false;
    openActMsg(true);
    attackSound(a);
    s.camKind = 2;
    if (BtlMns_CheckOriginalTeraMonster(a)) {
      BtlAtck_SetDashCamera(a, s.target, 2);
      BtlCam_MnsSetAnimScale(a);
    } else if (BtlMns_GetLargeOverNoOriginal(a) != 0) {
      // Each side has four cameras in a row: side 0 uses 69 to 72 and side 1 uses 73 to 76, so
      // slot 2 of side 1 gets 75.
      BtlCam_SetCurCam((a->side == 0 ? 69 : 73) + a->slot);
      BtlCam_MnsSetAnimScale(a);
      if (a->chr != nullptr) {
        BtlCam_SetAnimRotY(-1, a->chr->rotation.y);
        BtlCam_SetAnimOffset(-1, a->chr->position);
      }
      Btl_SetDispAll(a->side == 0, a->side == 1);
    } else {
      BtlCam_SetCamOneMonsterFront(a);
    }
    BtlCam_SetShadowOffsetZ_Side(a->side, false);
    // An original giant strikes with motion 1 and is timed by its last damage frame (sub-step 20).
    // The others play motion 2 and are timed by its command of kind 3 (sub-step 10).
    if (BtlMns_CheckOriginalTeraMonster(a)) {
      BtlMns_SetMotAnim(a, 1, true);
      sub = 20;
    } else {
      BtlMns_SetMotAnim(a, 2, true);
      sub = 10;
    }
  }
  // Action 373 waits for the full frame, without the early margin.
  const int m = s.act == 373 ? 0 : margin(a);
  const int aim = sub == 10 ? cmdFrame(a, 2, 3, 0) - m : a->last_dmg_frm - m;
  if (!approached(a, aim)) return false;
  sub = 0;
  const ACTTBL* r = row();
  // Status 10 on the attacker also leads to state 5, so such an attack strikes the whole side
  // whatever its scope.
  if (scope(r) == 1) {
    s.state = 5;
  } else if (weaponItem(a) != 0 && Action_CheckActWeaponAttr(s.act, 0x01) && weaponCat4(a) && s.counterRun == 0) {
    s.state = 5;
  } else {
    s.state = a->sts.level[10] == 0 ? 4 : 5;
  }
  return true;
}

// --- state 4: hits on one target ---
bool state4() {
  // Sub-steps: 10 deals the hits, 200 and 210 a reflected hit. After them 20 to 40 handle a fallen
  // target, 50 lets a surviving one recover, 60 and 70 run the tenacity display, and 100 waits for
  // the effects and leaves.
  Module& s = g_mod;
  Steps& st = steps();
  unsigned char& sub = st.s4();
  BTLMNS* a = s.attacker;
  const ACTTBL* r = row();
  showPendingDef();
  if (sub == 0) {
    BtlAtck_SetDamageCamera(a, s.target, s.camKind);
    s.hitIdx = 0;
    s.searchFrm = 0;
    s.ownCnt = 0;
    st.s4idle() = 0;
    st.s4wait() = 0;
    st.s4crit() = 0;
    st.s4defShown() = 0;
    if (r->efc_invoke != 0) {
      BtlEfc_ReadEffectData(r->efc_invoke);
      sub = 5;
    } else {
      sub = 10;
    }
    if (r->efc_status != 0) BtlEfc_ReadEffectData(r->efc_status);
    // Overrides the 5 or 10 chosen above, so a reflected hit skips the frame loop. Both effects
    // are loaded all the same, which the release at the end relies on.
    if (s.reflected != 0) sub = 200;
    if (ownSide(a, s.target)) {
      // Against the own side the attacker stands idle and gives no motion frames, so a counter
      // takes their place and starts five early: with a hit frame of 30 it runs from 25.
      s.ownCnt = (hasFeat(a, 30) ? cmdFrame(a, 1, 1, 0) : a->last_dmg_frm) - 5;
      BtlMns_SetMotAnim(a, 0, false);
    } else if (s.act == 373 || BtlMns_IsArousalScaleChange(a)) {
      BtlMns_SetDir(s.target, faceAngle(a, s.target));
      BtlMns_SetMotAnim(a, 0, true);
    }
    // The hits overwrite s.reflected, so its value on entry is kept apart.
    s.reflectedAtStart = s.reflected;
    if (sub == 5) return false;
  }
  if (sub == 5) sub = 10;
  if (sub == 10) {
    int f = -1;
    bool firstFree = false;
    // One animation step can pass several hit frames, so the loop deals hits until the next one is
    // not yet due.
    for (;;) {
      int h;
      // h is the frame of the next hit, or -1 when none is left. Without feat 30 there is one hit
      // on the last damage frame, the arousal multiple attack puts two on that same frame, and
      // otherwise the motion data is searched onwards from searchFrm.
      if (!hasFeat(a, 30)) {
        h = s.hitIdx == 0 ? a->last_dmg_frm : -1;
      } else if (BtlMns_IsArousalMultAtck(a)) {
        h = s.hitIdx <= 1 ? a->last_dmg_frm : -1;
      } else {
        h = cmdFrame(a, 1, 1, s.searchFrm);
      }
      if (ownSide(a, s.target)) {
        f = s.ownCnt;
        // Once no hit is left the counter jumps to the last damage frame, so that the end test
        // after the loop can succeed.
        s.ownCnt = h < 0 ? a->last_dmg_frm : f + 1;
      } else if (BtlMns_GetMotAnim(a) != 0) {
        f = curFrame(a);
      } else if (h < 0) {
        f = a->last_dmg_frm;
      } else {
        unsigned char& idle = st.s4idle();
        ++idle;
        // An attacker without a running motion deals one hit every eight frames, on counts 1, 9,
        // 17 and so on. The byte wraps from 255 to 0 without disturbing this, as 256 is a multiple
        // of 8.
        f = idle % 8 == 1 ? h : -1;
      }
      // The first hit of action 373 falls at once, whatever the frame.
      firstFree = s.hitIdx == 0 && s.act == 373;
      if (!firstFree && !reach(a, f, h)) break;
      st.s4crit() = BtlAtck_CheckCriticalHit(a, s.act) ? 1 : 0;
      if (s.hitIdx == 0) hitEffect(r, s.target);
      const bool hurt = singleHit(a, s.target, s.act, st.s4crit() != 0, s.substitute != 0);
      if (hurt && s.act == 119 && st.s4crit() != 0) startEfc(EFC_OBJECT, r->efc_status, s.target, 0);
      // At most one defence message per target run, even if several hits raise it. The open window
      // is closed first, because showPendingDef waits until none is shown.
      if (BtlMns_IsDefRefFeatMsg(s.target) != 0 && st.s4defShown() == 0) {
        if (D2BtlWndMsg_IsDisp()) {
          D2BtlCloseWndMsgData();
          if (s.msgDisp != 0) {
            D2BtlCloseWndMsgData();
            s.msgCount = -1;
          }
        }
        makeDefPending(s.target->def_msg);
        st.s4defShown() = 1;
      }
      // Starting one frame later keeps the search from finding the same hit again: after a hit on
      // 24 it goes on from 25.
      s.searchFrm = h + 1;
      ++s.hitIdx;
      // With h at -1 the search position is back at 0, and another pass would find the first hit
      // once more.
      if (h < 0) break;
    }
    if ((s.hitIdx == 1 && s.act == 373) || reach(a, f, a->last_dmg_frm)) {
      BtlAppeal_AddAppeal(APPEAL_TYPE(1), a->side, s.targetSide, s.target != nullptr ? a->hit_dmg[s.target->slot] : 0,
                          s.reflected != 0);
      // From here on the flag tells whether these hits met a reflector, no longer whether the
      // attack itself was a reflected one.
      s.reflected = s.reflectorNum > 0 ? 1 : 0;
      FeatBtl_Counter(a, s.target, s.act, BtlMns_IsHitDmg(a), true);
      if (tenacity(s.target)) {
        sub = 60;
      } else {
        sub = BtlMns_GetPrmHp(s.target) < 1 ? 20 : 50;
        if (s.reflected != 0) {
          for (int e : {249, 176, 180}) bounceEffect(s.target, e);
        }
      }
      st.s4wait() = 0;
      if (BtlMns_IsHitDmg(a)) BtlMain_SetTypeConvi_Atck(s.target);
      BtlAtck_ClrStatus(a, s.target, s.act);
      if (BtlMain_CheckCounter()) {
        for (int f2 : {10, 510, 11, 511, 12, 512, 49, 549}) BtlMns_ClearActFeat(s.target, f2);
      }
    } else {
      return false;
    }
  }
  if (sub == 200) {
    BtlCam_SetCamOneMonsterFront(s.target);
    sub = 210;
    return false;
  }
  if (sub == 210) {
    // Dealt without a motion frame, a critical or a substitute, while s.reflected is still set;
    // the flag is cleared only afterwards.
    singleHit(a, s.target, s.act, false, false);
    s.reflected = 0;
    FeatBtl_ReviveCounter(a, s.target, true, s.act);
    BtlAtck_ClrStatus(a, s.target, s.act);
    sub = tenacity(s.target) ? 60 : BtlMns_GetPrmHp(s.target) < 1 ? 20 : 50;
    if (BtlMns_IsHitDmg(a)) BtlMain_SetTypeConvi_Atck(s.target);
    BtlAppeal_AddAppeal(APPEAL_TYPE(1), a->side, s.targetSide, s.target != nullptr ? a->hit_dmg[s.target->slot] : 0,
                        false);
    st.s4wait() = 0;
  }
  if (sub == 20) {
    st.s4wait() = 0;
    sub = 25;
  }
  if (sub == 25) {
    if (!BtlSeqDetail::tempoPassed(st.s4wait(), 30)) return false;
    sub = 30;
    closeWnd();
  }
  if (sub == 30) sub = BtlMns_CheckDeathTarget(s.target, a->side, s.targetSide) ? 40 : 50;
  if (sub == 40) {
    if (BtlMns_CheckEndDeathTarget(s.target, s.targetSide) == 0) return false;
    // The after-effects read these marks; the slot check keeps the write inside the four entries.
    if (s.target != nullptr && s.target->slot < 4) s.fallen[s.target->slot] = 1;
    sub = 100;
  }
  if (sub == 50) {
    unsigned char& w = st.s4wait();
    // Held at 255, because a wrap to 0 would start the wait afresh while a long damage motion is
    // still playing.
    if (w < 255) ++w;
    bool moving = false;
    if (s.target != nullptr) {
      moving = BtlMns_GetMotAnim(s.target) == 4;
    } else {
      for (int slot = 0; slot < 4; ++slot) {
        BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
        if (present(m) && BtlMns_GetMotAnim(m) == 4) moving = true;
      }
    }
    if (moving || w < BtlMain_TempoUp(40)) return false;
    sub = 100;
  }
  if (sub == 60) {
    if (!BtlSeqDetail::tempoPassed(st.s4wait(), 30)) return false;
    sub = 70;
    closeWnd();
  }
  if (sub == 70) {
    if (FeatEfc_Kiai(s.target, s.targetSide) == 0) return false;
    sub = 100;
  }
  // Sub-step 100 passes all the blocks above, so each further frame only repeats this wait until
  // updateEfc has freed the slots.
  if (!efcAllFree()) return false;
  closeWnd();
  s.defPending = 0;
  if (s.target != nullptr) {
    BtlMns_ResetDefSts(s.target);
    s.target->def_efc = 0;
  }
  // Pairs with the loading in sub-step 0 under the same condition, so each effect loaded there is
  // released once.
  if (r->efc_invoke != 0) BtlEfc_ReleaseEffectData(r->efc_invoke);
  if (r->efc_status != 0) BtlEfc_ReleaseEffectData(r->efc_status);
  sub = 0;
  s.state = 12;
  return true;
}

// --- state 5: hits on a whole side ---
bool state5() {
  Module& s = g_mod;
  Steps& st = steps();
  unsigned char& sub = st.s5();
  BTLMNS* a = s.attacker;
  const ACTTBL* r = row();
  showPendingDef();
  if (sub == 0) {
    st.s5defShown() = 0;
    BtlCam_SetCamOneSideFront(s.targetSide);
    BtlMns_SetMotAnim(a, 0, true);
    s.reflectedAtStart = s.reflected;
    if (r->efc_invoke != 0) {
      BtlEfc_ReadEffectData(r->efc_invoke);
      startEfc(EFC_MAP, r->efc_invoke, nullptr, s.targetSide);
      st.s5cnt() = 0;
      sub = 5;
    } else {
      sub = 10;
      // Without an invoke effect the hits wait one frame, so the camera change and the idle motion
      // come first.
      return false;
    }
  }
  if (sub == 5) {
    if (!waitTempo(st.s5cnt(), 30)) return false;
    sub = 10;
  }
  if (sub == 10) {
    BTLMNS* list[16];
    int n = 0;
    const bool expanded = (actClass(r) == 1 && scope(r) == 1 && !Action_CheckActAttr2(s.act, 0x80000100)) ||
                          (weaponCat4(a) && (s.act == 0 || s.act == 203 || s.act == 204));
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
      if (!present(m)) continue;
      // A large monster stands in the list several times and takes a hit for each entry: data size
      // 2 gives three. The bound of 16 protects the array.
      const int times = expanded ? BtlMns_GetMonsterDataSize(m) + 1 : 1;
      for (int k = 0; k < times && n < 16; ++k) list[n++] = m;
    }
    for (int i = 0; i < n; ++i) {
      BTLMNS* m = list[i];
      // Tested again for each entry, since hits dealt earlier in this loop may have changed the
      // monster.
      if (!present(m)) continue;
      // The substitute is looked up for every hit; if its slot is empty, the listed monster takes
      // the blow itself.
      BTLMNS* taker = BtlMns_GetBtlMns(m->side, BtlTkg_GetPnoSubstitute(m, s.act, s.reflected != 0));
      if (taker == nullptr) taker = m;
      if (taker->sts.level[41] != 0) BtlMns_CheckAction(taker);
      singleHit(a, taker, s.act, false, taker->slot != m->slot);
      if (BtlMns_IsDefRefFeatMsg(taker) != 0 && st.s5defShown() == 0) {
        if (D2BtlWndMsg_IsDisp()) {
          D2BtlCloseWndMsgData();
          if (s.msgDisp != 0) {
            D2BtlCloseWndMsgData();
            s.msgCount = -1;
          }
        }
        makeDefPending(taker->def_msg);
        st.s5defShown() = 1;
      }
    }
    int total = 0;
    for (int slot = 0; slot < 4; ++slot) total += a->hit_dmg[slot];
    s.reflected = s.reflectorNum > 0 ? 1 : 0;
    BtlAppeal_AddAppeal(APPEAL_TYPE(1), a->side, s.targetSide, total, s.reflected != 0);
    st.s5cnt() = 0;
    sub = 15;
  }
  if (sub == 15) {
    if (!waitTempo(st.s5cnt(), 15)) return false;
    st.s5cnt() = 0;
    sub = 20;
  }
  if (sub == 20) {
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
      if (!present(m)) continue;
      FeatBtl_Counter(a, m, s.act, a->hit_dmg[slot] != 0, true);
      if (!tenacity(m) && s.reflected != 0) {
        for (int e : {249, 176, 180}) bounceEffect(m, e);
      }
      BtlAtck_ClrStatus(a, m, s.act);
    }
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
      if (m != nullptr && a->hit_dmg[slot] > 0) BtlMain_SetTypeConvi_Atck(m);
    }
    st.s5cnt() = 0;
    sub = 30;
  }
  if (sub == 30) {
    if (!waitTempo(st.s5cnt(), 15)) return false;
    closeWnd();
    // A null target makes the check cover the whole side. Deaths and the tenacity display share
    // sub-step 60, and without either the attack goes straight on to 80.
    const bool dying = BtlMns_CheckDeathTarget(nullptr, a->side, s.targetSide);
    sub = dying || FeatBtl_IsDisplayKiai(s.targetSide) ? 60 : 80;
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
      if (m != nullptr && m->exist != 0 && m->prm.hp <= 0) s.fallen[slot] = 1;
    }
  }
  if (sub == 60) {
    // Both calls are made before the test, so both displays advance every frame; joined directly
    // with && the second would stand still until the first had ended.
    const bool deaths = BtlMns_CheckEndDeathTarget(nullptr, s.targetSide) != 0;
    const bool kiai = FeatEfc_Kiai(nullptr, s.targetSide) != 0;
    if (!deaths || !kiai) return false;
    sub = 80;
  }
  if (sub == 80) {
    if (r->efc_invoke != 0 && !efcAllFree()) return false;
    sub = 100;
  }
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
    if (!present(m)) continue;
    BtlMns_ResetDefSts(m);
    m->def_efc = 0;
  }
  closeWnd();
  st.s5defShown() = 0;
  if (r->efc_invoke != 0) BtlEfc_ReleaseEffectData(r->efc_invoke);
  sub = 0;
  s.state = 12;
  return true;
}

// --- states 14 to 18: coward and refusals ---
bool state14() {
  Module& s = g_mod;
  // 0 means the display is still running. Afterwards the attack ends through state 21, without
  // hits or after-effects.
  if (FeatEfc_Coward(s.attacker, s.coward, s.counterRun != 0) == 0) return false;
  s.state = 21;
  return true;
}

// Shows the attack's own message first and then the refusal, message number of group 1, each for a
// wait of 30. The second opens only once the first window has gone, and no hit follows: state 21
// ends the attack.
bool refuse(int number) {
  Module& s = g_mod;
  Steps& st = steps();
  unsigned char& sub = st.sRefuse();
  if (sub == 0) {
    BtlCam_SetCamOneMonsterFront(s.attacker);
    openActMsg(true);
    st.sRefuseCnt() = 0;
    sub = 10;
  }
  if (sub == 10) {
    if (!waitTempo(st.sRefuseCnt(), 30)) return false;
    if (s.msgDisp != 0) {
      D2BtlCloseWndMsgData();
      s.msgCount = -1;
    }
    sub = 20;
  }
  if (sub == 20) {
    if (D2BtlWndMsg_IsDisp()) return false;
    D2BtlOpenWndMsgData(1, 0, number, true, D2BtlGetPalSide(s.attacker->side), 0);
    st.sRefuseCnt() = 0;
    sub = 30;
  }
  if (sub == 30) {
    if (!waitTempo(st.sRefuseCnt(), 30)) return false;
    D2BtlCloseWndMsgData();
    sub = 100;
  }
  if (D2BtlWndMsg_IsDisp()) return false;
  sub = 0;
  s.state = 21;
  return true;
}

void endOfFrame() {
  updateEfc();
  Module& s = g_mod;
  // A count of 30 set during a frame is already 29 at its end, so the window closes at the end of
  // the thirtieth frame. -1 means that no countdown is running.
  if (s.msgCount >= 1) {
    --s.msgCount;
    if (s.msgCount == 0) {
      s.msgCount = -1;
      closeWnd();
    }
  }
}

int totalDealt(const BTLMNS* a) {
  int sum = 0;
  for (int32_t v : a->hit_dmg) sum += v;
  return sum;
}

}  // namespace
}  // namespace BtlAtckDetail

using namespace BtlAtckDetail;

void BtlAtck_InitStaticVariable() {
  g_mod = Module{};
  freeAllEfc();
  // -1 marks a free handle, so these are set by hand after the module has been rebuilt.
  for (int& h : g_mod.tensionHdl) h = -1;
  g_mod.msgDisp = 1;
  g_mod.msgDispSaved = 1;
  g_mod.msgCount = -1;
  ClearSteps();
  ClearAfterSteps();
  ClearLargeSteps();
}

unsigned short BtlAtck_SetAtckNo(unsigned short action) {
  const unsigned short old = g_mod.act;
  g_mod.act = action;
  // The message goes back to group 5 with the action's number, so a special message has to be set
  // with BtlAtck_SetMsgNo after this call, not before.
  g_mod.msgGroup = 5;
  g_mod.msgFile = 0;
  g_mod.msgNo = action;
  g_mod.palSide = -1;
  return old;
}

void BtlAtck_SetMsgNo(unsigned char group, unsigned char file, unsigned short number, signed char palette) {
  g_mod.msgGroup = group;
  g_mod.msgFile = file;
  g_mod.msgNo = number;
  g_mod.palSide = palette;
}

unsigned char BtlAtck_SetAtckMsgDisp(unsigned char flag) {
  const unsigned char old = g_mod.msgDisp;
  // Has to be set before BtlAtck_Init, which saves the flag as the value to restore at the end of
  // the attack.
  g_mod.msgDisp = flag;
  return old;
}

// Starting an attack does not touch these sums, so they last from one attack to the next until
// they are cleared here or the module is reset.
void BtlAtck_ClearStealGold() { g_mod.stealGold[0] = g_mod.stealGold[1] = 0; }

namespace {

// The part common to a first attack and a counter. The first attacker is kept apart for the final
// report, and without a target the side comes from BtlMain_GetTargetSide.
void start(BTLMNS* attacker, BTLMNS* target) {
  Module& s = g_mod;
  s.attacker = s.firstAttacker = attacker;
  s.target = target;
  s.targetSide = target != nullptr ? target->side : static_cast<uint8_t>(BtlMain_GetTargetSide());
  s.reflected = 0;
  s.reflectedAtStart = 0;
  s.defPending = 0;
  std::memset(s.reflector, 0, sizeof(s.reflector));
  s.reflectorNum = 0;
  s.substitute = 0;
  s.msgCount = -1;
  s.tensionTarget = nullptr;
  s.tensionLevel = 0;
  s.state = 0;
  s.path[0] = 0;
  s.pathNum = 1;
  BtlEventListener::NoteAttackStart();
}

}  // namespace

void BtlAtck_Init(int kind) {
  Module& s = g_mod;
  start(BtlMain_GetActor(), BtlMain_GetTarget());
  // Cleared only for a first attack; a counter finds the bounce marks as the attack before left
  // them.
  std::memset(s.bounce, 0, sizeof(s.bounce));
  s.counterRun = 0;
  s.coward = 0;
  std::memset(s.fallen, 0, sizeof(s.fallen));
  s.dbl = s.quad = 0;
  s.msgDispSaved = s.msgDisp;
  s.startKind = static_cast<uint8_t>(kind);
}

void BtlAtck_CounterInit(BTLMNS* attacker, BTLMNS* target, bool doubled, bool quadrupled) {
  Module& s = g_mod;
  start(attacker, target);
  // Slots that fell in the attack before are not this counter's: its after-effects see them.
  std::memset(s.fallen, 0, sizeof(s.fallen));
  s.counterRun = 1;
  // The last state copies this into msgDisp, so the message flag is 0 after a counter.
  s.msgDispSaved = 0;
  // A counter pays its MP and can be refused like an ordinary attack.
  s.startKind = 0;
  s.dbl = doubled ? 1 : 0;
  s.quad = quadrupled ? 1 : 0;
}

bool BtlAtck_Main() {
  Module& s = g_mod;
  bool done = false;
  // State 0 reads the attacker without a check, so an attack without one goes straight to the end.
  if (s.attacker == nullptr) {
    s.state = 21;
  }
  // Runs on through states as long as they answer true, at most 64 in a frame. A state that has to
  // wait ends the frame, and the next call enters it again at its saved sub-step.
  for (int guard = 0; guard < 64 && !done; ++guard) {
    bool next = false;
    const int before = s.state;
    switch (s.state) {
      case 0: next = state0(); break;
      case 1: next = state1(); break;
      case 2: next = state2(); break;
      case 3: next = state3(); break;
      case 4: next = state4(); break;
      case 5: next = state5(); break;
      case 6: next = state6(); break;
      case 7: next = state7(); break;
      case 8: next = state8(); break;
      case 9: next = state9(); break;
      case 10: next = state10(); break;
      // Waits until the target is idle again and then starts state 4 anew; its sub-step is back at
      // 0 because state 4 cleared it on leaving.
      case 11:
        if (BtlMns_GetMotAnim(s.target) == 0) {
          s.state = 4;
          next = true;
        }
        break;
      case 12:
        // State 13 is entered only if the action has the attribute and a hit did damage; a miss
        // goes to state 9 like any other attack.
        s.state = Action_CheckActAttr(s.act, 0x2000000) && BtlMns_IsHitDmg(s.attacker) ? 13 : 9;
        next = true;
        break;
      case 13: next = state13(); break;
      case 14: next = state14(); break;
      case 15: next = refuse(40); break;
      case 16: next = refuse(39); break;
      case 17: next = refuse(36); break;
      case 18: next = refuse(43); break;
      case 19: next = state19(); break;
      case 20: next = state20(); break;
      // State 21 and any unknown number end here. The report names the attacker the run began
      // with, even if s.attacker has changed since, and gives side and slot -1 when there is no
      // target.
      default:
        s.msgDisp = s.msgDispSaved;
        if (s.msgDisp != 0) D2BtlDeleteWndMsg();
        if (s.firstAttacker != nullptr) {
          const BTLMNS* t = s.target;
          BtlEventListener::NoteAction({s.firstAttacker->side, s.firstAttacker->slot, s.act, t != nullptr ? t->side : -1,
                                     t != nullptr ? t->slot : -1, totalDealt(s.firstAttacker)});
        }
        s.state = 0;
        done = true;
        break;
    }
    // Records changes only, so a state that waits many frames appears once: a plain dash attack
    // begins 0, 2, 4, 12. Entries past the 32nd are dropped.
    if (!done && s.state != before && s.pathNum < 32) s.path[s.pathNum++] = s.state;
    if (!next) break;
  }
  // Also runs in the frame that ends the attack, so effect slots and the message countdown stay up
  // to date.
  endOfFrame();
  return done;
}

namespace BtlAtckView {
int state() { return g_mod.state; }
const BTLMNS* attacker() { return g_mod.attacker; }
const BTLMNS* target() { return g_mod.target; }
unsigned char camKind() { return g_mod.camKind; }
unsigned short teraAct() { return g_mod.teraAct; }
int reflectorNum() { return g_mod.reflectorNum; }
// A slot outside 0 to 3 answers false instead of reading past the array.
bool fallen(int slot) { return slot >= 0 && slot < 4 && g_mod.fallen[slot] != 0; }
unsigned short stealGold(int side) { return g_mod.stealGold[side & 1]; }
std::vector<int> path() { return std::vector<int>(g_mod.path, g_mod.path + g_mod.pathNum); }
int efcBusy() {
  int n = 0;
  for (const EfcSlot& e : g_mod.efc) n += e.handle != -1 ? 1 : 0;
  return n;
}
}  // namespace BtlAtckView
