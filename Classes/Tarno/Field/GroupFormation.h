#pragma once

#include <vector>

#include "Mobile/MathType.h"

class FieldMonster;

// The offsets of a group's members from its reference point, X to the side and Z forward,
// computed member by member when the group starts and extended when a member joins.
class GroupFormationBase {
public:
  enum eFORMATION_TYPE { FORMATION_SCATTER = 1, FORMATION_I = 2, FORMATION_V = 3, FORMATION_CIRCLE = 4, FORMATION_ROW = 5 };

  explicit GroupFormationBase(eFORMATION_TYPE type = FORMATION_SCATTER) : mType(type) {}
  virtual ~GroupFormationBase() = default;
  // Scattered: cells around the leader, drawn from the game's random numbers.
  virtual Vop::Mobile::Vector3 CalculatePosition(int index, const FieldMonster& member) const;

  void Init(FieldMonster* const* members, int count);
  void Add(const FieldMonster& m);
  void CalculateFormationLength();
  // Offset i; zero past the offsets.
  Vop::Mobile::Vector3 GetFormation(int i) const;
  int GetSize() const { return static_cast<int>(mOffsets.size()); }
  int GetType() const { return mType; }
  float GetLength() const { return mLength; }

  // The step of the fixed formations for a member: four radii of its first hit sphere and 15.
  static float Spacing(const FieldMonster& member);

protected:
  int mType;
  std::vector<Vop::Mobile::Vector3> mOffsets;
  float mLength = 0.0f;
};

// A single file behind the leader.
class GroupFormationI : public GroupFormationBase {
public:
  GroupFormationI() : GroupFormationBase(FORMATION_I) {}
  Vop::Mobile::Vector3 CalculatePosition(int index, const FieldMonster& member) const override;
};

// Wings opening backwards at 135 degrees on either side.
class GroupFormationV : public GroupFormationBase {
public:
  GroupFormationV() : GroupFormationBase(FORMATION_V) {}
  Vop::Mobile::Vector3 CalculatePosition(int index, const FieldMonster& member) const override;
};

// Side by side, alternating left and right of the leader.
class GroupFormationRow : public GroupFormationBase {
public:
  GroupFormationRow() : GroupFormationBase(FORMATION_ROW) {}
  Vop::Mobile::Vector3 CalculatePosition(int index, const FieldMonster& member) const override;
};

// Evenly round a circle; the last member straight ahead.
class GroupFormationCircle : public GroupFormationBase {
public:
  GroupFormationCircle(int count, float radius) : GroupFormationBase(FORMATION_CIRCLE), mCircleCount(count), mCircleRadius(radius) {}
  Vop::Mobile::Vector3 CalculatePosition(int index, const FieldMonster& member) const override;

private:
  int mCircleCount;
  float mCircleRadius;
};
