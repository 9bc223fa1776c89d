/*
 * Plays one action for two monsters of opposite sides, frame by frame. BtlOverlap_CheckStart finds
 * the pair and stores it in g_mod, BtlOverlap_Init then takes the action and its effect from that
 * pair, and BtlOverlap_Main is called until it returns 1. Main follows g_mod.state, while the
 * sub-step and frame counter in steps() order the running stage. Effect data read on the first
 * frame is released at the end, except the map effect, which goes back once it has played.
 */
#include "Battle/BtlOverlap.h"

#include "Battle/Action.h"
#include "Battle/BattleCallback.h"
#include "Battle/Btl.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSeqLocal.h"
#include "Battle/BtlSnd.h"
#include "Battle/BtlTension.h"
#include "BattleView/BattleCharacter.h"
#include "BattleView/BattleFade.h"
#include "BattleView/BattleMain.h"

namespace {

using BtlSeqDetail::present;
using BtlSeqDetail::StepByte;

enum : uint8_t { kFirstFrame, kRunning, kFinished };

constexpr uint32_t kJoint = 1u << 30;   // attr: the action may be performed jointly
constexpr uint32_t kSpends = 1u << 26;  // attr: it spends tension
constexpr int kJointMap = 373;
constexpr int kJointMark = 374;

// The pointers are borrowed. While either is null there is no pair: Init does nothing and Main
// ends at once.
struct Module {
  uint8_t state;
  BTLMNS* first;
  BTLMNS* second;
  uint16_t act;
  // Zero or less means no effect; reading, playing and releasing all test for it.
  int16_t efc;
  // Handle of the running map effect; with zero or less, only the frame count is waited for.
  int joint;
};

Module g_mod{};

// Place within the running stage. running() sets both back to 0 at its end, so the next sequence
// begins at sub 0.
struct Steps {
  StepByte sub, cnt;
};

Steps& steps() {
  static Steps s;
  return s;
}

int chosen(const BTLMNS* m) {
  const BTLAI_ACT* a = BtlAI_GetActorAction(m->side, m->slot);
  return a != nullptr ? a->act_no : -1;
}

// Counts on; true once the tempo-shortened n is reached.
bool count(unsigned char& cnt, int n) {
  // Stops at 255 instead of wrapping to 0, so a count once reached stays reached while sub-step 30
  // goes on waiting for the effect.
  if (cnt < 255) ++cnt;
  return cnt >= BtlMain_TempoUp(static_cast<unsigned char>(n));
}

void fadeIn() {
  BattleMain* view = BattleMain::GetInstance();
  if (BattleFade* fade = view != nullptr ? view->GetFade() : nullptr) {
    fade->Start(BattleFade::eScreen_Main, BattleFade::eFADE_In, 0xFFFFFFFFu, 8);
  }
}

void pay(BTLMNS* m, int act) {
  const int cost = Action_GetActMp(act, BtlMns_GetPrmMp(m), m->info != nullptr ? &m->info->feat : nullptr, &m->sts);
  BtlMns_SubPrmMp(m, cost, false, act);
}

// Shows one monster's share: motion, mark, camera, sound, message and MP cost. It runs for the
// first monster from firstFrame and for the second from running, with the same action.
void playPart(BTLMNS* m) {
  const Module& s = g_mod;
  const ACTTBL* r = Action_GetActInfo(s.act);
  const int cls = r != nullptr ? r->kind & 0xF : 0;
  int motion = 0;
  if (cls == 5) {
    motion = 2;
  } else if (cls == 6) {
    if (s.efc > 0) BtlEfc_SetEffectObject(s.efc, m, 255);
    motion = 3;
  } else if (r != nullptr && BtlSeqDetail::scope(r) == 1) {
    motion = 2;
  }
  BtlMns_SetMotAnim(m, motion, true);
  BtlEfc_SetEffectObject(kJointMark, m, 255);
  BattleCallback::MnsActAtack(m->side, m->slot);
  if (BtlMns_GetLargeOverNoOriginal(m) != 0) {
    // Each side and motion has a block of four camera numbers, and the slot picks one within it:
    // side 1 with motion 2 and slot 1 gives 73 + 1 = 74. A slot of 4 or more would run into the
    // next block.
    const int base = m->side == 0 ? (motion == 3 ? 61 : motion == 2 ? 69 : 77) : (motion == 3 ? 65 : motion == 2 ? 73 : 81);
    BtlCam_SetCurCam(base + m->slot);
    BtlCam_SetShadowOffsetZ_Side(m->side, false);
    if (m->chr != nullptr) {
      BtlCam_SetAnimRotY(-1, m->chr->rotation.y);
      BtlCam_SetAnimOffset(-1, m->chr->position);
    }
    Btl_SetDispAll(m->side == 0, m->side == 1);
    BtlCam_MnsSetAnimScale(m);
  } else {
    BtlCam_SetCamOneMonsterFront(m);
  }
  if (cls == 6) {
    BtlSnd_PlayStr(16777511, 1);
  } else {
    BtlSnd_PlaySe(m->side == 0 ? 16778062 : 16778065, 1);
  }
  D2BtlOpenWndMsgData(5, 0, s.act, true, D2BtlGetPalSide(m->side), 0);
  // With this attribute every monster present on the side pays, each at a cost worked out from its
  // own MP, feats and status; otherwise only the performer pays.
  if (Action_CheckActAttr2(s.act, 0x200) != 0) {
    for (int slot = 0; slot < kBtlMnsSlotNum; ++slot) {
      BTLMNS* o = BtlMns_GetBtlMns(m->side, slot);
      if (!present(o)) continue;
      pay(o, s.act);
      BattleCallback::MnsActDamage(o->side, o->slot, 0);
    }
  } else {
    pay(m, s.act);
  }
}

// The order matters: motions are reset before playPart so that the first monster's new motion
// survives, and effect data is read before playPart because that uses it at once.
void firstFrame() {
  Module& s = g_mod;
  BtlMns_SetMotAnimAll(0, true);
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < kBtlMnsSlotNum; ++slot) BtlMns_SetMnsFixedPos(BtlMns_GetBtlMns(side, slot), true);
  }
  if (s.efc > 0) BtlEfc_ReadEffectData(s.efc);
  BtlEfc_ReadEffectData(kJointMap);
  BtlEfc_ReadEffectData(kJointMark);
  playPart(s.first);
  // Both monsters share the action, so both lose status 8 here, before the second one's part is
  // played.
  if (Action_CheckActAttr(s.act, kSpends) != 0) {
    BtlMns_ClrStatus(s.first, 8, true);
    BtlMns_ClrStatus(s.second, 8, true);
  }
  s.state = kRunning;
}

