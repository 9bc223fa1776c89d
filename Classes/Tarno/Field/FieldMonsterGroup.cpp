/*
 * Runs a pack of field monsters as a state machine: place the members, wait for the player, let
 * them appear, act, and finally sit hidden for deletion. Members are added first; init then builds
 * the formations, loads the first route stretch and gives each member its behaviour. While active,
 * the scheduler decides when the next stretch and behaviour begin, and the group moves one
 * reference point along the stretch. Members follow through shared state such as mGroupPos,
 * mRoute, mWaiting and their formation offsets. Member 0 is the leader, whose behaviour decides
 * for the pack.
 */
#include "Tarno/Field/FieldMonsterGroup.h"

#include <cmath>
#include <utility>

#include "Math/Angle.h"
#include "Mobile/MathAngle.h"
#include "Mobile/MathIntersect.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterAIBase.h"
#include "Tarno/Field/FieldMonsterEncounter.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldMonsterScheduler.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "Tarno/Field/GroupFormation.h"
#include "Tarno/Field/WaitFormationMove.h"

using Vop::Mobile::Vector3;

namespace {
// One set of callbacks serves every group. Both are empty until SetField is called, which is why
// update tests them before each call.
FieldMonsterGroup::Field& fieldRef() {
  static FieldMonsterGroup::Field f;
  return f;
}

float flatDist(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// Turns an offset about the vertical axis, with yaw 0 along +z as in the Atan2Rad(dx, dz) facings:
// a quarter turn takes (0, 0, 1) to (1, 0, 0).
Vector3 rotY(const Vector3& v, float a) {
  const float c = std::cos(a), s = std::sin(a);
  return Vector3(v.x * c + v.z * s, v.y, -v.x * s + v.z * c);
}

constexpr float kNoLimit = 2139095040.0f;
}  // namespace

void FieldMonsterGroup::SetField(Field field) { fieldRef() = std::move(field); }
const FieldMonsterGroup::Field& FieldMonsterGroup::field() { return fieldRef(); }

FieldMonsterGroup::FieldMonsterGroup(int groupMonsterId, unsigned groupId)
    : mGroupMonsterId(groupMonsterId), mScheduler(std::make_unique<FieldMonsterScheduler>()) {
  mSerial = groupId;
}

// Defaulted here because the header only forward-declares the types held by unique_ptr, and
// deleting them needs the complete types.
FieldMonsterGroup::~FieldMonsterGroup() = default;

FieldObject* FieldMonsterGroup::GetMonster(std::size_t i) const { return GetMember(i); }

FieldMonster* FieldMonsterGroup::GetMember(std::size_t i) const {
  // Members fill the slots from 0 to mCount - 1 without gaps, so this one bound is enough.
  return i < static_cast<std::size_t>(mCount) ? mMembers[i].get() : nullptr;
}

// The group owns the new monster; the returned pointer is only borrowed and ends with exit. Null
// means that all ten slots are taken.
FieldMonster* FieldMonsterGroup::AddMonster(int singleId, float scale, float hpRate) {
  if (mCount >= MEMBER_MAX) return nullptr;
  auto m = std::make_unique<FieldMonster>(mCount);
  m->mGroup = this;
  if (FieldObjectManager* objects = FieldMonster::links().objects) m->setScene(objects);
  m->setScale(Vector3(scale, scale, scale));
  m->MonsterInit(singleId);
  m->mBattleHpRate = hpRate;
  // The formations exist only after init. Members added earlier are collected by init itself.
  if (mWaitFormation) mWaitFormation->Add(*m);
  if (mMoveFormation) mMoveFormation->Add(*m);
  FieldMonster* raw = m.get();
  mMembers[mCount++] = std::move(m);
  return raw;
}

std::unique_ptr<GroupFormationBase> FieldMonsterGroup::CreateGroupFormation(int type) const {
  switch (type) {
    case GroupFormationBase::FORMATION_I: return std::make_unique<GroupFormationI>();
    case GroupFormationBase::FORMATION_V: return std::make_unique<GroupFormationV>();
    case GroupFormationBase::FORMATION_CIRCLE: {
      // The leader's hit sphere sets the ring for the whole pack: radius 5 gives 5 * 4 + 15 = 35,
      // and an empty pack gets 15.
      const float r = mCount > 0 ? mMembers[0]->getHitSphereRadius(0) : 0.0f;
      return std::make_unique<GroupFormationCircle>(mCount, r * 4.0f + 15.0f);
    }
    case GroupFormationBase::FORMATION_ROW: return std::make_unique<GroupFormationRow>();
    default: return std::make_unique<GroupFormationBase>(GroupFormationBase::FORMATION_SCATTER);
  }
}

bool FieldMonsterGroup::init() {
  const FieldMonsterGenerator* gen = FieldMonster::links().generator;
  const FieldEncountData* data = gen != nullptr ? gen->GetEncountData() : nullptr;
  const FieldEncountData::GROUP_MONSTER_DATA* rec = data != nullptr ? data->GetGroupMonsterData(mGroupMonsterId) : nullptr;
  int waitType = GroupFormationBase::FORMATION_SCATTER, moveType = GroupFormationBase::FORMATION_SCATTER;
  // Without a record both formations stay scattered, and speed, move radius and hostile kinds keep
  // their present values.
  if (rec != nullptr) {
    for (int i = 0; i < 2; ++i) mHostile[i] = {rec->hostile[i].kind, rec->hostile[i].ecologyAI};
    mSpeed = rec->speed;
    mMoveRadius = static_cast<float>(rec->moveRadius);
    waitType = rec->waitFormation;
    moveType = rec->moveFormation;
  }
  FieldMonster* raw[MEMBER_MAX] = {};
  for (int i = 0; i < mCount; ++i) raw[i] = mMembers[i].get();
  mMoveFormation = CreateGroupFormation(moveType);
  mMoveFormation->Init(raw, mCount);
  mWaitFormation = CreateGroupFormation(waitType);
  mWaitFormation->Init(raw, mCount);
  // Cleared first so that a repeated init does not append a second set of offsets behind the old
  // one.
  mWaitOfs.clear();
  mMoveOfs.clear();
  for (int i = 0; i < mCount; ++i) {
    mWaitOfs.push_back(mWaitFormation->GetFormation(i));
    mMoveOfs.push_back(mMoveFormation->GetFormation(i));
  }
  // Must be resolved before the route and behaviours are looked up. The waiting state also
  // compares this value with the current time point later.
  if (mArrangementPoint == FieldMonsterScheduler::PRESENT_TIME_SPECIFICATION) mArrangementPoint = FieldMonsterScheduler::GetNowTimePoint();
  mScheduler->Init();
  InitRoute(mArrangementPoint);
  InitMemberAI(mArrangementPoint);
  // Needs both calls above: the route supplies the centre of the move, and the leader's behaviour
  // selects its kind.
  SetWaitFormationMove(leaderMainAI());
  // With 0 here the first update already places member 0.
  mPlaceWait = 0;
  mPlaceIdx = 0;
  return true;
}

void FieldMonsterGroup::exit() {
  // All behaviours end in a pass of their own, while every member of the pack still exists.
  for (int i = 0; i < mCount; ++i) mMembers[i]->ExitAI();
  for (int i = 0; i < mCount; ++i) {
    mMembers[i]->exit();
    mMembers[i].reset();
  }
  mCount = 0;
}

void FieldMonsterGroup::pause(bool on) {
  for (int i = 0; i < mCount; ++i) mMembers[i]->pause(on);
}

// Starts the pack as already arrived: the reference point sits on entry 0, every member's route
// counts as finished and the group is waiting. It first walks when the scheduler moves on to
// another stretch.
void FieldMonsterGroup::InitRoute(int point) {
  for (int i = 0; i < mCount; ++i) {
    mMembers[i]->ResetTargetIndex();
    mMembers[i]->mIsRouteFinish = true;
  }
  std::vector<int> pts;
  mScheduler->GetNullDataList(point, -1, &pts);
  SetGroupTargetPosList(pts);
  std::vector<int> path;
  mScheduler->GetPathNullDataList(point, &path);
  SetGroupPathPosList(path);
  mGroupPos = mTargetPos = GetTargetPos(0);
  mTargetIdx = TARGET_INDEX_FIRST;
  mArriveRoute = mWaiting = true;
  // The list setter has already synced once, but with the old mWaiting. This second call brings
  // mArriveRoute in line with the flags just set.
  syncRoute();
}

void FieldMonsterGroup::InitMemberAI(int point) {
  const int b = mScheduler->GetMainAI(point, mWeatherState == 0);
  const int appear = mScheduler->GetAppearType(point);
  // Types 1, 8 and 9 start directly in the scheduled behaviour. The others start in an appearance
  // behaviour and have the scheduled one queued behind it.
  if (IsTypeFadeAppearancePerformed(appear)) {
    for (int i = 0; i < mCount; ++i) mMembers[i]->SetMainAI(b);
    mAppearance = std::make_unique<FieldMonsterAppearanceBase>();
  } else {
    mAppearance = std::make_unique<FieldMonsterAppearanceEffect>();
    int id = 0;
    // Types 2 to 7 map to behaviours 47 to 52 and type 11 to 53; a type outside these leaves 0.
    if (appear >= 2 && appear <= 7) id = 45 + appear;
    if (appear == 11) id = 53;
    for (int i = 0; i < mCount; ++i) {
      mMembers[i]->SetMainAI(id);
      mMembers[i]->SetNextMainAI(b);
    }
  }
  // Records the scheduled behaviour even while the members are still in their appearance
  // behaviour.
  mScheduleMainAI = b;
}

int FieldMonsterGroup::leaderMainAI() const {
  const FieldMonsterAIBase* ai = mCount > 0 ? mMembers[0]->GetMainAI() : nullptr;
  return ai != nullptr ? ai->mAIType : 0;
}

Vector3 FieldMonsterGroup::GetWaitFormationPos(int member, int aiType) const {
  // Asks the live formation first; the offsets cached by init serve only when there is none. For
  // behaviour 41 an offset of (10, 0, 20) shrinks to (4, 0, 8).
  const Vector3 o = mWaitFormation ? mWaitFormation->GetFormation(member) : GetWaitFormationPos(member);
  return aiType == 41 ? Vector3(o * 0.4f) : o;
}

void FieldMonsterGroup::InitGroupFormation(int i) {
  // Without a placement point nothing is placed. The index check also covers an empty pack, for
  // which update still calls this once.
  if (mPosNull == nullptr || i < 0 || i >= mCount) return;
  FieldMonster* m = mMembers[i].get();
  m->InitOfsHeight();
  if (FieldMonsterAIBase* ai = m->GetMainAI()) ai->InitHeightOffset();
  const Vector3 o = GetWaitFormationPos(i, leaderMainAI());
  // The offset is stored unrotated; only the starting position below is turned by the schedule's
  // direction.
  m->mFormationOfs = o;
  const float d = Vop::Deg2Rad(mScheduler->GetDir(mArrangementPoint));
  m->setDir(d);
  const Vector3 at = *mPosNull + rotY(o, d);
  // A behaviour receives the computed spot and settles the position itself. Only a member without
  // one is put there directly.
  if (FieldMonsterAIBase* ai = m->GetMainAI()) {
    ai->InitPos(at);
  } else {
    m->setPos(at);
  }
}

void FieldMonsterGroup::hide(int state) {
  // A group sent back to waiting spends 300 updates in that state before the player's distance is
  // tested again.
  mWaitCount = 300;
  for (int i = 0; i < mCount; ++i) {
    mMembers[i]->DeleteShoulderItem();
    mMembers[i]->setDisp(false);
  }
  mState = state;
}

void FieldMonsterGroup::update() {
  for (int i = 0; i < mCount; ++i) {
    mMembers[i]->update();
    mMembers[i]->updateMaterial(true);
  }
  const Field& f = field();
  // While the field waits for a stop, the members have had their own update above, but the state
  // machine, fading and MonsterUpdate stand still.
  if (f.isStopWait && f.isStopWait()) return;
  // The states set these two for the loop at the end, which runs for every state. Only appearing
  // and active packs let their members act.
  bool fade = false, act = false;
  switch (mState) {
    case STATE_PLACE:
      // Places one member every second update: member 0 on the first, member 1 on the third, and
      // the tenth on update 19.
      if (--mPlaceWait <= 0) {
        InitGroupFormation(mPlaceIdx);
        ++mPlaceIdx;
        // With no members the index is already past the count after one step, so an empty pack
        // also leaves this state.
        if (mPlaceIdx >= mCount) mState = STATE_WAIT;
        mPlaceWait = FORMATION_FRAME_INTERVAL;
      }
      break;
    case STATE_WAIT: {
      const int weather = f.weatherState ? f.weatherState() : 0;
      // A pack that has not appeared yet is valid only for the time point and weather it was set
      // up for; if either changes, it is given up.
      if (mArrangementPoint == FieldMonsterScheduler::GetNowTimePoint() && mWeatherState == weather) {
        if (mWaitCount != 0) --mWaitCount;
        if (mWaitCount == 0 && IsPlayerInvasion()) {
          // True means that some member's place is blocked. The pack then stays hidden and tries
          // again 30 updates later.
          if (CheckPopPos()) {
            mWaitCount = 30;
          } else {
            mState = STATE_APPEAR;
            mWaitCount = 0;
          }
        }
      } else {
        hide(STATE_DELETE);
      }
      break;
    }
    case STATE_APPEAR: {
      if (!mAppearance) mAppearance = std::make_unique<FieldMonsterAppearanceBase>();
      FieldMonster* members[MEMBER_MAX];
      for (int i = 0; i < mCount; ++i) members[i] = mMembers[i].get();
      // The appearance works on all members together and returns true once it is finished; from
      // the next update on the pack is active.
      if (mAppearance->Update(members, mCount)) mState = STATE_ACTIVE;
      act = true;
      break;
    }
    case STATE_ACTIVE: {
      // Packs of appearance type 8 are left out of the CheckFade pass below.
      fade = GetCurrentScheduleAppearType() != 8;
      act = true;
      if (mCount == 0 || IsMemberMonsterNonActive()) {
        hide(STATE_DELETE);
        // The members have just been hidden, so the closing loop must neither fade them nor let
        // them act.
        fade = act = false;
        break;
      }
      const int w = f.weatherState ? f.weatherState() : 0;
      // Unlike a waiting pack, an active one survives a change of weather and only has the
      // matching behaviour queued.
      if (w != mWeatherState) {
        mWeatherState = w;
        SetMemberNextMainAI(mScheduler->GetNowMainAI(w == 0));
      }
      bool advance = true;
      for (int i = 0; i < mCount; ++i) {
        const FieldMonster* m = mMembers[i].get();
        // Skips members that are inactive after a forced fade-out; they might never finish their
        // route and would then hold up the schedule.
        if (!m->isActive() && (m->mFlags & FieldMonster::FLAG_FORCE_FADE_OUT) != 0) continue;
        // One member still under way or locked is enough to keep the whole pack on the current
        // schedule point.
        if (!m->mIsRouteFinish || m->IsAILock()) advance = false;
      }
      mScheduler->SetAdvance(advance);
      if (mScheduler->Update()) {
        // The route comes first because it may clear mWaiting, and UpdateMainAI below picks the
        // wait or the move formation by that flag.
        SetNextRoute();
        SetMemberNextMainAI(mScheduler->GetNowMainAI(mWeatherState == 0));
      }
      UpdateMainAI();
      UpdateReferencePoint();
      UpdateWaitFormationMove();
      if (mWaitCount != 0) --mWaitCount;
      break;
    }
    default:
      break;
  }
  for (int i = 0; i < mCount; ++i) {
    if (fade) mMembers[i]->CheckFade();
    mMembers[i]->MonsterUpdate(act, act);
  }
}

// Every member, not just the nearest, must have the player inside the ring from inner (included)
// to outer (excluded). With the fallback limits a distance of 200 passes and 500 does not.
bool FieldMonsterGroup::IsPlayerInvasion() const {
  if (mPosNull == nullptr) return false;
  // An item carrier's pack appears at any distance, as long as it has a placement point.
  if (mIsItemCarrier) return true;
  const FieldMonsterGenerator* gen = FieldMonster::links().generator;
  float inner = gen != nullptr ? gen->GetPlayerInvasionAreaMin() : 200.0f;
  float outer = gen != nullptr ? gen->GetPlayerInvasionAreaMax() : 500.0f;
  switch (mScheduler->GetAppearType(mArrangementPoint)) {
    case 1: break;
    case 8:
      // Type 8 turns the usual range around: the player has to be at least 500 away, with
      // practically no upper limit.
      inner = 500.0f;
      outer = kNoLimit;
      break;
    case 9:
    case 11: inner = 0.0f; break;
    // The remaining types keep the generator's inner limit but need the player closer than 325.
    default: outer = EFFECT_APPEAR_MAX_DIST; break;
  }
  for (int i = 0; i < mCount; ++i) {
    const float d = mMembers[i]->mPlayerDist;
    if (!(inner <= d && d < outer)) return false;
  }
  return true;
}

bool FieldMonsterGroup::CheckPopPos() {
  // An empty pack counts as blocked and so never gets from waiting to appearing.
  if (mCount == 0) return true;
  for (int i = 0; i < mCount; ++i) {
    FieldMonster* m = mMembers[i].get();
    const bool was = m->isHitEnabled();
    // Hit detection is switched on only for this test, and the member's own setting is restored
    // before either return.
    m->setHitEnabled(true);
    const bool hit = m->CheckMonsterHit(m->getPos());
    m->setHitEnabled(was);
    if (hit) return true;
  }
  return false;
}

bool FieldMonsterGroup::IsPosWithInDistMonster(const Vector3& pos, float r) const {
  for (int i = 0; i < mCount; ++i) {
    if (Vop::Mobile::Math::GetDistance(mMembers[i]->getPos(), pos) < r) return true;
  }
  return false;
}

bool FieldMonsterGroup::IsPlayerWithInDistMonster(float r) const {
  for (int i = 0; i < mCount; ++i)
    if (mMembers[i]->mPlayerDist < r) return true;
  return false;
}

bool FieldMonsterGroup::IsMemberMonsterNonActive() const {
  for (int i = 0; i < mCount; ++i)
    if (mMembers[i]->isActive()) return false;
  // Also true for a pack without members.
  return true;
}

int FieldMonsterGroup::GetCurrentScheduleAppearType() const { return mScheduler->GetNowAppearType(); }
int FieldMonsterGroup::GetCurrentScheduleMainAI() const { return mScheduler->GetNowMainAI(mWeatherState == 0); }

void FieldMonsterGroup::SetScheduleData(const FieldEncountData::SCHEDULE_DATA* blocks) {
  mScheduler->SetScheduleData(blocks);
  // Read after the new data is in place. This direction becomes the facing of route entry 0, which
  // has no earlier point to come from.
  mScheduleDir = Vop::Deg2Rad(mScheduler->GetNowDir());
}
void FieldMonsterGroup::GetScheduleData(FieldEncountData::SCHEDULE_DATA* out) const { mScheduler->GetScheduleData(out); }

void FieldMonsterGroup::SetNullDataList(int route, const std::vector<int>& points) {
  mScheduler->SetRouteID(route);
  mScheduler->SetNullDataList(points);
}

int FieldMonsterGroup::GetRouteID() const { return mScheduler ? mScheduler->GetRouteID() : -1; }

void FieldMonsterGroup::SetMemberNextMainAI(int id) {
  // This only queues the behaviour; UpdateMainAI makes the switch once no member is locked.
  for (int i = 0; i < mCount; ++i) mMembers[i]->SetNextMainAI(id);
  mScheduleMainAI = id;
}

// An index outside the stretch and an entry without map data both read as the origin, so callers
// need no null check.
Vector3 FieldMonsterGroup::GetTargetPos(short i) const {
  return i >= 0 && static_cast<std::size_t>(i) < mTargetList.size() && mTargetList[static_cast<std::size_t>(i)] != nullptr
             ? *mTargetList[static_cast<std::size_t>(i)]
             : Vector3();
}

float FieldMonsterGroup::GetTargetDir(short i) const {
  // Facing is taken from the previous entry to this one, so entry 0 has none. A step along +x
  // gives a quarter turn; two entries at the same place give 0.
  if (i < 1) return 0.0f;
  const Vector3 a = GetTargetPos(static_cast<short>(i - 1)), b = GetTargetPos(i);
  const float dx = b.x - a.x, dz = b.z - a.z;
  return dx == 0.0f && dz == 0.0f ? 0.0f : Vop::Mobile::Math::Atan2Rad(dx, dz);
}

void FieldMonsterGroup::SetGroupTargetPosList(const std::vector<int>& points) {
  mTargetList.clear();
  const FieldObjectPosData* pos = FieldMonsterScheduler::source().posData ? FieldMonsterScheduler::source().posData() : nullptr;
  if (points.empty()) {
    // An empty stretch keeps the group at its place.
    mTargetList = {mPosNull, mPosNull};
  } else {
    // Copies: the map's point list may grow (points added for single monsters) and move.
    mTargetStore.clear();
    // Needed for correctness, not just speed: mTargetList points into this vector, and growing it
    // in the loop would leave the earlier pointers dangling.
    mTargetStore.reserve(points.size());
    for (int idx : points) {
      const FieldObjectPosData::OBJECT_POS_DATA* d = pos != nullptr ? pos->GetNullData(idx) : nullptr;
      // A point without map data still takes a slot in both lists, so entry i keeps matching
      // points[i].
      mTargetStore.push_back(d != nullptr ? d->pos : Vector3());
      mTargetList.push_back(d != nullptr ? &mTargetStore.back() : nullptr);
    }
  }
  // A single point gives a stretch that starts and ends there (entry 1 is read).
  if (mTargetList.size() == 1) mTargetList.push_back(mTargetList.front());
  syncRoute();
}

// The members read the stretch as plain route points with the facing toward each.
void FieldMonsterGroup::syncRoute() {
  mRoute.clear();
  for (std::size_t i = 0; i < mTargetList.size(); ++i) {
    const short s = static_cast<short>(i);
    mRoute.push_back({GetTargetPos(s), i == 0 ? mScheduleDir : GetTargetDir(s)});
  }
  mArriveRoute = mWaiting;
}

void FieldMonsterGroup::SetTargetPoint(int i) {
  mTargetPos = GetTargetPos(static_cast<short>(i));
  Vector3 d(mTargetPos.x - mGroupPos.x, 0.0f, mTargetPos.z - mGroupPos.z);
  const float len = std::sqrt(d.x * d.x + d.z * d.z);
  // Height is ignored, so the pack moves level: an offset of 3 in x and 4 in z gives (0.6, 0,
  // 0.8). A target at the same place gives a zero direction instead of a division by zero.
  mMoveDir = len > 0.0f ? Vector3(d.x / len, 0.0f, d.z / len) : Vector3();
  mGroupDir = len > 0.0f ? Vop::Mobile::Math::Atan2Rad(mMoveDir.x, mMoveDir.z) : 0.0f;
}

// One step of mSpeed is the tolerance, because the reference point moves in whole steps and could
// otherwise pass the target without meeting it.
bool FieldMonsterGroup::IsTargetPathReach() const { return flatDist(mGroupPos, mTargetPos) <= mSpeed; }

void FieldMonsterGroup::SetNextRoute() {
  for (int i = 0; i < mCount; ++i) {
    mMembers[i]->ResetTargetIndex();
    // Holds the scheduler until each member reports its route finished again.
    mMembers[i]->mIsRouteFinish = false;
    mMembers[i]->StartMonsterNotHit(0);
  }
  // Has to precede the new list, since building the route reads this direction for entry 0.
  mScheduleDir = Vop::Deg2Rad(mScheduler->GetNowDir());
  std::vector<int> pts;
  mScheduler->GetNextNullDataList(&pts);
  SetGroupTargetPosList(pts);
  std::vector<int> path;
  mScheduler->GetNowPathNullDataList(&path);
  SetGroupPathPosList(path);
  mGroupPos = GetTargetPos(0);
  mTargetIdx = TARGET_INDEX_FIRST;
  SetTargetPoint(TARGET_INDEX_FIRST);
  // Only a stretch longer than one step sets the pack walking. An empty one has the placement
  // point at both ends, so a waiting pack stays where it is.
  if (flatDist(mGroupPos, mTargetPos) > mSpeed) mWaiting = false;
  // Repeated because mWaiting may have changed since the list was built, and mArriveRoute has to
  // follow it.
  syncRoute();
}

void FieldMonsterGroup::SetMemberWaitFormation(int aiType) {
  for (int i = 0; i < mCount; ++i) mMembers[i]->mFormationOfs = GetWaitFormationPos(i, aiType);
}

void FieldMonsterGroup::SetMemberMoveFormation() {
  for (int i = 0; i < mCount; ++i) mMembers[i]->mFormationOfs = GetMoveFormationPos(i);
}

void FieldMonsterGroup::UpdateMainAI() {
  if (mCount == 0 || mMembers[0]->GetMainAI() == nullptr) return;
  // The leader's queued behaviour decides for everyone; 0 means that no change is pending.
  const int n = mMembers[0]->GetMainAI()->mNextAIType;
  if (n == 0) return;
  // One locked member postpones the change for all, so the pack switches in the same frame or not
  // at all.
  for (int i = 0; i < mCount; ++i)
    if (mMembers[i]->IsAILock()) return;
  if (mWaiting) {
    SetMemberWaitFormation(n);
  } else {
    SetMemberMoveFormation();
  }
  // Offsets and joint move are prepared for the new behaviour before the members change, so it
  // finds them ready when it starts.
  SetWaitFormationMove(n);
  for (int i = 0; i < mCount; ++i) mMembers[i]->ChangeNextMainAI();
}

void FieldMonsterGroup::UpdateReferencePoint() {
  if (mWaiting) return;
  if (flatDist(mGroupPos, mTargetPos) <= mSpeed) {
    // Snaps onto the entry just reached, so the remainder of a step does not add up over the
    // route.
    mGroupPos = GetTargetPos(static_cast<short>(mTargetIdx));
    // No entry follows, so the stretch is done: the pack takes up its wait formation and the
    // reference point rests here.
    if (static_cast<std::size_t>(mTargetIdx) + 1 >= mTargetList.size()) {
      mWaiting = mArriveRoute = true;
      SetMemberWaitFormation(leaderMainAI());
      for (int i = 0; i < mCount; ++i) {
        mMembers[i]->StartMonsterNotHit(150);
        if (FieldMonsterAIBase* ai = mMembers[i]->GetMainAI()) ai->ChangeTargetMoveSeq();
      }
      return;
    }
    ++mTargetIdx;
    SetTargetPoint(mTargetIdx);
    const float len = mMoveFormation ? mMoveFormation->GetLength() : 0.0f;
    // At a corner the point jumps ahead by the formation's length, but only if the next entry lies
    // farther away than that. With length 30, a leg of 100 leaves 70 to go, while a leg of 20 is
    // walked in full.
    if (flatDist(mGroupPos, mTargetPos) > len) mGroupPos = mGroupPos + mMoveDir * len;
    for (int i = 0; i < mCount; ++i) mMembers[i]->StartMonsterNotHit(150);
  }
  mGroupPos = mGroupPos + mMoveDir * mSpeed;
}

void FieldMonsterGroup::SetGroupPathPosList(const std::vector<int>& points) {
  mPathList.clear();
  const FieldObjectPosData* pos = FieldMonsterScheduler::source().posData ? FieldMonsterScheduler::source().posData() : nullptr;
  for (int idx : points) {
    const FieldObjectPosData::OBJECT_POS_DATA* d = pos != nullptr ? pos->GetPathData(idx) : nullptr;
    // Points without data are dropped here, unlike in the target list, so a path index need not
    // match the index in points. GetPathPos relies on no entry being null.
    if (d != nullptr) mPathList.push_back(&d->pos);
  }
}

Vector3 FieldMonsterGroup::GetPathPos(short i) const {
  return i >= 0 && static_cast<std::size_t>(i) < mPathList.size() ? *mPathList[static_cast<std::size_t>(i)] : Vector3();
}

void FieldMonsterGroup::SetWaitFormationMove(int aiType) {
  // The old joint move goes first, so a behaviour without one, or a scattered formation, leaves
  // none behind.
  mWaitMove.reset();
  if (!mWaitFormation || mWaitFormation->GetType() == GroupFormationBase::FORMATION_SCATTER) return;
  // The move is centred on the last entry of the stretch, which is where the pack waits after
  // walking it.
  const Vector3 centre = mTargetList.empty() ? mGroupPos : GetTargetPos(static_cast<short>(mTargetList.size() - 1));
  switch (aiType) {
    case 2: mWaitMove = std::make_unique<WaitFormationMoveLoiter>(centre, mWaitFormation.get(), this); break;
    case 4: mWaitMove = std::make_unique<WaitFormationMoveCircle>(centre, mWaitFormation.get(), this); break;
    case 21: mWaitMove = std::make_unique<WaitFormationMovePathMove>(centre, mWaitFormation.get(), this); break;
    case 27: mWaitMove = std::make_unique<WaitFormationMovePathMoveDisappear>(centre, mWaitFormation.get(), this); break;
    default: break;
  }
}

void FieldMonsterGroup::WaitFormationMoveMemberMonster(FieldMonster* m) {
  // The joint move applies only while the pack waits; on the way the move is kept but has no
  // effect on the members.
  if (mWaiting && mWaitMove) mWaitMove->UpdateMonster(m);
}

void FieldMonsterGroup::UpdateWaitFormationMove() {
  if (mWaiting && mWaitMove) mWaitMove->UpdateFormationPoint();
}

void FieldMonsterGroup::ResetWaitFormationMove() {
  mWaitFormationMove = false;
  if (mWaitMove) mWaitMove->ResetFormation();
}

Vector3 FieldMonsterGroup::GetWaitFormationPoint(int member) const {
  // A joint move supplies the point if there is one. Otherwise it comes from mWaitPoints, with the
  // origin for an index outside that list.
  return mWaitMove ? mWaitMove->GetMonsterPos(member) : pointOf(mWaitPoints, member);
}
