/*
 * Decides when a run of monsters on one side acts as a combo, and plays the scenes that open and
 * close it. BtlCombo_CheckStart marks the members and BtlCombo_CheckEnd tells when the last one is
 * done. Each scene needs its Init call first, then its Main call once a frame until it returns 1.
 * The opening leaves the map dimmed, the view and display locked and effect 96 loaded; the closing
 * undoes all of this, so the two belong together.
 */
#include "Battle/BtlCombo.h"

#include "Battle/Action.h"
#include "Battle/Btl.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSeqLocal.h"
#include "Battle/BtlSnd.h"
#include "Battle/BtlFin.h"
#include "BattleView/BattleAnimCamera.h"
#include "BattleView/BattleFade.h"
#include "BattleView/BattleMain.h"
#include "BattleView/BattleMap.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynRnd.h"
#include "Mobile/MathMatrix.h"

namespace {

using BtlSeqDetail::StepByte;

struct Module {
  // 0 is set-up, 1 running and 2 finishing. Both scenes use this one value, so they cannot
  // overlap.
  unsigned char state = 0;
  unsigned char side = 0;
  // Handles of effect 94 by place, with -1 for none.
  signed char efc[4] = {-1, -1, -1, -1};
  int brightness = 31;
};

Module g_mod;

// BtlCombo_StartInit does not clear these, so a scene has to run to its end to leave them ready
// for the next. BtlCombo_InitStaticVariable clears them all.
struct Steps {
  StepByte dim, dimCnt, stage, stageCnt, slot, end, endCnt;
};

Steps& steps() {
  static Steps s;
  return s;
}

void setBrightness(int level) {
  g_mod.brightness = level;
  BattleMain* v = BattleMain::GetInstance();
  if (BattleMap* map = v != nullptr ? v->GetMap() : nullptr) map->SetBrightness(level);
}

// The indices start at -1, so a position for which no actor is filled in gives null.
BTLMNS* prioMns(int position) {
  int side = -1, slot = -1;
  BtlAI_GetActorFromPrio(position, &side, &slot);
  return side < 0 || slot < 0 ? nullptr : BtlMns_GetBtlMns(side, slot);
}

bool exists(const BTLMNS* m) { return m != nullptr && m->exist != 0; }

void fixAll(int sides) {
  for (int side = 0; side < sides; ++side) {
    for (int slot = 0; slot < 4; ++slot) {
      if (BTLMNS* m = BtlMns_GetBtlMns(side, slot)) BtlMns_SetMnsFixedPos(m, true);
    }
  }
}

void fade(int screen, int kind, uint32_t value, int frames) {
  BattleMain* v = BattleMain::GetInstance();
  if (BattleFade* f = v != nullptr ? v->GetFade() : nullptr) f->Start(screen, kind, value, frames);
}

// The dimming of the map: 31 down to 11, one step a frame whatever the tempo.
bool dim() {
  // The first call sets 31 and the 21st sets 11 and raises the done flag; later calls return at
  // once.
  unsigned char& c = steps().dimCnt();
  if (steps().dim() != 0) return true;
  setBrightness(31 - c);
  ++c;
  if (c < 21) return false;
  steps().dim() = 1;
  return true;
}

// The opening's steps by number: 0 loads the effects, 30 tests a place, 35 and 36 start its
// effects, 40 moves on, 55 waits and 100 leaves. The loop runs through several steps in one frame,
// but the return at 30 holds each place back to a later frame than the one before.
void stage() {
  Steps& st = steps();
  unsigned char& sub = st.stage();
  unsigned char& slot = st.slot();
  const int side = g_mod.side;
  if (sub == 0) {
    fade(BattleFade::eScreen_Main, BattleFade::eFADE_In, 0xFFFFFFFFu, 20);
    BtlEfc_ReadEffectData(95);
    BtlEfc_ReadEffectData(94);
    BtlEfc_ReadEffectData(96);
    for (signed char& e : g_mod.efc) e = -1;
    slot = 0;
    sub = 30;
  }
  for (;;) {
    if (sub == 30) {
      const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
      sub = exists(m) && BtlMns_GetCombo(m) ? 35 : 40;
      return;
    }
    if (sub == 35) {
      BTLMNS* m = BtlMns_GetBtlMns(side, slot);
      BtlEfc_SetEffectObject(95, m, 255);
      BtlSnd_PlayStr(16777450, 1);
      sub = 36;
    }
    if (sub == 36) {
      g_mod.efc[slot & 3] = static_cast<signed char>(BtlEfc_SetEffectObject(94, BtlMns_GetBtlMns(side, slot), 255));
      sub = 40;
    }
    if (sub == 40) {
      ++slot;
      if (slot < 4) {
        sub = 30;
        continue;
      }
      st.stageCnt() = 1;
      sub = 55;
    }
    break;
  }
  if (sub == 55) {
    // The count stops at 255 so that the byte cannot wrap to 0. It enters at 1, so with a wait of
    // 60 the step ends at 61, after 60 frames.
    unsigned char& c = st.stageCnt();
    if (c < 255) ++c;
    if (c > BtlMain_TempoUp(60)) sub = 100;
    return;
  }
  // A fast tempo can end the wait before the dimming, so both must be done. The view turns to the
  // opposing side and is then locked there, with just that side drawn.
  if (sub == 100 && st.dim() != 0) {
    BtlCam_SetCamOneSideFront(1 - side);
    BtlCam_SetCurCamLock(true);
    Btl_SetDispAll(side != 0, side == 0);
    Btl_SetDispAllLock(true);
    BtlSeqDetail::closeWnd();
    for (signed char& e : g_mod.efc) {
      if (e != -1) BtlEfc_DeleteEffect(e);
      e = -1;
    }
    sub = 0;
    st.dim() = 0;
    st.dimCnt() = 0;
    g_mod.state = 2;
  }
}

}  // namespace

