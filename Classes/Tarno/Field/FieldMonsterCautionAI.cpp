/*
 * Runs the behaviours a monster shows after noticing the player: chases, charges, warps, dives,
 * jumps, falls and a flight that drops items. Constructors take aim and set the first step,
 * usually 4, and Update then advances mSeq, with mTimer counting updates. A behaviour finishes
 * through End, which switches the caution family off, or through HandOver, which puts another
 * caution behaviour in the slot. After either call it is no longer the running one, so callers
 * return at once. Behaviours that lock themselves or play a motion once must release the lock and
 * restore looping before they finish.
 */
#include "Tarno/Field/FieldMonsterCautionAI.h"

#include <cmath>
#include <cstring>

#include "Math/Angle.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldItem.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldMath.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldMonsterReaction.h"

using Vop::Mobile::Vector3;
namespace R = FieldMonsterReaction;

// Measured from the heading, so items land diagonally behind the monster, 45 degrees off straight
// back.
const float FieldMonsterCautionAIEscapeDropItem::ITEM_CREATE_ANGLE = Vop::Deg2Rad(135.0f);

namespace {

// A monster without a data record falls back to the standing motion.
int spMotionOf(const FieldMonster& m) {
  const FieldEncountData::SINGLE_MONSTER_DATA* rec = m.GetSingleData();
  return rec != nullptr ? static_cast<int>(rec->spMotion) : static_cast<int>(FieldMonster::MOTION_STAND);
}

// A failed effect (negative handle) or a missing service counts as ended, so a behaviour that
// waits for its effect can't wait forever.
bool effectEnded(int handle) {
  const FieldMonster::Services& s = FieldMonster::services();
  return handle < 0 || !s.effectEnded || s.effectEnded(handle);
}

}  // namespace

// --- common rules ---

void FieldMonsterCautionAI::End(FieldMonsterAIBase& ai) { ai.mMonster->SetCaution(false, 0, true); }

void FieldMonsterCautionAI::HandOver(FieldMonsterAIBase& ai, int id) {
  // The monster is taken from the behaviour first, because a successful switch removes that
  // behaviour from the slot. End runs only if the switch returned false, when ai is still in
  // place.
  FieldMonster* m = ai.mMonster;
  m->SetNextInterruptAI(id);
  // A hand-over to the running id (a fused kind with the fusion caution) changes nothing: end.
  if (!m->ChangeNextInterruptAI()) End(ai);
}

void FieldMonsterCautionAI::ChaseStep(FieldMonsterAIBase& ai) {
  FieldMonster* m = ai.mMonster;
  m->ChangeMotion(FieldMonster::MOTION_RUN, false);
  m->setDirLimitTarget(R::Player().pos, 0.1f);
  m->moveFront(0.0f);
}

// Contact needs both: the player is found and the monster is inside its move area. Losing either
// ends the chase.
bool FieldMonsterCautionAI::HasContact(const FieldMonsterAIBase& ai) { return ai.IsPlayerFind() && ai.mMonster->IsMoveArea(); }

// --- chase family ---

void FieldMonsterCautionAIChase::Update() {
  // Step 4 turns toward the player and step 5 runs after them. The descending and the stop-and-go
  // chases bring their own Chase for step 5.
  if (mSeq == 4)
    TurnRound();
  else if (mSeq == 5)
    Chase();
}

void FieldMonsterCautionAIChase::TurnRound() {
  if (mMonster->BendTowardTarget(R::Player().pos, 0.2f))
    mSeq = 5;
  else
    mMonster->ChangeMotion(FieldMonster::MOTION_RUN, false);
}

void FieldMonsterCautionAIChase::Chase() {
  FieldMonsterCautionAI::ChaseStep(*this);
  // Tested before contact, so a player who hides leads to the lost-player behaviour instead of a
  // plain end, even if contact is gone as well.
  if (IsPlayerUnnoticeable()) return FieldMonsterCautionAI::HandOver(*this, FieldMonsterCautionAI::LOST_PLAYER);
  if (!FieldMonsterCautionAI::HasContact(*this)) Exit();
}

