/*
 * Runs wandering as a small state machine in mSeq: stand, turn toward a random heading while
 * walking, walk straight for some seconds, stand again. The states share mTimer, so it has to be
 * back at 0 whenever a timed state begins. Group members with a moving wait formation are steered
 * by the group instead. The variants replace single steps, such as the stand, the speed or the
 * walk motion, and leave the rest of the cycle to the base.
 */
#include "Tarno/Field/FieldMonsterMainAILoiter.h"

#include "Math/Angle.h"
#include "Math/Random.h"
#include "Mobile/MathAngle.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterGroup.h"

namespace {

constexpr float kPi = 3.14159265f;

// Without a row the standing motion stands in.
int spMotionOf(const FieldMonster* m) {
  const FieldEncountData::SINGLE_MONSTER_DATA* rec = m->GetSingleData();
  return rec != nullptr ? rec->spMotion : FieldMonsterMainAILoiter::MOTION_STAND;
}

}  // namespace

bool FieldMonsterMainAILoiter::IsFormation() const {
  const FieldMonsterGroup* g = mMonster->mGroup;
  return g != nullptr && g->GetWaitFormation() != nullptr && g->IsWaitFormationMove();
}

void FieldMonsterMainAILoiter::SetRandomTargetDir() {
  mTargetDir = Vop::Deg2Rad(static_cast<float>(Vop::Random::RandInt(360)));
}

bool FieldMonsterMainAILoiter::Init() {
  FieldMonsterAIBase::Init();
  ChangeTargetMoveSeq();
  // Overrides the state ChangeTargetMoveSeq has just picked, so it must come after it; a monster
  // short of its target keeps the walk there.
  if (CheckFinishTargetMove()) mSeq = IsFormation() ? SEQ_FORMATION : SEQ_WAIT;
  return true;
}

void FieldMonsterMainAILoiter::Update() {
  // Either check returning true uses up the frame, and the current state does not advance.
  if (CheckExternalFactor()) return;
  if (OverheadProcessOfMainAI()) return;
  switch (mSeq) {
    case SEQ_PATH_MOVE: PathMove(); break;
    case SEQ_WAIT: Wait(); break;
    case SEQ_LOITER: Loiter(); break;
    case SEQ_CURVE: Curve(); break;
    case SEQ_FORMATION: FormationMove(); break;
    default: break;
  }
}

void FieldMonsterMainAILoiter::PathMove() { TargetMove(MOTION_WALK, IsFormation() ? SEQ_FORMATION : SEQ_WAIT); }

// The group's wait-formation mover steers the member while the group waits.
void FieldMonsterMainAILoiter::FormationMove() {
  if (mMonster->mGroup != nullptr) mMonster->mGroup->WaitFormationMoveMemberMonster(mMonster);
}

void FieldMonsterMainAILoiter::Wait() {
  mMonster->ChangeMotion(MOTION_STAND, false);
  // With a limit of 30, calls 1 to 30 stand and the 31st picks a heading.
  if (++mTimer < WAIT_LIMIT + 1) return;
  mTimer = 0;
  SetRandomTargetDir();
  mSeq = SEQ_CURVE;
}

void FieldMonsterMainAILoiter::Curve() {
  mMonster->ChangeMotion(mWalkMotion, false);
  // Until the heading is reached the monster also steps forward, so it walks an arc. A range of 3
  // then gives a straight walk of 1 to 3 seconds; the panic variant's range of 0 relies on
  // RandInt(0) yielding 0, for 1 second.
  if (mMonster->setDirLimit(mTargetDir, CURVE_LIMIT)) {
    mTimer = 0;
    mLoiterSecond = Vop::Random::RandInt(mLoiterRandRange) + 1;
    mSeq = SEQ_LOITER;
    return;
  }
  mMonster->moveFront(0.0f);
}

