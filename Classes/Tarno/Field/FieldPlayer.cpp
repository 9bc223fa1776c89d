#include "FieldPlayer.h"

#include <cmath>

#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "Math/Angle.h"

namespace {
constexpr float kPi = 3.1415927f;
constexpr int32_t kStateJump = 14;
constexpr int32_t kStateJumpPlace = 15;
constexpr int32_t kStateLadder = 5;
}  // namespace

int32_t FieldPlayer::GetDanceMotionNum() const {
  const bool flag = SynGame_GetEvtBitFlg(131) != 0;
  if (mSubAction == 1) return flag ? 61 : 44;
  if (mSubAction == 2) return flag ? 62 : 45;
  return 0;
}

bool FieldPlayer::IsStickInput(float stickX, float stickY, float cameraDir, bool autoRun, float out[2]) const {
  out[0] = out[1] = 0.0f;
  if (autoRun && mState == kStateLadder) return false;
  if (stickX == 0.0f && stickY == 0.0f) return false;
  const float a = cameraDir + kPi;
  const float c = std::cos(a), s = std::sin(a);
  out[0] = stickX * c - stickY * s;
  out[1] = stickX * s + stickY * c;
  return true;
}

int32_t FieldPlayer::calculateAlpha() const {
  if (mTalkKind == 0) return 0;
  if (mStealth != 0) return kStealthAlpha;
  return kAlphaMax;
}

void FieldPlayer::CheckJumpPlaceMove(bool placeTouched) {
  if (mState == kStateJump && placeTouched) mState = kStateJumpPlace;
}

bool FieldPlayer::StartLadder(LadderEnd end, float angle, float top, int32_t partner) {
  if (partner < 0) {
    // The move has nowhere to lead: stand and give the input back.
    mState = 0;
    mBusy = 0;
    mSubStep = 0;
    return false;
  }
  mState = kStateLadder;
  mBusy = 1;
  mSubStep = 1;
  if (end == LadderEnd::Lower) {
    mDir = Vop::AdjustAngle(angle + kPi);
    mLadderReversed = true;
  } else {
    mDir = Vop::AdjustAngle(angle);
    mLadderReversed = false;
    mPos[1] = top - kLadderTopDrop;
  }
  return true;
}

float FieldPlayer::JumpOutSpeed(int32_t frame) {
  if (frame < 10) return 1.0f;
  if (frame < 15) return 1.0f / 3.0f;
  if (frame < 20) return 1.0f / 5.0f;
  return 0.0f;
}

float FieldPlayer::JumpOutDrop(float drop, float depthUnderLedge, float lastDrop) {
  return depthUnderLedge < 20.0f ? lastDrop : drop;
}

bool FieldPlayer::CanSwim() { return SynGame_GetEvtBitFlg(2) != 0; }

int32_t FieldPlayer::TrapDamage(int32_t baseMaxHp) {
  const int32_t d = static_cast<int32_t>(std::floor(static_cast<double>(baseMaxHp) * 0.05));
  return d < 1 ? 1 : d;
}

int32_t FieldPlayer::TrapWalk(float walked, float toramanaDistance, int32_t baseMaxHp, int32_t* hp) {
  if (toramanaDistance > 0.0f || hp == nullptr) return 0;
  bool hurt = false;
  if (mTrapWalked < 0.0f) {
    mTrapWalked = 0.0f;
    hurt = true;
  } else {
    mTrapWalked += walked;
    if (mTrapWalked >= kTrapStep) {
      mTrapWalked -= kTrapStep;
      hurt = true;
    }
  }
  if (!hurt || *hp <= 1) return 0;
  const int32_t before = *hp;
  *hp = before - TrapDamage(baseMaxHp);
  if (*hp < 1) *hp = 1;
  return before - *hp;
}

bool FieldPlayer::MayStartGesture(bool inWater) const {
  return mAreaChangeMove == 0 && mState != kStateJump && mState != kStateJumpPlace && !inWater;
}

bool FieldPlayer::SetClothesFromSave(int32_t clothes) {
  if (clothes < 0 || clothes >= kClothesCount) return false;
  mClothes = clothes;
  return true;
}

bool FieldPlayer::IsChangeClothes() const { return SynGame_GetPlayerClothes() != mClothes; }

bool FieldPlayer::UpdateChangeClothes(bool fieldReady) {
  const int32_t saved = SynGame_GetPlayerClothes();
  if (saved == mClothes && mClothesPhase == 0) return false;
  if (saved < 0 || saved >= kClothesCount) return false;
  if (mClothesPhase == 0) mClothesPhase = 1;
  if (mClothesPhase == 1) {
    // First frame: the old model goes.
    mMotion = 0;
    mState = 0;
    mSubStep = 0;
    mClothesPhase = 2;
    return false;
  }
  mClothes = saved;
  mMotion = 0;
  mModelPaused = !fieldReady;
  mClothesPhase = 0;
  return true;
}

int32_t FieldPlayer::PickSearchTarget(const std::vector<Target>& targets, bool autoRun) {
  int32_t best = -1;
  for (size_t i = 0; i < targets.size(); ++i) {
    const Target& t = targets[i];
    if (autoRun && (t.water || t.land || t.airPlate || (t.kind == TargetKind::Item && t.itemKind == 8))) continue;
    if (best < 0) {
      best = static_cast<int32_t>(i);
      continue;
    }
    const Target& b = targets[static_cast<size_t>(best)];
    if (t.distance < b.distance || (t.distance == b.distance && t.kind < b.kind)) best = static_cast<int32_t>(i);
  }
  return best;
}

bool FieldPlayer::IsJumpButtonOffered(bool inWater, bool inHole, bool autoRun, bool offer) const {
  if (inWater || inHole || !autoRun || offer) return false;
  if (mState == kStateJump || mState == kStateJumpPlace || mAreaChangeMove != 0) return false;
  return true;
}

void FieldPlayer::UpdateEffectExit() {
  if (mEffectExitFrame < 0) return;
  if (++mEffectExitFrame >= 50) {
    SetDisp(false);
    mEffectExitFrame = -1;
  }
}

float FieldPlayer::StoredDir(float dir) {
  while (dir > kPi || dir < -kPi) dir = Vop::AdjustAngle(dir);
  return dir;
}

bool FieldPlayer::StartBridgeCrossing(bool gimmickOnMap) {
  if (!gimmickOnMap) {
    mState = 0;
    mBusy = 0;
    return false;
  }
  mBusy = 1;
  return true;
}

int32_t FieldPlayer::PickChangePoint(const std::vector<bool>& enabled, const std::vector<bool>& touched) {
  const size_t n = enabled.size() < touched.size() ? enabled.size() : touched.size();
  for (size_t i = 0; i < n; ++i)
    if (enabled[i] && touched[i]) return static_cast<int32_t>(i);
  return -1;
}
