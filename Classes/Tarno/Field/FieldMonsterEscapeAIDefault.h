#pragma once

#include "Tarno/Field/FieldMonsterAIBase.h"

// An escape behaviour, kept here until its steps exist: what its constructor sets up.
class FieldMonsterEscapeAIDefault : public FieldMonsterAIBase {
public:
  // Flees along the flat direction from the player to the monster.
  FieldMonsterEscapeAIDefault(FieldMonster* monster, int id);

  // The flat unit direction from the player to the monster; the fallback when they stand together.
  static Vop::Mobile::Vector3 FleeDir(const FieldMonster& monster, const Vop::Mobile::Vector3& fallback);
};
