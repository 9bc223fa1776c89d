#pragma once

#include <cstdint>

#include "Mobile/MathType.h"

class BattleAnimCamera;
class BattleCamera;
struct BTLMNS;

// The battle's one camera: 85 numbered slots (fixed, function or animation cameras), the slot
// on show, one-frame offsets, a damped move toward goals, a breath movement and the scale of
// animation cameras. BtlCam_Update writes eye and target into the view's camera each frame.

constexpr int kBtlCamSlotNum = 85;

enum { BTLCAM_FIXED = 0, BTLCAM_FUNC = 1, BTLCAM_ANIM = 2 };

struct CAMANM {
  uint8_t play;
  uint8_t hold;
  Vop::Mobile::Vector3 eye;
  Vop::Mobile::Vector3 tgt;
  Vop::Mobile::Vector3 offset;
  float rotY;
  BattleAnimCamera* camera;
};

struct CAMFUNC {
  int (*func)(CAMFUNC*);
  uint32_t param[4];
  Vop::Mobile::Vector3 work[4];
  Vop::Mobile::Vector3 eye;
  Vop::Mobile::Vector3 tgt;
};

struct BTLCAM_MOVE {
  uint8_t use;
  uint8_t type;
  Vop::Mobile::Vector3 eye;
  Vop::Mobile::Vector3 tgt;
  CAMANM anm;
  CAMFUNC func;
};

struct BTLCAM {
  BattleCamera* camera;
  int16_t curCam;
  uint8_t pause;
  uint8_t curCamLock;
  BTLCAM_MOVE move[kBtlCamSlotNum];
  Vop::Mobile::Vector3 eyeOffset;
  Vop::Mobile::Vector3 tgtOffset;
  uint8_t breActive;
  uint8_t breType;
  uint8_t breStep;
  uint16_t breCount;
  uint16_t breLength;
  float breAmp;
  uint8_t moveTgtMode;
  Vop::Mobile::Vector3 eyeMove;
  Vop::Mobile::Vector3 tgtMove;
  Vop::Mobile::Vector3 eyeGoal;
  Vop::Mobile::Vector3 tgtGoal;
  float animScale;
};

// --- set-up and life ---
void BtlCam_Init();
void BtlCam_Term();
int BtlCam_SetMove(int slot, uint8_t kind);
int BtlCam_SetEye(int slot, float x, float y, float z);
int BtlCam_SetTgt(int slot, float x, float y, float z);
// Null freezes the view's present eye (target) in the fixed slot.
void BtlCam_SetStopEye(int slot, const Vop::Mobile::Vector3* eye);
void BtlCam_SetStopTgt(int slot, const Vop::Mobile::Vector3* target);
int BtlCam_SetFunc(int slot, int (*func)(CAMFUNC*));
uint32_t BtlCam_SetFuncParam(int slot, int index, uint32_t value);
int BtlCam_ReadAnimData(int slot, int resId, int anim);
int BtlCam_ReadAnimDataBack(int slot, int resId, int anim);
int BtlCam_ReleaseAnimData(int slot);
int BtlCam_Update();
int BtlCam_BreCamera();
int BtlCam_Draw();

// --- choosing and controlling the view ---
int BtlCam_SetCurCam(int slot);
int BtlCam_GetCurCam();
void BtlCam_SetCurCamLock(bool on);
bool BtlCam_GetCurCamLock();
int BtlCam_SetPause(int on);
int BtlCam_PlayAnim(int slot);
bool BtlCam_CheckPlayAnim(int slot);
CAMANM* BtlCam_GetCanAnim(int slot);
void BtlCam_SetAnimLoop(int slot, bool loop);
void BtlCam_SetAnimScale(float scale);
float BtlCam_GetAnimScale();
void BtlCam_SetAnimRotY(int slot, float radians);
void BtlCam_SetAnimOffset(int slot, const Vop::Mobile::Vector3& offset);
void BtlCam_SetEyeOffset(float x, float y, float z);
void BtlCam_SetTgtOffset(float x, float y, float z);
void BtlCam_SetMoveTgt(const Vop::Mobile::Vector3& eyeGoal, const Vop::Mobile::Vector3& tgtGoal);
void BtlCam_ResetMoveTgt();
void BtlCam_ClearMoveTgt();
void BtlCam_StartBreCamera(uint8_t type, int32_t length, int32_t step, float amplitude);
// The camera's breath of the effects' frame commands 1 (pulse) and 2 (shake).
void BtlCam_StartBreathPulse(int length, int step, int amplitude);
void BtlCam_StartBreathShake(int length, int step, int amplitude);
Vop::Mobile::Vector3 BtlCam_GetEye();
Vop::Mobile::Vector3 BtlCam_GetTgt();
Vop::Mobile::Vector3 BtlCam_GetCurCamBaseEye();
Vop::Mobile::Vector3 BtlCam_GetCurCamBaseTgt();
void BtlCam_SetFarClip(float distance);
int BtlCam_EfcBlurrZoom();

// --- the shadow camera ---
void BtlCam_ResetShadowHeight();
void BtlCam_SetShadowHeight(float size);
void BtlCam_SetShadowOffsetScaleZ(float z);
void BtlCam_SetShadowOffsetZ_Side(int side, bool far);
void BtlCam_SetShadowLargeSetting(const BTLMNS* m, bool far);
void BtlCam_SetShadowLargeSettingSide(int side, bool far);
int BtlCam_SizeToType(int size);

// --- slots and views of a battle ---
// Declares and loads the slots of a fight (the turn machine's start of a fight).
void BtlCam_LoadSlots();
void BtlCam_SetCamOneMonsterFront(BTLMNS* m);
void BtlCam_SetCamOneSideFront(int side);
int BtlCam_GetCommandWaitCamType(int side);
void BtlCam_CommandWaitCamInit();
void BtlCam_CommandWaitCamUpdate();
bool BtlCam_DoForceCamera(int side);
// The forced camera that shows its monster at twice the size.
constexpr int BTLCAM_FORCE_CAMERA_DOUBLE = 151;
void BtlCam_MnsSetAnimScale(const BTLMNS* m);
void BtlCam_LargeMnsSetAnimScale(int side);
void BtlCam_SetAnimRotSide(int slot, int side);
void BtlCam_SetAnimRotBoss(int slot, int side);
void BtlCam_SetAnimOffsetBoss(int slot, int side);

// The record as it stands, for the view's own checks and tests.
const BTLCAM& BtlCam_GetWork();