FieldMonsterCautionAIChaseDescending::FieldMonsterCautionAIChaseDescending(FieldMonster* monster)
    : FieldMonsterCautionAIChase(monster, 9) {
  mMonster->mOfsHeightBase = HEIGHT_OFFSET;
}

void FieldMonsterCautionAIChaseDescending::Chase() {
  // The same movement as ChaseStep, with the height offset updated before the step forward and the
  // vertical position applied after it.
  mMonster->ChangeMotion(FieldMonster::MOTION_RUN, false);
  mMonster->setDirLimitTarget(R::Player().pos, 0.1f);
  mMonster->UpdateHightOffset(DESCENDING_SPEED);
  mMonster->moveFront(0.0f);
  mMonster->MovePosVertical();
  if (IsPlayerUnnoticeable()) return FieldMonsterCautionAI::HandOver(*this, FieldMonsterCautionAI::LOST_PLAYER);
  if (!FieldMonsterCautionAI::HasContact(*this)) Exit();
}

FieldMonsterCautionAIRedLightGreenLight::FieldMonsterCautionAIRedLightGreenLight(FieldMonster* monster)
    : FieldMonsterCautionAIChase(monster, 19), mStopMotion(spMotionOf(*monster)) {}

// Tests whether the monster lies in the half circle in front of the player, using the dot product
// of the facing and the direction to the monster. Straight ahead gives 1, straight behind -1, and
// exactly beside gives 0, which still counts as looking.
bool FieldMonsterCautionAIRedLightGreenLight::IsPlayerLooking() const {
  const FieldMonster::PlayerState p = R::Player();
  Vector3 to = mMonster->getPos() - p.pos;
  const float len = to.length();
  // At the same spot there is no direction to normalise. Returning false avoids a division by zero
  // and lets the monster keep moving.
  if (len == 0.0f) return false;
  to = to * (1.0f / len);
  return R::Ahead(p.dir, 1.0f).dot(to) >= 0.0f;
}

void FieldMonsterCautionAIRedLightGreenLight::Chase() {
  // Both exits are tested before the movement here, whereas the plain chase moves first.
  if (IsPlayerUnnoticeable()) return FieldMonsterCautionAI::HandOver(*this, FieldMonsterCautionAI::LOST_PLAYER);
  if (!FieldMonsterCautionAI::HasContact(*this)) return Exit();
  if (IsPlayerLooking())
    mMonster->ChangeMotion(mStopMotion, false);
  else
    FieldMonsterCautionAI::ChaseStep(*this);
}

// --- charges ---

FieldMonsterCautionAIDash::FieldMonsterCautionAIDash(FieldMonster* monster, int id) : FieldMonsterAIBase(monster, id) {
  // The direction is fixed at the start and not corrected during the charge, so the player can
  // step aside.
  mWorkVec = R::FlatDir(monster->getPos(), R::Player().pos, Vector3());
  mSeq = 4;
}

void FieldMonsterCautionAIDash::Update() {
  if (mSeq == 4) Dash();
}

void FieldMonsterCautionAIDash::Dash() {
  if (SearchPlayer() && IsPlayerUnnoticeable())
    return FieldMonsterCautionAI::HandOver(*this, FieldMonsterCautionAI::LOST_PLAYER);
  // The counter rises before the comparison, so at most DASH_FRAME - 1 updates move the monster
  // and the next one ends the charge. Leaving the move area ends it sooner.
  if (mMonster->IsMoveArea() && ++mTimer < DASH_FRAME) {
    mMonster->ChangeMotion(FieldMonster::MOTION_RUN, false);
    mMonster->movePos(mWorkVec, true);
    return;
  }
  Exit();
}

FieldMonsterCautionAIDashSpMotion::FieldMonsterCautionAIDashSpMotion(FieldMonster* monster)
    : FieldMonsterCautionAIDash(monster, 21), mIsSpMotion(Vop::Random::RandInt(2) != 0), mSpMotion(spMotionOf(*monster)) {}

