#pragma once

#include "Tarno/Field/FieldMonsterAIBase.h"

// An escape behaviour, kept here until its steps exist: what its constructor sets up.
class FieldMonsterEscapeAILook : public FieldMonsterAIBase {
public:
  FieldMonsterEscapeAILook(FieldMonster* monster, int id) : FieldMonsterAIBase(monster, id) { mSeq = 4; }
};
