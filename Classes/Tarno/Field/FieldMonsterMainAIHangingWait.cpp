/*
 * Drives the height and fade of waiting monsters on top of FieldMonsterMainAIWait, with
 * mOfsHeightBase as the height that mOfsHeight is moved toward. The hanging and dragon waiters
 * swap the monster's mCautionAIType for their own id once they are in place, so the row's value
 * has to be put back when a reaction starts a caution and when the waiter is destroyed. The flying
 * and falling waiters hold mIsLock from Init until the monster's alpha reaches 0, then release it
 * and deactivate the monster.
 */
#include "Tarno/Field/FieldMonsterMainAIHangingWait.h"

#include "Math/Angle.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterGroup.h"

namespace {

// The row is preferred because the monster's own field may still hold an id that a waiter put
// there; the field serves only when there is no row.
int rowCaution(const FieldMonster* m) {
  const FieldEncountData::SINGLE_MONSTER_DATA* rec = m->GetSingleData();
  return rec != nullptr ? rec->cautionAIType : m->mCautionAIType;
}

// Without a group the target is the monster's present heading, so there is nothing to turn.
float scheduleDir(const FieldMonster* m) { return m->mGroup != nullptr ? m->mGroup->GetScheduleDir() : m->getRot().y; }

// A reaction that starts a caution leaves the chase id of the hanging or flying monster behind.
bool restoreCautionOnReaction(FieldMonster* m, bool reacted, int caution) {
  // The reaction check runs as an argument of this call, so a caution flag it has just raised is
  // already visible here. A reaction without the flag keeps the swapped id.
  if (reacted && (m->mFlags & FieldMonster::FLAG_CAUTION) != 0) m->mCautionAIType = caution;
  return reacted;
}

}  // namespace

// --- hanging ---

FieldMonsterMainAIHangingWait::FieldMonsterMainAIHangingWait(FieldMonster* monster)
    : FieldMonsterMainAIWait(monster, ID), mRowCaution(rowCaution(monster)) {
  const FieldEncountData::SINGLE_MONSTER_DATA* rec = monster->GetSingleData();
  mHangHeight = rec != nullptr ? static_cast<float>(rec->heightOfs) : 0.0f;
  monster->mOfsHeightBase = mHangHeight;
}

// Writes through mMonster, so the monster must outlive its waiter.
FieldMonsterMainAIHangingWait::~FieldMonsterMainAIHangingWait() { mMonster->mCautionAIType = mRowCaution; }

bool FieldMonsterMainAIHangingWait::Init() {
  FieldMonsterMainAIWait::Init();
  // Set after the base Init so that the hanging height is what stands when Init returns.
  mMonster->mOfsHeightBase = mHangHeight;
  return true;
}

void FieldMonsterMainAIHangingWait::Update() {
  // The height is stepped before the base update, so the state code compares this frame's height,
  // not the last one's.
  mMonster->UpdateHightOffset(RISE_STEP);
  FieldMonsterMainAIWait::Update();
  mMonster->MovePosVertical();
}

bool FieldMonsterMainAIHangingWait::PreAppearance() {
  const bool shown = FieldMonsterMainAIWait::PreAppearance();
  mMonster->ChangeMotion(MOTION_HANG, false);
  return shown;
}

bool FieldMonsterMainAIHangingWait::CheckExternalFactor() {
  return restoreCautionOnReaction(mMonster, FieldMonsterMainAIWait::CheckExternalFactor(), mRowCaution);
}

void FieldMonsterMainAIHangingWait::PreWait() {
  // An exact float comparison: hanging starts only when the height update lands precisely on the
  // base value.
  if (mMonster->mOfsHeight != mMonster->mOfsHeightBase) {
    mMonster->ChangeMotion(MOTION_WALK, false);
    return;
  }
  mMonster->ChangeMotion(MOTION_HANG, false);
  mSeq = SEQ_WAIT;
  // Swapped only now, so a monster still on its way to the hanging height has not been given the
  // hanging id.
  mMonster->mCautionAIType = HANG_CAUTION;
}

bool FieldMonsterMainAIHangingWait::CheckWhistle() {
  if (!mMonster->IsMoveArea() || !IsAffectedWhistle()) return false;
  mMonster->EndMonsterNotHit();
  // Gesture 310 is for a monster already hanging, 311 for one in any other state.
  mMonster->SetGesture(true, mSeq == SEQ_WAIT ? 310 : 311);
  return true;
}

// --- sky dragon ---

FieldMonsterMainAIWaitSkyDragon::FieldMonsterMainAIWaitSkyDragon(FieldMonster* monster)
    : FieldMonsterMainAIWait(monster, ID), mRowCaution(rowCaution(monster)) {}

FieldMonsterMainAIWaitSkyDragon::~FieldMonsterMainAIWaitSkyDragon() { mMonster->mCautionAIType = mRowCaution; }

bool FieldMonsterMainAIWaitSkyDragon::Init() {
  FieldMonsterAIBase::Init();
  ChangeTargetMoveSeq();
  // Already at its target, the dragon skips flight and landing. Otherwise a standing dragon takes
  // off first, and one in any other motion keeps the state ChangeTargetMoveSeq chose.
  if (CheckFinishTargetMove()) {
    mMonster->mCautionAIType = DRAGON_CAUTION;
    mSeq = SEQ_WAIT;
  } else if (mMonster->GetMotionId() == MOTION_STAND) {
    mMonster->setLoop(false);
    mMonster->ChangeMotion(MOTION_TAKE_OFF, false);
    mIsLock = true;
    mSeq = 1;
  }
  return true;
}

