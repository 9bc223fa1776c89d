/*
 * Hides waiting monsters by burying, fading or disguise. The burying and fading waiters do it in
 * PreWait: they hold mIsLock and leave mSeq alone until the monster is down or gone, then unlock
 * and enter SEQ_WAIT. The sprouting waiter works the other way round and holds the lock until it
 * is out of the ground. The disguise waiters set mIsDisguise after the base update, as long as
 * their pose is still in force.
 */
#include "Tarno/Field/FieldMonsterMainAIBuriedWait.h"

#include "Tarno/Field/FieldMonster.h"

void FieldMonsterMainAIBuriedWait::PreWait() {
  mMonster->ChangeMotion(MOTION_STAND, false);
  mIsLock = true;
  if (!mMonster->Buried(false)) return;
  mIsLock = false;
  mSeq = SEQ_WAIT;
}

void FieldMonsterMainAIBuriedWaitMotionFix::Update() {
  FieldMonsterMainAIBuriedWait::Update();
  // Read after the base update, so a step changed during that update already counts. A step of 0
  // stands for the held pose.
  if (mMonster->getAnimStepFrame() == 0.0f) mMonster->mIsDisguise = true;
}

void FieldMonsterMainAIBuriedWaitMotionFix::PreWait() {
  FieldMonsterMainAIBuriedWait::PreWait();
  // mSeq shows whether the base step has finished; while the monster is still sinking, the pose is
  // not frozen.
  if (mSeq == SEQ_WAIT) FreezeStandingPose(mMonster);
}

void FieldMonsterMainAIBuriedDisappear::PreWait() {
  mMonster->ChangeMotion(MOTION_STAND, false);
  mIsLock = true;
  if (!mMonster->BuriedAndDisappear()) return;
  mIsLock = false;
  mMonster->setDisp(false);
  mSeq = SEQ_WAIT;
}

void FieldMonsterMainAIFadeDisappear::PreWait() {
  mMonster->ChangeMotion(MOTION_STAND, false);
  mIsLock = true;
  const float alpha = mMonster->getAlpha();
  mMonster->mFlags |= FieldMonster::FLAG_FORCE_FADE_OUT;
  mMonster->mFadeFrameReq = FieldMonster::DEFAULT_FADE_FRAME;
  // The fade request above is renewed on each call until alpha is exactly 0. The monster is then
  // made inactive, while the buried variant only stops displaying it.
  if (alpha != 0.0f) return;
  mIsLock = false;
  mMonster->setActive(false);
  mSeq = SEQ_WAIT;
}

// --- sprouting ---

bool FieldMonsterMainAISproutWait::PreAppearance() {
  const bool shown = FieldMonsterMainAIWait::PreAppearance();
  // Only a monster already on its target is buried and locked; one that still has to walk there
  // appears above ground.
  if (IsTargetPathReach()) {
    mIsLock = true;
    mMonster->SetBury();
  }
  return shown;
}

bool FieldMonsterMainAISproutWait::Init() {
  FieldMonsterAIBase::Init();
  // A buried monster stays at 1 so that it can sprout first. One above ground heads for its
  // target, or goes straight to SEQ_PRE_WAIT if it is already there.
  mSeq = 1;
  if (!mMonster->mIsBury) {
    ChangeTargetMoveSeq();
    if (CheckFinishTargetMove()) mSeq = SEQ_PRE_WAIT;
  }
  return true;
}

void FieldMonsterMainAISproutWait::SeqBeginProcess() {
  // The lock taken in PreAppearance is held until Sprout answers true, and only then does the
  // normal beginning run.
  if (!mMonster->Sprout()) return;
  mIsLock = false;
  FieldMonsterMainAIWait::SeqBeginProcess();
}

// --- invisible ---

bool FieldMonsterMainAIInvisibleWait::CheckFade() {
  mMonster->CheckFadeSpecial();
  return true;
}

void FieldMonsterMainAIInvisibleWait::Update() {
  // A fade-in asked from outside restarts the behaviour, which fades the monster out again.
  if (mMonster->mFadeDir == 1) Init();
  mMonster->mFadeDir = 2;
  // A forced fade-out keeps the frame count it was started with.
  if ((mMonster->mFlags & FieldMonster::FLAG_FORCE_FADE_OUT) == 0) mMonster->mFadeFrameReq = INVISIBLE_FADE_FRAME;
  FieldMonsterMainAIWait::Update();
}

void FieldMonsterMainAIInvisibleWait::PathMove() {
  // Once the last lines of this method have forced the fade, later calls stop here: they wait for
  // alpha 0, then deactivate and unlock, without trying to move again.
  if ((mMonster->mFlags & FieldMonster::FLAG_FORCE_FADE_OUT) != 0) {
    if (mMonster->getAlpha() != 0.0f) return;
    mMonster->setActive(false);
    mIsLock = false;
    return;
  }
  if (mMonster->mIsRouteFinish) return FieldMonsterMainAIWait::PathMove();
  if (TargetMove(MOTION_STAND, SEQ_PRE_WAIT)) return;
  mIsLock = true;
  mMonster->mFlags |= FieldMonster::FLAG_FORCE_FADE_OUT;
  mMonster->mFadeFrameReq = FieldMonster::DEFAULT_FADE_FRAME;
}

// --- disguise ---

bool FieldMonsterMainAIMimicry::PreAppearance() {
  mMonster->setDisp(true);
  mMonster->ChangeMotion(MOTION_MIMICRY, true);
  return true;
}

void FieldMonsterMainAIMimicry::Update() {
  FieldMonsterMainAIWait::Update();
  if (mMonster->GetMotionId() == MOTION_MIMICRY) mMonster->mIsDisguise = true;
}

void FieldMonsterMainAIMimicry::PreWait() {
  mMonster->ChangeMotion(MOTION_MIMICRY, false);
  mSeq = SEQ_WAIT;
}

bool FieldMonsterMainAIMimicryMotionFix::PreAppearance() {
  mMonster->setDisp(true);
  FreezeStandingPose(mMonster);
  return true;
}

void FieldMonsterMainAIMimicryMotionFix::Update() {
  FieldMonsterMainAIWait::Update();
  if (mMonster->getAnimStepFrame() == 0.0f) mMonster->mIsDisguise = true;
}

void FieldMonsterMainAIMimicryMotionFix::PreWait() {
  // Freezes again as at the appearance, so a monster that has moved in between gets back the zero
  // step Update looks for.
  FreezeStandingPose(mMonster);
  mSeq = SEQ_WAIT;
}
