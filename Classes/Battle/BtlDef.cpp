/*
 * Carries out an actor's turn for the command number given to BtlDef_SetDefNo. BtlDef_Init takes
 * the current actor, then BtlDef_Main is called until it returns 1: it either shows the command
 * and charges its MP, or plays the coward effect instead. Both ways end by deleting the message
 * window and reporting the action.
 */
#include "Battle/BtlDef.h"

#include "Battle/Action.h"
#include "Battle/BattleCallback.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlAtckLocal.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSeq.h"
#include "GameData/MessageHooks.h"

namespace {

enum : uint8_t { kStart = 0, kMessage = 1, kCoward = 2, kEnd = 3 };

struct Module {
  uint8_t state;
  uint16_t defNo;
  BTLMNS* actor;
  int coward;
};

Module g_mod{};
BtlAtckDetail::StepByte g_sub;
BtlAtckDetail::StepByte g_cnt;

void showCommand(BTLMNS* a) {
  unsigned char& sub = g_sub();
  unsigned char& cnt = g_cnt();
  if (sub == 0) {
    static const unsigned char kNoName[1] = {0};
    GameData_SetMacroMessage(a->info != nullptr ? a->info->name : kNoName, 0);
    D2BtlOpenWndMsgData(5, 0, g_mod.defNo, true, D2BtlGetPalSide(a->side), 0);
    BtlCam_SetCamOneMonsterFront(a);
    BtlMns_SetMotAnim(a, 0, false);
    const int mp = Action_GetActMp(g_mod.defNo, BtlMns_GetPrmMp(a), a->info != nullptr ? &a->info->feat : nullptr, &a->sts);
    BtlMns_SubPrmMp(a, mp, false, g_mod.defNo);
    BattleCallback::MnsActDamage(a->side, a->slot, 0);
    cnt = 1;
    sub = 10;
    return;
  }
  // The first frame's 1 counts toward the wait.
  if (++cnt <= BtlMain_TempoUp(30)) return;
  // If BtlMain_TempoUp answers 30, cnt goes from 1 to 31 and this is reached on the 30th call
  // after the opening one.
  D2BtlCloseWndMsgData();
  BattleCallback::MnsActAtack(a->side, a->slot);
  // BtlDef_Init does not reset these two, so they must be back at 0 for the next command to open
  // its message.
  sub = 0;
  cnt = 0;
  g_mod.state = kEnd;
}

}  // namespace

void BtlDef_InitStaticVariable() { g_mod = Module{}; }

uint16_t BtlDef_SetDefNo(uint16_t number) {
  const uint16_t old = g_mod.defNo;
  g_mod.defNo = number;
  return old;
}

void BtlDef_Init() {
  g_mod.actor = BtlMain_GetActor();
  g_mod.state = kStart;
  g_mod.coward = 0;
}

int BtlDef_Main() {
  BTLMNS* a = g_mod.actor;
  if (a == nullptr) return 1;
  // The choice is made on the first call and its branch runs in that same call.
  if (g_mod.state == kStart) {
    g_mod.coward = BtlMns_GetCoward(a);
    if (g_mod.coward != 0) {
      BattleCallback::MnsActAtack(a->side, a->slot);
      g_mod.state = kCoward;
    } else {
      g_mod.state = kMessage;
    }
  }
  switch (g_mod.state) {
    case kMessage:
      showCommand(a);
      return 0;
    case kCoward:
      if (FeatEfc_Coward(a, g_mod.coward, false) == 0) return 0;
      g_mod.state = kEnd;
      // Set only once the effect has finished; the closing steps follow on the next call.
      BtlAI_SetNop(a->side, a->slot);
      return 0;
    default:
      break;
  }
  D2BtlDeleteWndMsg();
  BtlEventListener::NoteAction({a->side, a->slot, g_mod.defNo, -1, -1, 0});
  return 1;
}
