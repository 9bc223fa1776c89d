/*
 * Chooses the battle camera for a skill, first for its user while it recites, then for the target
 * or side the skill is invoked on. Both functions read the running skill's module and return early
 * without an actor or a table row.
 */
#include "Battle/Action.h"
#include "Battle/Btl.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlTkg.h"
#include "Battle/BtlTkgLocal.h"
#include "BattleView/BattleCharacter.h"

using namespace BtlTkgDetail;

void BtlTkg_SetReciteCamera(int kind) {
  BTLMNS* a = mod().actor;
  if (a == nullptr) return;
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < 4; ++slot) {
      if (BTLMNS* m = BtlMns_GetBtlMns(side, slot)) BtlMns_SetMnsFixedPos(m, true);
    }
  }
  const bool ally = a->side % 2 == 0;
  const bool k5 = kind == 5;
  int cam;
  if (BtlMns_GetForceCameraID(a) != 0 || BtlMns_GetLargeOverNoOriginal(a) != 0) {
    // Numbers run in blocks of four, one per slot: an ally in slot 2 gets 61 + 2 = 63, or 69 + 2 =
    // 71 for kind 5.
    cam = (k5 ? (ally ? 69 : 73) : (ally ? 61 : 65)) + a->slot;
  } else if (BtlMns_GetMonsterDataSize(a) == 1) {
    const int base = BtlMns_IsArousalScaleChange(a) ? 1 : 0;
    cam = (k5 ? (ally ? 44 : 40) : (ally ? 36 : 32)) + base;
  } else {
    cam = k5 ? (ally ? 43 : 39) : (ally ? 35 : 31);
  }
  BtlCam_SetCurCam(cam);
  if (BtlMns_GetForceCameraID(a) != 0 || BtlMns_GetLargeOverNoOriginal(a) != 0) BtlCam_MnsSetAnimScale(a);
  BtlCam_SetShadowOffsetZ_Side(a->side, false);
  if (a->chr != nullptr) {
    BtlCam_SetAnimRotY(-1, a->chr->rotation.y);
    BtlCam_SetAnimOffset(-1, a->chr->position);
  }
  Btl_SetDispAll(ally, !ally);
}

void BtlTkg_SetTkgInvokeCamera(const ACTTBL* row) {
  Module& s = mod();
  BTLMNS* t = s.target;
  if (row == nullptr) return;
  // A skill of wider scope with single set still gets the view of one monster. Without a target
  // the side comes from the module.
  if (effect(row) == 7 || (scope(row) != 0 && s.single == 0) || t == nullptr) {
    BtlCam_SetCamOneSideFront(t != nullptr ? t->side : s.targetSide);
    return;
  }
  if (BtlMain_GetCombo()) BtlCombo_SetTargetCamera(t);
  BtlCam_SetCamOneMonsterFront(t);
}
