/*
 * Runs the behaviours monsters take on when they meet: hunting and being eaten, fleeing, diving,
 * carrying off, threatening, courting and brawling. Each is a small state machine whose Update
 * advances one frame, with mSeq as the current step and mTimer as the count within it, until Exit
 * or a hand-over ends it. One side starts its partner's matching behaviour through restartAs, and
 * courtship and brawl also write the partner's mSeq, so their step numbers are shared between two
 * objects. Behaviours that set mIsLock clear it in their own Exit before they end.
 */
#include "Tarno/Field/FieldMonsterEcologyAI.h"

#include "Graphics/HitObj.h"
#include "Math/Angle.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldMonsterReaction.h"

using Vop::Mobile::Vector3;
namespace R = FieldMonsterReaction;

namespace {

constexpr int kPrey = 208, kAbducted = 209, kSatiation = 210, kTamed = 211, kBrawlClient = 212, kFlirt = 207;
constexpr uint32_t kSeNote = 16778010;
// After a brawl, courtship or threat the monster ignores everything for five intervals.
constexpr int kLongInterval = 5 * FieldMonster::INTERRUPT_INTERVAL;

const FieldMonster::Services& svc() { return FieldMonster::services(); }

// Fails for a negative handle, an unset service or an ended effect, so callers need no checks of
// their own. The frame counts only when the result is true.
bool effectFrameOf(int handle, float* frame) {
  float end = 0.0f;
  return handle >= 0 && svc().effectFrame && svc().effectFrame(handle, frame, &end) &&
         !(svc().effectEnded && svc().effectEnded(handle));
}

void setEffectFrame(int handle, float frame) {
  if (handle >= 0 && svc().setEffectFrame) svc().setEffectFrame(handle, frame);
}

void pauseEffect(int handle, bool on) {
  if (handle >= 0 && svc().pauseEffect) svc().pauseEffect(handle, on);
}

// Holds an effect at a frame once it got there.
void holdEffectAt(int handle, float at) {
  float frame = 0.0f;
  if (!effectFrameOf(handle, &frame) || frame < at) return;
  // An effect that overshot is put back: with a limit of 5, one found at frame 7 returns to 5 and
  // stops there.
  setEffectFrame(handle, at);
  pauseEffect(handle, true);
}

bool blocked(const FieldMonster& m) { return m.mIsObjHit || m.isMoveBlocked(); }

// The first call is the one End uses, so the partner's current ecology behaviour is closed before
// the new one is set with this monster as its counterpart.
void restartAs(FieldMonster* partner, int id, const FieldMonster* with) {
  partner->SetEcology(false, 0, nullptr);
  partner->SetEcology(true, id, with);
}

int spMotionOf(const FieldMonster& m) {
  const FieldEncountData::SINGLE_MONSTER_DATA* rec = m.GetSingleData();
  return rec != nullptr ? static_cast<int>(rec->spMotion) : static_cast<int>(FieldMonster::MOTION_STAND);
}

// Reflects the start across the other point on the ground but keeps the start's height: (0, 5, 0)
// through (3, 0, 4) gives (6, 5, 8). The dives use it to climb out on the far side of the target.
Vector3 mirrored(const Vector3& start, const Vector3& through) {
  return Vector3(2.0f * through.x - start.x, start.y, 2.0f * through.z - start.z);
}

}  // namespace

// Callers make this their last step and touch no member of the behaviour afterwards; keep that
// order when adding code.
void FieldMonsterEcologyAI::End(FieldMonsterAIBase& ai) { ai.mMonster->SetEcology(false, 0, nullptr); }

void FieldMonsterEcologyAI::HandOver(FieldMonsterAIBase& ai, int id) {
  ai.mMonster->SetNextInterruptAI(id);
  // If the switch to the queued behaviour is refused, the current one is ended, so the monster
  // does not stay stuck in a finished step.
  if (!ai.mMonster->ChangeNextInterruptAI()) End(ai);
}

bool FieldMonsterEcologyAI::IsPartnerShocked(const FieldMonster* partner) {
  return partner != nullptr && partner->GetInterruptAI() != nullptr && partner->GetInterruptAI()->IsShocked();
}

