#pragma once

#include <vector>

#include "Mobile/MathType.h"

class FieldMonster;
class FieldMonsterGroup;
class GroupFormationBase;

// The joint movement of a group standing in its wait formation: one moving point per member,
// worked out every frame; the members' behaviours let it steer them through the group.
class WaitFormationMoveBase {
public:
  WaitFormationMoveBase(const Vop::Mobile::Vector3& centre, const GroupFormationBase* formation)
      : mCenter(centre), mFormation(formation) {}
  virtual ~WaitFormationMoveBase() = default;
  virtual void UpdateFormationPoint() = 0;
  virtual void UpdateMonster(FieldMonster* m) = 0;
  virtual Vop::Mobile::Vector3 GetMonsterPos(int index) const = 0;
  virtual void ResetFormation() {}

  const Vop::Mobile::Vector3& GetPoint() const { return mPoint; }

protected:
  Vop::Mobile::Vector3 mCenter;
  const GroupFormationBase* mFormation;
  Vop::Mobile::Vector3 mPoint;
};

// Circling the wait point, each member on its own circle.
class WaitFormationMoveCircle : public WaitFormationMoveBase {
public:
  WaitFormationMoveCircle(const Vop::Mobile::Vector3& centre, const GroupFormationBase* formation, FieldMonsterGroup* group);
  void UpdateFormationPoint() override;
  void UpdateMonster(FieldMonster* m) override;
  Vop::Mobile::Vector3 GetMonsterPos(int index) const override;
  void ResetFormation() override;

private:
  struct SLOT {
    Vop::Mobile::Vector3 pos;
    float step2 = 0.0f;
  };
  FieldMonsterGroup* mGroup;
  float mRadius;
  float mSpeed;
  std::vector<SLOT> mSlots;
};

// Loitering in a ring around the wait point: walk, wait, turn back at the edge.
class WaitFormationMoveLoiter : public WaitFormationMoveBase {
public:
  static constexpr int DEFAULT_WAIT_LIMIT = 150;
  static constexpr int RETURN_WAIT_LIMIT = 90;
  static constexpr int ROT_LIMIT = 45;

  WaitFormationMoveLoiter(const Vop::Mobile::Vector3& centre, const GroupFormationBase* formation, FieldMonsterGroup* group);
  void UpdateFormationPoint() override;
  void UpdateMonster(FieldMonster* m) override;
  Vop::Mobile::Vector3 GetMonsterPos(int index) const override;

  int GetState() const { return mState; }
  int GetNextState() const { return mNextState; }
  int GetWaitLimit() const { return mWaitLimit; }
  float GetDir() const { return mDir; }
  bool CheckMoveArea() const;

private:
  void CalcDirection(float a);
  bool CalcReturnDirection();
  float dist2ToCentre() const;

  int mState = 0;
  int mCount = 0;
  int mNextState = 1;
  int mWaitLimit;
  bool mIsTurn = false;
  Vop::Mobile::Vector3 mDirVec;
  float mRange;
  float mSpeed;
  float mDir;
};

// Walking the route's path points in formation, each slot cycling through them.
class WaitFormationMovePathMove : public WaitFormationMoveBase {
public:
  struct FORMATION_DATA {
    Vop::Mobile::Vector3 pos;
    float dir = 0.0f;
    float step2 = 0.0f;
    int pathIdx = 0;
    int memberIdx = 0;
    int state = 0;  // 0 turning, 1 going straight, 2 vanishing
  };

  WaitFormationMovePathMove(const Vop::Mobile::Vector3& centre, const GroupFormationBase* formation, FieldMonsterGroup* group);
  void UpdateFormationPoint() override;
  void UpdateMonster(FieldMonster* m) override;
  Vop::Mobile::Vector3 GetMonsterPos(int index) const override;
  void ResetFormation() override;
  virtual Vop::Mobile::Vector3 GetTargetPos(int pathIdx, int memberIdx) const;
  virtual void PathMoveTurn(FORMATION_DATA& slot);
  virtual void PathMoveStraight(FORMATION_DATA& slot);

  const std::vector<FORMATION_DATA>& GetSlots() const { return mSlots; }

protected:
  void step(FORMATION_DATA& slot) const;

  FieldMonsterGroup* mGroup;
  float mSpeed;
  std::vector<FORMATION_DATA> mSlots;
};

// The same walk whose members sink and vanish once the first slot reaches its first point.
class WaitFormationMovePathMoveDisappear : public WaitFormationMovePathMove {
public:
  using WaitFormationMovePathMove::WaitFormationMovePathMove;
  Vop::Mobile::Vector3 GetTargetPos(int pathIdx, int memberIdx) const override;
  void PathMoveStraight(FORMATION_DATA& slot) override;
  void UpdateFormationPoint() override;
  void UpdateMonster(FieldMonster* m) override;
};
