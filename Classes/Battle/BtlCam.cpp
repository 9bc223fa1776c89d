/*
 * Holds the battle's camera slots and works out, once per update, the eye and target of the one on
 * show. A slot is declared with a kind (fixed, function or animation) before its setters accept
 * it, and BtlCam_SetCurCam then puts it on show. BtlCam_Update takes the slot's picture, adds the
 * one-frame offsets and the eased move toward a goal, and lets the breath effect prepare the
 * offsets for the next frame. The result goes to the view's camera, or to two vectors of the
 * module when there is none. All of this shares one static record, which BtlCam_Init prepares and
 * BtlCam_Term clears.
 */
#include "Battle/BtlCam.h"

#include <cmath>
#include <cstring>

#include "Battle/Btl.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSnd.h"
#include "BattleView/BattleAnimCamera.h"
#include "BattleView/BattleCamera.h"
#include "BattleView/BattleFade.h"
#include "BattleView/BattleMain.h"
#include "BattleView/BattleMap.h"
#include "BattleView/BattleStaticVariable.h"
#include "Graphics/ShadowCamera.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/MathAngle.h"

namespace {

using Vop::Mobile::Vector3;

constexpr uint32_t kBlurZoomSe = 0x1000304;
constexpr float kShadowSize = 510.0f;
constexpr int kStillSlot = 51;

struct Module {
  BTLCAM cam;
  // The picture when the battle has no view camera (auto battle, engine tests).
  Vector3 ownEye;
  Vector3 ownTgt;
  // The breath's jitter: a sequence of its own, so the presentation never draws from the
  // battle's random numbers that both duel peers must share.
  uint32_t jitter = 1;
};

Module& mod() {
  static Module m;
  return m;
}

BTLCAM& cam() { return mod().cam; }

// Zeroing also sets curCam to 0 and animScale to 0, which is why BtlCam_Init puts -1 and 1.0 back
// afterwards.
void clearRecord() {
  std::memset(static_cast<void*>(&cam()), 0, sizeof(BTLCAM));
}

BattleMain* view() { return BattleMain::GetInstance(); }

// Returns a reference because BtlCam_Update writes the finished picture through it as well as
// reading it.
Vector3& viewEye() { return cam().camera != nullptr ? cam().camera->eye : mod().ownEye; }
Vector3& viewTgt() { return cam().camera != nullptr ? cam().camera->target : mod().ownTgt; }

BattleAnimCameraManager* animCameras() {
  BattleMain* v = view();
  return v != nullptr ? v->GetAnimCameraMan() : nullptr;
}

ShadowCamera* shadow() {
  BattleMain* v = view();
  return v != nullptr ? v->GetShadowCamera() : nullptr;
}

// -1 is the slot on show; null for a slot outside 0-84 or not declared.
BTLCAM_MOVE* slotOf(int slot) {
  // curCam is itself -1 until a camera has been chosen, so the range check has to come after this
  // replacement.
  if (slot == -1) slot = cam().curCam;
  if (slot < 0 || slot >= kBtlCamSlotNum) return nullptr;
  BTLCAM_MOVE* m = &cam().move[slot];
  return m->use != 0 ? m : nullptr;
}

// Also null when the slot has another kind, so a setter meant for one kind leaves slots of the
// other kinds untouched.
BTLCAM_MOVE* slotOf(int slot, uint8_t kind) {
  BTLCAM_MOVE* m = slotOf(slot);
  return m != nullptr && m->type == kind ? m : nullptr;
}

// A linear congruential step scaled to the range 0 to 1; float rounding can bring the top value to
// exactly 1. From the seed 1 the first result is about 0.257, and BtlCam_Init restores that seed,
// so each battle repeats the same sequence.
float jitter() {
  uint32_t& s = mod().jitter;
  s = s * 1103515245u + 12345u;
  return static_cast<float>((s >> 1) & 0x7FFFFFFFu) * (1.0f / 2147483648.0f);
}

// Turns about the vertical axis by an angle in radians: a quarter turn takes (0, 0, 1) to (1, 0,
// 0).
Vector3 rotateY(const Vector3& v, float a) {
  const float c = std::cos(a);
  const float s = std::sin(a);
  return Vector3(v.x * c + v.z * s, v.y, -v.x * s + v.z * c);
}

// Eye and target of an animation slot with a camera, before the offsets.
void animPicture(BTLCAM_MOVE& m, Vector3& eye, Vector3& tgt) {
  CAMANM& a = m.anm;
  if (a.play != 0) {
    Vector3 e = a.camera->GetEye();
    Vector3 t = a.camera->GetTarget();
    if (a.rotY != 0.0f) {
      e = rotateY(e, a.rotY);
      t = rotateY(t, a.rotY);
    }
    // The path is rotated about its own origin first and then moved to the offset. Swapping the
    // two would swing the offset around as well.
    a.eye = e + a.offset;
    a.tgt = t + a.offset;
    // Tested after the sample is stored, so the last picture of the path stays in eye and tgt and
    // remains on show when play goes to 0.
    if (a.camera->CheckAnimEnd()) a.play = 0;
  }
  // Hold lasts a single update: the picture already on view is used in place of the animation's,
  // and the flag clears itself.
  if (a.hold != 0) {
    a.hold = 0;
    eye = viewEye();
    tgt = viewTgt();
  } else {
    eye = a.eye;
    tgt = a.tgt;
    a.camera->SetAnimStepFrame(Btl_GetQuickLevelToFrame());
  }
  // Scales the distance from the offset, not from the world origin: with an offset of 10, an eye
  // at 30 and a scale of 1.5, the eye lands at 40. The stored a.eye and a.tgt stay unscaled, so an
  // ended animation does not drift from frame to frame.
  const float k = cam().animScale;
  tgt = a.offset + (tgt - a.offset) * k;
  eye = a.offset + (eye - a.offset) * k;
}

// Which side's giant switches a slot to the giant depth of field: 0 allies, 1 enemies, 2
// either, -1 never.
int giantSideOf(int slot) {
  switch (slot) {
    case 0: case 16: case 24: case 25: case 30: case 53: case 54: case 55: case 56:
    case 77: case 78: case 79: case 80:
      return 0;
    case 1: case 2: case 3: case 4: case 15: case 23: case 26: case 29: case 49:
    case 57: case 58: case 59: case 60: case 81: case 82: case 83: case 84:
      return 1;
    default:
      return slot >= 5 && slot <= 12 ? 2 : -1;
  }
}

// Sets one of the two modes on each call, so the giant setting does not linger after a switch to
// an ordinary slot. Slot 5, for example, looks for a giant on both sides, slot 0 only among the
// allies.
void setDepthOfField(int slot) {
  BattleMain* v = view();
  BattleMap* map = v != nullptr ? v->GetMap() : nullptr;
  if (map == nullptr) return;
  const int side = giantSideOf(slot);
  const bool giant = (side == 0 || side == 2 ? BtlMns_CheckPrtyMonsterDataSize(0, 3) : false) ||
                     (side == 1 || side == 2 ? BtlMns_CheckPrtyMonsterDataSize(1, 3) : false);
  if (giant) {
    map->SetTeraBattleDepthOfField();
  } else {
    map->SetNormalBattleDepthOfField();
  }
}

}  // namespace