bool FieldMonsterEcologyAI::IsHitPartner(const FieldMonster& m, const FieldMonster& partner) {
  const HitObj* own = m.getMoveHit();
  if (own == nullptr) return false;
  // The const cast is needed to flip the partner's hit switch; its old value is put back before
  // returning, so the query leaves no trace. The monster's own switch is not touched.
  FieldMonster& p = const_cast<FieldMonster&>(partner);
  const bool was = p.isHitEnabled();
  p.setHitEnabled(true);
  const bool hit = p.getMoveHit() != nullptr && HitObj::IsHit(own, p.getMoveHit(), nullptr);
  p.setHitEnabled(was);
  return hit;
}

// --- hunting ---

FieldMonsterEcologyAIHunt::FieldMonsterEcologyAIHunt(FieldMonster* monster) : FieldMonsterAIBase(monster, 201) {
  mMonster->SetCautAnimMoveSpeed();
  mEffectHandle = mMonster->SetEffect(EFFECT_ID, false, 1);
  mMonster->SePlay(16778022, 1.0f, 0.0f);
  mSeq = 4;
}

FieldMonsterEcologyAIHunt::~FieldMonsterEcologyAIHunt() { mMonster->DeleteEffect(EFFECT_ID); }

void FieldMonsterEcologyAIHunt::Update() {
  float frame = 0.0f;
  // Loops the effect between frames 5 and 35 during the chase. The catch clears mIsEffectBlink,
  // which ends the loop.
  if (mIsEffectBlink && effectFrameOf(mEffectHandle, &frame) &&
      static_cast<int>(frame) == HUNT_EFFECT_BLINK_END_FRAME)
    setEffectFrame(mEffectHandle, static_cast<float>(HUNT_EFFECT_BLINK_START_FRAME));
  if (mSeq == 4)
    Chase();
  else if (mSeq == 5)
    Prey();
}

void FieldMonsterEcologyAIHunt::Chase() {
  if (IsAffectedShock() && mMonster->mIsInCamView) return mMonster->SetGesture(true, 302);
  if (blocked(*mMonster)) {
    // Only blocked frames in a row count, since a free frame resets the timer; the 61st gives up
    // the hunt.
    if (++mTimer > CHASE_TIME) return Exit();
  } else {
    mTimer = 0;
  }
  FieldMonster* partner = mMonster->GetHostileMonster();
  if (partner == nullptr || !IsHostileMonsterFind(*partner)) return Exit();
  if (IsApproachHostileMonster(*partner)) {
    // From here both monsters run paired behaviours: the partner becomes prey while this one moves
    // on to the eating step.
    restartAs(partner, kPrey, mMonster);
    mMonster->SetMainAnimMoveSpeed();
    R::PlayOnce(mMonster, 13);
    setEffectFrame(mEffectHandle, static_cast<float>(HUNT_EFFECT_BLINK_END_FRAME));
    pauseEffect(mEffectHandle, true);
    mIsEffectBlink = false;
    mSeq = 5;
    return;
  }
  mMonster->setDirLimitTarget(partner->getPos(), 0.1f);
  mMonster->moveFront(0.0f);
  mMonster->ChangeMotion(FieldMonster::MOTION_RUN, false);
  mMonster->UpdateMoveEffect();
}

void FieldMonsterEcologyAIHunt::Prey() {
  if (IsAffectedShock() && mMonster->mIsInCamView) return mMonster->SetGesture(true, 305);
  if (mEatCount == 1 && mMonster->GetAnimFrame() == mMonster->GetAnimTotalFrame() - 5) pauseEffect(mEffectHandle, true);
  if (!mMonster->IsMotionEnd()) return;
  // The eating motion plays twice: its first end raises the count to 1 and rewinds, the second
  // reaches 2 and hands over to satiation.
  if (++mEatCount >= END_MOTION_NUM) return FieldMonsterEcologyAI::HandOver(*this, kSatiation);
  mMonster->setAnimFrame(0.0f);
}

// --- prey ---

FieldMonsterEcologyAIPrey::FieldMonsterEcologyAIPrey(FieldMonster* monster) : FieldMonsterAIBase(monster, kPrey) {
  R::PlayOnce(mMonster, 14);
  mMonster->SetMainAnimMoveSpeed();
  // The flag lasts exactly as long as this object, because the destructor takes it off again
  // however the behaviour ends.
  mMonster->mFlags |= FieldMonster::FLAG_PREYED;
  mSeq = 4;
}

// The cast widens the flag before the complement, so the mask keeps the upper 32 bits of mFlags.
FieldMonsterEcologyAIPrey::~FieldMonsterEcologyAIPrey() { mMonster->mFlags &= ~static_cast<uint64_t>(FieldMonster::FLAG_PREYED); }

