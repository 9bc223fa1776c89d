/*
 * Plays a boss's scripted move as a state machine stepped once per call, from message window and
 * animation to a fade of both screens. BtlEvtTkg_GetIdToAct chooses the skill number and notes the
 * choice in the battle end record. The number must be handed to BtlEvtTkg_SetNo, and
 * BtlEvtTkg_Init must bind the actor, before BtlEvtTkg_Main can play anything. These steps share
 * g_mod, and Init leaves its skill untouched.
 */
#include "Battle/BtlEvtTkg.h"

#include "Battle/Action.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlFin.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSeqLocal.h"
#include "Battle/BtlTkg.h"
#include "BattleView/BattleCharacter.h"
#include "BattleView/BattleFade.h"
#include "BattleView/BattleMain.h"

namespace {

struct Module {
  unsigned short skill = 0;
  unsigned char state = 0;
  unsigned char sub = 0;
  BTLMNS* actor = nullptr;
  unsigned char compEnd = 0;
};

Module g_mod;

BattleFade* fade() {
  BattleMain* v = BattleMain::GetInstance();
  return v != nullptr ? v->GetFade() : nullptr;
}

bool played(int skill) { return skill >= 346 && skill <= 349; }

}  // namespace

void BtlEvtTkg_InitStaticVariable() { g_mod = Module{}; }

void BtlEvtTkg_SetNo(int action) { g_mod.skill = static_cast<unsigned short>(action); }

void BtlEvtTkg_Init() {
  g_mod.state = 0;
  g_mod.sub = 0;
  g_mod.compEnd = 0;
  g_mod.actor = BtlMain_GetActor();
  BtlTkg_Init(4);
}

bool BtlEvtTkg_GetCompEndFlg() { return g_mod.compEnd != 0; }

int BtlEvtTkg_Main() {
  Module& s = g_mod;
  BTLMNS* a = s.actor;
  // Ending here leaves compEnd at 0, so the completion flag marks only a move that was played
  // through.
  if (!played(s.skill) || a == nullptr) return 1;
  if (s.state == 0) {
    // Sides pair up by parity: an actor on side 0 or 2 clears side 1, one on 1 or 3 clears side 0.
    BtlMain_ClrAllMnsDmgCnt(1 - (a->side & 1));
    s.state = 1;
  }
  if (s.state == 1) {
    switch (s.sub) {
      case 0: {
        const bool chant = Action_CheckActAttr(s.skill, 0x1) != 0;
        BtlTkg_SetReciteCamera(chant ? 5 : 6);
        BtlMns_SetMotAnim(a, chant ? 2 : 3, true);
        D2BtlOpenWndMsgData(5, 0, s.skill, true, D2BtlGetPalSide(a->side), 0);
        s.sub = 10;
        break;
      }
      case 10: {
        const int apply = a->chr != nullptr ? a->chr->GetMotPrmCmdApplyFrame(-1, 3, 0) : -1;
        const int now = a->chr != nullptr ? a->chr->GetNowMotAnimFrame() : 0;
        // Leaves 30 frames for the fade: with apply at 50 it waits for frame 20. A missing model
        // gives -1 and passes at once.
        if (apply < 31 || BtlMns_IsAnimSameStepFrame(a, now, apply - 30)) s.sub = 20;
        break;
      }
      case 20:
        if (BattleFade* f = fade()) {
          f->Start(0, BattleFade::eFADE_Out, 255, 30);
          f->Start(1, BattleFade::eFADE_Out, 255, 30);
        }
        s.sub = 30;
        break;
      case 30: {
        const BattleFade* f = fade();
        // Without a fade object the wait counts as over, so the move cannot hang.
        if (f == nullptr || (f->CheckEnd(0) && f->CheckEnd(1))) s.sub = 100;
        break;
      }
      default:
        BtlSeqDetail::closeWnd();
        s.sub = 0;
        // State 4 skips both blocks above on the next call, which then finishes the move.
        s.state = 4;
        break;
    }
    return 0;
  }
  s.compEnd = 1;
  D2BtlDeleteWndMsg();
  s.state = 0;
  return 1;
}

int BtlEvtTkg_GetIdToAct(const BTLMNS* m) {
  if (m == nullptr || m->info == nullptr) return 0;
  const int kind = m->info->kind;
  BTLENDINFO* end = BtlFin_GetBtlEndInfo();
  if (m->boss_class == 1) {
    if (end != nullptr) end->event_flag = 1;
    switch (kind) {
      case 806: return 346;
      case 807: case 958: return 347;
      case 808: return 349;
      default: return 0;
    }
  }
  if (m->boss_class == 2 && (kind == 807 || kind == 958)) {
    // With hpmax 2000, 1500 HP counts as hurt and 1501 does not.
    const bool hurt = m->prm.hp <= m->prm.hpmax - 500;
    if (end != nullptr) end->event_flag = hurt ? 2 : 1;
    return hurt ? 348 : 347;
  }
  return 0;
}

namespace BtlEvtTkgView {
int state() { return g_mod.state; }
int sub() { return g_mod.sub; }
}  // namespace BtlEvtTkgView