void FieldMonsterMainAILoiter::Loiter() {
  mMonster->ChangeMotion(mWalkMotion, false);
  // The edge flag tells of this frame's step only.
  mMonster->mFlags &= ~static_cast<uint64_t>(FieldMonster::FLAG_MOVE_FAIL);
  // Seconds are counted as 30 calls each: with mLoiterSecond at 2, calls 1 to 60 walk and the 61st
  // ends the walk.
  if (static_cast<uint32_t>(++mTimer) > static_cast<uint32_t>(mLoiterSecond * 30)) {
    mTimer = 0;
    mSeq = SEQ_WAIT;
  } else {
    mMonster->moveFront(0.0f);
  }
  // Checked after the timer, so a walk that runs out at an obstacle or outside the area still ends
  // in a turn, not a stand.
  if (mMonster->IsMoveArea()) {
    if ((mMonster->mFlags & FieldMonster::FLAG_MOVE_FAIL) != 0 || mMonster->isMoveBlocked()) {
      mTimer = 0;
      // Half a turn from the present heading, wrapped by AdjustAngle, leads back the way it came.
      mTargetDir = Vop::AdjustAngle(mMonster->getRot().y + kPi);
      mSeq = SEQ_CURVE;
    }
  } else {
    const Vop::Mobile::Vector3 t = mMonster->GetTargetPos();
    const Vop::Mobile::Vector3& p = mMonster->getPos();
    mTimer = 0;
    // x comes before z because heading 0 points along +z.
    mTargetDir = Vop::Mobile::Math::Atan2Rad(t.x - p.x, t.z - p.z);
    mSeq = SEQ_CURVE;
  }
}

// --- variants ---

void FieldMonsterMainAILoiterNonWait::Wait() {
  mTimer = 0;
  SetRandomTargetDir();
  mSeq = SEQ_CURVE;
  // Curve runs in the same call, so no frame is spent standing, even when Init starts in SEQ_WAIT.
  Curve();
}

bool FieldMonsterMainAILoiterPanic::Init() {
  FieldMonsterMainAILoiter::Init();
  // A group speed of 2 gives a move speed of 6 and an animation step of (6 - 1) * 0.5 + 1 = 3.5,
  // so the animation quickens less than the movement. Without a group the speed is 3 and the step
  // 2.
  const float speed = (mMonster->mGroup != nullptr ? mMonster->mGroup->GetSpeed() : 1.0f) * 3.0f;
  mMonster->setMoveSpeed(speed);
  mMonster->setSpeedRate(1.0f);
  mMonster->setAnimStepFrame((speed - 1.0f) * 0.5f + 1.0f);
  return true;
}

FieldMonsterMainAILoiterSpMotion::FieldMonsterMainAILoiterSpMotion(FieldMonster* monster)
    : FieldMonsterMainAILoiterNonWait(monster, ID) {
  // Curve and Loiter use this motion; PathMove still asks for MOTION_WALK.
  mWalkMotion = spMotionOf(monster);
}

FieldMonsterMainAILoiterSpMotionWait::FieldMonsterMainAILoiterSpMotionWait(FieldMonster* monster)
    : FieldMonsterMainAILoiter(monster, ID), mSpMotion(spMotionOf(monster)) {}

// Undoes the SetMotionLoopEnable call from Loiter in case the behaviour ends in the middle of the
// special motion.
FieldMonsterMainAILoiterSpMotionWait::~FieldMonsterMainAILoiterSpMotionWait() { mMonster->ResetMotionLoopEnable(); }

void FieldMonsterMainAILoiterSpMotionWait::SetParamWhenMainSwitches() {
  mMonster->ResetMotionLoopEnable();
  mIsSpMotion = false;
}

void FieldMonsterMainAILoiterSpMotionWait::Loiter() {
  const int before = mSeq;
  FieldMonsterMainAILoiter::Loiter();
  // Comparing the state before and after the base call finds the one frame where a walk ends in a
  // stand; turning back at an edge does not count. One such stand in two plays the motion.
  if (before == SEQ_LOITER && mSeq == SEQ_WAIT && Vop::Random::RandInt(2) == 1) {
    mIsSpMotion = true;
    mMonster->setLoop(false);
    mMonster->ChangeMotion(mSpMotion, false);
    mMonster->SetMotionLoopEnable();
  }
}

void FieldMonsterMainAILoiterSpMotionWait::Wait() {
  if (!mIsSpMotion) return FieldMonsterMainAILoiter::Wait();
  if (!mMonster->isMotionEnd()) return;
  mIsSpMotion = false;
  mMonster->setLoop(true);
  // mTimer needs no reset here, as Loiter left it at 0 and this branch never counts.
  SetRandomTargetDir();
  mSeq = SEQ_CURVE;
}

