#pragma once

#include "Tarno/Field/FieldMonsterAIBase.h"

// Runs off the walkable edge, fades and is gone for good: its group counts as met.
class FieldMonsterEscapeAIDisappear : public FieldMonsterAIBase {
public:
  static constexpr int FADE_START = 46;

  // As the default escape; straight along +z when the player stands on the monster.
  FieldMonsterEscapeAIDisappear(FieldMonster* monster, int id);
  void Exit() override;
  void Update() override;

protected:
  void Escape();
  void Disappear();
};
