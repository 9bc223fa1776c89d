/*
 * Links the battle engine and its menus in both directions. Engine events go through static
 * forwarders to the one registered object, held as a plain pointer that its owner has to clear
 * before the object dies. In the other direction the command menus ask whether input time is over
 * and whether an ally may choose an action, which is answered from the current battle state
 * without changing it here.
 */
#include "Battle/BattleCallback.h"

#include "Battle/Action.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlTkg.h"
#include "Battle/BtlEndless.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlSct.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlAppr.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlCine.h"
#include "Battle/BtlHuman.h"
#include "Battle/BtlChg.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlSnd.h"
#include "Battle/FeatBtl.h"

BattleCallbackFunc* BattleCallback::mCallback = nullptr;

// The pointer is static, so constructing another BattleCallback also drops a callback that is
// already registered.
BattleCallback::BattleCallback() { mCallback = nullptr; }

void BattleCallback::SetCallbackClass(BattleCallbackFunc* callback) { mCallback = callback; }
void BattleCallback::ClearCallbackClass() { mCallback = nullptr; }

void BattleCallback::MnsActMagic(uint8_t side, uint8_t slot) {
  if (mCallback != nullptr) mCallback->MnsActMagic(side, slot);
}
void BattleCallback::MnsActAtack(uint8_t side, uint8_t slot) {
  if (mCallback != nullptr) mCallback->MnsActAtack(side, slot);
}
void BattleCallback::MnsActScout(uint8_t slot) {
  if (mCallback != nullptr) mCallback->MnsActScout(slot);
}
void BattleCallback::MnsChgStatus(uint8_t side, uint8_t slot) {
  if (mCallback != nullptr) mCallback->MnsChgStatus(side, slot);
}
void BattleCallback::ClearItemIcon() {
  if (mCallback != nullptr) mCallback->ClearItemIcon();
}
void BattleCallback::ClearLeaderIcon() {
  if (mCallback != nullptr) mCallback->ClearLeaderIcon();
}
void BattleCallback::MnsActDamage(uint8_t side, uint8_t slot, int32_t change) {
  if (mCallback != nullptr) mCallback->MnsActDamage(side, slot, change);
}
void BattleCallback::MnsActDead(uint8_t side, uint8_t slot) {
  if (mCallback != nullptr) mCallback->MnsActDead(side, slot);
}
void BattleCallback::MnsActRebirth(uint8_t side, uint8_t slot) {
  if (mCallback != nullptr) mCallback->MnsActRebirth(side, slot);
}
void BattleCallback::PreAttack() {
  if (mCallback != nullptr) mCallback->PreAttack();
}

// A rest time of exactly 0 still accepts input; without the time-up rule the input never ends.
bool BattleCommond::IsEndInputTime() { return BtlMain_CheckTimeUpRule() && BtlMain_GetBtlCmdRestTime() < 0; }

bool BattleCommond::CheckActionEnable(int slot, int action) {
  BTLMNS* m = BtlMns_GetBtlMns(0, slot);
  if (m == nullptr) return false;
  const int8_t* lv = m->sts.level;
  if (!BtlMns_CheckMpEnough(m, action, Action_CheckActAttr2(action, 0x80000200) != 0)) return false;
  if (action == 223 && !BtlTkg_CanUseRoundCancel(0)) return false;
  if (BtlMain_UsedOneAct(m, action)) return false;
  // Each of these status levels blocks the actions that carry one attribute bit, so an action with
  // several bits is refused as soon as one matching status is active.
  if ((lv[16] != 0 && Action_CheckActAttr(action, 0x2)) || (lv[18] != 0 && Action_CheckActAttr(action, 0x8)) ||
      (lv[38] != 0 && Action_CheckActAttr(action, 0x800000)) || (lv[17] != 0 && Action_CheckActAttr(action, 0x4)) ||
      (lv[39] != 0 && Action_CheckActAttr(action, 0x400000))) {
    return false;
  }
  // An id outside the table reads as an empty row, so the pointer needs no null check.
  const ACTTBL* row = Action_GetActInfo(action);
  // Status 56 blocks only rows whose third kind nibble is 4, such as 0x0400, and whose status is
  // 41.
  if (lv[56] != 0 && ((row->kind >> 8) & 0xF) == 4 && row->status == 41) return false;
  if (action == 304 && BtlMns_GetAlivePrtyNum(m->side) == 1) return false;
  if (lv[55] != 0 && row->one_act >= 1) return false;
  return true;
}