// --- set-up and life ---

void BtlCam_Init() {
  // Only the record is cleared here; animation cameras still loaded are deleted by BtlCam_Term,
  // which therefore has to run before a new set-up.
  clearRecord();
  cam().curCam = -1;
  cam().animScale = 1.0f;
  BattleMain* v = view();
  cam().camera = v != nullptr ? v->GetCamera() : nullptr;
  mod().ownEye = Vector3();
  mod().ownTgt = Vector3();
  mod().jitter = 1;
}

void BtlCam_Term() {
  BattleAnimCameraManager* manager = animCameras();
  for (int slot = 0; slot < kBtlCamSlotNum; ++slot) {
    BTLCAM_MOVE& m = cam().move[slot];
    if (m.type == BTLCAM_ANIM && m.anm.camera != nullptr) {
      // The manager knows its cameras by slot number. It must be told before the record is
      // cleared, since the record is what shows which slots have one.
      if (manager != nullptr) manager->Delete(slot);
      m.anm = CAMANM{};
    }
  }
  clearRecord();
}

// A slot can be declared once: a second call returns 0 and keeps the first kind, and the slot
// becomes free again only when the whole record is cleared.
int BtlCam_SetMove(int slot, uint8_t kind) {
  if (slot < 0 || slot >= kBtlCamSlotNum || cam().move[slot].use != 0) return 0;
  cam().move[slot].use = 1;
  cam().move[slot].type = kind;
  return 1;
}

