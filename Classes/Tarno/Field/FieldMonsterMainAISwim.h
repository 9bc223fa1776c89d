/*
 * Declares swimming variants of the loiter and path-move behaviours. Each variant owns a
 * FieldMonsterSwim helper, built from the speed and effect values its constructor receives, and
 * overrides the steps in which a jump can start or has to finish. The Mid classes fix the id and
 * these values.
 */
#pragma once

#include <memory>

#include "Tarno/Field/FieldMonsterMainAILoiter.h"
#include "Tarno/Field/FieldMonsterMainAIPathMoveLoop.h"
#include "Tarno/Field/FieldMonsterSwim.h"

// Loiters in the water, jumping ahead when the landing lies inside the home area.
class FieldMonsterMainAILoiterSwim : public FieldMonsterMainAILoiter {
public:
  FieldMonsterMainAILoiterSwim(FieldMonster* monster, int id, float speed, float effectA, float effectB)
      : FieldMonsterMainAILoiter(monster, id), mSwim(std::make_unique<FieldMonsterSwim>(monster, speed, effectA, effectB)) {}
  bool Init() override;
  void Wait() override;
  void Loiter() override;
  void Curve() override;
  void PathMove() override;
  bool CheckJumpMoveArea() const;

  // Set to 1 by Curve when the jump would land outside the area, and back to 0 when a jump starts.
  // Wait reads it as it moves on to the next turn.
  int32_t mTurnBack = 0;
  // Created in the constructor, so it is there before Init and the steps use it without a check.
  std::unique_ptr<FieldMonsterSwim> mSwim;
};

class FieldMonsterMainAILoiterSwimMid : public FieldMonsterMainAILoiterSwim {
public:
  static constexpr int ID = 3;
  explicit FieldMonsterMainAILoiterSwimMid(FieldMonster* monster) : FieldMonsterMainAILoiterSwim(monster, ID, 4.0f, 14.0f, 43.0f) {}
};

// Follows its path in the water, jumping along long stretches.
class FieldMonsterMainAIPathMoveSwim : public FieldMonsterMainAIPathMoveLoop {
public:
  FieldMonsterMainAIPathMoveSwim(FieldMonster* monster, int id, float speed, float effectA, float effectB)
      : FieldMonsterMainAIPathMoveLoop(monster, id), mSwim(std::make_unique<FieldMonsterSwim>(monster, speed, effectA, effectB)) {}
  bool Init() override;
  void Move() override;
  void PathMove() override;

  std::unique_ptr<FieldMonsterSwim> mSwim;
};

class FieldMonsterMainAIPathMoveSwimMid : public FieldMonsterMainAIPathMoveSwim {
public:
  static constexpr int ID = 22;
  explicit FieldMonsterMainAIPathMoveSwimMid(FieldMonster* monster) : FieldMonsterMainAIPathMoveSwim(monster, ID, 4.0f, 14.0f, 43.0f) {}
};
