/*
 * Runs what a field monster does after a player's gesture: dancing, charging, diving, or dropping
 * an item and fleeing. Each behaviour advances one frame per Update, mostly counting in mTimer,
 * and finishes in Exit, which normally clears the gesture with SetGesture(false, 0). The charge
 * and shock variants with an opening clip or jump hold back the inherited Update until that
 * opening is done, so the main action starts with its full frame count.
 */
#include "Tarno/Field/FieldMonsterGestureAI.h"

#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldMonsterReaction.h"

using Vop::Mobile::Vector3;
namespace R = FieldMonsterReaction;

namespace {
constexpr int kChargeFrame = 60;
}

// --- dance ---

FieldMonsterGestureAIDance::FieldMonsterGestureAIDance(FieldMonster* monster, int id) : FieldMonsterAIBase(monster, id) {
  mMonster->mIsDanceReady = false;
  mMonster->setMotion(3);
  mSeq = 4;
}

void FieldMonsterGestureAIDance::Exit() { mMonster->SetGesture(false, 0); }

void FieldMonsterGestureAIDance::Update() {
  if (mSeq == 4) Dance();
}

void FieldMonsterGestureAIDance::Dance() {
  // The counter is raised before the comparison, so a dance counted from 0 ends on call 151, or on
  // call 301 while the flag is set.
  const int limit = SynGame_GetEvtBitFlg(LONG_DANCE_FLAG) != 0 ? DANCE_LONG_LIMIT_FRAME : DANCE_DEF_LIMIT_FRAME;
  if (++mTimer > limit) {
    mTimer = 0;
    Exit();
  }
}

void FieldMonsterGestureAIDanceQuest::Update() {
  // Second phase: the dance is over and the fade has been started further down. Nothing is
  // credited until alpha is exactly 0.
  if (R::IsForcedFadeOut(*mMonster)) {
    if (mMonster->getAlpha() != 0.0f) return;
    const FieldMonster::Services& s = FieldMonster::services();
    if (s.addQuestValue) s.addQuestValue(1);
    // Only flags above 0 are recorded; a group's default of -1 means it has none.
    if (mMonster->mGroup != nullptr && mMonster->mGroup->mEncountFlag > 0)
      SynGame_SetFldMnsEncountFlg(mMonster->mGroup->mEncountFlag, true);
    mIsLock = false;
    mMonster->setDisp(false);
    mMonster->SetGesture(false, 0);
    return;
  }
  // The first 150 calls go to the normal dance. Counted from 0, its timer then stands at 150,
  // which is not above the short limit, so the plain Exit does not come before the fade. Call 151
  // starts the fade.
  if (mCount++ < DANCE_DEF_LIMIT_FRAME) return FieldMonsterGestureAIDance::Update();
  mCount = 0;
  mIsLock = true;
  R::ForceFadeOut(mMonster, FieldMonster::DEFAULT_FADE_FRAME);
}

// --- charges ---

FieldMonsterGestureAIDash::FieldMonsterGestureAIDash(FieldMonster* monster, int id) : FieldMonsterCautionAIDash(monster, id) {
  mMonster->SetCautAnimMoveSpeed();
  mMonster->SetCautionEffect();
}

void FieldMonsterGestureAIDash::Exit() { mMonster->SetGesture(false, 0); }

bool FieldMonsterGestureAIDash::countFrame() {
  // Calls 1 to 60 return true and move the monster; call 61 ends the gesture, and Dash must then
  // return without moving it.
  if (++mTimer <= kChargeFrame) return true;
  Exit();
  return false;
}

void FieldMonsterGestureAIDash::Dash() {
  if (!countFrame()) return;
  mMonster->ChangeMotion(FieldMonster::MOTION_RUN, false);
  mMonster->movePos(mWorkVec, true);
}

FieldMonsterGestureAIDashDescending::FieldMonsterGestureAIDashDescending(FieldMonster* monster, int id)
    : FieldMonsterGestureAIDash(monster, id) {
  mMonster->mOfsHeightBase = 0.0f;
}

// Same charge as the parent's, with a height step before the horizontal move and a vertical move
// after it.
void FieldMonsterGestureAIDashDescending::Dash() {
  if (!countFrame()) return;
  mMonster->ChangeMotion(FieldMonster::MOTION_RUN, false);
  mMonster->UpdateHightOffset(0.75f);
  mMonster->movePos(mWorkVec, true);
  mMonster->MovePosVertical();
}

FieldMonsterGestureAIHangDash::FieldMonsterGestureAIHangDash(FieldMonster* monster)
    : FieldMonsterGestureAIDashDescending(monster, 310) {
  R::PlayOnce(mMonster, 18);
}

