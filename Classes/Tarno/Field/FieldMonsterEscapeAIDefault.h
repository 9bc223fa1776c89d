#pragma once

#include "Tarno/Field/FieldMonsterAIBase.h"

// Runs away from the player: 61 frames whatever happens, then while the monster stays in its
// home area and is not stuck for 61 frames in a row.
class FieldMonsterEscapeAIDefault : public FieldMonsterAIBase {
public:
  static constexpr int CERTAIN_FRAME = 60;
  static constexpr int STUCK_LIMIT = 61;

  // Flees along the flat direction from the player to the monster.
  FieldMonsterEscapeAIDefault(FieldMonster* monster, int id);
  void Exit() override;
  void Update() override;

  // The flat unit direction from the player to the monster; the fallback when they stand together.
  static Vop::Mobile::Vector3 FleeDir(const FieldMonster& monster, const Vop::Mobile::Vector3& fallback);

protected:
  void EscapeCertainly();
  void EscapeConditionally();
};

// Jumps out of the ground first (20 frames), then flees as the default escape.
class FieldMonsterEscapeAIDefaultJump : public FieldMonsterEscapeAIDefault {
public:
  explicit FieldMonsterEscapeAIDefaultJump(FieldMonster* monster);
  void Update() override;

  bool mIsJumped = false;
  Vop::Mobile::Vector3 mJumpStart;
  Vop::Mobile::Vector3 mJumpEnd;
};

// Stands facing the player for 151 frames.
class FieldMonsterEscapeAIWait : public FieldMonsterAIBase {
public:
  static constexpr int WAIT_FRAME = 151;
  explicit FieldMonsterEscapeAIWait(FieldMonster* monster);
  void Exit() override;
  void Update() override;
};