void FieldMonsterEcologyAIPrey::Update() {
  switch (mSeq) {
    case 4:
      // A shock to the hunter rescues the prey, but only in this step; once the fade-out has begun
      // the check is no longer made.
      if (FieldMonsterEcologyAI::IsPartnerShocked(mMonster->GetEnemyMonster()))
        return FieldMonsterEcologyAI::HandOver(*this, kTamed);
      if (!mMonster->IsMotionEnd()) return;
      // The count starts after the motion has ended, so 190 further frames pass before the monster
      // locks and fades out.
      if (++mTimer >= DEATH_EFC_START) {
        mIsLock = true;
        R::ForceFadeOut(mMonster, FADE_FRAME);
        mMonster->SetWorldEffect(4, false);
        mMonster->SePlay(16778031, 1.0f, 0.0f);
        mSeq = 5;
      }
      break;
    case 5: {
      // The outcome waits until the monster is invisible, so neither a change of form nor its
      // removal is seen.
      if (mMonster->getAlpha() != 0.0f) return;
      const FieldEncountData::SINGLE_MONSTER_DATA* rec = mMonster->GetSingleData();
      // Transmigration is tried only for a record with a link. On success the forced fade is
      // lifted and step 6 waits for full visibility; otherwise the item drops and the monster is
      // switched off.
      if (rec != nullptr && rec->linkSingleIdx != 0 && mMonster->Transmigration()) {
        mMonster->mFadeFrameReq = FieldMonster::DEFAULT_FADE_FRAME;
        mMonster->mFlags &= ~static_cast<uint64_t>(FieldMonster::FLAG_FORCE_FADE_OUT);
        mSeq = 6;
        return;
      }
      mMonster->DropItem(mMonster->getPos(), true);
      mMonster->setActive(false);
      Exit();
      break;
    }
    case 6:
      mMonster->setLoop(true);
      mMonster->ChangeMotion(FieldMonster::MOTION_STAND, false);
      if (mMonster->getAlpha() == 1.0f) Exit();
      break;
    default: break;
  }
}

void FieldMonsterEcologyAIPrey::Exit() {
  mIsLock = false;
  FieldMonsterEcologyAI::End(*this);
}

// --- satiation and taming ---

FieldMonsterEcologyAISatiation::FieldMonsterEcologyAISatiation(FieldMonster* monster)
    : FieldMonsterAIBase(monster, kSatiation) {
  // The heading is picked once at random, in whole degrees turned into radians, and does not
  // depend on where other monsters stand.
  mAvoidDir = Vop::Deg2Rad(static_cast<float>(Vop::Random::RandInt(360)));
  mEffectHandle = mMonster->SetEffect(855, false, 1);
  mMonster->SePlay(kSeNote, 1.0f, 0.0f);
  mSeq = 4;
}

// Lets the held effect run on, as it would otherwise stay frozen on its frame after the behaviour
// is gone.
FieldMonsterEcologyAISatiation::~FieldMonsterEcologyAISatiation() { pauseEffect(mEffectHandle, false); }

void FieldMonsterEcologyAISatiation::Update() {
  CheckDanceEnable();
  // Out of view the monster does not react. While IsMonsterNotHit holds, it must also overlap no
  // other monster at its place before a dance, shock or whistle counts.
  if (mMonster->mIsInCamView && (!mMonster->IsMonsterNotHit() || !mMonster->CollisionMonsterHit(mMonster->getPos()))) {
    if (CheckDance() || CheckShock() || CheckWhistle()) return;
  }
  holdEffectAt(mEffectHandle, static_cast<float>(NOTE_EFFECT_PAUSE_FRAME));
  if (mSeq != 4) return;
  if (++mTimer > MOVE_TIME) return Exit();
  mMonster->ChangeMotion(FieldMonster::MOTION_RUN2, false);
  // The turn is limited per frame, so the monster curves into its heading while it runs.
  mMonster->setDirLimit(mAvoidDir, 0.05f);
  mMonster->moveFront(0.0f);
}

FieldMonsterEcologyAITamed::FieldMonsterEcologyAITamed(FieldMonster* monster) : FieldMonsterAIBase(monster, kTamed) {
  mEffectHandle = mMonster->SetEffect(854, false, 1);
  mMonster->SePlay(kSeNote, 1.0f, 0.0f);
  mSeq = 4;
}