void FieldMonsterGestureAIHangDash::Update() {
  // While clip 18 plays, the inherited Update is not reached, so these frames do not use up the 60
  // of the charge. The frame that sees the clip end already goes on into the charge.
  if (mIsReleasePending) {
    if (!mMonster->IsMotionEnd()) return;
    mIsReleasePending = false;
    mMonster->ChangeMotion(FieldMonster::MOTION_RUN, false);
    mMonster->setLoop(true);
  }
  FieldMonsterCautionAIDash::Update();
}

FieldMonsterGestureAISkyDragonDash::FieldMonsterGestureAISkyDragonDash(FieldMonster* monster)
    : FieldMonsterGestureAIDash(monster, 309) {
  mIsLock = true;
  R::PlayOnce(mMonster, 22);
}

void FieldMonsterGestureAISkyDragonDash::Update() {
  // The lock marks the take-off (also for a model without the take-off clip).
  if (mIsLock) {
    // Turns toward the player by a limited amount per frame, so the monster may not face it fully
    // when the clip ends.
    mMonster->setDirLimitTarget(R::Player().pos, 0.1f);
    if (!mMonster->IsMotionEnd()) return;
    mIsLock = false;
    mMonster->ChangeMotion(FieldMonster::MOTION_RUN, false);
    mMonster->setLoop(true);
    // The charge direction comes from the yaw actually reached, not from the player's position,
    // and stays fixed from here on.
    mWorkVec = R::Ahead(mMonster->getRot().y, 1.0f);
  }
  FieldMonsterCautionAIDash::Update();
}

FieldMonsterGestureAIDashJump::FieldMonsterGestureAIDashJump(FieldMonster* monster)
    : FieldMonsterGestureAIDash(monster, 307), mJumpStart(monster->getPos()), mJumpEnd(monster->GetGroundPos()) {}

void FieldMonsterGestureAIDashJump::Update() {
  if (!mIsJumped) {
    if (JumpOutOfUnderground(mJumpStart, mJumpEnd, ++mTimer)) {
      // Jump and charge share mTimer. Without this reset a jump of 20 frames would leave only 40
      // of the 60 charge frames.
      mTimer = 0;
      mIsJumped = true;
    }
    return;
  }
  FieldMonsterCautionAIDash::Update();
}

// --- dive ---

FieldMonsterGestureAIDive::FieldMonsterGestureAIDive(FieldMonster* monster) : FieldMonsterCautionAIDive(monster, 304) {
  mMonster->SetCautionEffect();
}

void FieldMonsterGestureAIDive::Exit() {
  mIsLock = false;
  if (FieldMonster* captured = mMonster->GetCapturedMonster())
    mMonster->SetEcology(true, 204, captured);
  else
    mMonster->SetGesture(false, 0);
}

// --- shock ---

FieldMonsterGestureAIShock::FieldMonsterGestureAIShock(FieldMonster* monster, int id)
    : FieldMonsterEscapeAIDefault(monster, id), mDropPos(monster->getPos()) {
  mMonster->SetCautAnimMoveSpeed();
  mMonster->SetCautionEffect();
}

void FieldMonsterGestureAIShock::Exit() { mMonster->SetGesture(false, 0); }

void FieldMonsterGestureAIShock::DropItem() {
  // Set before the service is asked, so a drop that the service suppresses is not tried again on
  // later frames.
  mIsDropped = true;
  const FieldMonster::Services& s = FieldMonster::services();
  if (s.keyMeetAgain && s.keyMeetAgain()) return;
  mMonster->DropItem(mDropPos, mAIType != 305);
}

void FieldMonsterGestureAIShock::Update() {
  // The count is compared before it is raised: calls 1 to 5 see 0 to 4, and the sixth drops the
  // item. It falls at mDropPos, taken at construction, although the monster has been fleeing
  // since.
  if (!mIsDropped && mDropCount++ > 4) DropItem();
  FieldMonsterEscapeAIDefault::Update();
}

FieldMonsterGestureAIShockJump::FieldMonsterGestureAIShockJump(FieldMonster* monster)
    : FieldMonsterGestureAIShock(monster, 306), mJumpStart(monster->getPos()), mJumpEnd(monster->GetGroundPos()) {}

void FieldMonsterGestureAIShockJump::Update() {
  if (!mIsJumped) {
    if (JumpOutOfUnderground(mJumpStart, mJumpEnd, ++mTimer)) {
      // Hands the inherited escape a timer at 0. The drop count has not started yet either, as the
      // shock Update is first reached on the next frame.
      mTimer = 0;
      mIsJumped = true;
    }
    return;
  }
  FieldMonsterGestureAIShock::Update();
}