int BtlCam_SetEye(int slot, float x, float y, float z) {
  BTLCAM_MOVE* m = slotOf(slot, BTLCAM_FIXED);
  if (m == nullptr) return 0;
  m->eye = Vector3(x, y, z);
  return 1;
}

int BtlCam_SetTgt(int slot, float x, float y, float z) {
  BTLCAM_MOVE* m = slotOf(slot, BTLCAM_FIXED);
  if (m == nullptr) return 0;
  m->tgt = Vector3(x, y, z);
  return 1;
}

// A null eye freezes the one on view at this moment, which lets a fixed slot take over from a
// moving camera without a jump. BtlCam_SetStopTgt does the same for the target.
void BtlCam_SetStopEye(int slot, const Vector3* eye) {
  if (BTLCAM_MOVE* m = slotOf(slot, BTLCAM_FIXED)) m->eye = eye != nullptr ? *eye : viewEye();
}

void BtlCam_SetStopTgt(int slot, const Vector3* target) {
  if (BTLCAM_MOVE* m = slotOf(slot, BTLCAM_FIXED)) m->tgt = target != nullptr ? *target : viewTgt();
}

// Refused while the slot already has a function, so a running one is not replaced and its
// parameters and picture are not wiped.
int BtlCam_SetFunc(int slot, int (*func)(CAMFUNC*)) {
  BTLCAM_MOVE* m = slotOf(slot, BTLCAM_FUNC);
  if (m == nullptr || m->func.func != nullptr) return 0;
  m->func = CAMFUNC{};
  m->func.func = func;
  return 1;
}

// Returns the previous value, and also 0 when refused, so 0 does not prove success. Set parameters
// after BtlCam_SetCurCam, which zeroes all of them for a function slot.
uint32_t BtlCam_SetFuncParam(int slot, int index, uint32_t value) {
  BTLCAM_MOVE* m = slotOf(slot, BTLCAM_FUNC);
  if (m == nullptr || index < 0 || index > 3) return 0;
  const uint32_t old = m->func.param[index];
  m->func.param[index] = value;
  return old;
}

// Refuses a slot that still holds a camera; release it first. Loading does not start the path:
// play stays 0 until the slot is chosen or BtlCam_PlayAnim is called.
int BtlCam_ReadAnimData(int slot, int resId, int anim) {
  BTLCAM_MOVE* m = slotOf(slot, BTLCAM_ANIM);
  BattleAnimCameraManager* manager = animCameras();
  if (m == nullptr || m->anm.camera != nullptr || manager == nullptr) return 0;
  m->anm = CAMANM{};
  m->anm.camera = manager->create(slot, resId, anim);
  return m->anm.camera != nullptr ? 1 : 0;
}

int BtlCam_ReadAnimDataBack(int slot, int resId, int anim) { return BtlCam_ReadAnimData(slot, resId, anim); }

int BtlCam_ReleaseAnimData(int slot) {
  BTLCAM_MOVE* m = slotOf(slot, BTLCAM_ANIM);
  if (m == nullptr || m->anm.camera == nullptr) return 0;
  if (BattleAnimCameraManager* manager = animCameras()) manager->Delete(slot);
  // Only the animation data is emptied. The slot stays declared as an animation slot, so other
  // data can be read into it.
  m->anm = CAMANM{};
  return 1;
}