FieldMonsterEcologyAITamed::~FieldMonsterEcologyAITamed() { pauseEffect(mEffectHandle, false); }

void FieldMonsterEcologyAITamed::Update() {
  holdEffectAt(mEffectHandle, static_cast<float>(HEART_EFFECT_PAUSE_FRAME));
  if (mSeq == 4) Wait();
}

void FieldMonsterEcologyAITamed::Wait() {
  if (++mTimer > WAIT_TIME) return Exit();
  // The monster keeps turning to the player during the wait, but holds its facing while the player
  // cannot be noticed.
  if (!IsPlayerUnnoticeable()) mMonster->setDirTarget(R::Player().pos);
  mMonster->ChangeMotion(FieldMonster::MOTION_STAND, false);
}

// --- fleeing ---

FieldMonsterEcologyAIEscape::FieldMonsterEcologyAIEscape(FieldMonster* monster) : FieldMonsterAIBase(monster, 202) {
  mMonster->SetEcorogyEffect();
  mMonster->SetCautAnimMoveSpeed();
  // Without a partner to flee from, the monster runs along its own facing.
  const FieldMonster* partner = mMonster->GetHostileMonster();
  mWorkVec = partner != nullptr ? R::FlatDir(partner->getPos(), mMonster->getPos(), mMonster->GetFrontVec())
                                : mMonster->GetFrontVec();
  mSeq = 4;
}

void FieldMonsterEcologyAIEscape::Update() {
  const FieldMonster* enemy = mMonster->GetEnemyMonster();
  if (enemy != nullptr) {
    // The targeting is remembered once seen, so a later shock still counts when the enemy has
    // stopped targeting this monster.
    if (!mIsTargetted && mMonster->IsTargettedEnemy(enemy)) mIsTargetted = true;
    if (mIsTargetted && FieldMonsterEcologyAI::IsPartnerShocked(enemy)) return FieldMonsterEcologyAI::HandOver(*this, kTamed);
  }
  // The direction was fixed in the constructor; the flight stays straight even if the partner
  // changes sides.
  mMonster->movePos(mWorkVec, true);
  mMonster->ChangeMotion(FieldMonster::MOTION_RUN, false);
  if (mSeq == 4)
    EscapeCertainly();
  else if (mSeq == 5)
    EscapeConditionally();
}

void FieldMonsterEcologyAIEscape::EscapeCertainly() {
  // The first 61 frames run without any test, so a monster that starts right beside its partner
  // does not stop at once.
  if (++mTimer > 60) {
    mTimer = 0;
    mSeq = 5;
  }
}

void FieldMonsterEcologyAIEscape::EscapeConditionally() {
  const FieldMonster* partner = mMonster->GetHostileMonster();
  if (partner == nullptr) return Exit();
  const Vector3 d = partner->getPos() - mMonster->getPos();
  // The margin of 20 lies beyond the partner's own search distance: with a search distance of 100
  // the flight ends past 120.
  if (d.length() > partner->GetEcoSearchDist() + 20.0f) return Exit();
  if (!blocked(*mMonster)) {
    mTimer = 0;
  } else if (++mTimer >= 61) {
    Exit();
  }
}

// --- diving ---

FieldMonsterEcologyAIDiveAttack::FieldMonsterEcologyAIDiveAttack(FieldMonster* monster) : FieldMonsterAIBase(monster, 203) {
  mMonster->SetEcorogyEffect();
  mIsLock = true;
  mSeq = 4;
}

void FieldMonsterEcologyAIDiveAttack::CollisionDetection() {
  // The partner stays in contact for several frames; without this latch it would be restarted as
  // prey on each of them.
  if (mIsHit) return;
  FieldMonster* partner = mMonster->GetHostileMonster();
  if (partner == nullptr || !FieldMonsterEcologyAI::IsHitPartner(*mMonster, *partner)) return;
  restartAs(partner, kPrey, mMonster);
  mIsHit = true;
}

