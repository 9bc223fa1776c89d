#include "Tarno/Field/WaitFormationMove.h"

#include <cmath>

#include "Math/Angle.h"
#include "Math/Random.h"
#include "Mobile/MathAngle.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterAIBase.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldMonsterMainAICircle.h"
#include "Tarno/Field/FieldMonsterMainAILoiter.h"
#include "Tarno/Field/FieldMonsterMainAIPathMoveLoop.h"
#include "Tarno/Field/GroupFormation.h"

using Vop::Mobile::Vector3;

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kEpsilon = 1.1920929e-7f;

Vector3 rotY(const Vector3& v, float a) {
  const float c = std::cos(a), s = std::sin(a);
  return Vector3(v.x * c + v.z * s, v.y, -v.x * s + v.z * c);
}
float flat2(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}
Vector3 offsetOf(const GroupFormationBase* f, int i) { return f != nullptr ? f->GetFormation(i) : Vector3(); }

// A member following its slot: back into place with its own behaviour when it fell behind.
void followSlot(FieldMonster* m, const Vector3& pos, float step2, float speed) {
  if (flat2(m->getPos(), pos) > step2 + kEpsilon) {
    m->SetMainAnimMoveSpeed();
    if (FieldMonsterAIBase* ai = m->GetMainAI()) ai->ChangeTargetMoveSeq();
    return;
  }
  m->setSpeedRate(1.0f);
  m->setMoveSpeed(speed);
  m->SetMovePos(pos, true);
  m->ChangeMotion(FieldMonster::MOTION_RUN2, false);
  m->StartMonsterNotHit(10);
}
}  // namespace

WaitFormationMoveCircle::WaitFormationMoveCircle(const Vector3& centre, const GroupFormationBase* formation, FieldMonsterGroup* group)
    : WaitFormationMoveBase(centre, formation), mGroup(group), mRadius(group->GetMoveRadius()), mSpeed(group->GetSpeed() * 0.75f) {
  ResetFormation();
}

void WaitFormationMoveCircle::ResetFormation() {
  mPoint = mCenter + rotY(Vector3(0, 0, 1), mGroup->GetScheduleDir() + kPi / 4.0f) * mRadius;
  mSlots.resize(mGroup->GetMonsterCount());
}

void WaitFormationMoveCircle::UpdateFormationPoint() {
  if (mRadius <= 0.0f) return;
  Vector3 dir;
  const float theta = FieldMonsterMainAICircle::CircleMotion(mPoint, mSpeed, mCenter, mRadius, dir);
  mPoint = mPoint + dir * mSpeed;
  for (std::size_t i = 0; i < mSlots.size(); ++i) {
    const Vector3 f = offsetOf(mFormation, static_cast<int>(i));
    const Vector3 p = mCenter + rotY(Vector3(0, 0, mRadius + f.x), theta + f.z / (2.0f * kPi * mRadius) * 2.0f * kPi);
    mSlots[i].step2 = flat2(mSlots[i].pos, p);
    mSlots[i].pos = p;
  }
}

void WaitFormationMoveCircle::UpdateMonster(FieldMonster* m) {
  if (m == nullptr || m->mMemberIdx < 0 || static_cast<std::size_t>(m->mMemberIdx) >= mSlots.size()) return;
  const SLOT& s = mSlots[static_cast<std::size_t>(m->mMemberIdx)];
  followSlot(m, s.pos, s.step2, mSpeed);
}

Vector3 WaitFormationMoveCircle::GetMonsterPos(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < mSlots.size() ? mSlots[static_cast<std::size_t>(index)].pos : Vector3();
}

WaitFormationMoveLoiter::WaitFormationMoveLoiter(const Vector3& centre, const GroupFormationBase* formation, FieldMonsterGroup* group)
    : WaitFormationMoveBase(centre, formation),
      mWaitLimit(FieldMonsterMainAILoiter::WAIT_LIMIT),
      mRange(group->GetMoveRadius()),
      mSpeed(group->GetSpeed()),
      mDir(group->GetScheduleDir()) {
  mDirVec = rotY(Vector3(0, 0, 1), mDir);
  mPoint = mCenter;
}

float WaitFormationMoveLoiter::dist2ToCentre() const { return flat2(mPoint, mCenter); }
bool WaitFormationMoveLoiter::CheckMoveArea() const { return dist2ToCentre() < mRange * mRange; }

