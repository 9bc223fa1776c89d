/*
 * Walks a monster along its group's mPathList by alternating SEQ_CURVE, which turns toward the
 * current point, and SEQ_MOVE, which walks to it. After the last point SEQ_WAIT decides what
 * follows, and in the base that is a new round from point 0. mPathIdx and mPathPos describe the
 * same point and are changed together in SetPathPos. The variants replace the turn, the end of the
 * path or the appearance, while the wall crawler runs the same states in a vertical plane with its
 * roll as the heading.
 */
#include "Tarno/Field/FieldMonsterMainAIPathMoveLoop.h"

#include <cmath>

#include "Math/Angle.h"
#include "Mobile/MathAngle.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterGroup.h"

using Vop::Mobile::Vector3;

namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

int FieldMonsterMainAIPathMoveLoop::GetPathCount() const {
  const FieldMonsterGroup* g = mMonster->mGroup;
  return g != nullptr ? static_cast<int>(g->mPathList.size()) : 0;
}

bool FieldMonsterMainAIPathMoveLoop::IsFormation() const {
  const FieldMonsterGroup* g = mMonster->mGroup;
  return g != nullptr && g->GetWaitFormation() != nullptr && g->IsWaitFormationMove();
}

void FieldMonsterMainAIPathMoveLoop::SetPathPos(short idx) {
  mPathIdx = idx;
  const FieldMonsterGroup* g = mMonster->mGroup;
  // A null entry in the list is treated like an index out of range.
  const Vector3* p = g != nullptr && idx >= 0 && idx < GetPathCount() ? g->mPathList[static_cast<std::size_t>(idx)] : nullptr;
  // Without a point the walker's own place stands in.
  mPathPos = p != nullptr ? Vector3(*p + mMonster->mPathOfs) : Vector3(mMonster->getPos());
}

bool FieldMonsterMainAIPathMoveLoop::SetNextTargetPath() {
  // With 3 points, index 2 is the last and is kept. Without a group the count is 0, so this is
  // false too.
  if (mPathIdx >= GetPathCount() - 1) return false;
  SetPathPos(static_cast<short>(mPathIdx + 1));
  return true;
}

bool FieldMonsterMainAIPathMoveLoop::IsApproachCurrentPathPos() const {
  // The reach is the length of one step, so that the walker does not stride over the point and
  // back.
  return IsDestinationReach(mPathPos, mMonster->getMoveSpeed() * mMonster->getSpeedRate());
}

bool FieldMonsterMainAIPathMoveLoop::Init() {
  FieldMonsterAIBase::Init();
  ChangeTargetMoveSeq();
  // A monster not yet at its target gets its first path point from PathMove on arrival instead.
  if (CheckFinishTargetMove()) {
    ResetTargetPath();
    mSeq = IsFormation() ? SEQ_FORMATION : SEQ_CURVE;
  }
  return true;
}

void FieldMonsterMainAIPathMoveLoop::Update() {
  if (CheckExternalFactor()) return;
  if (OverheadProcessOfMainAI()) return;
  // Only turning, moving and waiting need path points; the walk to the target and the formation do
  // without them and are let through.
  if (mSeq > SEQ_PATH_MOVE && mSeq < SEQ_FORMATION && !HasPath()) {
    mMonster->ChangeMotion(MOTION_STAND, false);
    return;
  }
  switch (mSeq) {
    case SEQ_PATH_MOVE: PathMove(); break;
    case SEQ_CURVE: Curve(); break;
    case SEQ_MOVE: Move(); break;
    case SEQ_WAIT: Wait(); break;
    case SEQ_FORMATION: FormationMove(); break;
    default: break;
  }
}

void FieldMonsterMainAIPathMoveLoop::PathMove() {
  // Read once, so that the state handed to TargetMove and the branch below agree.
  const bool formation = IsFormation();
  if (!TargetMove(MOTION_WALK, formation ? SEQ_FORMATION : SEQ_CURVE)) return;
  if (formation)
    mMonster->SetMovePos(mMonster->GetTargetPos(), true);
  else
    ResetTargetPath();
}

void FieldMonsterMainAIPathMoveLoop::Curve() {
  if (mMonster->BendTowardTarget(mPathPos, CURVE_LIMIT))
    mSeq = SEQ_MOVE;
  else
    mMonster->ChangeMotion(MOTION_WALK, false);
}

