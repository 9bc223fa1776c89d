/*
 * Plays the camera paths that present each side, allies first and then enemies, as a small state
 * machine. BtlAppr_Init decides which sides are shown, and BtlAppr_Main is called frame by frame
 * until it returns 1: state 0 requests the camera data and starts the fade, 1 and 2 run one side
 * each, and 3 is done. BtlAppr_Term releases the camera data of both sides.
 */
#include "Battle/BtlAppr.h"

#include "Battle/Btl.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlMns.h"
#include "BattleView/BattleCameraResID.h"
#include "BattleView/BattleFade.h"
#include "BattleView/BattleMain.h"
#include "BattleView/BattleStaticVariable.h"

namespace {

constexpr int kResA = 0;
constexpr int kResB = 1;

struct Module {
  uint8_t ally = 0;
  uint8_t enemy = 0;
  // Starts as finished, so BtlAppr_Main returns 1 at once if BtlAppr_Init has not run.
  uint8_t state = 3;
};

Module& mod() {
  static Module m;
  return m;
}

// The side's first forced camera, unless it has large monsters of its own.
int forcedOf(int side) {
  int list[4] = {0, 0, 0, 0};
  return BtlMns_GetPrtyLargeOverNoList(side, list) == 0 ? BtlMns_GetPrtyForceCameraID(side) : 0;
}

int resourceOf(int side) {
  // A large monster decides before a forced camera, and monster data size counts only when neither
  // applies.
  if (int large = BtlMns_GetPrtyLargeOverNo(side)) return BattleCameraResID::LargeResId(large);
  if (int forced = forcedOf(side)) return BattleCameraResID::LargeResId(forced);
  return BtlMns_CheckPrtyMonsterDataSize(side, 1) ? kResB : kResA;
}

void setUp() {
  Module& md = mod();
  if (md.ally != 0) {
    BtlCam_SetMove(0, BTLCAM_ANIM);
    BtlCam_ReadAnimDataBack(0, resourceOf(0), 1);
  }
  if (md.enemy != 0) {
    const bool plain = BtlMns_GetPrtyLargeOverNo(1) == 0 && forcedOf(1) == 0;
    const bool lone = !BtlMns_CheckPrtyMonsterDataSize(1, 1) && BtlMns_GetPrtyNum(1) < 2;
    BtlCam_SetMove(1, BTLCAM_ANIM);
    BtlCam_ReadAnimDataBack(1, resourceOf(1), plain && lone ? 10 : 2);
  }
  BattleMain* view = BattleMain::GetInstance();
  if (BattleFade* fade = view != nullptr ? view->GetFade() : nullptr) {
    fade->Start(BattleFade::eScreen_Main, BattleFade::eFADE_In, 255, 15);
  }
  md.state = md.ally != 0 ? 1 : md.enemy != 0 ? 2 : 3;
}

// One frame of a side on show; true once its path has ended (the next side starts in the
// following frame).
bool show(int side, unsigned char& step) {
  // Both steps can run in one call, so the path is polled in the frame that starts it. Returning
  // step to 0 readies the static counter for the next battle.
  if (step == 0) {
    BtlCam_SetCurCam(side);
    BtlCam_LargeMnsSetAnimScale(side);
    BtlCam_SetShadowOffsetZ_Side(side, true);
    BtlCam_SetShadowLargeSettingSide(side, true);
    if (!BtlCam_DoForceCamera(side)) {
      if (side == 0) BtlCam_SetAnimRotBoss(-1, 0);
      BtlCam_SetAnimOffsetBoss(-1, side);
    } else if (BtlMns_GetPrtyForceCameraID(side) == BTLCAM_FORCE_CAMERA_DOUBLE) {
      BtlCam_SetAnimScale(2.0f);
    }
    Btl_SetDispAll(side == 0, side == 1);
    step = 10;
  }
  if (step == 10) {
    if (BtlCam_CheckPlayAnim(-1)) return false;
    step = 100;
  }
  step = 0;
  return true;
}

}  // namespace

void BtlAppr_Init() {
  const int startMode = Btl_GetStartMode();
  Module& md = mod();
  // Mode 0 shows both sides, mode 1 allies only and mode 2 enemies only: for 2, 3 >> 2 is 0 while
  // the low bit of ~2 is 1.
  md.ally = static_cast<uint8_t>((3 >> startMode) & 1);
  md.enemy = static_cast<uint8_t>(~startMode & 1);
  md.state = 0;
}

int BtlAppr_Main() {
  static unsigned char allyStep = 0;
  static unsigned char enemyStep = 0;
  static BattleStaticVariable allyVar;
  static BattleStaticVariable enemyVar;
  Module& md = mod();
  // Runs on into the chosen state in the same call; with no side to show that is 3 and the answer
  // is 1.
  if (md.state == 0) setUp();
  if (md.state == 1) {
    if (allyVar.IsEmpty()) allyVar.Set(&allyStep, 0);
    if (!show(0, allyStep)) return 0;
    md.state = md.enemy != 0 ? 2 : 3;
    return 0;
  }
  if (md.state == 2) {
    if (enemyVar.IsEmpty()) enemyVar.Set(&enemyStep, 0);
    if (!show(1, enemyStep)) return 0;
    md.state = 3;
    return 0;
  }
  return 1;
}

void BtlAppr_Term() {
  BtlCam_ReleaseAnimData(0);
  BtlCam_ReleaseAnimData(1);
}

int BtlAppr_GetState() { return mod().state; }
bool BtlAppr_IsAllyShown() { return mod().ally != 0; }
bool BtlAppr_IsEnemyShown() { return mod().enemy != 0; }