void FieldMonsterCautionAIDashSpMotion::Update() {
  if (mSeq == 4) return Dash();
  if (mSeq == 5 && mMonster->IsMotionEnd()) {
    // The special motion was started with PlayOnce, so looping is restored before leaving.
    mMonster->setLoop(true);
    Exit();
  }
}

void FieldMonsterCautionAIDashSpMotion::Dash() {
  if (SearchPlayer() && IsPlayerUnnoticeable())
    return FieldMonsterCautionAI::HandOver(*this, FieldMonsterCautionAI::LOST_PLAYER);
  if (!mMonster->IsMoveArea()) return Exit();
  ++mTimer;
  // Only a charge that drew the special motion stops here, on the first update past half of
  // ESC_TIME; the other kind runs on to DASH_FRAME.
  if (mIsSpMotion && mTimer > ESC_TIME / 2) {
    R::PlayOnce(mMonster, mSpMotion);
    mSeq = 5;
    return;
  }
  if (mTimer >= DASH_FRAME) return Exit();
  mMonster->ChangeMotion(FieldMonster::MOTION_RUN, false);
  mMonster->movePos(mWorkVec, true);
}

FieldMonsterCautionAIFadeChase::FieldMonsterCautionAIFadeChase(FieldMonster* monster)
    : FieldMonsterAIBase(monster, 8), mBaseScale(monster->getScale()) {
  mIsLock = true;
  mMonster->setDirTarget(R::Player().pos);
  mSeq = 4;
}

bool FieldMonsterCautionAIFadeChase::CheckFade() {
  mMonster->CheckFadeSpecial();
  return true;
}

void FieldMonsterCautionAIFadeChase::Update() {
  // Makes the monster swell and shrink back once. k climbs from 0 to 8 and falls to 0 again: count
  // 4 adds half of SCALE_OFFSET_MAX, count 8 all of it, count 12 half, and count 16 nothing. The
  // hand-over at 16 therefore happens at the original scale.
  const int k = mScaleCount > 8 ? 16 - mScaleCount : mScaleCount;
  mScaleRate = 1.0f + SCALE_OFFSET_MAX * static_cast<float>(k) / 8.0f;
  mMonster->setScale(mBaseScale * mScaleRate);
  if (mScaleCount++ >= 16) {
    mIsLock = false;
    return FieldMonsterCautionAI::HandOver(*this, FieldMonsterCautionAI::DASH);
  }
  R::FadeToward(mMonster, 1, FADE_IN_FRAME);
  mMonster->moveFront(0.0f);
}

FieldMonsterCautionAIWarpChase::FieldMonsterCautionAIWarpChase(FieldMonster* monster) : FieldMonsterAIBase(monster, 11) {
  mMonster->setDirTarget(R::Player().pos);
  mSeq = 4;
}

bool FieldMonsterCautionAIWarpChase::CheckFade() {
  mMonster->CheckFadeSpecial();
  return true;
}