void FieldMonsterEcologyAIDiveAttack::Update() {
  // Contact is tested before the frame's movement, at the place where the last frame left the
  // monster.
  if (mSeq == 5 || mSeq == 6) CollisionDetection();
  switch (mSeq) {
    case 4: {
      const FieldMonster* partner = mMonster->GetHostileMonster();
      if (partner == nullptr) return Exit();
      mIsHit = false;
      // Exit closes this state again, so a way out of the dive that skips Exit would leave it to
      // its own count.
      mMonster->StartMonsterNotHit(48);
      mStartPos = mMonster->getPos();
      mTargetPos = partner->getPos();
      mDiving.Init(mStartPos, mTargetPos, SKY_FRAME);
      mMonster->setDirTarget(mTargetPos);
      mSeq = 5;
      break;
    }
    case 5:
      mDiving.MoveDownMonster(mTimer, mMonster);
      // The curve is fed frames 0 to 24. Frame 0 has no step, so 25 updates are needed to arrive
      // at SKY_FRAME.
      if (++mTimer == 25) {
        mTimer = 0;
        mSeq = 6;
        // mStartPos now holds the end of the climb, and the target becomes the start of the second
        // leg. The mirror has to be taken before Init reads it.
        mStartPos = mirrored(mStartPos, mTargetPos);
        mDiving.Init(mTargetPos, mStartPos, SKY_FRAME);
      }
      break;
    case 6:
      mDiving.MoveUpMonster(mTimer, mMonster);
      if (++mTimer == 25) Exit();
      break;
    default: break;
  }
}

void FieldMonsterEcologyAIDiveAttack::Exit() {
  mMonster->EndMonsterNotHit();
  mIsLock = false;
  FieldMonsterEcologyAI::End(*this);
}

FieldMonsterEcologyAIDiveCapture::FieldMonsterEcologyAIDiveCapture(FieldMonster* monster)
    : FieldMonsterAIBase(monster, 204) {
  mSeq = 4;
}

void FieldMonsterEcologyAIDiveCapture::CollisionDetection() {
  // The held captive doubles as the latch here, so a second contact cannot seize the partner
  // again.
  if (mMonster->GetCapturedMonster() != nullptr) return;
  FieldMonster* partner = mMonster->GetHostileMonster();
  if (partner == nullptr || !FieldMonsterEcologyAI::IsHitPartner(*mMonster, *partner)) return;
  restartAs(partner, kAbducted, mMonster);
  mMonster->mIsRouteFinish = false;
  mMonster->SetCapturedMonster(partner);
}

void FieldMonsterEcologyAIDiveCapture::Update() {
  // The whistle works only in the carrying steps and once the monster has risen to 80 percent of
  // its base height, for example 8 of 10.
  if ((mSeq == 7 || mSeq == 8) && IsAffectedWhistle() && mMonster->mOfsHeight >= 0.8f * mMonster->mOfsHeightBase)
    return mMonster->SetGesture(true, 304);
  if (mSeq == 5 || mSeq == 6) CollisionDetection();
  switch (mSeq) {
    case 4: {
      // A monster that already holds a captive skips the dive and carries on with the flight.
      if (mMonster->GetCapturedMonster() != nullptr) {
        mSeq = 7;
        break;
      }
      const FieldMonster* partner = mMonster->GetHostileMonster();
      if (partner == nullptr) return Exit();
      mMonster->StartMonsterNotHit(48);
      mStartPos = mMonster->getPos();
      mTargetPos = partner->getPos();
      mDiving.Init(mStartPos, mTargetPos, SKY_FRAME);
      mMonster->setDirTarget(mTargetPos);
      mMonster->SetEcorogyEffect();
      mIsLock = true;
      mSeq = 5;
      break;
    }
    case 5:
      mDiving.MoveDownMonster(mTimer, mMonster);
      if (++mTimer == 25) {
        mTimer = 0;
        mStartPos = mirrored(mStartPos, mTargetPos);
        mDiving.Init(mTargetPos, mStartPos, SKY_FRAME);
        // The climb may end early with a captive: 20 is the last frame count before the first
        // check for one.
        mClimbLimit = 20;
        mSeq = 6;
      }
      break;
    case 6:
      mDiving.MoveUpMonster(mTimer, mMonster);
      // With a captive the climb ends after 21 updates at the earliest. Without one the limit
      // grows from 20 to 24, giving a late contact a chance on each update, and the 25th ends the
      // behaviour.
      if (++mTimer <= mClimbLimit) break;
      if (mMonster->GetCapturedMonster() != nullptr) {
        mTimer = 0;
        // The flight with the captive is unlocked, unlike the dive before it and the final climb
        // after it.
        mIsLock = false;
        mSeq = 7;
      } else if (mClimbLimit <= 23) {
        ++mClimbLimit;
      } else {
        return Exit();
      }
      break;
    case 7: {
      if (mTimer == 0) mMonster->SetCautAnimMoveSpeed();
      mMonster->UpdateHightOffset(VERTICAL_SPEED);
      const Vector3 target = mMonster->GetTargetPos();
      if (mMonster->BendTowardTarget(target, 0.05f)) {
        // The course is frozen once the monster has turned to its target; step 8 flies it for 90
        // frames without steering.
        mWorkVec = R::FlatDir(mMonster->getPos(), target, Vector3(0.0f, 0.0f, 1.0f));
        mSeq = 8;
      }
      mMonster->MovePosVertical();
      break;
    }
    case 8:
      if (++mTimer <= 90) {
        mMonster->UpdateHightOffset(VERTICAL_SPEED);
        mMonster->movePos(mWorkVec, true);
        mMonster->MovePosVertical();
      } else {
        mTimer = 0;
        // Tilts the flat course upwards and scales it back to length 1, so the speed stays the
        // same: (0, 0, 1) becomes about (0, 0.71, 0.71), a 45 degree climb.
        mWorkVec.y = 1.0f;
        mWorkVec = mWorkVec * (1.0f / mWorkVec.length());
        mIsLock = true;
        mSeq = 9;
      }
      break;
    case 9:
      if (mMonster->getAlpha() > 0.0f) {
        // The climb away leaves the ground: no floor search.
        mMonster->setPos(mMonster->getPos() + mWorkVec * (mMonster->getMoveSpeed() * mMonster->getSpeedRate()));
        // The fade is requested once, after 150 frames, because the first test stops both the
        // count and the request while a forced fade runs.
        if (!R::IsForcedFadeOut(*mMonster) && ++mTimer > 150) R::ForceFadeOut(mMonster, FieldMonster::DEFAULT_FADE_FRAME);
        break;
      }
      // The captive is let go only when the carrier has become invisible, before the carrier is
      // switched off.
      mMonster->ResetCapturedMonster();
      R::ForceFadeOut(mMonster, FieldMonster::DEFAULT_FADE_FRAME);
      mMonster->setActive(false);
      Exit();
      break;
    default: break;
  }
}

