/*
 * Moves a monster that reacts to the giant: it either runs off, fades and goes inactive, or is
 * dragged along the ground and then flies to the nose and is hidden. Both behaviours start at mSeq
 * 4 in their constructor and pass to 5 for the closing part. They hold mIsLock from construction
 * until Exit, which also ends the monster's large state. The giant's position and range come from
 * optional service callbacks.
 */
#include "Tarno/Field/FieldMonsterLargeAI.h"

#include "Mobile/MathAngle.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterReaction.h"

using Vop::Mobile::Vector3;
namespace R = FieldMonsterReaction;

namespace {
const FieldMonster::Services& svc() { return FieldMonster::services(); }
Vector3 teraPos() { return svc().teraPos ? svc().teraPos() : Vector3(); }
Vector3 inhalePos() { return svc().inhalePos ? svc().inhalePos() : Vector3(); }
}  // namespace

// The heading is taken once, from the giant towards the monster, so the run stays straight even if
// the giant moves later.
FieldMonsterLargeAIEscape::FieldMonsterLargeAIEscape(FieldMonster* monster, int id) : FieldMonsterAIBase(monster, id) {
  mMonster->SetCautionEffect();
  mWorkVec = R::FlatDir(teraPos(), mMonster->getPos(), Vector3());
  mMonster->SetCautAnimMoveSpeed();
  mIsLock = true;
  mSeq = 4;
}

void FieldMonsterLargeAIEscape::Exit() {
  mIsLock = false;
  mMonster->SetLarge(false, 0);
}

void FieldMonsterLargeAIEscape::Update() {
  mMonster->ChangeMotion(FieldMonster::MOTION_RUN, false);
  mMonster->movePos(mWorkVec, true);
  if (mSeq == 4)
    Count();
  else if (mSeq == 5)
    Disappear();
}

void FieldMonsterLargeAIEscape::Count() {
  // Counting from zero, calls 1 to 150 just run and call 151 asks for the fade. Update moves the
  // monster before it gets here, so the running goes on during the fade.
  if (++mTimer <= RUN_FRAME) return;
  R::ForceFadeOut(mMonster, FieldMonster::DEFAULT_FADE_FRAME);
  mSeq = 5;
}

void FieldMonsterLargeAIEscape::Disappear() {
  // The monster stays active until alpha is exactly 0.
  if (mMonster->getAlpha() != 0.0f) return;
  mMonster->setActive(false);
  Exit();
}

FieldMonsterLargeAIEscapeJump::FieldMonsterLargeAIEscapeJump(FieldMonster* monster)
    : FieldMonsterLargeAIEscape(monster, 403), mJumpStart(monster->getPos()), mJumpEnd(monster->GetGroundPos()) {}

void FieldMonsterLargeAIEscapeJump::Update() {
  if (!mIsJumped) {
    if (JumpOutOfUnderground(mJumpStart, mJumpEnd, ++mTimer)) {
      // The jump and the run share mTimer. Without this reset the jump's frames would be taken off
      // the running time.
      mTimer = 0;
      mIsJumped = true;
    }
    return;
  }
  FieldMonsterLargeAIEscape::Update();
}

FieldMonsterLargeAIInhaled::FieldMonsterLargeAIInhaled(FieldMonster* monster) : FieldMonsterAIBase(monster, 404) {
  mMonster->setMoveSpeed(DRAG_SPEED);
  mMonster->setSpeedRate(1.0f);
  mMonster->ChangeMotion(FieldMonster::MOTION_STAND, false);
  mIsLock = true;
  mSeq = 4;
}

void FieldMonsterLargeAIInhaled::Exit() {
  mIsLock = false;
  mMonster->SetLarge(false, 0);
}

void FieldMonsterLargeAIInhaled::Update() {
  if (mSeq == 4)
    Dragged();
  else if (mSeq == 5)
    Fly();
}

void FieldMonsterLargeAIInhaled::Dragged() {
  // The flag is tested in this stage alone; once mSeq is 5 the flight goes on even if the flag is
  // dropped.
  if ((mMonster->mFlags & FieldMonster::FLAG_INHALE) == 0) return Exit();
  const Vector3 at = inhalePos();
  const Vector3 dir = R::FlatDir(mMonster->getPos(), at, Vector3());
  mMonster->movePos(dir, false);
  mMonster->ChangeMotion(FieldMonster::MOTION_RUN, false);
  // Pulled backwards: it faces away from the giant.
  mMonster->setDir(Vop::Mobile::Math::Atan2Rad(-dir.x, -dir.z));
  const Vector3 d = mMonster->getPos() - at;
  // Without a range callback the range is 0, so the flight starts only when the monster is exactly
  // at the inhale point.
  const float range = svc().inhaleRange ? svc().inhaleRange() : 0.0f;
  if (d.dot(d) <= range * range) {
    mMonster->setMoveSpeed(FLY_SPEED);
    mMonster->setSpeedRate(1.0f);
    mSeq = 5;
  }
}

void FieldMonsterLargeAIInhaled::Fly() {
  Vector3 target = inhalePos();
  Vector3 nose;
  // Only a nose past the model's root bone draws the monster in.
  if (svc().teraNoseBone && svc().teraNoseBone(&nose) >= 1) target = nose;
  Vector3 dir = target - mMonster->getPos();
  const float len = dir.length();
  // A monster already on the target has no direction; the test avoids dividing by zero.
  if (len > 0.0f) dir = dir * (1.0f / len);
  const float step = mMonster->getMoveSpeed() * mMonster->getSpeedRate();
  // Straight through the scenery into the nose.
  mMonster->setPos(mMonster->getPos() + dir * step);
  const Vector3 rest = target - mMonster->getPos();
  // Arrival means at most one step is left after the move. With a step of 20 and 50 units to go,
  // the first call leaves 30 and continues, the second leaves 10 and hides the monster.
  if (rest.dot(rest) > step * step) return;
  mMonster->setDisp(false);
  Exit();
}
