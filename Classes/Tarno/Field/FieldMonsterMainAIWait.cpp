/*
 * Runs the standing behaviours as a small state machine: walk to the target, settle in PreWait,
 * then stay in Wait. Init skips the walk when the target move is already finished, and Update
 * gives external factors and the overhead process the first say before it runs a step. The derived
 * behaviours mostly replace PreWait and Wait, and hand over between them through mSeq. Those that
 * change looping or attach an effect undo it both on a switch of the main behaviour and in the
 * destructor, since either can end them.
 */
#include "Tarno/Field/FieldMonsterMainAIWait.h"

#include "Math/Random.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterGroup.h"

namespace {

// A monster without a single record falls back to the standing motion, so the constructors can
// store the result unchecked.
int spMotionOf(const FieldMonster* m) {
  const FieldEncountData::SINGLE_MONSTER_DATA* rec = m->GetSingleData();
  return rec != nullptr ? rec->spMotion : FieldMonsterMainAIWait::MOTION_STAND;
}

}  // namespace

bool FieldMonsterMainAIWait::Init() {
  FieldMonsterAIBase::Init();
  ChangeTargetMoveSeq();
  if (CheckFinishTargetMove()) mSeq = SEQ_PRE_WAIT;
  return true;
}

void FieldMonsterMainAIWait::Update() {
  if (CheckExternalFactor()) return;
  if (OverheadProcessOfMainAI()) return;
  switch (mSeq) {
    case SEQ_PATH_MOVE: PathMove(); break;
    case SEQ_PRE_WAIT: PreWait(); break;
    case SEQ_WAIT: Wait(); break;
    default: break;
  }
}

void FieldMonsterMainAIWait::PreWait() {
  mMonster->ChangeMotion(MOTION_STAND, false);
  mSeq = SEQ_WAIT;
}

bool FieldMonsterMainAIWait::FreezeStandingPose(FieldMonster* monster) {
  monster->ChangeMotion(MOTION_STAND, false);
  // A negative index means the model lacks the clip; the animation step is then left as it is, and
  // the caller learns of it from the answer.
  if (monster->MotionIDToMotionIdx(MOTION_STAND) < 0) return false;
  monster->setAnimFrame(0.0f);
  monster->setAnimStepFrame(0.0f);
  return true;
}

void FieldMonsterMainAIWait::PathMove() { TargetMove(MOTION_WALK, SEQ_PRE_WAIT); }

// --- special motion ---

FieldMonsterMainAISpMotionWait::FieldMonsterMainAISpMotionWait(FieldMonster* monster)
    : FieldMonsterMainAIWait(monster, ID), mSpMotion(spMotionOf(monster)) {}

void FieldMonsterMainAISpMotionWait::PreWait() {
  // Set before the search so that both ways out, copying a member or starting alone, leave this
  // step.
  mSeq = SEQ_WAIT;
  if (const FieldMonsterGroup* g = mMonster->mGroup) {
    for (std::size_t i = 0; i < g->GetMonsterCount(); ++i) {
      if (static_cast<int>(i) == mMonster->mMemberIdx) continue;
      const FieldMonster* other = g->GetMember(i);
      // A member busy with an interrupting behaviour shows some other motion, so it is no model to
      // copy. The same goes for one whose main behaviour has not reached SEQ_WAIT.
      if (other == nullptr || other->GetInterruptAI() != nullptr) continue;
      const FieldMonsterAIBase* main = other->GetMainAI();
      if (main == nullptr || main->mSeq != SEQ_WAIT) continue;
      const float frame = static_cast<float>(other->getAnimFrame());
      mMonster->ChangeMotion(other->GetMotionId(), false);
      // The frame goes in after the motion change, so that the new motion starts at the other
      // member's frame, not at its own beginning.
      mMonster->setAnimFrame(frame);
      return;
    }
  }
  mMonster->ChangeMotion(mSpMotion, false);
}

FieldMonsterMainAISpMotionWaitOften::FieldMonsterMainAISpMotionWaitOften(FieldMonster* monster)
    : FieldMonsterMainAIWait(monster, ID), mSpMotion(spMotionOf(monster)) {}

FieldMonsterMainAISpMotionWaitOften::~FieldMonsterMainAISpMotionWaitOften() { mMonster->ResetMotionLoopEnable(); }

void FieldMonsterMainAISpMotionWaitOften::SetParamWhenMainSwitches() { mMonster->ResetMotionLoopEnable(); }

