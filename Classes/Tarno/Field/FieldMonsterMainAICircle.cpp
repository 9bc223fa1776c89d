/*
 * Walks a monster around its target for as long as it waits. From the target it takes a half
 * circle outwards (SEQ_START, then SEQ_CURVE) and goes on circling in SEQ_LOITER; in a group with
 * a moving wait formation, SEQ_FORMATION replaces all of this. Bumping into an object on either
 * circle sends it back to the target move. Both circles are sized from the group's move radius.
 */
#include "Tarno/Field/FieldMonsterMainAICircle.h"

#include "Math/Angle.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterGroup.h"

using Vop::Mobile::Vector3;

bool FieldMonsterMainAICircle::isFormation() const {
  const FieldMonsterGroup* g = mMonster->mGroup;
  return g != nullptr && g->GetWaitFormation() != nullptr && g->IsWaitFormationMove();
}

// The move radius counts in whole units.
float FieldMonsterMainAICircle::radius() const {
  // The fraction is cut off, not rounded: 75.9 counts as 75.
  return mMonster->mGroup != nullptr ? static_cast<float>(static_cast<int>(mMonster->mGroup->GetMoveRadius())) : 0.0f;
}

float FieldMonsterMainAICircle::step() const { return mMonster->getMoveSpeed() * mMonster->getSpeedRate(); }

bool FieldMonsterMainAICircle::Init() {
  FieldMonsterAIBase::Init();
  ChangeTargetMoveSeq();
  if (CheckFinishTargetMove()) mSeq = isFormation() ? SEQ_FORMATION : SEQ_START;
  return true;
}

void FieldMonsterMainAICircle::Update() {
  // Outside factors and the shared main processing come first, and either can use up the whole
  // update.
  if (CheckExternalFactor()) return;
  if (OverheadProcessOfMainAI()) return;
  switch (mSeq) {
    case SEQ_PATH_MOVE: PathMove(); break;
    case SEQ_START:
      // StartCircle sets the centre and exit that Curve reads, so it must run first; the monster
      // then moves in the same update.
      StartCircle();
      Curve();
      break;
    case SEQ_LOITER: Loiter(); break;
    case SEQ_CURVE: Curve(); break;
    case SEQ_FORMATION: FormationMove(); break;
    default: break;
  }
}

void FieldMonsterMainAICircle::PathMove() {
  const bool formation = isFormation();
  // The formation state is read once above, so the next sequence and the move position set here
  // cannot disagree.
  if (TargetMove(MOTION_WALK, formation ? SEQ_FORMATION : SEQ_START) && formation)
    mMonster->SetMovePos(mMonster->GetTargetPos(), true);
}

// The group's wait-formation mover steers the member while the group waits.
void FieldMonsterMainAICircle::FormationMove() {
  if (mMonster->mGroup != nullptr) mMonster->mGroup->WaitFormationMoveMemberMonster(mMonster);
}

void FieldMonsterMainAICircle::StartCircle() {
  mMonster->ChangeMotion(MOTION_WALK, false);
  // The half circle opens at a right angle to the facing. With radius 100, at the origin and
  // facing +z, v is (50, 0, 0), the centre (25, 0, 0) and the exit (50, 0, 0), which lies on the
  // loiter circle if the monster began on its target.
  const float a = mMonster->getRot().y + Vop::Deg2Rad(90.0f);
  const float len = radius() * 0.5f;
  const Vector3 v(len * std::sin(a), 0.0f, len * std::cos(a));
  const Vector3 p = mMonster->getPos();
  mCircleCentre = p + v * 0.5f;
  mCircleCentre.y = 0.0f;
  mCircleExit = p + v;
  mCircleExit.y = 0.0f;
  mSeq = SEQ_CURVE;
}

void FieldMonsterMainAICircle::Curve() {
  const Vector3 p0 = mMonster->getPos();
  const float s = step();
  Vector3 dir;
  // The angle advances by step / radius: a step of 5 on the quarter radius 25 turns 0.2 radians.
  CircleMotion(p0, s, mCircleCentre, radius() * 0.25f, dir);
  mMonster->ChangeMotion(MOTION_WALK, false);
  mMonster->movePos(dir, true);
  if (mMonster->mIsObjHit) {
    ChangeTargetMoveSeq();
    return;
  }
  const float dx = p0.x - mCircleExit.x, dz = p0.z - mCircleExit.z;
  // p0 is the position before this move, so reaching the exit, to within one step, is noticed on
  // the following update.
  if (dx * dx + dz * dz <= s * s) mSeq = SEQ_LOITER;
}

void FieldMonsterMainAICircle::Loiter() {
  Vector3 dir;
  // The target is read on each update, so the circle follows it if it changes.
  CircleMotion(mMonster->getPos(), step(), mMonster->GetTargetPos(), radius() * 0.5f, dir);
  mMonster->ChangeMotion(MOTION_WALK, false);
  mMonster->movePos(dir, true);
  if (mMonster->mIsObjHit) ChangeTargetMoveSeq();
}