void FieldMonsterEcologyAIDiveCapture::Exit() {
  mMonster->EndMonsterNotHit();
  mIsLock = false;
  FieldMonsterEcologyAI::End(*this);
}

FieldMonsterEcologyAIAbducted::FieldMonsterEcologyAIAbducted(FieldMonster* monster) : FieldMonsterAIBase(monster, kAbducted) {
  mMonster->ChangeMotion(FieldMonster::MOTION_RUN2, false);
  mMonster->setAnimStepFrame(mMonster->GetMainAnimMoveSpeed() * 5.0f);
  Vector3 bone;
  // The offset puts the captive's own bone at the carrier's position: a bone 3 above the captive's
  // origin gives a height offset of -3. It is measured once, and without the bone the two origins
  // coincide.
  if (mMonster->GetBonePos("Effect1", &bone)) mHangOffset = mMonster->getPos() - bone;
  mIsLock = true;
  mSeq = 4;
}

void FieldMonsterEcologyAIAbducted::Update() {
  const FieldMonster* carrier = mMonster->GetEnemyMonster();
  // A lost carrier removes the captive as well, since Exit switches it off rather than setting it
  // down.
  if (carrier == nullptr || mMonster->getAlpha() <= 0.0f) return Exit();
  // The captive starts its own fade as soon as the carrier is no longer fully visible. Step 5
  // keeps the request from being repeated while it goes on following.
  if (mSeq == 4 && carrier->getAlpha() != 1.0f) {
    R::ForceFadeOut(mMonster, FieldMonster::DEFAULT_FADE_FRAME);
    mSeq = 5;
  }
  mMonster->setPos(carrier->getPos() + mHangOffset);
}

void FieldMonsterEcologyAIAbducted::Exit() {
  mIsLock = false;
  R::ForceFadeOut(mMonster, FieldMonster::DEFAULT_FADE_FRAME);
  mMonster->setActive(false);
  FieldMonsterEcologyAI::End(*this);
}

// --- threat, courtship and brawl ---

FieldMonsterEcologyAIThreat::FieldMonsterEcologyAIThreat(FieldMonster* monster) : FieldMonsterAIBase(monster, 205) {
  mMonster->ChangeMotion(2, false);
  mMonster->SetMainAnimMoveSpeed();
  mMonster->SetEcorogyEffect();
  mSeq = 4;
}

