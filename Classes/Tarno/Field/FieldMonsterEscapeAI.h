#pragma once

#include "Tarno/Field/FieldMonsterAIBase.h"

// Escape behaviours, kept here until their steps exist: what their constructors set up.
class FieldMonsterEscapeAIDefault : public FieldMonsterAIBase {
public:
  // Flees along the flat direction from the player to the monster.
  FieldMonsterEscapeAIDefault(FieldMonster* monster, int id);
};

class FieldMonsterEscapeAILook : public FieldMonsterAIBase {
public:
  FieldMonsterEscapeAILook(FieldMonster* monster, int id) : FieldMonsterAIBase(monster, id) { mSeq = 4; }
};

class FieldMonsterEscapeAIDisappear : public FieldMonsterAIBase {
public:
  // As the default escape; straight along +z when the player stands on the monster.
  FieldMonsterEscapeAIDisappear(FieldMonster* monster, int id);
};
