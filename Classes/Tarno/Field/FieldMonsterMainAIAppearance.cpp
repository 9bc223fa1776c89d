/*
 * Plays the entrances of waiting monsters. PreAppearance shows the monster and prepares the start;
 * UpdateAppearance advances the entrance and answers true once it is over, and false while the
 * monster is inactive. The two clip entrances are refused while the place is occupied, and switch
 * looping off until their clip has ended. The meteor and the jump move the monster themselves,
 * with mTimer as the frame of the current arc and mPhase as the stage reached.
 */
#include "Tarno/Field/FieldMonsterMainAIAppearance.h"

#include <cmath>

#include "Math/Angle.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldMath.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldMonsterScheduler.h"
#include "Tarno/Field/FieldObjectPosData.h"

using Vop::Mobile::Vector3;

namespace {

// A clip the model lacks has nothing to wait for.
bool motionDone(const FieldMonster* m, int motion) {
  // The motion id must match as well, so the end of some other clip is not taken for the end of
  // this one.
  return m->MotionIDToMotionIdx(motion) < 0 || (m->GetMotionId() == motion && m->isMotionEnd());
}

const FieldObjectPosData* posData() {
  const FieldMonsterScheduler::Source& s = FieldMonsterScheduler::source();
  return s.posData ? s.posData() : nullptr;
}

}  // namespace

// --- effect and sound ---

uint32_t FieldMonsterMainAIAppearance::GetAppearSe(int kind) {
  switch (kind) {
    case 594: return 16778032;
    case 597: return 16778021;
    case 603: return 16777990;
    default: return 0;
  }
}

bool FieldMonsterMainAIAppearance::PreAppearance() {
  // Tested before anything is changed, so a refused entrance leaves the monster as it was.
  if (mMonster->CheckMonsterHit(mMonster->getPos())) return false;
  mMonster->setDisp(true);
  mMonster->setLoop(false);
  mMonster->ChangeMotion(MOTION_APPEAR, false);
  const FieldMonster::Services& s = FieldMonster::services();
  if (s.boneEffect) s.boneEffect(mKind, mMonster->getModel(), 0, mMonster->mKind);
  const uint32_t se = GetAppearSe(mKind);
  float volume = 0.0f, pan = 0.0f;
  // The effect does not depend on the sound, which needs both a kind that has one and a volume
  // obtained for SE_RANGE.
  if (se != 0 && mMonster->GetMonsterSeVolume(SE_RANGE, &volume, &pan)) mMonster->SePlay(se, volume, pan);
  return true;
}

bool FieldMonsterMainAIAppearance::UpdateAppearance() {
  if (!mMonster->isActive() || !motionDone(mMonster, MOTION_APPEAR)) return false;
  mMonster->setLoop(true);
  return true;
}

FieldMonsterMainAIAppearanceSpMotion::FieldMonsterMainAIAppearanceSpMotion(FieldMonster* monster)
    : FieldMonsterMainAIWait(monster, ID) {
  const FieldEncountData::SINGLE_MONSTER_DATA* rec = monster->GetSingleData();
  // A monster without a single record uses the standing motion as its entrance.
  mSpMotion = rec != nullptr ? rec->spMotion : MOTION_STAND;
}

bool FieldMonsterMainAIAppearanceSpMotion::PreAppearance() {
  if (mMonster->CheckMonsterHit(mMonster->getPos())) return false;
  mMonster->setDisp(true);
  mMonster->setLoop(false);
  mMonster->ChangeMotion(mSpMotion, false);
  return true;
}

bool FieldMonsterMainAIAppearanceSpMotion::UpdateAppearance() {
  if (!mMonster->isActive() || !motionDone(mMonster, mSpMotion)) return false;
  mMonster->setLoop(true);
  return true;
}

// --- meteor ---

void FieldMonsterMainAIAppearanceMeteor::InitHeightOffset() {
  // Current and previous height start equal, so the pair shows no height change before the first
  // move.
  mMonster->mOfsHeight = mMonster->mOfsHeightPrev = START_HEIGHT;
}

bool FieldMonsterMainAIAppearanceMeteor::PreAppearance() {
  mMonster->setDisp(true);
  mTimer = 0;
  FreezeStandingPose(mMonster);
  mMonster->setMoveSpeed(1.0f);
  mMonster->setSpeedRate(1.0f);
  mStartPos = mMonster->getPos();
  const float f = mMonster->getRot().y;
  // A unit vector along the facing: rotation 0 gives (0, 0, 1), a quarter turn (1, 0, 0). With y
  // at 0 the first arc is a plain fall without an upward start.
  mVelocity = Vector3(std::sin(f), 0.0f, std::cos(f));
  return true;
}