FieldMonsterMainAILoiterTrans::FieldMonsterMainAILoiterTrans(FieldMonster* monster)
    : FieldMonsterMainAILoiter(monster, ID), mTransDelay(Vop::Random::RandInt(5) + 6) {
  const FieldEncountData::SINGLE_MONSTER_DATA* rec = monster->GetSingleData();
  // A link index of 0 means no kind to turn into, so the change never starts.
  mTransState = rec != nullptr && rec->linkSingleIdx != 0 ? TRANS_WAIT : TRANS_OFF;
}

bool FieldMonsterMainAILoiterTrans::OverheadProcessOfMainAI() {
  if (FieldMonsterAIBase::OverheadProcessOfMainAI()) return true;
  // While the effect runs the wandering is held. During the delay before it false is returned, so
  // the monster keeps wandering.
  if (mTransState == TRANS_EFFECT_RUN) return TransEffect();
  if (mTransState == TRANS_WAIT) TransWait();
  return false;
}

void FieldMonsterMainAILoiterTrans::TransWait() {
  // With a delay of 6, the first 180 calls return and the 181st starts the effect.
  if (static_cast<uint32_t>(mTransCount++) < static_cast<uint32_t>(mTransDelay * 30)) return;
  mTransCount = 0;
  mEffectHandle = mMonster->SetWorldEffect(TRANS_EFFECT, false);
  mMonster->SePlay(TRANS_SE, 1.0f, 0.0f);
  mIsLock = true;
  mTransState = TRANS_EFFECT_RUN;
}

bool FieldMonsterMainAILoiterTrans::TransEffect() {
  mMonster->ChangeMotion(MOTION_STAND, false);
  const FieldMonster::Services& s = FieldMonster::services();
  // An effect that cannot be asked about counts as ended: the monster is never held.
  const bool ended = mEffectHandle < 0 || !s.effectEnded || s.effectEnded(mEffectHandle);
  if (ended) {
    // Covers an effect that ended, or could not report its frame, before the change point;
    // mIsTrans keeps the change to a single time.
    if (!mIsTrans) {
      mIsTrans = true;
      mMonster->Transmigration();
    }
    mIsLock = false;
    mTransState = TRANS_OFF;
    return true;
  }
  float frame = 0.0f, end = 0.0f;
  // An effect 100 frames long changes the monster from frame 30 on, while it is still playing.
  if (!mIsTrans && s.effectFrame && s.effectFrame(mEffectHandle, &frame, &end) && frame >= TRANS_POINT * end) {
    mIsTrans = true;
    mMonster->Transmigration();
  }
  return true;
}

bool FieldMonsterMainAIWarpLoiter::CheckFade() {
  mMonster->CheckFadeSpecial();
  return true;
}

void FieldMonsterMainAIWarpLoiter::Wait() {
  mMonster->ChangeMotion(MOTION_STAND, false);
  const bool requested = (mMonster->mFlags & FieldMonster::FLAG_FORCE_FADE_OUT) != 0;
  // A forced fade-out keeps the frame count its requester set.
  if (!requested) mMonster->mFadeFrameReq = WARP_FADE_FRAME;
  // First half of the cycle: fade out, then walk unseen. The heading is set at once instead of
  // through SEQ_CURVE, since nobody can see the monster snap round. The next stand fades it back
  // in and turns it normally.
  if (mIsVisible) {
    mMonster->mFadeDir = 2;
    if (mMonster->getAlpha() != 0.0f) return;
    mIsVisible = false;
    mTimer = 0;
    mLoiterSecond = Vop::Random::RandInt(LOITER_LIMIT_SECOND_MAX) + 1;
    mMonster->setDir(mTargetDir);
    mSeq = SEQ_LOITER;
    return;
  }
  mMonster->mFadeDir = 1;
  if (mMonster->getAlpha() != 1.0f) return;
  mTimer = 0;
  mIsVisible = true;
  SetRandomTargetDir();
  mSeq = SEQ_CURVE;
}
