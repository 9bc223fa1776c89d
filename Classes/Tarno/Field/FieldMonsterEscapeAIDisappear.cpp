/*
 * Runs the monster away from the player until a step fails, then waits, fades it out, marks its
 * group as met and ends the escape. The run and the not-hit time go on through both sequences.
 */
#include "Tarno/Field/FieldMonsterEscapeAIDisappear.h"

#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterEscapeAIDefault.h"
#include "Tarno/Field/FieldMonsterReaction.h"

using Vop::Mobile::Vector3;
namespace R = FieldMonsterReaction;

FieldMonsterEscapeAIDisappear::FieldMonsterEscapeAIDisappear(FieldMonster* monster, int id)
    : FieldMonsterAIBase(monster, id) {
  mWorkVec = FieldMonsterEscapeAIDefault::FleeDir(*monster, Vector3(0.0f, 0.0f, 1.0f));
  mSeq = 4;
}

void FieldMonsterEscapeAIDisappear::Exit() { mMonster->SetEscape(false, 0, true); }

void FieldMonsterEscapeAIDisappear::Update() {
  mMonster->StartMonsterNotHit(10);
  mMonster->ChangeMotion(FieldMonster::MOTION_RUN, false);
  mMonster->movePos(mWorkVec, true);
  if (mSeq == 4)
    Escape();
  else if (mSeq == 5)
    Disappear();
}

void FieldMonsterEscapeAIDisappear::Escape() {
  // The edge of the walkable mesh stopped the last step.
  if ((mMonster->mFlags & FieldMonster::FLAG_MOVE_FAIL) != 0) mSeq = 5;
}

void FieldMonsterEscapeAIDisappear::Disappear() {
  if (mMonster->getAlpha() > 0.0f) {
    // The count stops while a forced fade runs, so the fade is not requested again each frame;
    // mIsLock holds until alpha reaches 0.
    if (!R::IsForcedFadeOut(*mMonster) && ++mTimer >= FADE_START) {
      mIsLock = true;
      R::ForceFadeOut(mMonster, FieldMonster::DEFAULT_FADE_FRAME);
    }
    return;
  }
  R::MarkGroupMet(*mMonster);
  mMonster->setDisp(false);
  mIsLock = false;
  Exit();
}
