#pragma once

#include "Tarno/Field/FieldMonsterAIBase.h"

// The reactions to the area's giant monster: flight, or being inhaled into its nose. Each ends
// by its Exit, SetLarge(false, 0).
class FieldMonsterLargeAIEscape : public FieldMonsterAIBase {
public:
  static constexpr int RUN_FRAME = 150;
  FieldMonsterLargeAIEscape(FieldMonster* monster, int id);
  void Exit() override;
  void Update() override;
  void Count();
  void Disappear();
};

class FieldMonsterLargeAIEscapeJump : public FieldMonsterLargeAIEscape {
public:
  explicit FieldMonsterLargeAIEscapeJump(FieldMonster* monster);
  void Update() override;
  bool mIsJumped = false;
  Vop::Mobile::Vector3 mJumpStart;
  Vop::Mobile::Vector3 mJumpEnd;
};

class FieldMonsterLargeAIInhaled : public FieldMonsterAIBase {
public:
  static constexpr float DRAG_SPEED = 5.0f;
  static constexpr float FLY_SPEED = 20.0f;
  explicit FieldMonsterLargeAIInhaled(FieldMonster* monster);
  void Exit() override;
  void Update() override;
  void Dragged();
  void Fly();
};
