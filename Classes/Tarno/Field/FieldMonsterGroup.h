#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include <memory>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldEncountData.h"

class FieldMonsterAppearanceBase;
class FieldObject;
class FieldMonster;
class FieldMonsterScheduler;
class GroupFormationBase;
class WaitFormationMoveBase;

// A pack of up to ten field monsters sharing a placement point, a route, a day schedule, two
// formations and one encounter. It places its members one every second frame, keeps them hidden
// until the player comes into range, lets them appear and walks its reference point along the
// route stretch of the current schedule point. The route, speed and formation state the members
// read is kept in the plain fields below (mRoute, mGroupPos, mWaiting ...), which the group fills.
class FieldMonsterGroup {
public:
  static constexpr int16_t TARGET_INDEX_START = 0;
  static constexpr int16_t TARGET_INDEX_FIRST = 1;
  static constexpr float EFFECT_APPEAR_MAX_DIST = 325.0f;
  static constexpr int FORMATION_FRAME_INTERVAL = 2;
  static constexpr int MEMBER_MAX = 10;

  enum eSTATE { STATE_PLACE = 0, STATE_WAIT = 1, STATE_APPEAR = 2, STATE_ACTIVE = 3, STATE_DELETE = 4 };

  // What every group reads of the field: the current weather (0 fine, 1 bad) and whether the
  // field waits for a stop.
  struct Field {
    std::function<int()> weatherState;
    std::function<bool()> isStopWait;
  };
  static void SetField(Field field);
  static const Field& field();

  struct RoutePoint {
    Vop::Mobile::Vector3 pos;
    // Facing at the point, radians.
    float dir = 0.0f;
  };
  struct Hostile {
    int kind = -1;
    int ecologyId = 0;
  };

  explicit FieldMonsterGroup(int groupMonsterId = 0, unsigned groupId = 0);
  virtual ~FieldMonsterGroup();
  virtual bool init();
  virtual void exit();
  virtual void update();
  virtual void pause(bool on);
  virtual bool IsGroupActive() const { return true; }
  virtual std::size_t GetMonsterCount() const { return static_cast<std::size_t>(mCount); }
  virtual FieldObject* GetMonster(std::size_t i) const;
  // The member at an index as a field monster; null for an empty place.
  virtual FieldMonster* GetMember(std::size_t i) const;

  FieldMonster* AddMonster(int singleId, float scale, float hpRate);
  void SetDeleteSeq() { hide(STATE_DELETE); }
  void SetIdleSeq() { hide(STATE_WAIT); }
  bool IsPlayerInvasion() const;
  bool CheckPopPos();
  bool IsPosWithInDistMonster(const Vop::Mobile::Vector3& pos, float r) const;
  bool IsPlayerWithInDistMonster(float r) const;
  bool IsMemberMonsterNonActive() const;
  int GetCurrentScheduleAppearType() const;
  int GetCurrentScheduleMainAI() const;
  void SetScheduleData(const FieldEncountData::SCHEDULE_DATA* blocks);
  void GetScheduleData(FieldEncountData::SCHEDULE_DATA* out) const;
  void SetNullDataList(int route, const std::vector<int>& points);
  int GetRouteID() const;
  void SetArrangementPoint(int p) {
    if (p >= 1 && p <= 6) mArrangementPoint = p;
  }
  void SetWeatherState(int w) {
    if (w == 0 || w == 1) mWeatherState = w;
  }
  static bool IsTypeFadeAppearancePerformed(int appearType) { return appearType == 1 || appearType == 8 || appearType == 9; }
  void SetMemberNextMainAI(int id);
  Vop::Mobile::Vector3 GetTargetPos(short i) const;
  float GetTargetDir(short i) const;
  void SetGroupTargetPosList(const std::vector<int>& points);
  void SetTargetPoint(int i);
  bool IsTargetPathReach() const;
  void SetNextRoute();
  void SetMemberWaitFormation(int aiType);
  void SetMemberMoveFormation();
  FieldMonsterScheduler* GetScheduler() const { return mScheduler.get(); }
  GroupFormationBase* GetWaitFormation() const { return mWaitFormation.get(); }
  GroupFormationBase* GetMoveFormation() const { return mMoveFormation.get(); }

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
  bool HasWaitFormationData() const { return mWaitMove != nullptr || !mWaitPoints.empty(); }
  bool IsWaitFormationMove() const { return mWaitMove != nullptr || mWaitFormationMove; }
  Vop::Mobile::Vector3 GetWaitFormationPoint(int member) const;
  // The wait formation's offset; a leader of behaviour 41 keeps its pack closer.
  Vop::Mobile::Vector3 GetWaitFormationPos(int member, int aiType) const;
  Vop::Mobile::Vector3 GetWaitFormationPos(int member) const { return pointOf(mWaitOfs, member); }
  Vop::Mobile::Vector3 GetMoveFormationPos(int member) const { return pointOf(mMoveOfs, member); }
  void ResetWaitFormationMove();
  // The joint wait move of the leader's behaviour: 2 loitering, 4 circling, 21 walking the path,
  // 27 walking it and vanishing; none for other behaviours or a scattered wait formation.
  void SetWaitFormationMove(int aiType);
  void WaitFormationMoveMemberMonster(FieldMonster* m);
  void UpdateWaitFormationMove();
  WaitFormationMoveBase* GetWaitMove() const { return mWaitMove.get(); }
  Vop::Mobile::Vector3 GetPathPos(short i) const;
  int GetPathCount() const { return static_cast<int>(mPathList.size()); }
  void SetGroupPathPosList(const std::vector<int>& points);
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