// Set in the destructor, the long pause applies whichever way the behaviour ends, including when
// the partner disappears.
FieldMonsterEcologyAIThreat::~FieldMonsterEcologyAIThreat() { mMonster->mInterruptInterval = kLongInterval; }

void FieldMonsterEcologyAIThreat::Update() {
  const FieldMonster* partner = mMonster->GetHostileMonster();
  if (partner == nullptr) return Exit();
  mMonster->setDirTarget(partner->getPos());
  if (mSeq == 4) {
    if (++mTimer >= 151) {
      // Looping is switched off so the motion can reach its end; it is restored before Exit for
      // whatever motion comes next.
      mMonster->setLoop(false);
      mSeq = 5;
    }
  } else if (mSeq == 5 && mMonster->IsMotionEnd()) {
    mMonster->setLoop(true);
    Exit();
  }
}

FieldMonsterEcologyAIFlirt::FieldMonsterEcologyAIFlirt(FieldMonster* monster)
    : FieldMonsterAIBase(monster, kFlirt), mFlirtMotion(spMotionOf(*monster)) {
  mSeq = 4;
}

FieldMonsterEcologyAIFlirt::~FieldMonsterEcologyAIFlirt() { mMonster->mInterruptInterval = kLongInterval; }

// Counts only the performing steps 6 and 7; a monster still chasing a partner of its own can be
// courted.
bool FieldMonsterEcologyAIFlirt::IsFlirt(const FieldMonster* m) {
  const FieldMonsterAIBase* ai = m != nullptr ? m->GetInterruptAI() : nullptr;
  return ai != nullptr && ai->mAIType == kFlirt && (ai->mSeq == 6 || ai->mSeq == 7);
}

void FieldMonsterEcologyAIFlirt::Update() {
  if (mSeq == 4) {
    mMonster->SetCautAnimMoveSpeed();
    mMonster->SetEcorogyEffect();
    // Falls into step 5 within the same frame. A partner set straight to step 6 skips this setup.
    mSeq = 5;
  }
  switch (mSeq) {
    case 5: {
      if (blocked(*mMonster)) {
        if (++mTimer > WALL_LIMIT) return Exit();
      } else {
        mTimer = 0;
      }
      FieldMonster* partner = mMonster->GetHostileMonster();
      // Gives up when the partner is already performing, so a running courtship is not broken into
      // by a third monster.
      if (partner == nullptr || IsFlirt(partner) || !IsHostileMonsterFind(*partner)) return Exit();
      if (IsApproachHostileMonster(*partner)) {
        restartAs(partner, kFlirt, mMonster);
        // The partner's fresh behaviour would start with a chase of its own; step 6 makes both
        // sides perform at once. It may have none if the start was refused.
        if (FieldMonsterAIBase* ai = partner->GetInterruptAI()) ai->mSeq = 6;
        partner->setDirTarget(mMonster->getPos());
        mMonster->SetMainAnimMoveSpeed();
        mTimer = 0;
        mSeq = 6;
        return;
      }
      mMonster->setDirLimitTarget(partner->getPos(), 0.1f);
      mMonster->moveFront(0.0f);
      mMonster->ChangeMotion(FieldMonster::MOTION_RUN, false);
      break;
    }
    case 6:
      // The motion is held for 150 frames; the next update lets its last loop run out.
      if (++mTimer < MOTION_LIMIT + 1) {
        mMonster->ChangeMotion(mFlirtMotion, false);
      } else {
        mMonster->setLoop(false);
        mSeq = 7;
      }
      break;
    case 7:
      if (mMonster->IsMotionEnd()) {
        mMonster->setLoop(true);
        Exit();
      }
      break;
    default: break;
  }
}

FieldMonsterEcologyAIBrawlClient::FieldMonsterEcologyAIBrawlClient(FieldMonster* monster, int id)
    : FieldMonsterAIBase(monster, id) {
  mMonster->SetEcorogyEffect();
  mIsLock = true;
}

FieldMonsterEcologyAIBrawlClient::~FieldMonsterEcologyAIBrawlClient() { mMonster->mInterruptInterval = kLongInterval; }

void FieldMonsterEcologyAIBrawlClient::Exit() {
  mIsLock = false;
  FieldMonsterEcologyAI::End(*this);
}

int FieldMonsterEcologyAIBrawlClient::GetMotionOfAction() const { return 2 + Vop::Random::RandInt(2); }