bool FieldMonsterMainAIAppearanceMeteor::UpdateAppearance() {
  if (!mMonster->isActive()) return false;
  mMonster->StartMonsterNotHit(0);
  ++mTimer;
  // The arc is worked out afresh from its start and the frame count, and only its height is used;
  // the sideways part goes to MovePosDiving as a velocity.
  const float want = FieldMath::CalculateParabolicMotion(mStartPos, mVelocity, mTimer).y;
  mMonster->MovePosDiving(Vector3(mVelocity.x, 0.0f, mVelocity.z), want);
  if (mMonster->mOfsHeight > 0.0f) return false;
  mMonster->SetGround();
  if (mPhase == 0) {
    // Start, vertical speed and timer must change together, since the arc is computed from all
    // three. The start is read after SetGround, so the bounce begins where the monster landed. The
    // second landing finds mPhase at 1 and ends the entrance.
    mStartPos = mMonster->getPos();
    mVelocity.y = BOUND_SPEED;
    mTimer = 0;
    mPhase = 1;
    return false;
  }
  mMonster->SetMainAnimMoveSpeed();
  return true;
}

// --- jump out ---

void FieldMonsterMainAIAppearanceJumpOut::InitPos(const Vector3& pos) { mMonster->initPos(pos, true); }

bool FieldMonsterMainAIAppearanceJumpOut::PreAppearance() {
  mMonster->setDisp(true);
  mTimer = 0;
  mMonster->ChangeMotion(MOTION_WALK, false);
  const float speed = (mMonster->mGroup != nullptr ? mMonster->mGroup->GetSpeed() : 1.0f) * 3.0f;
  // The clip speeds up by half of what the movement gains: group speed 1 gives 3 and a step of 2,
  // group speed 2 gives 6 and a step of 3.5.
  mMonster->setAnimStepFrame((speed - 1.0f) * 0.5f + 1.0f);
  const FieldObjectPosData* pd = posData();
  const FieldObjectPosData::OBJECT_POS_DATA* start = pd != nullptr ? pd->GetMonsterJumpStartNullData() : nullptr;
  const FieldObjectPosData::OBJECT_POS_DATA* end = pd != nullptr ? pd->GetMonsterJumpEndNullData() : nullptr;
  // A map without the jump points jumps on the spot.
  mJumpStart = start != nullptr ? start->pos : mMonster->getPos();
  mMonster->setPos(mJumpStart);
  mMonster->setDir(Vop::Deg2Rad(static_cast<float>(Vop::Random::RandInt(360))));
  // With a start point but no end point, the jump lands where it began.
  mJumpEnd = end != nullptr ? end->pos : mJumpStart;
  mPhase = 0;
  return true;
}

bool FieldMonsterMainAIAppearanceJumpOut::UpdateAppearance() {
  if (!mMonster->isActive()) return false;
  mMonster->StartMonsterNotHit(0);
  switch (mPhase) {
    case 0: return Fly();
    case 1: return Bound();
    case 2: return Rest();
    default: return true;
  }
}

// The frame is used before it is counted, so t runs from 0 to 30 and the last of the 31 calls puts
// the monster on the end point.
bool FieldMonsterMainAIAppearanceJumpOut::Fly() {
  const int t = mTimer++;
  mMonster->setPos(FieldMath::CalculateParabolicMotion(mJumpStart, mJumpEnd, FLY_FRAMES, t));
  if (mTimer > FLY_FRAMES) {
    mTimer = 0;
    Vector3 d(mJumpEnd.x - mJumpStart.x, 0.0f, mJumpEnd.z - mJumpStart.z);
    const float len = d.length();
    d = len > 0.0f ? d * (1.0f / len) : d;
    // The bounce carries on 60 units in the flat direction of the jump. When start and end share x
    // and z, d stays zero and the monster bounces in place.
    mBoundEnd = mJumpEnd + d * BOUND_LENGTH;
    mPhase = 1;
  }
  return false;
}

// Works like Fly with t from 0 to 15, 16 calls. The walking clip and its raised step last until
// this landing, where standing and the main speeds take over.
bool FieldMonsterMainAIAppearanceJumpOut::Bound() {
  const int t = mTimer++;
  mMonster->setPos(FieldMath::CalculateParabolicMotion(mJumpEnd, mBoundEnd, BOUND_FRAMES, t));
  if (mTimer > BOUND_FRAMES) {
    mTimer = 0;
    mMonster->initPos(mBoundEnd, false);
    mMonster->ChangeMotion(MOTION_STAND, false);
    mMonster->SetMainAnimMoveSpeed();
    mPhase = 2;
  }
  return false;
}

bool FieldMonsterMainAIAppearanceJumpOut::Rest() {
  // The 31st call answers true, so an active monster needs 31 + 16 + 31 = 78 updates for the whole
  // entrance.
  if (++mTimer <= REST_FRAMES) return false;
  mTimer = 0;
  return true;
}