  int32_t mState = STATE_PLACE;
  int32_t mGroupMonsterId = 0;
  int32_t mArrangementPoint = 0;
  int32_t mWeatherState = 0;
  int32_t mEncountFlag = -1;
  int32_t mItemFlag = -1;
  int32_t mCount = 0;
  int16_t mPlaceWait = 0;
  int16_t mPlaceIdx = 0;
  bool mIsEnable = true;
  bool mIsItemCarrier = false;
  bool mIsReducedAnim = false;
  int32_t mBattleValue = -1;
  int32_t mReincarnateKind = -1;
  Vop::Mobile::Vector3 mTargetPos;
  Vop::Mobile::Vector3 mMoveDir;
  // The positions of placement points; SetPosNull and the route keep copies in the group, as
  // the map's point list may grow and move while the group lives.
  const Vop::Mobile::Vector3* mPosNull = nullptr;
  void SetPosNull(const Vop::Mobile::Vector3* pos) {
    if (pos != nullptr) mPosNullStore = *pos;
    mPosNull = pos != nullptr ? &mPosNullStore : nullptr;
  }
  std::vector<const Vop::Mobile::Vector3*> mTargetList;
  std::vector<const Vop::Mobile::Vector3*> mPathList;

private:
  void hide(int state);
  void InitRoute(int point);
  void InitMemberAI(int point);
  void InitGroupFormation(int i);
  void UpdateMainAI();
  void UpdateReferencePoint();
  void syncRoute();
  int leaderMainAI() const;
  std::unique_ptr<GroupFormationBase> CreateGroupFormation(int type) const;

  std::unique_ptr<FieldMonster> mMembers[MEMBER_MAX];
  std::unique_ptr<GroupFormationBase> mMoveFormation;
  std::unique_ptr<GroupFormationBase> mWaitFormation;
  std::unique_ptr<FieldMonsterScheduler> mScheduler;
  std::unique_ptr<WaitFormationMoveBase> mWaitMove;
  std::unique_ptr<FieldMonsterAppearanceBase> mAppearance;
  Vop::Mobile::Vector3 mPosNullStore;
  std::vector<Vop::Mobile::Vector3> mTargetStore;

  static Vop::Mobile::Vector3 pointOf(const std::vector<Vop::Mobile::Vector3>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : Vop::Mobile::Vector3();
  }
};
