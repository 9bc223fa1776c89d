// Gesture and move sounds, gesture effects, motion sounds, floor effects and the change of clothes.
#include <cstdint>

#include "GameData/RecordAccess.h"
#include "Tarno/Field/FieldPlayer.h"
#include "Tarno/Field/FieldPlayerCall.h"

using FieldPlayerCall::call;
using FieldPlayerCall::callHandle;

namespace {
// mState picks both the sound in MoveSeId and the effect in SetGestureEffect, so a new gesture
// state needs a case in both switches; one missing there stays silent or shows no effect.
constexpr int32_t kStateDance = 10;
constexpr int32_t kStateShock = 11;
constexpr int32_t kStateWhistle = 12;
constexpr int32_t kStateJumpOut = 17;
constexpr int32_t kStepEffect = 536;
constexpr float kHearing = 250.0f;
}  // namespace

int32_t FieldPlayer::MoveSeId(int32_t state) {
  switch (state) {
    case kStateDance: return 16777578;
    case kStateShock: return 16777577;
    case kStateWhistle: return 16777579;
    case 14:
    case 15:
    case kStateJumpOut: return 16777568;
    default: return 0;
  }
}

int32_t FieldPlayer::LadderSeId(int32_t type) {
  switch (type) {
    case 0: return 16777967;
    case 1: return 16777996;
    case 2: return 16778009;
    default: return 0;
  }
}

// Neither a gesture nor a run jump starts while walking into another area, in a run jump or in water.
bool FieldPlayer::CheckDoGesture() const {
  if (!mMayGesture || mAreaChangeMove != 0) return false;
  return mState != 14 && mState != 15 && mState != 18;
}

// The id goes along with the handle so that the hook is asked about this sound and not just about
// the handle. With the hook unset the answer is no, and StopNowGesutureSe then stops nothing.
bool FieldPlayer::CheckStopNowGestureSe() const {
  return mGestureSeHandle >= 0 && mGestureSeId >= 0 && call(m_links.sePlays, mGestureSeHandle, mGestureSeId);
}

void FieldPlayer::StopNowGesutureSe() {
  if (CheckStopNowGestureSe()) call(m_links.seStop, mGestureSeHandle);
  mGestureSeHandle = -1;
  mGestureSeId = -1;
}

void FieldPlayer::PlayMoveSE(bool loop, float frame) {
  const int32_t id = MoveSeId(mState);
  if (id == 0) return;
  // A frame of 0 or less starts the sound on the call itself. A positive one must equal the
  // animation frame exactly: JumpOutUpdate passes 15 on every update of its first step, and frames
  // 14 and 16 start nothing.
  if (frame > 0.0f && static_cast<float>(getAnimFrame()) != frame) return;
  StopNowGesutureSe();
  mGestureSeHandle = callHandle(m_links.playSeHandle, id, loop);
  mGestureSeId = id;
}

void FieldPlayer::DeleteGestureEffect() {
  if (mGestureEffectHandle >= 0) call(m_links.effectDelete, mGestureEffectHandle);
  mGestureEffectHandle = -1;
  mGestureEffect = false;
}

// The old effect goes before the state is looked at, so a state without an effect still clears the
// last one. The flag is set even if the hook hands back -1, so test the handle to learn whether an
// effect exists.
void FieldPlayer::SetGestureEffect(bool loop) {
  DeleteGestureEffect();
  int32_t effect = 0;
  switch (mState) {
    case kStateDance: effect = 520; break;
    case kStateShock: effect = 518; break;
    case kStateWhistle: effect = 519; break;
    default: return;
  }
  mGestureEffectHandle = callHandle(m_links.modelEffect, effect, GestureEffectPoint(mState), loop);
  mGestureEffect = true;
}

void FieldPlayer::PlaySeStandPrim() {
  const int32_t id = call(m_links.floorSe);
  if (id > 0) call(m_links.playerSe, id);
}

void FieldPlayer::EffectStandPrim() {
  const int32_t id = call(m_links.floorEffect);
  if (id != 0) callHandle(m_links.modelEffect, id, 0, false);
}

void FieldPlayer::SetPlayerStepPanSE() {
  const int32_t id = call(m_links.floorSe);
  if (id <= 0) return;
  const int32_t handle = callHandle(m_links.playerSe, id);
  float volume = 0.0f, pan = 0.0f;
  if (handle > 0 && getSeVolume(getPos(), kHearing, &volume, &pan)) call(m_links.seVolumePan, handle, volume, pan);
}