// Repeats a cycle: fade out, travel unseen, fade in, then chase for a while. A hidden player or
// lost contact is noticed only in step 7, so a warp that has begun runs to its end.
void FieldMonsterCautionAIWarpChase::Update() {
  const FieldMonster::PlayerState p = R::Player();
  switch (mSeq) {
    case 4:
      R::FadeToward(mMonster, 2, FieldMonster::DEFAULT_FADE_FRAME);
      mMonster->ChangeMotion(FieldMonster::MOTION_STAND, false);
      // The step waits for an alpha of exactly 0, just as step 6 waits for exactly 1, so the fade
      // has to reach its end value.
      if (mMonster->getAlpha() == 0.0f) {
        mMonster->setMoveSpeed(MOVE_SPEED);
        mMonster->setSpeedRate(1.0f);
        mSeq = 5;
      }
      break;
    case 5: {
      const FieldMonster::Services& s = FieldMonster::services();
      const float cam = s.cameraAngle ? s.cameraAngle() : 0.0f;
      // The goal is worked out on each update, so it follows both the player and the camera.
      // Without a camera service the angle is 0.
      const Vector3 target = p.pos + R::Ahead(cam, 30.0f);
      mWorkVec = R::FlatDir(mMonster->getPos(), target, Vector3());
      mMonster->movePos(mWorkVec, true);
      // The move comes before the test, so the hidden travel takes 61 steps.
      if (++mTimer > 60) {
        mTimer = 0;
        mMonster->setDirTarget(p.pos);
        mSeq = 6;
      }
      break;
    }
    case 6:
      R::FadeToward(mMonster, 1, static_cast<int>(FADE_FRAME));
      mMonster->ChangeMotion(FieldMonster::MOTION_STAND, false);
      if (mMonster->getAlpha() == 1.0f) {
        // Replaces the travelling speed set in step 4; without this the chase would run at
        // MOVE_SPEED.
        mMonster->SetCautAnimMoveSpeed();
        mSeq = 7;
      }
      break;
    case 7:
      if (IsPlayerUnnoticeable()) return FieldMonsterCautionAI::HandOver(*this, FieldMonsterCautionAI::LOST_PLAYER);
      if (!FieldMonsterCautionAI::HasContact(*this)) return Exit();
      // Thirty updates chase, and the 31st starts the next warp without moving.
      if (++mTimer > 30) {
        mTimer = 0;
        mSeq = 4;
      } else {
        FieldMonsterCautionAI::ChaseStep(*this);
      }
      break;
    default: break;
  }
}

FieldMonsterCautionAIHangChase::FieldMonsterCautionAIHangChase(FieldMonster* monster) : FieldMonsterAIBase(monster, 26) {
  mSeq = 4;
  R::PlayOnce(mMonster, 18);
  mMonster->setDirTarget(R::Player().pos);
  mMonster->mOfsHeightBase = HEIGHT_OFFSET;
}

void FieldMonsterCautionAIHangChase::Update() {
  // The height already changes while the opening motion plays, but forward movement waits until it
  // ends. After that the offset changes by 0.75 per call instead of 1.0.
  if (mSeq == 4) {
    mMonster->UpdateHightOffset(1.0f);
    mMonster->MovePosVertical();
    if (mMonster->IsMotionEnd()) {
      mMonster->setLoop(true);
      mSeq = 5;
    }
    return;
  }
  if (IsPlayerUnnoticeable()) return FieldMonsterCautionAI::HandOver(*this, FieldMonsterCautionAI::LOST_PLAYER);
  if (!FieldMonsterCautionAI::HasContact(*this)) return Exit();
  mMonster->UpdateHightOffset(0.75f);
  mMonster->setDirLimitTarget(R::Player().pos, 0.1f);
  mMonster->moveFront(0.0f);
  mMonster->MovePosVertical();
  mMonster->ChangeMotion(FieldMonster::MOTION_RUN, false);
}

FieldMonsterCautionAISkyDragonChase::FieldMonsterCautionAISkyDragonChase(FieldMonster* monster)
    : FieldMonsterAIBase(monster, 29) {
  mIsLock = true;
  R::PlayOnce(mMonster, 22);
  mSeq = 4;
}

void FieldMonsterCautionAISkyDragonChase::Update() {
  // Runs before the motion test, so the monster keeps turning to the player while the locked
  // opening motion plays.
  mMonster->setDirLimitTarget(R::Player().pos, 0.1f);
  if (!mMonster->IsMotionEnd()) return;
  mIsLock = false;
  mMonster->ChangeMotion(FieldMonster::MOTION_RUN, false);
  mMonster->setLoop(true);
  FieldMonsterCautionAI::HandOver(*this, FieldMonsterCautionAI::CHASE);
}

// --- dive, jump and fall ---