int BtlCam_Update() {
  BTLCAM& c = cam();
  // A pause stops everything below, so the offsets, the eased move and the breath all resume where
  // they stood.
  if (c.pause != 0) return 0;
  if (BTLCAM_MOVE* m = slotOf(c.curCam)) {
    Vector3 eye;
    Vector3 tgt;
    switch (m->type) {
      case BTLCAM_FIXED:
        eye = m->eye;
        tgt = m->tgt;
        break;
      case BTLCAM_FUNC:
        if (m->func.func != nullptr) m->func.func(&m->func);
        eye = m->func.eye;
        tgt = m->func.tgt;
        break;
      default:
        if (m->anm.camera != nullptr) {
          animPicture(*m, eye, tgt);
        } else {
          eye = viewEye();
          tgt = viewTgt();
        }
        break;
    }
    viewEye() = eye + c.eyeOffset;
    viewTgt() = tgt + c.tgtOffset;
  }
  // Offsets count for one update only. They are cleared after use and before BtlCam_BreCamera at
  // the end, which writes those for the next frame; clearing them later would erase the breath.
  c.eyeOffset = Vector3();
  c.tgtOffset = Vector3();
  if (c.moveTgtMode != 0) {
    const Vector3 e = viewEye();
    const Vector3 t = viewTgt();
    if (c.moveTgtMode == 1) {
      // Each update covers a third of what is left: for a goal 90 away the move is 30, then 50,
      // then about 63. The goal is compared with the slot's fresh picture, so a moving camera is
      // followed too.
      c.eyeMove = c.eyeMove + (c.eyeGoal - (e + c.eyeMove)) / 3.0f;
      c.tgtMove = c.tgtMove + (c.tgtGoal - (t + c.tgtMove)) / 3.0f;
    } else if (c.moveTgtMode == 2) {
      // Mode 2 halves the move at each update, easing the view back to the slot's own picture.
      c.eyeMove = c.eyeMove * 0.5f;
      c.tgtMove = c.tgtMove * 0.5f;
    }
    viewEye() = e + c.eyeMove;
    viewTgt() = t + c.tgtMove;
  }
  BtlCam_BreCamera();
  return 0;
}

// Returns 1 only in the update that ends the effect. breCount is both the elapsed length and the
// phase in degrees: with length 60 and step 4 it runs through 0, 4 and so on to 60, so the effect
// lasts 16 updates.
int BtlCam_BreCamera() {
  BTLCAM& c = cam();
  if (c.breActive == 0 || c.breType > 1) return 0;
  // A length of 0 ends after one frame at full strength.
  const unsigned q = c.breLength != 0 ? (static_cast<unsigned>(c.breCount) * 90u) / c.breLength : 0u;
  // The fade is a quarter cosine over the length: 1 at the start, about 0.71 at half way (q is 45)
  // and 0 at the end.
  const float e = Vop::Mobile::Math::CosDeg(static_cast<float>(q));
  if (c.breType == 0) {
    const float v = Vop::Mobile::Math::CosDeg(static_cast<float>(c.breCount)) * e * c.breAmp;
    // The jitter stays within about 0.31 of the amplitude either way, 2.5 for an amplitude of 8,
    // and is not faded by e. Despite their names, hx and hz both shift the x axis, one for the eye
    // and one for the target.
    const float hx = (jitter() - 0.5f) * 5.0f * 0.25f * (c.breAmp * 0.5f);
    const float hz = (jitter() - 0.5f) * 5.0f * 0.25f * (c.breAmp * 0.5f);
    c.eyeOffset = Vector3(hx, v, 0.0f);
    c.tgtOffset = Vector3(hz, -0.5f * v, 0.0f);
  } else {
    Vector3 line = viewTgt() - viewEye();
    const float len = line.length();
    // With eye and target on the same point there is no direction to move in; the line stays zero,
    // and so does the offset, instead of dividing by zero.
    if (len > 0.0f) line = line / len;
    c.eyeOffset = line * (Vop::Mobile::Math::SinDeg(static_cast<float>(c.breCount)) * e * c.breAmp);
    c.tgtOffset = Vector3();
  }
  c.breCount = static_cast<uint16_t>(c.breCount + c.breStep);
  if (c.breCount > c.breLength) {
    c.breActive = 0;
    return 1;
  }
  return 0;
}

int BtlCam_Draw() { return 1; }

// --- choosing and controlling the view ---

int BtlCam_SetCurCam(int slot) {
  BTLCAM& c = cam();
  c.animScale = 1.0f;
  // Only the low byte counts, so -1 becomes 255 and is refused. A refusal returns -1, otherwise
  // the slot shown before is returned, which is also -1 on the first choice. The animation scale
  // is reset even when the choice is refused.
  const int n = slot & 0xFF;
  int result = -1;
  if (n < kBtlCamSlotNum && c.curCamLock == 0 && c.move[n].use != 0) {
    result = c.curCam;
    c.curCam = static_cast<int16_t>(n);
    BTLCAM_MOVE& m = c.move[n];
    if (m.type == BTLCAM_FUNC) {
      std::memset(m.func.param, 0, sizeof m.func.param);
    } else if (m.type == BTLCAM_ANIM) {
      m.anm.rotY = 0.0f;
      m.anm.offset = Vector3();
      if (m.anm.camera != nullptr) {
        // Switching the camera off and on starts its path again.
        m.anm.play = 0;
        m.anm.camera->SetActive(false);
        m.anm.play = 1;
        m.anm.camera->SetActive(true);
        m.anm.camera->SetAnimStepFrame(Btl_GetQuickLevelToFrame());
      }
    }
    setDepthOfField(n);
  }
  // The still slot keeps the shadow settings in force. Any other number resets them, even if the
  // camera was not switched, so shadow settings belong after this call.
  if (n != kStillSlot) BtlCam_ResetShadowHeight();
  return result;
}

