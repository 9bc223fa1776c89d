#pragma once

#include "Tarno/Field/FieldMonsterMainAIWait.h"

// Waiters whose appearance has a shape: an effect and sound, the special motion, a falling
// meteor, a jump from the map's jump point. A clip the model lacks counts as played at once.

// Shows with motion 16 and the effect of its appearance kind.
class FieldMonsterMainAIAppearance : public FieldMonsterMainAIWait {
public:
  static constexpr int MOTION_APPEAR = 16;
  static constexpr float SE_RANGE = 425.0f;
  FieldMonsterMainAIAppearance(FieldMonster* monster, int id, int kind) : FieldMonsterMainAIWait(monster, id), mKind(kind) {}
  bool PreAppearance() override;
  bool UpdateAppearance() override;
  // The sound of an appearance kind; 0 for none.
  static uint32_t GetAppearSe(int kind);

  int32_t mKind;
};

class FieldMonsterMainAIAppearanceSpMotion : public FieldMonsterMainAIWait {
public:
  static constexpr int ID = 51;
  explicit FieldMonsterMainAIAppearanceSpMotion(FieldMonster* monster);
  bool PreAppearance() override;
  bool UpdateAppearance() override;

  int32_t mSpMotion;
};

// Falls from the sky along the facing and bounces once.
class FieldMonsterMainAIAppearanceMeteor : public FieldMonsterMainAIWait {
public:
  static constexpr int ID = 52;
  static constexpr float START_HEIGHT = 200.0f;
  static constexpr float BOUND_SPEED = 5.0f;
  explicit FieldMonsterMainAIAppearanceMeteor(FieldMonster* monster) : FieldMonsterMainAIWait(monster, ID) {}
  void InitHeightOffset() override;
  bool PreAppearance() override;
  bool UpdateAppearance() override;

  int32_t mPhase = 0;
  Vop::Mobile::Vector3 mStartPos;
  Vop::Mobile::Vector3 mVelocity;
};

// Jumps from the map's jump start point to its end point, bounces and rests.
class FieldMonsterMainAIAppearanceJumpOut : public FieldMonsterMainAIWait {
public:
  static constexpr int ID = 53;
  static constexpr int FLY_FRAMES = 30, BOUND_FRAMES = 15, REST_FRAMES = 30;
  static constexpr float BOUND_LENGTH = 60.0f;
  explicit FieldMonsterMainAIAppearanceJumpOut(FieldMonster* monster) : FieldMonsterMainAIWait(monster, ID) {}
  void InitPos(const Vop::Mobile::Vector3& pos) override;
  bool PreAppearance() override;
  bool UpdateAppearance() override;
  bool Fly();
  bool Bound();
  bool Rest();

  int32_t mPhase = 0;
  Vop::Mobile::Vector3 mJumpStart;
  Vop::Mobile::Vector3 mJumpEnd;
  Vop::Mobile::Vector3 mBoundEnd;
};