void FieldPlayer::playMotionSE() {
  // The sounds follow the model's animation: without a model there is no step to hear.
  if (!hasModel() || mAnimStep == 0.0f || getStepSeId() == 0) return;
  // In a demo a step id of 1 or more is played as it is, and a negative one takes the floor's
  // sound with volume and pan set by distance. On other frames control goes on to the switch,
  // where motion 29 can still act.
  if (call(m_links.demoLoaded) && isMotionSeFrame()) {
    if (getStepSeId() >= 1) call(m_links.playerSe, getStepSeId());
    else SetPlayerStepPanSE();
    return;
  }
  switch (mMotion) {
    case 10: case 11: case 12: case 17: case 25: case 27: case 28: case 30: case 31: case 32: case 60: return;
    case MOT_LADDER_UP:
    case MOT_LADDER_DOWN:
      if (isMotionSeFrame()) {
        const int32_t id = LadderSeId(call(m_links.ladderSeType));
        if (id != 0) call(m_links.playerSe, id);
      }
      return;
    case 29: {
      // Dividing by the step counts updates rather than frames, so the effect comes every sixth
      // update at any speed: with a step of 2, frames 0, 12 and 24 give 0, 6 and 12. A step of 0
      // has already returned above.
      const int16_t n = static_cast<int16_t>(static_cast<float>(getAnimFrame()) / mAnimStep);
      if (n % 6 == 0 && mAreaChangeMove == 0) call(m_links.worldEffect, kStepEffect, getPos());
      return;
    }
    default:
      if (mAreaChangeMove != 0 || !isMotionSeFrame() || mState == kStateJumpOut) return;
      PlaySeStandPrim();
      if (mMotion != 3 && mMotion != 6 && !CheckJumpMove()) EffectStandPrim();
      return;
  }
}

bool FieldPlayer::IsChangeClothesAble() const {
  return mState == 0 || mState == 2 || mState == 3 || mState == 4 || (mState >= 10 && mState <= 13);
}

// The change takes two calls, one per phase. False means either still waiting or failed;
// mClothesPhase is 0 after a failure, because it is cleared before the attempt and so does not
// retry.
bool FieldPlayer::ChangeClothes(int32_t clothes) {
  if (mClothesPhase == 1) {
    // First frame: the old model goes and the input waits for the new one.
    ChangeMotion(MOT_STAND);
    mState = 0;
    mSubStep = 0;
    DeleteSearchEffect();
    DropPriorityOffset();
    destroyModel();
    mClothesPhase = 2;
    call(m_links.inputState, -1);
    return false;
  }
  if (mClothesPhase != 2) return false;
  mClothesPhase = 0;
  bool made = true;
  if (m_clothesSwap != nullptr && *m_clothesSwap) {
    made = (*m_clothesSwap)(clothes);
  } else if (m_links.loadClothes) {
    // The worn outfit is released before the new one loads, which is why the failure path has to
    // load it again and not just rebuild the model.
    call(m_links.releaseClothes, mClothes);
    const int32_t id = m_links.loadClothes(clothes);
    made = id >= 0 && createModel(id, false);
    if (!made) {
      // An outfit that cannot be made: the player keeps what it wore.
      const int32_t old = m_links.loadClothes(mClothes);
      if (old >= 0) createModel(old, false);
    }
  }
  if (hasModel()) {
    setActive(true);
    setShadowCaster(true);
    // The field marks its objects' models as the NPCs' are marked.
    if (getModel() != nullptr) getModel()->enableUserFlags(4, true);
  }
  SetMotion_NotBlend(MOT_STAND);
  // On failure mClothes keeps its old number and the input is freed here. On success the input
  // state from the first call is left as it was.
  if (!made) {
    SetupPriorityOffset();
    call(m_links.inputState, 0);
    return false;
  }
  mModelPaused = !m_clothesFieldReady;
  if (mModelPaused) pause(true);
  setAlphaValue(calculateAlpha());
  mClothes = clothes;
  SynGame_SetPlayerClothes(clothes);
  FieldObject::update();
  SetupPriorityOffset();
  return true;
}