void BtlCombo_InitStaticVariable() {
  g_mod = Module{};
  Steps& s = steps();
  for (StepByte* b : {&s.dim, &s.dimCnt, &s.stage, &s.stageCnt, &s.slot, &s.end, &s.endCnt}) b->value = 0;
}

// Tells whether an action may be part of a combo. An unknown action or a reserved retry refuses
// it.
bool BtlCombo_CheckComboAct(int act) {
  const ACTTBL* r = Action_GetActInfo(act);
  if (r == nullptr || BtlMain_IsRetryReserved()) return false;
  // The kind packs three four-bit fields: 0x123 splits into effect 1, range 2 and class 3.
  const int range = (r->kind >> 4) & 0xF;
  const int cls = r->kind & 0xF;
  const int effect = (r->kind >> 8) & 0xF;
  if (range == 0 || range == 2 || range == 3) return false;
  if (cls == 0 || cls == 2 || cls == 3 || cls == 4 || cls == 7) return false;
  if (effect == 0 || effect == 2 || effect == 3 || effect == 8 || effect == 10) return false;
  if (Action_IsReboundDamageAct(act) || Action_CheckActAttr2(act, 0x200) != 0) return false;
  return r->one_act == 0;
}

// Looks through action order from first up to, but not including, end. While a combo is running it
// only tells whether the current actor belongs to it; otherwise it may mark a new one.
bool BtlCombo_CheckStart(int first, int end) {
  BTLMNS* a = BtlMain_GetActor();
  if (first >= end || BtlItem_CheckActItem() || !exists(a)) return false;
  if (BtlMain_GetCombo()) return BtlMns_GetCombo(a);
  if (!BtlMns_CheckActSuccess(a) || BtlMns_GetAlivePrtyNum(a->side) < 2 || BtlMns_GetOverlap(a)) return false;
  const float f = Btl_IsEnmyUser() ? 50.0f : a->side == 0 ? 25.0f : 10.0f;
  const float max = static_cast<float>(BtlMns_GetPrmHpMax(a, true, true));
  const float hp = static_cast<float>(BtlMns_GetPrmHp(a));
  const float level = static_cast<float>(a->prm.level);
  // The chance grows with level and lost HP. On side 0 against a non-user enemy, level 50 gives 25
  // * 40 / 100 = 10, and half the HP lost makes it 5, so a roll of 5 or less passes. At level 10
  // or below it is never above 0, and just the status at index 55 can let the actor through.
  const float threshold = max > 0.0f ? (max - hp) * (f * (level - 10.0f) / 100.0f) / max : 0.0f;
  const int r = SynRnd_GetRand(100) + 1;
  if (!(static_cast<float>(r) <= threshold) && a->sts.level[55] == 0) return false;
  int k = 0;
  for (int pos = first; pos < end; ++pos) {
    BTLMNS* m = prioMns(pos);
    if (!exists(m)) continue;
    const bool ally = m->side % 2 == 0;
    if ((!ally && BtlMain_IsActAllyOnly()) || (ally && BtlMain_IsActEnmyOnly())) continue;
    // The first monster that does not fit ends the run, so members must follow one another in
    // action order. Places without a monster, and sides barred from acting, are passed over
    // instead.
    if (m->side % 2 != a->side % 2 || !BtlMns_CheckActSuccess(m) || BtlMns_GetOverlap(m)) break;
    BtlAI_ComboCheck(m->side, m->slot);
    const BTLAI_ACT* rec = BtlAI_GetActorAction(m->side, m->slot);
    if (rec == nullptr || !BtlCombo_CheckComboAct(rec->act_no)) break;
    BtlMns_SetCombo(m, true);
    ++k;
  }
  // One member alone is no combo, so the marks are taken back.
  if (k <= 1) {
    for (int pos = first; pos < end; ++pos) {
      if (BTLMNS* m = prioMns(pos)) BtlMns_SetCombo(m, false);
    }
  }
  return BtlMns_GetCombo(a);
}