// Starts the give-back of kept tension when 364 or 864 triggered; false when neither did.
bool giveBack(BTLMNS* m) {
  // 864 wins when both triggered. Both are cleared below, so neither starts the give-back twice.
  const bool strong = BtlMns_IsActFeat(m, 864);
  if (!strong && !BtlMns_IsActFeat(m, 364)) return false;
  BtlTension_SetTensionNo(strong ? 410 : 409);
  BtlTension_Init(1, m);
  BtlMns_ClearActFeat(m, 364);
  BtlMns_ClearActFeat(m, 864);
  return true;
}

// The tests are chained without else, so one call can pass through several sub-steps. 10 and 20
// hold the two monsters' parts, 30 the joint effect, 50 and 55 the first one's give-back, 60 and
// 65 the second one's.
void running() {
  Module& s = g_mod;
  unsigned char& sub = steps().sub();
  unsigned char& cnt = steps().cnt();
  if (sub == 0) {
    cnt = 0;
    sub = 10;
  }
  if (sub == 10) {
    if (!count(cnt, 30)) return;
    BtlSnd_StopSeAll(0);
    fadeIn();
    D2BtlCloseWndMsgData();
    playPart(s.second);
    // The next test counts in this same call, so with an unshortened 30 the second part ends 29
    // calls later.
    cnt = 0;
    sub = 20;
  }
  if (sub == 20) {
    if (!count(cnt, 30)) return;
    BtlSnd_StopSeAll(0);
    fadeIn();
    D2BtlCloseWndMsgData();
    D2BtlOpenWndMsgData(1, 7, 0, true, D2BtlGetPalSide(s.second->side), 0);
    BtlCam_SetCamOneSideFront(s.second->side);
    s.joint = BtlEfc_SetEffectMap(kJointMap, s.second->side);
    BtlMns_SetMotAnim(s.first, 0, true);
    BtlMns_SetMotAnim(s.second, 0, true);
    cnt = 0;
    sub = 30;
  }
  if (sub == 30) {
    const bool counted = count(cnt, 50);
    // Both must hold: the minimum time has passed and the effect has ended, so a long effect is
    // not cut off.
    if (counted && (s.joint <= 0 || BtlEfc_CheckAnimEnd(s.joint))) sub = 40;
    return;
  }
  if (sub == 40) {
    BtlEfc_ReleaseEffectData(kJointMap);
    s.joint = 0;
    sub = 50;
  }
  if (sub == 50) {
    // The give-backs run one after the other, as both go through the same BtlTension calls;
    // BtlTension_Main returns 0 while one is still going.
    if (giveBack(s.first)) {
      sub = 55;
    } else {
      sub = 60;
      return;
    }
  }
  if (sub == 55) {
    if (BtlTension_Main() == 0) return;
    sub = 60;
    return;
  }
  if (sub == 60) {
    if (giveBack(s.second)) {
      sub = 65;
    } else {
      sub = 100;
    }
  }
  if (sub == 65) {
    if (BtlTension_Main() == 0) return;
    sub = 100;
  }
  cnt = 0;
  sub = 0;
  s.state = kFinished;
}

}  // namespace