void FieldMonsterMainAIWaitSkyDragon::SeqBeginProcess() {
  // Turning goes on while the take-off plays. The lock is released and the route chosen only when
  // the walk motion has begun and the heading is reached, whichever comes last.
  const bool facing = mMonster->setDirLimit(scheduleDir(mMonster), TURN_LIMIT);
  if (mMonster->GetMotionId() != MOTION_WALK && mMonster->isMotionEnd()) {
    mMonster->ChangeMotion(MOTION_WALK, false);
    mMonster->setLoop(true);
  }
  if (mMonster->GetMotionId() != MOTION_WALK || !facing) return;
  mIsLock = false;
  ChangeTargetMoveSeq();
}

void FieldMonsterMainAIWaitSkyDragon::PathMove() {
  if (!TargetMove(MOTION_WALK, SEQ_PRE_WAIT)) return;
  mIsLock = true;
  // Looping is switched off so that the landing can end, which PreWait waits for.
  mMonster->setLoop(false);
  mMonster->ChangeMotion(MOTION_LAND, false);
}

// The dragon stands once it faces the schedule direction and its landing has played out.
void FieldMonsterMainAIWaitSkyDragon::PreWait() {
  const bool facing = mMonster->setDirLimit(scheduleDir(mMonster), TURN_LIMIT);
  if (mMonster->GetMotionId() != MOTION_STAND && mMonster->isMotionEnd()) {
    mMonster->ChangeMotion(MOTION_STAND, false);
    mMonster->setLoop(true);
  }
  if (!facing || mMonster->GetMotionId() != MOTION_STAND) return;
  mIsLock = false;
  mMonster->mCautionAIType = DRAGON_CAUTION;
  mSeq = SEQ_WAIT;
}

bool FieldMonsterMainAIWaitSkyDragon::CheckWhistle() {
  if (!mMonster->IsMoveArea() || !IsAffectedWhistle()) return false;
  mMonster->EndMonsterNotHit();
  mMonster->SetGesture(true, 309);
  return true;
}

bool FieldMonsterMainAIWaitSkyDragon::CheckExternalFactor() {
  return restoreCautionOnReaction(mMonster, FieldMonsterMainAIWait::CheckExternalFactor(), mRowCaution);
}

// --- flying away ---

bool FieldMonsterMainAIWaitFlyAway::Init() {
  FieldMonsterMainAIWait::Init();
  mIsLock = true;
  // The target of 230 lies above the fade height of 200, so the monster still has 30 units to
  // climb when the fade begins.
  mMonster->mOfsHeightBase = FLY_HEIGHT;
  return true;
}

void FieldMonsterMainAIWaitFlyAway::Update() {
  mMonster->UpdateHightOffset(1.0f);
  FieldMonsterMainAIWait::Update();
  mMonster->MovePosVertical();
  if (mMonster->mOfsHeight >= FADE_HEIGHT) {
    mMonster->mFlags |= FieldMonster::FLAG_FORCE_FADE_OUT;
    mMonster->mFadeFrameReq = FieldMonster::DEFAULT_FADE_FRAME;
  }
  if (mMonster->getAlpha() == 0.0f) {
    mIsLock = false;
    mMonster->setActive(false);
  }
}

// --- falling away ---

bool FieldMonsterMainAIWaitFallDisappear::Init() {
  FieldMonsterAIBase::Init();
  mIsLock = true;
  mWantHeight = mMonster->getPos().y;
  mSeq = SEQ_PRE_WAIT;
  return true;
}

void FieldMonsterMainAIWaitFallDisappear::PreWait() {
  mMonster->StartMonsterNotHit(0);
  // A full turn of about 6.28 at 0.07 a call takes some 90 calls.
  mMonster->setDir(Vop::AdjustAngle(mMonster->getRot().y + 0.07f));
  mWantHeight -= 0.5f;
  mMonster->MovePosDiving(Vop::Mobile::Vector3(0.0f, -1.0f, 0.0f), mWantHeight);
  // Landing is decided by the height offset, not by mWantHeight, which only keeps sinking by 0.5 a
  // call.
  if (mMonster->mOfsHeight <= 0.0f) {
    mMonster->EndMonsterNotHit();
    mTimer = 0;
    mSeq = SEQ_WAIT;
  }
  mMonster->ChangeMotion(MOTION_STAND, false);
}

void FieldMonsterMainAIWaitFallDisappear::Wait() {
  // Calls 1 to 60 just stand; the 61st asks for the fade, and later ones repeat the request until
  // alpha is 0.
  if (static_cast<uint32_t>(++mTimer) < STAND_FRAMES) return;
  mMonster->mFlags |= FieldMonster::FLAG_FORCE_FADE_OUT;
  mMonster->mFadeFrameReq = FieldMonster::DEFAULT_FADE_FRAME;
  if (mMonster->getAlpha() > 0.0f) {
    mMonster->ChangeMotion(MOTION_STAND, false);
    return;
  }
  mIsLock = false;
  mMonster->setActive(false);
}
