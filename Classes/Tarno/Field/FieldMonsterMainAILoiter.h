#pragma once

#include "Tarno/Field/FieldMonsterAIBase.h"

// Wandering inside the home area: stand, turn to a random heading while walking, walk straight,
// and turn back at the area's edge or an obstacle.
class FieldMonsterMainAILoiter : public FieldMonsterAIBase {
public:
  static constexpr int WAIT_LIMIT = 30;
  static constexpr int LOITER_LIMIT_SECOND_MAX = 3;
  static constexpr float CURVE_LIMIT = 0.05f;
  static constexpr int SEQ_PATH_MOVE = 3, SEQ_WAIT = 4, SEQ_LOITER = 5, SEQ_CURVE = 6, SEQ_FORMATION = 7;
  static constexpr int MOTION_WALK = 10, MOTION_STAND = 12;

  FieldMonsterMainAILoiter(FieldMonster* monster, int id) : FieldMonsterAIBase(monster, id) {}

  bool Init() override;
  void Update() override;
  virtual void Wait();
  virtual void Loiter();
  virtual void Curve();
  virtual void FormationMove();
  virtual void PathMove();

  // The group walks its wait formation.
  bool IsFormation() const;
  void SetRandomTargetDir();

  int32_t mLoiterSecond = 3;
  int32_t mLoiterRandRange = 3;
  int32_t mWalkMotion = MOTION_WALK;
  float mTargetDir = 0.0f;
};

// Never stands: a finished walk turns to a new heading at once.
class FieldMonsterMainAILoiterNonWait : public FieldMonsterMainAILoiter {
public:
  FieldMonsterMainAILoiterNonWait(FieldMonster* monster, int id) : FieldMonsterMainAILoiter(monster, id) {}
  void Wait() override;
};

// Runs about at three times the group speed, one second at a time, deaf to everything.
class FieldMonsterMainAILoiterPanic : public FieldMonsterMainAILoiterNonWait {
public:
  static constexpr int ID = 30;
  explicit FieldMonsterMainAILoiterPanic(FieldMonster* monster) : FieldMonsterMainAILoiterNonWait(monster, ID) {
    mLoiterRandRange = 0;
  }
  bool Init() override;
  bool CheckExternalFactor() override { return false; }
};

// Wanders with the kind's special motion instead of walking.
class FieldMonsterMainAILoiterSpMotion : public FieldMonsterMainAILoiterNonWait {
public:
  static constexpr int ID = 37;
  explicit FieldMonsterMainAILoiterSpMotion(FieldMonster* monster);
};

// Now and then plays the special motion once where it would stand.
class FieldMonsterMainAILoiterSpMotionWait : public FieldMonsterMainAILoiter {
public:
  static constexpr int ID = 38;
  explicit FieldMonsterMainAILoiterSpMotionWait(FieldMonster* monster);
  ~FieldMonsterMainAILoiterSpMotionWait() override;
  void SetParamWhenMainSwitches() override;
  void Wait() override;
  void Loiter() override;

  int32_t mSpMotion = MOTION_STAND;
  bool mIsSpMotion = false;
};

// Turns once into the kind its row links, some seconds after it starts.
class FieldMonsterMainAILoiterTrans : public FieldMonsterMainAILoiter {
public:
  static constexpr int ID = 33;
  static constexpr int TRANS_EFFECT = 517;
  static constexpr uint32_t TRANS_SE = 16778019;
  static constexpr float TRANS_POINT = 0.3f;
  enum { TRANS_OFF = 0, TRANS_WAIT = 1, TRANS_EFFECT_RUN = 2 };
  explicit FieldMonsterMainAILoiterTrans(FieldMonster* monster);
  bool OverheadProcessOfMainAI() override;
  void TransWait();
  bool TransEffect();

  int32_t mTransState;
  int32_t mTransCount = 0;
  int32_t mTransDelay;
  int32_t mEffectHandle = -1;
  bool mIsTrans = false;
};

// Alternates visible and invisible walks, fading at each stand.
class FieldMonsterMainAIWarpLoiter : public FieldMonsterMainAILoiter {
public:
  static constexpr int ID = 17;
  static constexpr int WARP_FADE_FRAME = 30;
  explicit FieldMonsterMainAIWarpLoiter(FieldMonster* monster) : FieldMonsterMainAILoiter(monster, ID) {}
  bool CheckFade() override;
  void Wait() override;

  bool mIsVisible = true;
};
