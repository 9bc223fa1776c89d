/*
 * Adds jumps to the loitering and path-walking behaviours by wrapping the steps of their base
 * classes. startJump raises mIsLock and the helper's mIsJump; the steps then call JumpMove on each
 * update, and once it answers true the lock is dropped and the walk can go on. While mIsJump is
 * set the base movement is held back, so the walk does not interfere with a running jump.
 */
#include "Tarno/Field/FieldMonsterMainAISwim.h"

#include "Mobile/MathAngle.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterGroup.h"

using Vop::Mobile::Vector3;

namespace {

// Height is left out and no root is taken, so callers compare with a squared distance: offsets 3
// and 4 give 25, which is not farther than a jump of 5.
float horizontalSq(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

void startJump(FieldMonsterAIBase* ai, FieldMonsterSwim* swim) {
  ai->mIsLock = true;
  swim->mIsJump = true;
  swim->mCount = 0;
}

// The route walk's jump: due, heading straight for a target farther than one jump.
void pathJump(FieldMonsterAIBase* ai, FieldMonsterSwim* swim) {
  const FieldMonster* m = ai->mMonster;
  const float dist = swim->GetJumpDistance();
  if (swim->JumpGenerator() && !ai->mIsGoToGroup && ai->mTargetMoveSeq == 2 &&
      horizontalSq(m->getPos(), m->GetTargetPos()) > dist * dist)
    startJump(ai, swim);
  if (swim->JumpMove()) {
    ai->mIsLock = false;
    // The jump has moved the monster off its walk, so the target move is started over from the
    // landing place.
    ai->InitTargetMove();
  }
}

}  // namespace

bool FieldMonsterMainAILoiterSwim::Init() {
  FieldMonsterMainAILoiter::Init();
  mSwim->Init();
  return true;
}

bool FieldMonsterMainAILoiterSwim::CheckJumpMoveArea() const {
  const FieldMonsterGroup* g = mMonster->mGroup;
  if (g == nullptr) return false;
  const Vector3 landing = mMonster->getPos() + mMonster->GetFrontVec() * mSwim->GetJumpDistance();
  const float r = g->GetMoveRadius();
  return horizontalSq(landing, mMonster->GetTargetPos()) < r * r;
}

void FieldMonsterMainAILoiterSwim::Curve() {
  const int before = mSeq;
  FieldMonsterMainAILoiter::Curve();
  // Acts just on the update in which the base class finishes the turn; on other updates the jump
  // decision would be repeated.
  if (before != SEQ_CURVE || mSeq != SEQ_LOITER) return;
  if (CheckJumpMoveArea()) {
    startJump(this, mSwim.get());
    mTurnBack = 0;
  } else {
    mTurnBack = 1;
  }
}

void FieldMonsterMainAILoiterSwim::Loiter() {
  if (mSwim->JumpMove()) {
    mIsLock = false;
    mSeq = SEQ_WAIT;
    return;
  }
  // JumpMove may still be running the jump here, so the base loiter has to wait for it.
  if (!mSwim->mIsJump) FieldMonsterMainAILoiter::Loiter();
}

void FieldMonsterMainAILoiterSwim::Wait() {
  const int before = mSeq;
  FieldMonsterMainAILoiter::Wait();
  if (before != SEQ_WAIT || mSeq != SEQ_CURVE || mTurnBack == 0) return;
  const Vector3 t = mMonster->GetTargetPos();
  const Vector3& p = mMonster->getPos();
  // After a refused jump, the direction the base class chose is replaced by the one toward the
  // target, which leads back into the area.
  mTargetDir = Vop::Mobile::Math::Atan2Rad(t.x - p.x, t.z - p.z);
}

void FieldMonsterMainAILoiterSwim::PathMove() {
  if (!mSwim->mIsJump && TargetMove(MOTION_WALK, SEQ_WAIT)) return;
  pathJump(this, mSwim.get());
}

bool FieldMonsterMainAIPathMoveSwim::Init() {
  FieldMonsterMainAIPathMoveLoop::Init();
  mSwim->Init();
  return true;
}

void FieldMonsterMainAIPathMoveSwim::Move() {
  const float dist = mSwim->GetJumpDistance();
  if (mSwim->JumpGenerator() && horizontalSq(mMonster->getPos(), mPathPos) > dist * dist) startJump(this, mSwim.get());
  if (mSwim->JumpMove()) mIsLock = false;
  if (!mSwim->mIsJump) FieldMonsterMainAIPathMoveLoop::Move();
}

void FieldMonsterMainAIPathMoveSwim::PathMove() {
  // The base walk may switch to the curve step; no jump may start then, as the turn comes first.
  if (!mSwim->mIsJump) {
    FieldMonsterMainAIPathMoveLoop::PathMove();
    if (mSeq == SEQ_CURVE) return;
  }
  pathJump(this, mSwim.get());
}
