#include "Tarno/Field/FieldMonsterEscapeAIDisappear.h"

#include "Tarno/Field/FieldMonsterEscapeAIDefault.h"

using Vop::Mobile::Vector3;

FieldMonsterEscapeAIDisappear::FieldMonsterEscapeAIDisappear(FieldMonster* monster, int id)
    : FieldMonsterAIBase(monster, id) {
  mWorkVec = FieldMonsterEscapeAIDefault::FleeDir(*monster, Vector3(0.0f, 0.0f, 1.0f));
  mSeq = 4;
}
