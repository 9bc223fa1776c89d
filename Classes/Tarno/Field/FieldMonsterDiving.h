#pragma once

#include "Mobile/MathType.h"

class FieldMonster;

// The swoop of a diving monster: a down curve from the diver to its target (height changes
// fast at first) and an up curve that climbs ever steeper, each over the same frame count.
class FieldMonsterDiving {
public:
  FieldMonsterDiving() = default;
  virtual ~FieldMonsterDiving() = default;

  void Init(const Vop::Mobile::Vector3& from, const Vop::Mobile::Vector3& to, float frames);
  Vop::Mobile::Vector3 GetPosMoveDown(int frame) const;
  Vop::Mobile::Vector3 GetPosMoveUp(int frame) const;
  // The step from frame - 1 to frame; zero before frame 1.
  Vop::Mobile::Vector3 GetVecMoveDown(int frame) const;
  Vop::Mobile::Vector3 GetVecMoveUp(int frame) const;
  void MoveDownMonster(int frame, FieldMonster* monster) const;
  void MoveUpMonster(int frame, FieldMonster* monster) const;

  float mDiveFrame = 0.0f;
  Vop::Mobile::Vector3 mFrom;
  Vop::Mobile::Vector3 mTo;

private:
  static void moveAlong(const Vop::Mobile::Vector3& step, float height, FieldMonster* monster);
};