void WaitFormationMoveLoiter::CalcDirection(float a) {
  mDirVec = rotY(Vector3(0, 0, 1), a);
  mPoint = mPoint + mDirVec * ((mFormation != nullptr ? mFormation->GetLength() : 0.0f) + 20.0f);
}

bool WaitFormationMoveLoiter::CalcReturnDirection() {
  const float t = Vop::Mobile::Math::Atan2Rad(mCenter.x - mPoint.x, mCenter.z - mPoint.z);
  const bool reached = FieldObject::calcDirLimit(mDir, t, Vop::Deg2Rad(static_cast<float>(ROT_LIMIT)), mDir);
  CalcDirection(mDir);
  return reached;
}

void WaitFormationMoveLoiter::UpdateFormationPoint() {
  mIsTurn = false;
  switch (mState) {
    case 0:
      if (mCount++ >= mWaitLimit) {
        mState = mNextState;
        mCount = 0;
      }
      break;
    case 1:
      if (mCount++ >= 90) {
        float deg = Vop::Rad2Deg(mDir) + static_cast<float>(Vop::Random::RandInt(91) - 45);
        if (deg >= 360.0f) deg -= 360.0f;
        mDir = Vop::Deg2Rad(deg);
        CalcDirection(mDir);
        mIsTurn = true;
        mState = 0;
        mCount = 0;
        mNextState = 1;
        mWaitLimit = DEFAULT_WAIT_LIMIT;
      } else if (dist2ToCentre() >= mRange * mRange) {
        mState = 0;
        mCount = 0;
        mIsTurn = true;
        mNextState = CalcReturnDirection() ? 3 : 2;
        mWaitLimit = RETURN_WAIT_LIMIT;
      } else {
        mPoint = mPoint + mDirVec * mSpeed;
      }
      break;
    case 2:
      if (mCount++ >= 90) {
        mState = 0;
        mCount = 0;
        mIsTurn = true;
        if (CalcReturnDirection()) {
          mNextState = 3;
          mWaitLimit = DEFAULT_WAIT_LIMIT;
        } else {
          mNextState = 2;
          mWaitLimit = RETURN_WAIT_LIMIT;
        }
      } else {
        mPoint = mPoint + mDirVec * mSpeed;
      }
      break;
    case 3:
      if (dist2ToCentre() <= mSpeed * mSpeed) {
        mState = 0;
        mNextState = 1;
        mWaitLimit = DEFAULT_WAIT_LIMIT;
      } else {
        mPoint = mPoint + mDirVec * mSpeed;
      }
      break;
    default: break;
  }
}

void WaitFormationMoveLoiter::UpdateMonster(FieldMonster* m) {
  if (m == nullptr) return;
  if (mIsTurn) {
    if (FieldMonsterAIBase* ai = m->GetMainAI()) ai->ChangeTargetMoveSeq();
    return;
  }
  if (mState != 0) {
    m->ChangeMotion(FieldMonster::MOTION_RUN2, false);
    m->movePos(mDirVec, true);
  } else {
    m->ChangeMotion(FieldMonster::MOTION_STAND, false);
  }
  m->StartMonsterNotHit(10);
}

Vector3 WaitFormationMoveLoiter::GetMonsterPos(int index) const { return mPoint + rotY(offsetOf(mFormation, index), mDir); }

WaitFormationMovePathMove::WaitFormationMovePathMove(const Vector3& centre, const GroupFormationBase* formation, FieldMonsterGroup* group)
    : WaitFormationMoveBase(centre, formation), mGroup(group), mSpeed(group->GetSpeed() * 0.75f) {
  ResetFormation();
}

void WaitFormationMovePathMove::ResetFormation() {
  mPoint = mCenter;
  mSlots.resize(mGroup->GetMonsterCount());
  const float d = mGroup->GetScheduleDir();
  for (std::size_t i = 0; i < mSlots.size(); ++i) {
    FORMATION_DATA& s = mSlots[i];
    s = FORMATION_DATA();
    s.pos = mPoint + rotY(offsetOf(mFormation, static_cast<int>(i)), d);
    s.memberIdx = static_cast<int>(i);
  }
}

void WaitFormationMovePathMove::UpdateFormationPoint() {
  // No path points: nothing to walk.
  if (mGroup->GetPathCount() == 0) return;
  for (FORMATION_DATA& s : mSlots) {
    if (s.state == 0) {
      PathMoveTurn(s);
    } else if (s.state == 1) {
      PathMoveStraight(s);
    }
  }
}

