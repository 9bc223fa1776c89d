/*
 * Times a swimmer's jumps and plays them. JumpGenerator counts its calls while no jump runs and
 * reports when one is due; the class itself never raises mIsJump, so its user does that to start
 * the jump. JumpMove then drives the clip, calls ExecuteEffect at the two splash frames and drops
 * the flag at the end.
 */
#include "Tarno/Field/FieldMonsterSwim.h"

#include "GameData/EnmyKind.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldMonster.h"

FieldMonsterSwim::FieldMonsterSwim(FieldMonster* monster, float speed, float effectFrameA, float effectFrameB)
    : mMonster(monster), mSpeed(speed), mEffectFrameA(effectFrameA), mEffectFrameB(effectFrameB) {
  mClipIdx = monster->MotionIDToMotionIdx(MOTION_JUMP);
  if (mClipIdx >= 0) mClipLength = monster->GetMotionClipLength(mClipIdx);
}

void FieldMonsterSwim::Init() {
  mSecond = Vop::Random::RandInt(5) + 1;
  mCount = 0;
}

bool FieldMonsterSwim::JumpGenerator() {
  if (mIsJump) return false;
  // The old count is compared, so with mSecond = 3 ninety calls return false and the 91st returns
  // true.
  if (static_cast<uint32_t>(mCount++) < static_cast<uint32_t>(mSecond * 30)) return false;
  mSecond = Vop::Random::RandInt(5) + 1;
  mCount = 0;
  return true;
}

bool FieldMonsterSwim::JumpMove() {
  if (!mIsJump) return false;
  if (mClipIdx < 0) {
    // Nothing to play: the jump is over before it moved.
    mIsJump = false;
    return true;
  }
  if (mMonster->GetMotionId() != MOTION_JUMP) {
    mMonster->setLoop(false);
    mMonster->ChangeMotion(MOTION_JUMP, false);
    mMonster->setMoveSpeed(mSpeed);
    mMonster->setSpeedRate(1.0f);
    mMonster->setAnimStepFrame(1.0f);
  }
  if (mMonster->isMotionEnd()) {
    mIsJump = false;
    mMonster->SetMainAnimMoveSpeed();
    return true;
  }
  mMonster->moveFront(0.0f);
  const float frame = static_cast<float>(mMonster->getAnimFrame());
  // The match is exact: a splash frame that the clip steps over gives no splash.
  if (frame == mEffectFrameA || frame == mEffectFrameB) ExecuteEffect(frame);
  return false;
}

void FieldMonsterSwim::ExecuteEffect(float frame) {
  const FieldMonster::Services& s = FieldMonster::services();
  const int id = s.swimEffectId ? s.swimEffectId(mMonster->getFloorPrimId()) : 0;
  if (id < 1 || !s.worldEffect) return;
  Vop::Mobile::Vector3 at = mMonster->getPos();
  // Takes the height offset back out, so the effect does not float with the monster.
  at.y -= mMonster->mOfsHeight;
  const int handle = s.worldEffect(id, at);
  if (s.effectLoop) s.effectLoop(handle, false);
  if (EnmyKind_GetDataSize9Rank(mMonster->mKind) == 0 && s.effectScale) s.effectScale(handle, 0.3f);
  // The leap out of the water has its own splash, the cue after the dive's.
  if (id == SPLASH_SE_EFFECT) mMonster->SePlay(SPLASH_SE + (frame == mEffectFrameA ? 1u : 0u), 1.0f, 0.0f);
}