void FieldMonsterMainAIPathMoveLoop::Move() {
  const Vector3& p = mMonster->getPos();
  // Height is left out, so the walk is steered in the ground plane only.
  Vector3 v(mPathPos.x - p.x, 0.0f, mPathPos.z - p.z);
  const float len = v.length();
  // A walker exactly on the point keeps a zero vector, which avoids dividing by 0. The direction
  // is stored because the disappearing variant goes on walking along it.
  mMoveVec = len > 0.0f ? v * (1.0f / len) : v;
  mMonster->movePos(mMoveVec, true);
  mMonster->ChangeMotion(MOTION_WALK, false);
  if (!IsApproachCurrentPathPos()) return;
  mSeq = SetNextTargetPath() ? SEQ_CURVE : SEQ_WAIT;
}

void FieldMonsterMainAIPathMoveLoop::Wait() {
  ResetTargetPath();
  // Set before Curve, which may already move the state on to SEQ_MOVE in this same call.
  mSeq = SEQ_CURVE;
  Curve();
}

// The group's wait-formation mover steers the member while the group waits.
void FieldMonsterMainAIPathMoveLoop::FormationMove() {
  if (mMonster->mGroup != nullptr) mMonster->mGroup->WaitFormationMoveMemberMonster(mMonster);
}

// --- variants ---

void FieldMonsterMainAIPathMoveRightAngle::Curve() {
  mMonster->ChangeMotion(MOTION_WALK, false);
  // Unlike the base there is no bending step, so the corner is finished before Move takes over.
  if (mMonster->setDirLimitTarget(mPathPos, CURVE_LIMIT)) mSeq = SEQ_MOVE;
}

FieldMonsterMainAIPathMoveSpMotionWait::FieldMonsterMainAIPathMoveSpMotionWait(FieldMonster* monster)
    : FieldMonsterMainAIPathMoveRightAngle(monster, ID) {
  const FieldEncountData::SINGLE_MONSTER_DATA* rec = monster->GetSingleData();
  mSpMotion = rec != nullptr ? rec->spMotion : MOTION_STAND;
}

void FieldMonsterMainAIPathMoveSpMotionWait::Curve() {
  // Each call handles one step: start the motion unlooped, wait for its end, then turn. Looping
  // must be off in step 0, or step 1 might never see an end.
  switch (mCornerStep) {
    case 0:
      mMonster->setLoop(false);
      mMonster->ChangeMotion(mSpMotion, false);
      mCornerStep = 1;
      break;
    case 1:
      if (!mMonster->isMotionEnd()) break;
      mMonster->setLoop(true);
      mMonster->ChangeMotion(MOTION_WALK, false);
      mCornerStep = 2;
      break;
    default:
      FieldMonsterMainAIPathMoveRightAngle::Curve();
      // Rearmed only when the turn is complete, so the motion plays once per corner.
      if (mSeq == SEQ_MOVE) mCornerStep = 0;
      break;
  }
}

bool FieldMonsterMainAIPathMoveShoulderItem::PreAppearance() {
  if (!FieldMonsterMainAIPathMoveLoop::PreAppearance()) return false;
  if (mMonster->mMemberIdx == 0) mMonster->CreateShoulderItem();
  return true;
}

// Leaves mSeq and the path index alone, so the monster stays in this state.
void FieldMonsterMainAIPathMoveWait::Wait() { mMonster->ChangeMotion(MOTION_STAND, false); }

void FieldMonsterMainAIPathMoveDisappear::InitHeightOffset() {
  // Current and previous height are set together, so the start below ground does not look like a
  // sudden drop.
  mMonster->mOfsHeight = mMonster->mOfsHeightPrev = HEIGHT_OFFSET;
}

void FieldMonsterMainAIPathMoveDisappear::Update() {
  // At 0.25 a frame, rising from -15 to a base of 0 takes 60 frames.
  mMonster->UpdateHightOffset(VERTICAL_SPEED);
  FieldMonsterMainAIPathMoveLoop::Update();
}

void FieldMonsterMainAIPathMoveDisappear::Move() {
  const int before = mSeq;
  FieldMonsterMainAIPathMoveLoop::Move();
  // Passes only on the frame in which the last point is reached. The lowered base then makes the
  // height step in Update sink the monster while it fades.
  if (before == SEQ_WAIT || mSeq != SEQ_WAIT) return;
  mIsLock = true;
  mMonster->mFlags |= FieldMonster::FLAG_FORCE_FADE_OUT;
  mMonster->mFadeFrameReq = FieldMonster::DEFAULT_FADE_FRAME;
  mMonster->mOfsHeightBase = HEIGHT_OFFSET;
}