void FieldMonsterMainAISpMotionWaitOften::PreWait() {
  // An even draw between playing the special motion and merely standing, repeated each time Wait
  // returns to this step.
  if (Vop::Random::RandInt(2) == 1) {
    // Looping must be off for the motion to reach an end, which is what Wait looks for before it
    // goes back to standing.
    mMonster->setLoop(false);
    mMonster->ChangeMotion(mSpMotion, false);
    mMonster->SetMotionLoopEnable();
    mIsPlaying = true;
  } else {
    mMonster->ChangeMotion(MOTION_STAND, false);
    mIsPlaying = false;
  }
  mTimer = 0;
  mSeq = SEQ_WAIT;
}

void FieldMonsterMainAISpMotionWaitOften::Wait() {
  if (mIsPlaying) {
    if (!mMonster->isMotionEnd()) return;
    mMonster->ChangeMotion(MOTION_STAND, false);
    mIsPlaying = false;
    // The idle count starts on the next update, so a played motion is followed by the full pause.
    return;
  }
  // The old value is compared, so the counts 0 to 59 return and the 61st call goes on to a new
  // draw.
  if (static_cast<uint32_t>(mTimer++) < IDLE_FRAMES) return;
  mTimer = 0;
  mSeq = SEQ_PRE_WAIT;
}

// --- gathering ---

void FieldMonsterMainAIWaitGather::PreWait() {
  // Member 0 is the leader and does not turn.
  if (mMonster->mMemberIdx == 0) {
    mMonster->ChangeMotion(MOTION_STAND, false);
    mSeq = SEQ_WAIT;
    return;
  }
  const FieldMonsterGroup* g = mMonster->mGroup;
  if (g == nullptr) {
    mMonster->ChangeMotion(MOTION_STAND, false);
    mSeq = SEQ_WAIT;
    return;
  }
  const int count = static_cast<int>(g->mTargetList.size());
  // The member's own target index is used just when the list reaches beyond TARGET_INDEX_START + 1
  // entries; with a shorter list all members face the shared start entry.
  const short idx = FieldMonsterGroup::TARGET_INDEX_START < count - 1 ? mMonster->mTargetIdx
                                                                      : FieldMonsterGroup::TARGET_INDEX_START;
  // Turns by a limited amount per update and stays in this step until the call reports that the
  // direction is reached.
  if (!mMonster->setDirLimitTarget(g->GetTargetPos(idx), TURN_LIMIT)) return;
  mMonster->ChangeMotion(MOTION_STAND, false);
  mSeq = SEQ_WAIT;
}

// --- sleeping ---

FieldMonsterMainAIWaitSleep::~FieldMonsterMainAIWaitSleep() { mMonster->DeleteEffect(SLEEP_EFFECT); }

// Scales the step that SetMainAnimMoveSpeed leaves to a tenth, so 0.5 becomes 0.05. That call has
// to come first, since the factor works on its result.
void FieldMonsterMainAIWaitSleep::SetSleepingAnimMoveSpeed() {
  mMonster->SetMainAnimMoveSpeed();
  mMonster->setAnimStepFrame(mMonster->getAnimStepFrame() * 0.1f);
}

bool FieldMonsterMainAIWaitSleep::Init() {
  // Calls the base of all behaviours directly, because the waiting Init would lead into PreWait. A
  // monster already at its target is put to sleep at once, without the settling time.
  FieldMonsterAIBase::Init();
  ChangeTargetMoveSeq();
  if (CheckFinishTargetMove()) {
    SetSleepingAnimMoveSpeed();
    mMonster->ChangeMotion(MOTION_STAND, false);
    mSeq = SEQ_WAIT;
  }
  return true;
}

void FieldMonsterMainAIWaitSleep::SetParamWhenMainSwitches() { mMonster->DeleteEffect(SLEEP_EFFECT); }

void FieldMonsterMainAIWaitSleep::PreWait() {
  // Slow animation and pose are set on the first update alone; the following ones just count up to
  // SETTLE_FRAMES.
  if (mTimer == 0) {
    SetSleepingAnimMoveSpeed();
    mMonster->ChangeMotion(MOTION_STAND, false);
  }
  if (static_cast<uint32_t>(mTimer++) < SETTLE_FRAMES) return;
  mTimer = 0;
  mSeq = SEQ_WAIT;
}

void FieldMonsterMainAIWaitSleep::Wait() { mMonster->SetEffect(SLEEP_EFFECT, true, 1); }