FieldMonsterCautionAIDive::FieldMonsterCautionAIDive(FieldMonster* monster, int id)
    : FieldMonsterAIBase(monster, id), mStartPos(monster->getPos()), mTargetPos(R::Player().pos) {
  // Start and target are recorded once at construction, so the dive goes to where the player stood
  // then.
  mDiving.Init(mStartPos, mTargetPos, SKY_FRAME);
  mMonster->StartMonsterNotHit(48);
  mMonster->setDirTarget(mTargetPos);
  mIsLock = true;
  mSeq = 4;
}

// Undoes the no-hit state and the lock taken in the constructor, then ends the caution. The
// cleanup comes first because End takes this behaviour out of the slot.
void FieldMonsterCautionAIDive::Exit() {
  mMonster->EndMonsterNotHit();
  mIsLock = false;
  FieldMonsterCautionAI::End(*this);
}

void FieldMonsterCautionAIDive::Update() {
  if (mSeq == 4) {
    mDiving.MoveDownMonster(mTimer, mMonster);
    // The curve gets the count before it is raised, so each half runs through 0 to CURVE_CALLS -
    // 1.
    if (++mTimer == CURVE_CALLS) {
      mTimer = 0;
      mSeq = 5;
      // Mirrors the start point across the target in x and z and keeps the starting height, so the
      // monster climbs away on the far side. A start of (0, 10, 0) and a target of (6, 0, 4) give
      // (12, 10, 8). mStartPos now holds the end of the climb.
      mStartPos = Vector3(2.0f * mTargetPos.x - mStartPos.x, mStartPos.y, 2.0f * mTargetPos.z - mStartPos.z);
      mDiving.Init(mTargetPos, mStartPos, SKY_FRAME);
    }
  } else if (mSeq == 5) {
    mDiving.MoveUpMonster(mTimer, mMonster);
    if (++mTimer == CURVE_CALLS) Exit();
  }
}

FieldMonsterCautionAIJump::FieldMonsterCautionAIJump(FieldMonster* monster) : FieldMonsterAIBase(monster, 6) {
  mMonster->ChangeMotion(FieldMonster::MOTION_STAND, false);
  mSeq = 4;
}

bool FieldMonsterCautionAIJump::FindLandingPoint() {
  const FieldMonster::PlayerState p = R::Player();
  Vector3 ground;
  // The goal is a point ahead of the player, not the player's own position. If no ground is found
  // there, mTargetPos is left unchanged.
  if (!mMonster->FindLandingPoint(p.pos + R::Ahead(p.dir, JUMP_DIST), &ground)) return false;
  mTargetPos = ground;
  mTargetPos.y += mMonster->mOfsHeightBase;
  return true;
}

void FieldMonsterCautionAIJump::Update() {
  if (mSeq == 4) {
    // Waits five updates and looks for a landing point on the sixth. A failure restarts the wait,
    // and the fourth failure gives up, so a jump that finds no place ends after 24 updates.
    if (++mTimer <= 5) return;
    if (FindLandingPoint()) {
      mTimer = 0;
      mStartPos = mMonster->getPos();
      mMonster->setDirTarget(mTargetPos);
      // The lock is taken only once a landing point is known; during the search the behaviour
      // stays unlocked.
      mIsLock = true;
      mSeq = 5;
    } else if (mRetryCount++ > 2) {
      Exit();
    } else {
      mTimer = 0;
    }
    return;
  }
  if (mSeq != 5) return;
  // Renewed on each update in the air, while the dive sets it once at the start.
  mMonster->StartMonsterNotHit(1);
  if (++mTimer <= static_cast<int>(SKY_FRAME)) {
    mMonster->setPos(FieldMath::CalculateParabolicMotion(mStartPos, mTargetPos, static_cast<int>(SKY_FRAME), mTimer));
    return;
  }
  mIsLock = false;
  mMonster->SetGround();
  FieldMonsterCautionAI::HandOver(*this, FieldMonsterCautionAI::CHASE);
}