namespace {
// The brawl behaviour of the other side, if it still runs one.
FieldMonsterAIBase* brawlOf(const FieldMonster* m) {
  // Returns only the host (206) or the client (212). Step numbers mean other things in other
  // behaviours, so mSeq must not be written through an unchecked pointer.
  FieldMonsterAIBase* ai = m != nullptr ? m->GetInterruptAI() : nullptr;
  return ai != nullptr && (ai->mAIType == 206 || ai->mAIType == kBrawlClient) ? ai : nullptr;
}
}  // namespace

void FieldMonsterEcologyAIBrawlClient::Update() {
  // The enemy is looked up anew each frame, so the pointer is not used after the link to it has
  // been dropped.
  mEnemy = mMonster->GetEnemyMonster();
  if (mEnemy == nullptr) return Exit();
  FieldMonsterAIBase* other = brawlOf(mEnemy);
  // The steps form a turn: 4 and 5 strike, 6 and 7 take the blow, 8 waits to strike back and 9
  // stands by for the other side.
  if (mSeq == 4) {
    R::PlayOnce(mMonster, GetMotionOfAction());
    mSeq = 5;
  }
  switch (mSeq) {
    case 5:
      // The other side reacts once the blow is 60 percent through.
      if (other != nullptr && other->mSeq == 9 &&
          static_cast<float>(mMonster->GetAnimFrame()) >= 0.6f * static_cast<float>(mMonster->GetAnimTotalFrame()))
        other->mSeq = 6;
      // The striker stands by in step 9, which is also the signal that lets the other side count
      // down to its own blow.
      if (mMonster->IsMotionEnd()) mSeq = 9;
      break;
    case 6: {
      // In about 30 of 100 cases motion 4 is played, otherwise the motion the enemy is showing at
      // this moment.
      const int motion = Vop::Random::RandInt(100) < 30 ? 4 : mEnemy->GetMotionId();
      mMonster->setLoop(false);
      mMonster->setMotion(motion);
      mSeq = 7;
      break;
    }
    case 7:
      if (mMonster->IsMotionEnd()) {
        mTimer = 0;
        mWaitCount = 2 + Vop::Random::RandInt(2);
        mSeq = 8;
      }
      break;
    case 8:
      mMonster->setLoop(true);
      mMonster->ChangeMotion(FieldMonster::MOTION_STAND, false);
      // The timer moves only while the other side stands by, because the test stops before the
      // increment. A wait count of 2 means more than 60 such frames.
      if (other != nullptr && other->mSeq == 9 && ++mTimer > mWaitCount * 30) mSeq = 4;
      break;
    case 9:
      mMonster->setLoop(true);
      mMonster->ChangeMotion(FieldMonster::MOTION_STAND, false);
      break;
    default: break;
  }
}

FieldMonsterEcologyAIBrawlHost::FieldMonsterEcologyAIBrawlHost(FieldMonster* monster)
    : FieldMonsterEcologyAIBrawlClient(monster, 206) {
  FieldMonster* enemy = mMonster->GetEnemyMonster();
  const bool first = Vop::Random::RandInt(2) == 0;
  // One side starts striking and the other standing by; the same start on both sides would break
  // the turns.
  mSeq = first ? 4 : 9;
  if (enemy != nullptr) {
    restartAs(enemy, kBrawlClient, mMonster);
    if (FieldMonsterAIBase* ai = brawlOf(enemy)) ai->mSeq = first ? 9 : 4;
    enemy->setDirTarget(mMonster->getPos());
    mMonster->setDirTarget(enemy->getPos());
  }
  // Without the service the point is 0 here and in each later comparison, so the schedule then
  // does not end the brawl.
  mSchedulePoint = svc().schedulePoint ? svc().schedulePoint() : 0;
}

bool FieldMonsterEcologyAIBrawlHost::IsEndOfSchedule() const {
  return (svc().schedulePoint ? svc().schedulePoint() : 0) != mSchedulePoint;
}

void FieldMonsterEcologyAIBrawlHost::Update() {
  if (mMonster->getAlpha() > 0.0f && !IsEndOfSchedule()) return FieldMonsterEcologyAIBrawlClient::Update();
  Quit();
}

void FieldMonsterEcologyAIBrawlHost::Quit() {
  // The client has no test for the schedule or for the host's fade, so the host ends it here
  // before itself. Both go through Exit, which also takes off their locks.
  if (FieldMonsterAIBase* other = brawlOf(mMonster->GetEnemyMonster())) other->Exit();
  Exit();
}