int BtlCam_GetCurCam() { return cam().curCam; }
void BtlCam_SetCurCamLock(bool on) { cam().curCamLock = on ? 1 : 0; }
bool BtlCam_GetCurCamLock() { return cam().curCamLock != 0; }

// Returns the previous setting so that a caller can restore it.
int BtlCam_SetPause(int on) {
  const int old = cam().pause;
  cam().pause = on != 0 ? 1 : 0;
  return old;
}

// Starts the slot's animation without putting it on show. Unlike BtlCam_SetCurCam, it keeps the
// rotation and offset and does not switch the camera off first to start the path again.
int BtlCam_PlayAnim(int slot) {
  BTLCAM_MOVE* m = slotOf(slot, BTLCAM_ANIM);
  if (m == nullptr || m->anm.camera == nullptr) return 0;
  cam().animScale = 1.0f;
  m->anm.play = 1;
  m->anm.camera->SetActive(true);
  m->anm.camera->SetAnimStepFrame(Btl_GetQuickLevelToFrame());
  return 1;
}

bool BtlCam_CheckPlayAnim(int slot) {
  if (slot == -1) slot = cam().curCam;
  // Only the slot on show is advanced and has its play flag cleared at the end, so the flag of
  // another slot would say nothing about its progress.
  if (slot < 0 || slot != cam().curCam) return false;
  const BTLCAM_MOVE* m = slotOf(slot, BTLCAM_ANIM);
  return m != nullptr && m->anm.play != 0;
}

// Takes a real slot number, not -1, and the camera inside the result may still be null.
CAMANM* BtlCam_GetCanAnim(int slot) {
  if (slot < 0 || slot >= kBtlCamSlotNum || cam().move[slot].type != BTLCAM_ANIM) return nullptr;
  return &cam().move[slot].anm;
}

void BtlCam_SetAnimLoop(int slot, bool loop) {
  BTLCAM_MOVE* m = slotOf(slot, BTLCAM_ANIM);
  if (m != nullptr && m->anm.camera != nullptr) m->anm.camera->SetLoop(loop);
}

// Choosing a camera or playing an animation sets the scale back to 1, so set it after those.
void BtlCam_SetAnimScale(float scale) { cam().animScale = scale; }
float BtlCam_GetAnimScale() { return cam().animScale; }

void BtlCam_SetAnimRotY(int slot, float radians) {
  // While the view is locked, a caller whose camera choice was refused must not turn or shift the
  // locked picture.
  if (cam().curCamLock != 0) return;
  if (BTLCAM_MOVE* m = slotOf(slot, BTLCAM_ANIM)) m->anm.rotY = radians;
}

void BtlCam_SetAnimOffset(int slot, const Vector3& offset) {
  if (cam().curCamLock != 0) return;
  if (BTLCAM_MOVE* m = slotOf(slot, BTLCAM_ANIM)) m->anm.offset = offset;
}

void BtlCam_SetEyeOffset(float x, float y, float z) { cam().eyeOffset = Vector3(x, y, z); }
void BtlCam_SetTgtOffset(float x, float y, float z) { cam().tgtOffset = Vector3(x, y, z); }

void BtlCam_SetMoveTgt(const Vector3& eyeGoal, const Vector3& tgtGoal) {
  cam().moveTgtMode = 1;
  cam().eyeGoal = eyeGoal;
  cam().tgtGoal = tgtGoal;
}

// Eases the move back to nothing over the following updates, whereas BtlCam_ClearMoveTgt drops it
// at once and the picture jumps.
void BtlCam_ResetMoveTgt() {
  cam().moveTgtMode = 2;
  cam().eyeGoal = Vector3();
  cam().tgtGoal = Vector3();
}