FieldMonsterCautionAIFall::FieldMonsterCautionAIFall(FieldMonster* monster, int id)
    : FieldMonsterAIBase(monster, id), mFallStart(monster->getPos()) {
  mIsLock = true;
  // Main behaviour 18, the invisible wait, would hide the monster again after it has dropped.
  // Schedule entries that name it are overwritten with behaviour 2, the loiter, and keep their
  // direction. The array is a local copy, so it has to be written back.
  if (FieldMonsterGroup* g = mMonster->mGroup) {
    FieldEncountData::SCHEDULE_DATA sched[FieldEncountData::kSchedulePoints];
    g->GetScheduleData(sched);
    for (FieldEncountData::SCHEDULE_DATA& e : sched)
      if (e.mainAIFine == 18 || e.mainAIBad == 18) e = {1, e.direction, 2, 2};
    g->SetScheduleData(sched);
  }
  // The fade counter is put at its requested length before alpha is set to full, so the monster is
  // visible from the start of the fall.
  mMonster->mFadeCount = mMonster->mFadeFrameReq;
  mMonster->setAlpha(1.0f, true, false);
  mSeq = 4;
}

void FieldMonsterCautionAIFall::Update() {
  mMonster->StartMonsterNotHit(0);
  ++mTimer;
  const float y = FieldMath::CalculateParabolicMotion(mFallStart, Vector3(), mTimer).y;
  mMonster->MovePosDiving(Vector3(0.0f, -1.0f, 0.0f), y);
  // The fall has no fixed length; it lasts until the height offset has dropped to 0 or below.
  if (mMonster->mOfsHeight > 0.0f) {
    mMonster->ChangeMotion(FieldMonster::MOTION_STAND, false);
    return;
  }
  mIsLock = false;
  mMonster->EndMonsterNotHit();
  // The base offset is cleared together with the current ones, so a later height update has no old
  // value to lift the monster back to.
  mMonster->mOfsHeight = mMonster->mOfsHeightPrev = mMonster->mOfsHeightBase = 0.0f;
  // From now on the monster belongs on the ground: its caution type becomes the plain chase, and
  // main behaviour 2 is queued. SetNextMainAI only stores that id.
  mMonster->mCautionAIType = 1;
  mMonster->SetNextMainAI(2);
  Exit();
}

FieldMonsterCautionAIFallChase::FieldMonsterCautionAIFallChase(FieldMonster* monster)
    : FieldMonsterCautionAIFall(monster, 20) {
  mMonster->setDirTarget(R::Player().pos);
}

// --- standing ones ---

FieldMonsterCautionAISpMotion::FieldMonsterCautionAISpMotion(FieldMonster* monster) : FieldMonsterAIBase(monster, 10) {
  R::PlayOnce(mMonster, spMotionOf(*monster));
  // Replaces the caution speeds that SetCaution applied just before building this behaviour.
  mMonster->SetMainAnimMoveSpeed();
  mMonster->setDirTarget(R::Player().pos);
  mSeq = 4;
}

void FieldMonsterCautionAISpMotion::Update() {
  if (!mMonster->IsMotionEnd()) return;
  mMonster->setLoop(true);
  Exit();
}

FieldMonsterCautionAILostPlayer::FieldMonsterCautionAILostPlayer(FieldMonster* monster) : FieldMonsterAIBase(monster, 27) {
  mMonster->setDirTarget(R::Player().pos);
  mEffectHandle = mMonster->SetEffect(EFFECT_ID, false, 1);
  mSeq = 4;
}

void FieldMonsterCautionAILostPlayer::Update() {
  // The monster stands until its effect is over. If the effect couldn't be started, the first
  // update already leaves.
  if (effectEnded(mEffectHandle)) return Exit();
  mMonster->ChangeMotion(FieldMonster::MOTION_STAND, false);
}

// True means that the behaviour has been handed over and the caller should do nothing more with
// it.
bool FieldMonsterCautionAILook::CheckChangeAI() {
  if (!IsPlayerUnnoticeable()) return false;
  FieldMonsterCautionAI::HandOver(*this, LOST_PLAYER_AI);
  return true;
}

