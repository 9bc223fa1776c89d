#pragma once

#include "Tarno/Field/FieldMonsterAIBase.h"

// An escape behaviour, kept here until its steps exist: what its constructor sets up.
class FieldMonsterEscapeAIDisappear : public FieldMonsterAIBase {
public:
  // As the default escape; straight along +z when the player stands on the monster.
  FieldMonsterEscapeAIDisappear(FieldMonster* monster, int id);
};