void BtlCam_ClearMoveTgt() {
  cam().moveTgtMode = 0;
  cam().eyeMove = Vector3();
  cam().tgtMove = Vector3();
  cam().eyeGoal = Vector3();
  cam().tgtGoal = Vector3();
}

// Replaces an effect already running. The length is cut to 16 bits and the step to 8, and the step
// must not come out as 0, or the count would stand still and the effect would not end.
void BtlCam_StartBreCamera(uint8_t type, int32_t length, int32_t step, float amplitude) {
  BTLCAM& c = cam();
  c.breActive = 1;
  c.breType = type;
  c.breCount = 0;
  c.breLength = static_cast<uint16_t>(length);
  c.breStep = static_cast<uint8_t>(step);
  c.breAmp = amplitude;
}

void BtlCam_StartBreathPulse(int length, int step, int amplitude) {
  BtlCam_StartBreCamera(1, length, step, static_cast<float>(amplitude));
}

void BtlCam_StartBreathShake(int length, int step, int amplitude) {
  BtlCam_StartBreCamera(0, length, step, static_cast<float>(amplitude));
}

Vector3 BtlCam_GetEye() { return viewEye(); }
Vector3 BtlCam_GetTgt() { return viewTgt(); }
// Takes the eased move out again but still contains the one-frame offset added by the last update.
Vector3 BtlCam_GetCurCamBaseEye() { return viewEye() - cam().eyeMove; }
Vector3 BtlCam_GetCurCamBaseTgt() { return viewTgt() - cam().tgtMove; }

void BtlCam_SetFarClip(float distance) {
  if (cam().camera == nullptr) return;
  if (Vop::Mobile::Base::CameraBase* base = cam().camera->GetCurrentCamera()) base->SetFar(distance);
}

// Meant to be called once per frame until it returns 1. The sound plays on call 1, the fade starts
// on call 32, and call 46 returns 1 and resets the count for the next use.
int BtlCam_EfcBlurrZoom() {
  static unsigned char calls = 0;
  static BattleStaticVariable callsVar;
  if (callsVar.IsEmpty()) callsVar.Set(&calls, 0);
  ++calls;
  if (calls == 1) BtlSnd_PlaySe(kBlurZoomSe, 0);
  if (calls == 32) {
    BattleMain* v = view();
    if (BattleFade* fade = v != nullptr ? v->GetFade() : nullptr) {
      fade->Start(BattleFade::eScreen_Main, BattleFade::eFADE_Out, 255, 15);
    }
  }
  if (calls < 46) return 0;
  calls = 0;
  return 1;
}

// --- the shadow camera ---

void BtlCam_ResetShadowHeight() {
  BtlCam_SetShadowHeight(kShadowSize);
  BtlCam_SetShadowOffsetScaleZ(0.0f);
}

void BtlCam_SetShadowHeight(float size) {
  if (ShadowCamera* s = shadow()) s->UpdateProjection(size);
}

void BtlCam_SetShadowOffsetScaleZ(float z) {
  if (ShadowCamera* s = shadow()) s->m_offset_scale_z = z;
}

void BtlCam_SetShadowOffsetZ_Side(int side, bool far) {
  // The sign follows the side, so the shadow area shifts in opposite directions for allies and
  // enemies. Other side values change nothing.
  if (side == 0) BtlCam_SetShadowOffsetScaleZ(far ? 0.45f : 0.3f);
  if (side == 1) BtlCam_SetShadowOffsetScaleZ(far ? -0.45f : -0.3f);
}

void BtlCam_SetShadowLargeSetting(const BTLMNS* m, bool far) {
  if (BtlMns_GetLarge(m)) BtlCam_SetShadowHeight(far ? 1900.0f : 1200.0f);
}

void BtlCam_SetShadowLargeSettingSide(int side, bool far) {
  // One large monster is enough to widen the shadow area, and smaller ones after it do not narrow
  // it again.
  for (int slot = 0; slot < 4; ++slot) {
    const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    if (BtlMns_CheckExsit(m)) BtlCam_SetShadowLargeSetting(m, far);
  }
}

// The upper bounds belong to the lower type: size 5 gives 2 and size 6 gives 3. Sizes from 9 up
// share type 4.
int BtlCam_SizeToType(int size) {
  if (size <= 0) return 0;
  if (size <= 2) return 1;
  if (size <= 5) return 2;
  if (size <= 8) return 3;
  return 4;
}

const BTLCAM& BtlCam_GetWork() { return cam(); }