// --- fleeing with items ---

FieldMonsterCautionAIEscapeDropItem::FieldMonsterCautionAIEscapeDropItem(FieldMonster* monster)
    : FieldMonsterAIBase(monster, 15) {
  mSeq = 4;
}

void FieldMonsterCautionAIEscapeDropItem::Update() {
  if (mSeq == 4) {
    // The flight direction is renewed on each update of step 4; step 5 keeps the last one while
    // the monster fades.
    mWorkVec = FieldMonsterEscapeAIDefault::FleeDir(*mMonster, Vector3());
    mMonster->ChangeMotion(FieldMonster::MOTION_RUN, false);
    mMonster->movePos(mWorkVec, true);
    DropStep();
    // An obstacle starts the fade-out early, even if items are left to drop.
    if (mMonster->mIsObjHit || mMonster->isMoveBlocked()) mSeq = 5;
    return;
  }
  if (mSeq != 5) return;
  R::ForceFadeOut(mMonster, FieldMonster::DEFAULT_FADE_FRAME);
  mIsLock = true;
  if (mMonster->getAlpha() > 0.0f) {
    mMonster->ChangeMotion(FieldMonster::MOTION_RUN, false);
    mMonster->movePos(mWorkVec, true);
    return;
  }
  // Reached only at alpha 0: the group is marked and the monster deactivated after it has
  // vanished. The lock is released before Exit.
  R::MarkGroupMet(*mMonster);
  mMonster->setActive(false);
  mIsLock = false;
  Exit();
}

void FieldMonsterCautionAIEscapeDropItem::DropStep() {
  // The timer is reset only after an item was made. If the landing spot is unsuitable, the next
  // update tries again without a new wait.
  if (++mTimer <= ITEM_CREATE_TIME) return;
  // Even counts throw to one side and odd counts to the other, so the drops alternate.
  const float turn = (mItemCount % 2 == 0) ? ITEM_CREATE_ANGLE : -ITEM_CREATE_ANGLE;
  const Vector3 target = mMonster->getPos() + R::Ahead(mMonster->getRot().y + turn, ITEM_CREATE_DIST);
  if (!mMonster->CheckStandPoint(target, 1)) return;
  int item = 260, amount = 1;
  // A draw above MEDAL_RAND changes the drop from one piece of item 260 to item 511, whose amount
  // comes from the monster's parameters. If the record, the generator or the parameter block is
  // missing, that amount stays 0.
  if (Vop::Random::RandInt(100) > MEDAL_RAND) {
    item = 511;
    amount = 0;
    const FieldEncountData::SINGLE_MONSTER_DATA* rec = mMonster->GetSingleData();
    const FieldMonsterGenerator* gen = FieldMonster::links().generator;
    const unsigned char* prm = rec != nullptr && gen != nullptr ? gen->GetEnemyPrmData(rec->enemyPrmId) : nullptr;
    if (prm != nullptr) {
      int32_t gold;
      std::memcpy(&gold, prm + 36, sizeof gold);
      // Integer division drops the remainder: 100 gives 33, and 2 gives 0.
      amount = gold / 3;
    }
  }
  FieldItemGenerator* items = FieldMonster::links().items;
  FieldItem* made = items != nullptr ? items->CreateMonsterItemData(4, 6, item, amount) : nullptr;
  if (made == nullptr) {
    // If no item can be made, the count jumps to its limit, so the test at the end moves on to the
    // fade instead of trying again.
    mItemCount = ITEM_CREATE_MAX;
  } else {
    mTimer = 0;
    ++mItemCount;
    // The item starts at the monster's position and flies to the spot that was checked above.
    made->initPos(mMonster->getPos(), false);
    made->SetFlight(mMonster->getPos(), target);
  }
  if (mItemCount >= ITEM_CREATE_MAX) mSeq = 5;
}
