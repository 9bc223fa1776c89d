#pragma once

#include "Tarno/Field/FieldMonsterAIBase.h"

// Stands and stares at the player for up to 150 frames; a player turning unnoticeable makes it
// lose the player (caution 27).
class FieldMonsterEscapeAILook : public FieldMonsterAIBase {
public:
  static constexpr int LOOK_FRAME = 150;
  static constexpr int LOST_PLAYER_AI = 27;

  FieldMonsterEscapeAILook(FieldMonster* monster, int id) : FieldMonsterAIBase(monster, id) { mSeq = 4; }
  void Exit() override;
  void Update() override;
  // True when the behaviour was handed over and must stop this frame.
  virtual bool CheckChangeAI();
  virtual void Look();
};
