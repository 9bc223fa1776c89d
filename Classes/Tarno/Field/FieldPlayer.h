#pragma once

#include <cstdint>
#include <vector>

#include "Base/CallRecorder.h"

class FieldObject;

// The player of the field: its action state, the rules of its place moves, water, traps,
// gestures, clothes and search targets. Model and motion playback stay with the field objects.
class FieldPlayer {
public:
  // The radius of the player's move hit.
  static constexpr float MOVE_HIT_RADIUS = 3.0f;
  // The highest alpha step; stealth caps the player at kStealthAlpha.
  static constexpr int32_t kAlphaMax = 31;
  static constexpr int32_t kStealthAlpha = 12;
  static constexpr int32_t kClothesCount = 21;
  // Trap floors hurt again after this much walking.
  static constexpr float kTrapStep = 60.0f;
  // An upper ladder end starts this far below the top.
  static constexpr float kLadderTopDrop = 10.0f;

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
  // Whether the player stands on the key quest goal.
  bool IsKeyQuestGoal() const { return mKeyQuestGoal; }
  bool mKeyQuestGoal = false;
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
  // 61/62 while event flag 131 is set, else 44/45, by the dance's sub-action; 0 outside it.
  int32_t GetDanceMotionNum() const;
  void setAnimStepFrame(float step) { mAnimStep = step; }
  void setAnimSpeed(float speed) { mAnimSpeed = speed; }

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

  // The stick turned into the world by the camera direction + pi; false without input or on
  // a ladder with auto-run.
  bool IsStickInput(float stickX, float stickY, float cameraDir, bool autoRun, float out[2]) const;
  // The alpha step the model is drawn with (talk kind 0 hides the player).
  int32_t calculateAlpha() const;

  // Holes, slides and ladders of a jump (state 14) become state 15.
  void CheckJumpPlaceMove(bool placeTouched);
  bool ItemsOffered() const { return true; }
  bool EventMinesOffered() const { return mState != 15; }

  // Ladder start. partner < 0 (a link naming no record) ends the move: standing, input free.
  enum class LadderEnd { Lower, Upper };
  bool StartLadder(LadderEnd end, float angle, float top, int32_t partner);
  // Speed share of a jump out of water by frame; below 20 under the ledge the drop stays constant.
  static float JumpOutSpeed(int32_t frame);
  static float JumpOutDrop(float drop, float depthUnderLedge, float lastDrop);

  // Water needs event flag 2.
  static bool CanSwim();
  // One frame of walking on a trap floor; answers the damage dealt (0 none). The Toramana
  // distance above 0 takes the walk.
  int32_t TrapWalk(float walked, float toramanaDistance, int32_t baseMaxHp, int32_t* hp);
  void ResetTrap() { mTrapWalked = -1.0f; }
  static int32_t TrapDamage(int32_t baseMaxHp);
  // A recovery spot works with attribute 998 and a hurt monster.
  static bool CanRecover(int32_t attribute, bool anyHurt) { return attribute == 998 && anyHurt; }

  // No gesture in an area change, a run jump or water.
  bool MayStartGesture(bool inWater) const;
  // The effect point of a gesture state and whether its motion loops.
  static int32_t GestureEffectPoint(int32_t state) { return state == 11 ? 2 : 0; }
  static bool GestureLoops(int32_t state) { return state == 10; }

  // Clothes: the save holds the outfit; values outside 0-20 are refused.
  bool SetClothesFromSave(int32_t clothes);
  // Called once a frame; the change takes two frames. Answers true on the frame it ends.
  bool UpdateChangeClothes(bool fieldReady);
  bool IsChangeClothes() const;
  int32_t mClothes = 0;
  int32_t mClothesPhase = 0;
  bool mModelPaused = false;

  // Search targets: the nearest wins; equal distances go NPC, master, gimmick, item.
  enum class TargetKind { Npc = 0, Master = 1, Gimmick = 2, Item = 3 };
  struct Target {
    TargetKind kind;
    float distance;
    int32_t itemKind;  // items only
    bool water, land, airPlate;
  };
  static int32_t PickSearchTarget(const std::vector<Target>& targets, bool autoRun);
  bool IsJumpButtonOffered(bool inWater, bool inHole, bool autoRun, bool offer) const;

  // The door sound plays at frame 8 of the turn or at the fade-out's end.
  static bool DoorSoundDue(int32_t turnFrame, bool fadeOutEnded) { return turnFrame >= 8 || fadeOutEnded; }
  // The effect exit hides the player after 50 frames.
  void UpdateEffectExit();
  int32_t mEffectExitFrame = -1;

  // A stored direction brought into -pi..pi.
  static float StoredDir(float dir);

  // The dragon bridge: a crossing on a map without its gimmick ends at once.
  bool StartBridgeCrossing(bool gimmickOnMap);
  // Change points: the first enabled one touched is taken (-1 none); its sound plays at once
  // unless the kind is 2 or 3.
  static int32_t PickChangePoint(const std::vector<bool>& enabled, const std::vector<bool>& touched);
  static bool ChangeSoundAtOnce(int32_t kind) { return kind != 2 && kind != 3; }

  float mTrapWalked = -1.0f;

private:
  bool m_waiting = false;
  bool m_disp = true;
};
