/*
 * Computes the positions of a swoop and moves a monster along them. Init stores both ends and the
 * duration, the GetPos methods turn a frame into an angle between 0 and 90 degrees, the GetVec
 * methods subtract neighbouring positions, and the Move methods pass that step on to the monster.
 * Init has to run before each leg.
 */
#include "Tarno/Field/FieldMonsterDiving.h"

#include <cmath>

#include "Tarno/Field/FieldMonster.h"

using Vop::Mobile::Vector3;

namespace {
constexpr float kHalfPi = 1.57079633f;
}

void FieldMonsterDiving::Init(const Vector3& from, const Vector3& to, float frames) {
  mFrom = from;
  mTo = to;
  mDiveFrame = frames;
}

Vector3 FieldMonsterDiving::GetPosMoveDown(int frame) const {
  // Frame 0 gives mFrom and frame mDiveFrame gives mTo; a duration of zero or less yields the end
  // point instead of a division by zero.
  const float t = mDiveFrame > 0.0f ? static_cast<float>(frame) / mDiveFrame * kHalfPi : kHalfPi;
  const Vector3 d = mTo - mFrom;
  // Halfway, at 45 degrees, about 29 percent of the ground but 71 percent of the height is
  // covered.
  const float flat = 1.0f - std::cos(t), high = std::sin(t);
  return Vector3(mFrom.x + d.x * flat, mFrom.y + d.y * high, mFrom.z + d.z * flat);
}

Vector3 FieldMonsterDiving::GetPosMoveUp(int frame) const {
  const float t = mDiveFrame > 0.0f ? static_cast<float>(frame) / mDiveFrame * kHalfPi : kHalfPi;
  const Vector3 d = mTo - mFrom;
  const float flat = std::sin(t), high = 1.0f - std::cos(t);
  return Vector3(mFrom.x + d.x * flat, mFrom.y + d.y * high, mFrom.z + d.z * flat);
}

Vector3 FieldMonsterDiving::GetVecMoveDown(int frame) const {
  return frame < 1 ? Vector3() : Vector3(GetPosMoveDown(frame) - GetPosMoveDown(frame - 1));
}

Vector3 FieldMonsterDiving::GetVecMoveUp(int frame) const {
  return frame < 1 ? Vector3() : Vector3(GetPosMoveUp(frame) - GetPosMoveUp(frame - 1));
}

void FieldMonsterDiving::moveAlong(const Vector3& step, float height, FieldMonster* monster) {
  // Height is left out of speed and direction because it is passed on as an absolute value.
  Vector3 v(step.x, 0.0f, step.z);
  const float len = v.length();
  monster->setSpeedRate(1.0f);
  monster->setMoveSpeed(len);
  if (len > 0.0f) v = v * (1.0f / len);
  monster->MovePosDiving(v, height);
}

void FieldMonsterDiving::MoveDownMonster(int frame, FieldMonster* monster) const {
  moveAlong(GetVecMoveDown(frame), GetPosMoveDown(frame).y, monster);
}

void FieldMonsterDiving::MoveUpMonster(int frame, FieldMonster* monster) const {
  moveAlong(GetVecMoveUp(frame), GetPosMoveUp(frame).y, monster);
}