// A combo ends at once when either side is wiped out. Otherwise the current actor must have used
// up its actions and no marked monster may follow in the order.
bool BtlCombo_CheckEnd(int position, int end) {
  if (!BtlMain_GetCombo()) return false;
  if (BtlMns_CheckAnnihilate(0) != 0 || BtlMns_CheckAnnihilate(1) != 0) return true;
  if (BtlMain_GetActCnt() < BtlMain_GetMnsActCnt()) return false;
  for (int pos = position + 1; pos < end; ++pos) {
    const BTLMNS* m = prioMns(pos);
    if (exists(m) && BtlMns_GetCombo(m)) return false;
  }
  return true;
}

void BtlCombo_StartInit() {
  const BTLMNS* a = BtlMain_GetActor();
  g_mod.side = static_cast<unsigned char>(a != nullptr ? a->side & 1 : 0);
  g_mod.state = 0;
}

// Returns 0 while the opening runs and 1 on the call that finishes it.
int BtlCombo_StartMain() {
  const int side = g_mod.side;
  if (g_mod.state == 0) {
    BtlMns_SetMotAnimAll(0, false);
    fixAll(2);
    D2BtlOpenWndMsgData(1, 6, 0, true, D2BtlGetPalSide(side), 0);
    BtlCam_SetCamOneSideFront(side);
    BtlCam_ResetMoveTgt();
    if (side == 0) SynGame_AddCooperationCount();
    g_mod.state = 1;
    return 0;
  }
  if (g_mod.state == 1) {
    // The dimming goes first so that the stage sees its done flag in the same frame.
    dim();
    stage();
    return 0;
  }
  // Effect 96 stays loaded, since BtlCombo_SetActEffect uses it until BtlCombo_EndMain releases
  // it.
  BtlEfc_ReleaseEffectData(95);
  BtlEfc_ReleaseEffectData(94);
  g_mod.state = 0;
  return 1;
}

void BtlCombo_EndInit() { BtlCombo_StartInit(); }