Vector3 WaitFormationMovePathMove::GetTargetPos(int pathIdx, int) const { return mGroup->GetPathPos(static_cast<short>(pathIdx)); }

void WaitFormationMovePathMove::step(FORMATION_DATA& s) const {
  const Vector3 move = rotY(Vector3(0, 0, 1), s.dir) * mSpeed;
  s.pos = s.pos + move;
  s.step2 = move.x * move.x + move.z * move.z;
}

void WaitFormationMovePathMove::PathMoveTurn(FORMATION_DATA& s) {
  const Vector3 t = GetTargetPos(s.pathIdx, s.memberIdx);
  const float a = Vop::Mobile::Math::Atan2Rad(t.x - s.pos.x, t.z - s.pos.z);
  if (FieldObject::calcDirLimit(s.dir, a, 0.05f, s.dir)) s.state = 1;
  step(s);
}

void WaitFormationMovePathMove::PathMoveStraight(FORMATION_DATA& s) {
  const Vector3 t = GetTargetPos(s.pathIdx, s.memberIdx);
  step(s);
  if (flat2(s.pos, t) <= mSpeed * mSpeed) {
    s.state = 0;
    const int last = mGroup->GetPathCount() - 1;
    s.pathIdx = static_cast<int16_t>(s.pathIdx) >= last ? 0 : s.pathIdx + 1;
  }
}

void WaitFormationMovePathMove::UpdateMonster(FieldMonster* m) {
  if (m == nullptr || m->mMemberIdx < 0 || static_cast<std::size_t>(m->mMemberIdx) >= mSlots.size()) return;
  const FORMATION_DATA& s = mSlots[static_cast<std::size_t>(m->mMemberIdx)];
  followSlot(m, s.pos, s.step2, mSpeed);
}

Vector3 WaitFormationMovePathMove::GetMonsterPos(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < mSlots.size() ? mSlots[static_cast<std::size_t>(index)].pos : Vector3();
}

Vector3 WaitFormationMovePathMoveDisappear::GetTargetPos(int pathIdx, int memberIdx) const {
  return mGroup->GetPathPos(static_cast<short>(pathIdx)) + rotY(offsetOf(mFormation, memberIdx), mGroup->GetScheduleDir());
}

void WaitFormationMovePathMoveDisappear::PathMoveStraight(FORMATION_DATA& s) {
  WaitFormationMovePathMove::PathMoveStraight(s);
  if (s.state == 0) s.state = 2;
}

void WaitFormationMovePathMoveDisappear::UpdateFormationPoint() {
  for (const FORMATION_DATA& s : mSlots)
    if (s.state == 2) return;
  WaitFormationMovePathMove::UpdateFormationPoint();
}

void WaitFormationMovePathMoveDisappear::UpdateMonster(FieldMonster* m) {
  if (m == nullptr || m->mMemberIdx < 0 || static_cast<std::size_t>(m->mMemberIdx) >= mSlots.size()) return;
  const FORMATION_DATA& s = mSlots[static_cast<std::size_t>(m->mMemberIdx)];
  if (s.state != 2) {
    m->UpdateHightOffset(FieldMonsterMainAIPathMoveDisappear::VERTICAL_SPEED);
    WaitFormationMovePathMove::UpdateMonster(m);
    return;
  }
  FieldMonsterAIBase* ai = m->GetMainAI();
  if (ai != nullptr) ai->mIsLock = true;
  m->mFlags |= FieldMonster::FLAG_FORCE_FADE_OUT;
  m->mFadeFrameReq = FieldMonster::DEFAULT_FADE_FRAME;
  if (m->getAlpha() == 0.0f) {
    if (ai != nullptr) ai->mIsLock = false;
    m->setActive(false);
    return;
  }
  m->mOfsHeightBase = FieldMonsterMainAIPathMoveDisappear::HEIGHT_OFFSET;
  m->UpdateHightOffset(FieldMonsterMainAIPathMoveDisappear::VERTICAL_SPEED);
  m->setSpeedRate(1.0f);
  m->setMoveSpeed(mSpeed);
  m->movePos(rotY(Vector3(0, 0, 1), s.dir), true);
  m->ChangeMotion(FieldMonster::MOTION_RUN2, false);
}
