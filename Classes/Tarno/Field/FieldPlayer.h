#pragma once

#include <cstdint>

#include "Base/CallRecorder.h"

class FieldObject;

// The player of the field. The field is not built: the player only keeps what the scenes set.
class FieldPlayer {
public:
  // The radius of the player's move hit.
  static constexpr float MOVE_HIT_RADIUS = 3.0f;

  FieldPlayer() = default;
  FieldPlayer(const FieldPlayer&) = delete;
  FieldPlayer& operator=(const FieldPlayer&) = delete;

  // Puts the player into the wait state; the flag is the walk's own and changes nothing here.
  void Wait(bool /*flag*/) { m_waiting = true; }
  bool IsWaiting() const { return m_waiting; }
  void SetDisp(bool disp) { m_disp = disp; }
  bool IsDisp() const { return m_disp; }

  // Set while the player is taken by an action.
  bool IsBusy() const { return mBusy != 0; }
  int32_t GetState() const { return mState; }

  // Set while the player crosses an area change.
  uint8_t mAreaChangeMove = 0;
  float mPos[3] = {0.0f, 0.0f, 0.0f};
  // Radians.
  float mDir = 0.0f;
  uint8_t mBusy = 0;
  int32_t mState = 0;
  // The stealth state the player is in.
  uint8_t mStealth = 0;
  // Set by the NPC that starts a talk (state 9); -1 and none outside a talk.
  int32_t mTalkKind = -1;
  const FieldObject* mTalkPartner = nullptr;

  // What the field input asks of the player. Its moves are not built: a move shifts the
  // position, the rest keeps its value and records the call.
  void setMotion(int32_t motion) { mMotion = motion; }
  void setMotionLoop(bool loop) { mLoop = loop; }
  void setDir(float dir) { mDir = dir; }
  void Move(float x, float y, float z) {
    mPos[0] += x;
    mPos[1] += y;
    mPos[2] += z;
    Vop::CallRecorder::record("FieldPlayer::Move");
  }
  void EndOfMove() { Vop::CallRecorder::record("FieldPlayer::EndOfMove"); }
  bool CheckDoGesture() const { return mMayGesture; }
  bool CheckGestureMove() const { return mState >= 10 && mState <= 13; }
  bool CheckJumpMove() const { return mState == 14 || mState == 15; }
  bool IsEventMineCollision() const { return mInEventMine; }
  void SetSubAction(int32_t sub) { mSubAction = sub; }
  void StopNowGesutureSe() { Vop::CallRecorder::record("FieldPlayer::StopNowGesutureSe"); }
  void NpcDoAction() { Vop::CallRecorder::record("FieldPlayer::NpcDoAction"); }
  void PlayMoveSE(bool gesture, int32_t) {
    Vop::CallRecorder::record(gesture ? "FieldPlayer::PlayMoveSE gesture" : "FieldPlayer::PlayMoveSE");
  }
  void DeleteGestureEffect() { Vop::CallRecorder::record("FieldPlayer::DeleteGestureEffect"); }
  void SetGestureEffect(bool on) { mGestureEffect = on; }
  void CheckEventCollision_RunJump() { Vop::CallRecorder::record("FieldPlayer::CheckEventCollision_RunJump"); }
  void ResetPlayerAction() { mState = 0; }
  int32_t GetDanceMotionNum() const { return kDanceMotion; }
  void setAnimStepFrame(float step) { mAnimStep = step; }
  void setAnimSpeed(float speed) { mAnimSpeed = speed; }

  static constexpr int32_t kDanceMotion = 45;
  int32_t mMotion = 0;
  bool mLoop = true;
  int32_t mSubAction = 0;
  // The step inside the current action state (2: climbing a ladder or walking down a hole).
  int32_t mSubStep = 0;
  bool mMayGesture = true;
  bool mInEventMine = false;
  bool mGestureEffect = false;
  bool mLadderReversed = false;
  float mHoleStep[3] = {0.0f, 0.0f, 1.0f};
  float mAnimStep = 1.0f;
  float mAnimSpeed = 1.0f;

private:
  bool m_waiting = false;
  bool m_disp = true;
};
