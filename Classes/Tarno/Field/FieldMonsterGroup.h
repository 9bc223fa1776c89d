#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Mobile/MathType.h"

class FieldObject;
class FieldMonster;

// A group of roaming monsters, kept here until the groups exist: what the object manager drives,
// what a mover tests its members against, and the plain state a member reads of its group (route,
// speed, schedule direction, serial, formation points, move area, hostile kinds).
class FieldMonsterGroup {
public:
  static constexpr int16_t TARGET_INDEX_START = 0;
  static constexpr int16_t TARGET_INDEX_FIRST = 1;

  struct RoutePoint {
    Vop::Mobile::Vector3 pos;
    // Facing at the point, radians.
    float dir = 0.0f;
  };
  struct Hostile {
    int kind = -1;
    int ecologyId = 0;
  };

  virtual ~FieldMonsterGroup() = default;
  virtual void init() {}
  virtual void exit() {}
  virtual void update() {}
  virtual void pause(bool) {}
  virtual bool IsGroupActive() const { return true; }
  virtual std::size_t GetMonsterCount() const { return 0; }
  virtual FieldObject* GetMonster(std::size_t) const { return nullptr; }
  // The member at an index as a field monster; null for an empty place.
  virtual FieldMonster* GetMember(std::size_t) const { return nullptr; }

  uint32_t GetSerialNo() const { return mSerial; }
  int GetWaitCount() const { return mWaitCount; }
  float GetSpeed() const { return mSpeed; }
  float GetScheduleDir() const { return mScheduleDir; }
  float GetGroupDir() const { return mGroupDir; }
  const Vop::Mobile::Vector3& GetGroupPos() const { return mGroupPos; }
  float GetMoveRadius() const { return mMoveRadius; }
  int GetRouteLength() const { return static_cast<int>(mRoute.size()); }
  // Route point i; the origin past the route.
  RoutePoint GetRoutePoint(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < mRoute.size() ? mRoute[static_cast<std::size_t>(i)] : RoutePoint();
  }
  int GetTargetIndex() const { return mTargetIdx; }
  bool IsArriveRoute() const { return mArriveRoute; }
  bool IsWaiting() const { return mWaiting; }
  bool HasWaitFormationData() const { return !mWaitPoints.empty(); }
  bool IsWaitFormationMove() const { return mWaitFormationMove; }
  Vop::Mobile::Vector3 GetWaitFormationPoint(int member) const { return pointOf(mWaitPoints, member); }
  Vop::Mobile::Vector3 GetWaitFormationPos(int member) const { return pointOf(mWaitOfs, member); }
  Vop::Mobile::Vector3 GetMoveFormationPos(int member) const { return pointOf(mMoveOfs, member); }
  void ResetWaitFormationMove() { mWaitFormationMove = false; }
  int GetScheduleMainAI() const { return mScheduleMainAI; }
  // Whether the group hunts a kind, and with which ecology behaviour.
  bool IsHostileKind(int kind, int* ecologyId) const {
    for (const Hostile& h : mHostile)
      if (h.kind >= 0 && h.kind == kind) {
        *ecologyId = h.ecologyId;
        return true;
      }
    return false;
  }

  uint32_t mSerial = 0;
  int mWaitCount = 0;
  float mSpeed = 1.0f;
  float mScheduleDir = 0.0f;
  float mGroupDir = 0.0f;
  Vop::Mobile::Vector3 mGroupPos;
  float mMoveRadius = 1000.0f;
  std::vector<RoutePoint> mRoute;
  int mTargetIdx = TARGET_INDEX_FIRST;
  bool mArriveRoute = false;
  bool mWaiting = false;
  bool mWaitFormationMove = false;
  std::vector<Vop::Mobile::Vector3> mWaitPoints;
  std::vector<Vop::Mobile::Vector3> mWaitOfs;
  std::vector<Vop::Mobile::Vector3> mMoveOfs;
  int mScheduleMainAI = 1;
  Hostile mHostile[2];

private:
  static Vop::Mobile::Vector3 pointOf(const std::vector<Vop::Mobile::Vector3>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : Vop::Mobile::Vector3();
  }
};
