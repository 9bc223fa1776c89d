#pragma once

#include "Tarno/Field/FieldMonsterAIBase.h"

// The loitering main behaviour, kept here until its steps exist: the wait the formation moves read.
class FieldMonsterMainAILoiter : public FieldMonsterAIBase {
public:
  static constexpr int WAIT_LIMIT = 30;
  FieldMonsterMainAILoiter(FieldMonster* monster, int id) : FieldMonsterAIBase(monster, id) {}
};