void BtlOverlap_InitStaticVariable() { g_mod = Module{}; }

bool BtlOverlap_CheckStart(int position, int end) {
  Module& s = g_mod;
  BTLMNS* a = BtlMain_GetActor();
  if (a == nullptr) return false;
  const int act = chosen(a);
  if (act < 0 || Action_CheckActAttr(act, kJoint) == 0) return false;
  if (BtlMns_GetOverlap(a) || BtlMns_GetMonsterDataSize(a) == 3 || !BtlMns_CheckActSuccess(a)) return false;
  // Only later places are searched, and the first match wins: position 2 with end 6 looks at 3, 4
  // and 5.
  for (int p = position + 1; p < end; ++p) {
    int side = -1, slot = -1;
    BtlAI_GetActorFromPrio(p, &side, &slot);
    BTLMNS* m = side >= 0 && slot >= 0 ? BtlMns_GetBtlMns(side, slot) : nullptr;
    if (!present(m) || m->side == a->side || BtlMns_GetOverlap(m) || BtlMns_GetMonsterDataSize(m) == 3) continue;
    const BTLAI_ACT* rec = BtlAI_GetActorAction(m->side, m->slot);
    if (rec == nullptr || rec->act_no != act || rec->overlap != 0 || !BtlMns_CheckActSuccess(m)) continue;
    BtlMns_SetOverlap(a, true);
    BtlMns_SetOverlap(m, true);
    s.first = a;
    s.second = m;
    return true;
  }
  // Reached only when the actor itself qualified but no partner did; the early returns above
  // exclude nothing.
  BtlAI_AddExcludeActParty(act, a->side == 0 ? 1 : 0);
  return false;
}

void BtlOverlap_Init() {
  Module& s = g_mod;
  if (s.first == nullptr || s.second == nullptr) return;
  BtlAI_ChangeActPrioOverlap(s.first, s.second);
  // The pair was matched on an equal action number, so the second one's record serves for both; a
  // missing record falls back to action 0.
  const int act = chosen(s.second);
  s.act = static_cast<uint16_t>(act < 0 ? 0 : act);
  const ACTTBL* r = Action_GetActInfo(s.act);
  s.efc = r != nullptr ? r->efc_recite : 0;
  s.joint = 0;
  s.state = kFirstFrame;
}

// running() only marks the end; the clean-up below happens on the following call, which is the one
// that returns 1.
int BtlOverlap_Main() {
  Module& s = g_mod;
  if (s.first == nullptr || s.second == nullptr) return 1;
  switch (s.state) {
    case kFirstFrame: firstFrame(); return 0;
    case kRunning: running(); return 0;
    default: break;
  }
  D2BtlCloseWndMsgData();
  // The mark's data is read on every start, so it goes back on every end.
  BtlEfc_ReleaseEffectData(kJointMark);
  if (s.efc > 0) BtlEfc_ReleaseEffectData(s.efc);
  BtlAI_SetOverlap(s.first->side, s.first->slot);
  BtlAI_SetOverlap(s.second->side, s.second->slot);
  return 1;
}

namespace BtlOverlapView {
const BTLMNS* first() { return g_mod.first; }
const BTLMNS* second() { return g_mod.second; }
int action() { return g_mod.act; }
}  // namespace BtlOverlapView
