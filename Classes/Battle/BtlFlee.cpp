/*
 * Runs one monster's flight as a small state machine that BtlFlee_Main advances by one step per
 * call. BtlFlee_Init picks the actor and resets the steps but keeps the message number from
 * BtlFlee_SetNo, which BtlFlee_InitStaticVariable clears.
 */
#include "Battle/BtlFlee.h"

#include "Battle/BattleCallback.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSeq.h"

namespace {

enum : uint8_t { kStart = 0, kLeave = 1, kCoward = 2, kEnd = 3 };

struct Module {
  uint8_t state;
  int8_t sub;
  uint8_t cnt;
  BTLMNS* actor;
  uint16_t number;
  int coward;
};

Module g_mod{};

}  // namespace

void BtlFlee_InitStaticVariable() { g_mod = Module{}; }

void BtlFlee_SetNo(uint16_t number) { g_mod.number = number; }

void BtlFlee_Init() {
  g_mod.actor = BtlMain_GetActor();
  g_mod.state = kStart;
  g_mod.sub = 0;
  g_mod.cnt = 0;
  g_mod.coward = 0;
}

int BtlFlee_Main() {
  BTLMNS* a = g_mod.actor;
  if (a == nullptr) return 1;
  // The choice is made once, and the chosen state already runs in the same call.
  if (g_mod.state == kStart) {
    g_mod.coward = BtlMns_GetCoward(a);
    g_mod.state = g_mod.coward != 0 ? kCoward : kLeave;
  }
  switch (g_mod.state) {
    case kLeave:
      if (g_mod.sub == 0) {
        BtlCam_SetCamOneMonsterFront(a);
        BtlMns_SetFlee(a, false);
        BattleCallback::MnsActDead(a->side, a->slot);
        D2BtlOpenWndMsgData(5, 0, g_mod.number, true, D2BtlGetPalSide(a->side), 0);
        g_mod.cnt = 0;
        g_mod.sub = 10;
      } else if (g_mod.sub == 10) {
        // The opening call is followed by 40 counting calls; the next closes the message, and the
        // one after that returns 1.
        if (++g_mod.cnt >= 40) g_mod.sub = 100;
      } else {
        D2BtlCloseWndMsgData();
        g_mod.sub = 0;
        g_mod.state = kEnd;
      }
      return 0;
    case kCoward:
      if (FeatEfc_Coward(a, g_mod.coward, false) != 0) g_mod.state = kEnd;
      return 0;
    default:
      break;
  }
  D2BtlDeleteWndMsg();
  return 1;
}

void BtlFlee_Term() {}