int BtlCombo_EndMain() {
  const int side = g_mod.side;
  Steps& st = steps();
  if (g_mod.state == 0) {
    BtlMns_SetMotAnimAll(0, false);
    fixAll(2);
    D2BtlOpenWndMsgData(1, 6, 1, true, D2BtlGetPalSide(side), 0);
    BtlCam_ResetMoveTgt();
    // The locks come off before the view goes back to the acting side.
    BtlCam_SetCurCamLock(false);
    Btl_SetDispAllLock(false);
    BtlMns_SetComboFlagAll(false);
    BtlCam_SetCamOneSideFront(side);
    if (BtlMns_GetAlivePrtyNum(1) == 0) BtlFin_SetComboEnd();
    st.endCnt() = 1;
    st.end() = 0;
    g_mod.state = 1;
    return 0;
  }
  if (g_mod.state == 1) {
    unsigned char& c = st.endCnt();
    if (st.end() == 0) {
      // The count starts at 1, so the map brightens from 12 to 31 in 20 frames.
      setBrightness(c + 11);
      if (c >= 20) {
        BtlSeqDetail::closeWnd();
        D2BtlStartSlideEndChainNumber();
        st.end() = 1;
      } else {
        ++c;
      }
    }
    // Without a message window there is no chain number to slide out.
    if (st.end() != 0 && (BtlD2d_GetWindow() == nullptr || D2BtlIsSlideEndChainNumber())) g_mod.state = 2;
    return 0;
  }
  BtlEfc_ReleaseEffectData(96);
  st.end() = 0;
  st.endCnt() = 0;
  g_mod.state = 0;
  return 1;
}

void BtlCombo_SetActEffect() { BtlEfc_SetEffectCamera(96, 100.0f); }

void BtlCombo_ResetTargetCamera() { BtlCam_ResetMoveTgt(); }

// Moves the view toward a target on the opposing side without changing slots: eye and target point
// are read from the camera that BtlCam_SetCamOneMonsterFront would choose. No target, or one on
// the acting side, resets the move.
void BtlCombo_SetTargetCamera(BTLMNS* t) {
  if (t == nullptr || (t->side & 1) == g_mod.side) {
    BtlCam_ResetMoveTgt();
    return;
  }
  const int size = BtlMns_GetMonsterDataSize(t);
  int cam = 20;
  if (size == 2 || size == 3) {
    cam = ((t->side & 1) == 0 ? 77 : 81) + (t->slot & 3);
  } else if (size == 1) {
    cam = BtlMns_IsArousalScaleChange(t) ? 22 : 21;
  }
  const CAMANM* anim = BtlCam_GetCanAnim(cam);
  // Without a loaded camera the former goals stay in force.
  if (anim == nullptr || anim->camera == nullptr) return;
  Vop::Mobile::Vector3 eye = anim->camera->GetEye();
  Vop::Mobile::Vector3 tgt = anim->camera->GetTarget();
  const float angle = BattleMap::GetMapDir(t->side & 1);
  // The turn is made about the origin and has to precede the shift to the monster's position, or
  // that position would be turned as well.
  if (angle != 0.0f) {
    Vop::Mobile::Matrix34 m;
    Vop::Mobile::Math::MTX34RotXYZRad(&m, 0.0f, angle, 0.0f);
    Vop::Mobile::Vector3 e2, t2;
    Vop::Mobile::Math::VEC3TransformC(&e2, &m, &eye);
    Vop::Mobile::Math::VEC3TransformC(&t2, &m, &tgt);
    eye = e2;
    tgt = t2;
  }
  const Vop::Mobile::Vector3 pos(t->pos[0], t->pos[1], t->pos[2]);
  eye = eye + pos;
  tgt = tgt + pos;
  BtlCam_SetMoveTgt(eye, tgt);
}

int BtlCombo_GetSide() { return g_mod.side; }

void BtlCombo_Update() {}

namespace BtlComboView {
int state() { return g_mod.state; }
int brightness() { return g_mod.brightness; }
}  // namespace BtlComboView
