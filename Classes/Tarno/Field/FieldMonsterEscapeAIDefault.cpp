/*
 * Drives a field monster's escape behaviours: fleeing from the player, jumping out of the ground
 * before fleeing, standing still, and staring. Update acts according to mSeq and counts frames in
 * mTimer, and a behaviour ends when Exit calls SetEscape(false, 0, true) on the monster. A helper
 * also marks a monster's group as met.
 */
#include "Tarno/Field/FieldMonsterEscapeAIDefault.h"

#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterEscapeAILook.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldMonsterReaction.h"

using Vop::Mobile::Vector3;
namespace R = FieldMonsterReaction;

// A flag of 0 or less and a kind of -1 mean the group has none, so such a group changes nothing
// here.
void FieldMonsterReaction::MarkGroupMet(const FieldMonster& m) {
  if (m.mGroup == nullptr) return;
  if (m.mGroup->mEncountFlag > 0) SynGame_SetFldMnsEncountFlg(m.mGroup->mEncountFlag, true);
  FieldMonsterGenerator* gen = FieldMonster::links().generator;
  if (m.mGroup->mReincarnateKind != -1 && gen != nullptr) gen->ResetReincarnateApeearRand(m.mGroup->mReincarnateKind);
}

Vector3 FieldMonsterEscapeAIDefault::FleeDir(const FieldMonster& monster, const Vector3& fallback) {
  return R::FlatDir(R::Player().pos, monster.getPos(), fallback);
}

FieldMonsterEscapeAIDefault::FieldMonsterEscapeAIDefault(FieldMonster* monster, int id)
    : FieldMonsterAIBase(monster, id) {
  // Taken once, so the monster keeps its line even if the player moves; with both on one spot the
  // zero fallback gives no direction.
  mWorkVec = FleeDir(*monster, Vector3());
  mSeq = 4;
}

void FieldMonsterEscapeAIDefault::Exit() { mMonster->SetEscape(false, 0, true); }

void FieldMonsterEscapeAIDefault::Update() {
  mMonster->movePos(mWorkVec, true);
  mMonster->ChangeMotion(FieldMonster::MOTION_RUN, false);
  if (mSeq == 4)
    EscapeCertainly();
  else if (mSeq == 5)
    EscapeConditionally();
}

void FieldMonsterEscapeAIDefault::EscapeCertainly() {
  if (++mTimer > CERTAIN_FRAME) {
    mTimer = 0;
    mSeq = 5;
  }
}

void FieldMonsterEscapeAIDefault::EscapeConditionally() {
  if (!mMonster->IsMoveArea()) return Exit();
  // One unblocked frame restarts the count: 60 blocked frames, a free one and 60 more blocked do
  // not end the escape.
  if (!mMonster->isMoveBlocked()) {
    mTimer = 0;
    return;
  }
  if (++mTimer >= STUCK_LIMIT) Exit();
}

FieldMonsterEscapeAIDefaultJump::FieldMonsterEscapeAIDefaultJump(FieldMonster* monster)
    : FieldMonsterEscapeAIDefault(monster, 106), mJumpStart(monster->getPos()), mJumpEnd(monster->GetGroundPos()) {}

void FieldMonsterEscapeAIDefaultJump::Update() {
  if (!mIsJumped) {
    if (JumpOutOfUnderground(mJumpStart, mJumpEnd, ++mTimer)) {
      // The flight uses the same timer; left at 20 after the jump, it would cut the certain run
      // from 61 frames to 41.
      mTimer = 0;
      mIsJumped = true;
    }
    return;
  }
  FieldMonsterEscapeAIDefault::Update();
}

FieldMonsterEscapeAIWait::FieldMonsterEscapeAIWait(FieldMonster* monster) : FieldMonsterAIBase(monster, 105) {
  mMonster->setDirTarget(R::Player().pos);
  mSeq = 4;
}

void FieldMonsterEscapeAIWait::Exit() { mMonster->SetEscape(false, 0, true); }

void FieldMonsterEscapeAIWait::Update() {
  if (mSeq != 4) return;
  if (++mTimer < WAIT_FRAME)
    mMonster->ChangeMotion(FieldMonster::MOTION_STAND, false);
  else
    Exit();
}

void FieldMonsterEscapeAILook::Exit() { mMonster->SetEscape(false, 0, true); }

bool FieldMonsterEscapeAILook::CheckChangeAI() {
  if (!IsPlayerUnnoticeable()) return false;
  mMonster->SetCaution(true, LOST_PLAYER_AI, false);
  return true;
}

void FieldMonsterEscapeAILook::Update() {
  if (CheckChangeAI()) return;
  if (mSeq == 4) Look();
}

void FieldMonsterEscapeAILook::Look() {
  // The 151st call ends the stare, or an earlier one if the player is no longer found.
  if (++mTimer > LOOK_FRAME || !IsPlayerFind()) return Exit();
  mMonster->ChangeMotion(FieldMonster::MOTION_STAND, false);
  mMonster->setDirTarget(R::Player().pos);
}