void FieldMonsterMainAIPathMoveDisappear::Wait() {
  // Does not call the base Wait, which would restart the path; the monster walks on in its last
  // direction until it has faded out.
  mMonster->movePos(mMoveVec, true);
  mMonster->ChangeMotion(MOTION_WALK, false);
  if (mMonster->getAlpha() != 0.0f) return;
  mIsLock = false;
  mMonster->setActive(false);
}

// --- wall crawling ---

void FieldMonsterMainAIWallCrawl::InitPos(const Vector3& pos) { mMonster->setPos(pos); }

bool FieldMonsterMainAIWallCrawl::PreAppearance() {
  if (!FieldMonsterMainAIPathMoveLoop::PreAppearance()) return false;
  const float sched = mMonster->mGroup != nullptr ? mMonster->mGroup->GetScheduleDir() : 0.0f;
  // The wall direction is opposite to the schedule direction; without a group it is half a turn
  // from 0.
  mMonster->mWallDir = Vop::AdjustAngle(sched + kPi);
  mMonster->setPitch(-kPi * 0.5f);
  mMonster->setDir(mMonster->mWallDir);
  mMonster->setRoll(0.0f);
  return true;
}

bool FieldMonsterMainAIWallCrawl::Init() {
  // Goes straight to the base Init, leaving out the walk to a target that the ground version
  // begins with.
  FieldMonsterAIBase::Init();
  mMonster->mIsRouteFinish = false;
  ResetTargetPath();
  mSeq = SEQ_CURVE;
  return true;
}

void FieldMonsterMainAIWallCrawl::SetRoll(float roll) {
  // Pitch and heading are written again with each roll, so the body stays flat against the wall
  // and only the roll steers it.
  mMonster->setPitch(-kPi * 0.5f);
  mMonster->setDir(mMonster->mWallDir);
  mMonster->setRoll(roll);
}

float FieldMonsterMainAIWallCrawl::GetRoll() const { return mMonster->getRot().z; }

bool FieldMonsterMainAIWallCrawl::SetRollLimit(float target, float limit) {
  float roll = GetRoll();
  const bool reached = FieldObject::calcDirLimit(GetRoll(), target, limit, roll);
  SetRoll(roll);
  return reached;
}

Vector3 FieldMonsterMainAIWallCrawl::GetVecToCurrentPath() const {
  const Vector3& p = mMonster->getPos();
  const Vector3 d = mPathPos - p;
  const Vector3 n(std::sin(mMonster->mWallDir), 0.0f, std::cos(mMonster->mWallDir));
  // Takes out the part of the distance along the wall's normal n, leaving a vector within the
  // wall. With mWallDir at pi, n is about (0, 0, -1), and a distance of (3, 4, 5) becomes (3, 4,
  // 0).
  return (mPathPos - n * d.dot(n)) - p;
}

void FieldMonsterMainAIWallCrawl::MoveFrontMonster() {
  const float roll = GetRoll();
  const float speed = mMonster->GetMainAnimMoveSpeed();
  // (0, 1, 0) turned about the z axis by the roll.
  const Vector3 step(-std::sin(roll) * speed, std::cos(roll) * speed, 0.0f);
  mMonster->setPos(mMonster->getPos() + step);
}

void FieldMonsterMainAIWallCrawl::Curve() {
  const Vector3 v = GetVecToCurrentPath();
  // The argument order mirrors the step in MoveFrontMonster: a point straight above gives roll 0,
  // one toward -x gives a quarter turn. Until that roll is reached the monster crawls on, so it
  // rounds its corners.
  if (SetRollLimit(Vop::Mobile::Math::Atan2Rad(-v.x, v.y), CURVE_LIMIT)) {
    mSeq = SEQ_MOVE;
    return;
  }
  mMonster->ChangeMotion(MOTION_WALK, false);
  MoveFrontMonster();
}

void FieldMonsterMainAIWallCrawl::Move() {
  const Vector3 v = GetVecToCurrentPath();
  const float s = mMonster->getMoveSpeed() * mMonster->getSpeedRate();
  // Compares squares, which saves the root. Arrival is tested before the step here, so no step is
  // taken on the frame that reaches a point.
  if (v.dot(v) <= s * s) {
    mSeq = SetNextTargetPath() ? SEQ_CURVE : SEQ_WAIT;
    return;
  }
  mMonster->ChangeMotion(MOTION_WALK, false);
  MoveFrontMonster();
}
