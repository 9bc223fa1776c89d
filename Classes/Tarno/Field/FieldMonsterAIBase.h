/*
 * Gives field monster behaviours a common record and the hooks they override. Update carries a
 * behaviour from step to step through mSeq and mTimer, while Init, Exit and the Check functions
 * are calls that a subclass can replace. To switch, an id first goes into mNextAIType; the
 * monster's ChangeNext functions then read it and build the successor. The route walk counts its
 * own steps in mTargetMoveSeq, apart from mSeq.
 */
#pragma once

#include <cstdint>

#include "Mobile/MathType.h"

class FieldMonster;

// The base of every field monster behaviour, main and interrupt alike: a small state record,
// the outside-factor check that hands the monster to an interrupt behaviour, and the shared
// route walk. A behaviour never deletes itself; it asks its monster to switch.
class FieldMonsterAIBase {
public:
  static constexpr float TARGETDIR_LIMIT = 0.075f;
  static constexpr int DEADLOCK_LIMIT = 5;
  static constexpr int ECOLOGY_INTERVAL = 5;

  // The monster pointer is kept but not owned, and behaviours use it without a null check, so the
  // monster must outlive them.
  FieldMonsterAIBase(FieldMonster* monster, int aiType) : mMonster(monster), mAIType(aiType) {}
  virtual ~FieldMonsterAIBase() = default;
  FieldMonsterAIBase(const FieldMonsterAIBase&) = delete;
  FieldMonsterAIBase& operator=(const FieldMonsterAIBase&) = delete;

  virtual bool Init();
  virtual void Exit() {}
  virtual void Update() {}
  virtual void InitPos(const Vop::Mobile::Vector3& pos);
  virtual void InitHeightOffset() {}
  virtual void SetParamWhenMainSwitches() {}
  virtual bool PreAppearance();
  virtual bool UpdateAppearance() { return true; }
  virtual bool CheckFade();
  virtual bool CheckExternalFactor();
  virtual bool OverheadProcessOfMainAI();
  virtual void SeqBeginProcess();
  virtual bool ReactionFromOutside();
  virtual bool CheckLarge();
  virtual bool CheckEcology();
  virtual bool CheckPlayerFind();
  virtual bool CheckDance();
  virtual bool CheckShock();
  virtual bool CheckWhistle();

  bool IsTargetFind(const Vop::Mobile::Vector3& target, float dist, float height, float angle) const;
  bool IsPlayerFind() const;
  bool SearchPlayer() const;
  FieldMonster* SearchHostileMonster(int& ecologyId) const;
  bool SearchMonster(const FieldMonster& other) const;
  bool IsHostileMonsterFind(const FieldMonster& other) const { return SearchMonster(other); }
  bool IsApproachHostileMonster(const FieldMonster& other) const;
  bool IsApproachTeraMonster() const;
  bool IsAffectedDance() const;
  bool IsAffectedShock() const;
  bool IsAffectedWhistle() const;
  bool IsEnabledDance() const;
  bool CheckDanceEnable();
  // These are the shock ids that FieldMonster::makeGestureAI builds: 302 and 305 share one class
  // and 306 has its own. A new shock id has to be added in both places.
  bool IsShocked() const { return mAIType == 302 || mAIType == 305 || mAIType == 306; }
  bool JumpOutOfUnderground(const Vop::Mobile::Vector3& from, const Vop::Mobile::Vector3& to, int frame);
  bool CheckFinishTargetMove();
  bool IsTargetPathReach() const;
  bool IsGroupPosReach() const;
  bool IsDestinationReach(const Vop::Mobile::Vector3& pos, float radius) const;
  bool IsThereAnyNecessityForTurn();
  // Both counters change together, so step 3 starts with the route walk at its first sub-step.
  void ChangeTargetMoveSeq() {
    mTargetMoveSeq = 0;
    mSeq = 3;
  }
  void InitTargetMove() { mTargetMoveSeq = 0; }
  bool TargetMove(int motion, int nextSeq);
  bool GoTowardTargetPath(int motion, int nextSeq);
  void TrailGroup(int motion);
  bool AvoidObstacle(int motion);
  void CheckObstacleHit();
  void DeadlockFade(int motion);
  void SetGoToGroup();
  void SetGoToTarget();

  // The player is in stealth or seated.
  bool IsPlayerUnnoticeable() const;

  int32_t mSeq = 0;
  FieldMonster* mMonster;
  int32_t mTimer = 0;
  // FieldMonster::IsAILock reports this flag for the running behaviour only, so a lock on a main
  // behaviour doesn't show while an interrupt runs.
  bool mIsLock = false;
  bool mIsAvoid = false;
  bool mIsGoToGroup = false;
  int32_t mAIType;
  // For an interrupt behaviour 0 means that no switch is asked for: ChangeNextInterruptAI returns
  // false on it.
  int32_t mNextAIType = 0;
  Vop::Mobile::Vector3 mWorkVec;
  float mAvoidDir = 0.0f;
  int32_t mTargetMoveSeq = 0;
  Vop::Mobile::Vector3 mMoveVec;
  int32_t mObstacleCount = 0;
  bool mIsDeadlock = false;
  int32_t mEcologyCount = 0;
  // Sub-state of the group trail (0 start, 1 turn, 2 walk).
  int32_t mTrailSeq = 0;
};
