#pragma once

#include <cstdint>

class FieldMonster;

// The jumps a swimmer makes out of the water now and then, with a splash at two clip frames.
class FieldMonsterSwim {
public:
  static constexpr int MOTION_JUMP = 15;
  static constexpr int SPLASH_SE_EFFECT = 593;
  static constexpr uint32_t SPLASH_SE = 16778003;

  FieldMonsterSwim(FieldMonster* monster, float speed, float effectFrameA, float effectFrameB);
  virtual ~FieldMonsterSwim() = default;

  void Init();
  // True on the frame the next jump is due.
  bool JumpGenerator();
  // True on the frame the jump ends; a model without the jump clip ends it at once.
  bool JumpMove();
  void ExecuteEffect(float frame);
  float GetJumpDistance() const { return mClipLength * mSpeed; }

  FieldMonster* mMonster;
  float mSpeed;
  float mEffectFrameA;
  float mEffectFrameB;
  float mClipLength = 0.0f;
  int32_t mClipIdx = -1;
  int32_t mSecond = 0;
  int32_t mCount = 0;
  bool mIsJump = false;
};
