#pragma once

#include "Tarno/Field/FieldMonsterMainAIWait.h"

// Waiters that change their height: hanging, the sky dragon, flying away and falling away.

// Rises to the hanging height of its row and hangs there.
class FieldMonsterMainAIHangingWait : public FieldMonsterMainAIWait {
public:
  static constexpr int ID = 19;
  static constexpr int MOTION_HANG = 17;
  static constexpr int HANG_CAUTION = 26;
  static constexpr float RISE_STEP = 0.5f;
  explicit FieldMonsterMainAIHangingWait(FieldMonster* monster);
  ~FieldMonsterMainAIHangingWait() override;
  bool Init() override;
  void Update() override;
  bool PreAppearance() override;
  bool CheckExternalFactor() override;
  void PreWait() override;
  bool CheckWhistle() override;

  float mHangHeight;
  int32_t mRowCaution;
};

// Takes off, flies the route and lands facing the schedule direction.
class FieldMonsterMainAIWaitSkyDragon : public FieldMonsterMainAIWait {
public:
  static constexpr int ID = 43;
  static constexpr int MOTION_LAND = 20, MOTION_TAKE_OFF = 22;
  static constexpr int DRAGON_CAUTION = 29;
  static constexpr float TURN_LIMIT = 0.1f;
  explicit FieldMonsterMainAIWaitSkyDragon(FieldMonster* monster);
  ~FieldMonsterMainAIWaitSkyDragon() override;
  bool Init() override;
  void SeqBeginProcess() override;
  bool CheckWhistle() override;
  bool CheckExternalFactor() override;
  void PreWait() override;
  void PathMove() override;

  int32_t mRowCaution;
};

// Rises out of reach and fades away.
class FieldMonsterMainAIWaitFlyAway : public FieldMonsterMainAIWait {
public:
  static constexpr int ID = 32;
  static constexpr float FLY_HEIGHT = 230.0f;
  static constexpr float FADE_HEIGHT = 200.0f;
  explicit FieldMonsterMainAIWaitFlyAway(FieldMonster* monster) : FieldMonsterMainAIWait(monster, ID) {}
  bool Init() override;
  void Update() override;
};

// Spins down to the ground, stands a moment and fades away.
class FieldMonsterMainAIWaitFallDisappear : public FieldMonsterMainAIWait {
public:
  static constexpr int ID = 29;
  static constexpr int STAND_FRAMES = 61;
  explicit FieldMonsterMainAIWaitFallDisappear(FieldMonster* monster) : FieldMonsterMainAIWait(monster, ID) {}
  bool Init() override;
  void PreWait() override;
  void Wait() override;

  float mWantHeight = 0.0f;
};
