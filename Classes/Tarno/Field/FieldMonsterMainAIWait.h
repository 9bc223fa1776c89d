#pragma once

#include "Tarno/Field/FieldMonsterAIBase.h"

// The waiting frame: walk to the schedule target, settle, then stand until a reaction or the
// schedule replaces the behaviour. Most standing behaviours build on it.
class FieldMonsterMainAIWait : public FieldMonsterAIBase {
public:
  static constexpr int SEQ_PATH_MOVE = 3, SEQ_PRE_WAIT = 4, SEQ_WAIT = 5;
  static constexpr int MOTION_WALK = 10, MOTION_STAND = 12;

  FieldMonsterMainAIWait(FieldMonster* monster, int id) : FieldMonsterAIBase(monster, id) {}

  bool Init() override;
  void Update() override;
  virtual void PreWait();
  virtual void Wait() {}
  virtual void PathMove();

  // Holds the first frame of motion 12 at step 0. A model without the clip is left moving
  // rather than waiting on a pose it cannot show (answers false).
  static bool FreezeStandingPose(FieldMonster* monster);
};

// Settles into the special motion of the kind, in step with the first settled group member.
class FieldMonsterMainAISpMotionWait : public FieldMonsterMainAIWait {
public:
  static constexpr int ID = 20;
  explicit FieldMonsterMainAISpMotionWait(FieldMonster* monster);
  void PreWait() override;

  int32_t mSpMotion;
};

// Now and then plays the special motion once, idling between the draws.
class FieldMonsterMainAISpMotionWaitOften : public FieldMonsterMainAIWait {
public:
  static constexpr int ID = 39;
  static constexpr int IDLE_FRAMES = 60;
  explicit FieldMonsterMainAISpMotionWaitOften(FieldMonster* monster);
  ~FieldMonsterMainAISpMotionWaitOften() override;
  void SetParamWhenMainSwitches() override;
  void PreWait() override;
  void Wait() override;

  int32_t mSpMotion;
  bool mIsPlaying = false;
};

// The members face the gathering point; the leader stands where it arrives.
class FieldMonsterMainAIWaitGather : public FieldMonsterMainAIWait {
public:
  static constexpr int ID = 41;
  static constexpr float TURN_LIMIT = 0.1f;
  explicit FieldMonsterMainAIWaitGather(FieldMonster* monster) : FieldMonsterMainAIWait(monster, ID) {}
  void PreWait() override;
};

// Sleeps with the sleep effect attached; only a giant monster or a shock wakes it.
class FieldMonsterMainAIWaitSleep : public FieldMonsterMainAIWait {
public:
  static constexpr int ID = 28;
  static constexpr int SLEEP_EFFECT = 386;
  static constexpr int SETTLE_FRAMES = 60;
  explicit FieldMonsterMainAIWaitSleep(FieldMonster* monster) : FieldMonsterMainAIWait(monster, ID) {}
  ~FieldMonsterMainAIWaitSleep() override;
  bool Init() override;
  void SetParamWhenMainSwitches() override;
  bool CheckEcology() override { return false; }
  bool CheckPlayerFind() override { return false; }
  bool CheckDance() override { return false; }
  bool CheckWhistle() override { return false; }
  void PreWait() override;
  void Wait() override;
  void SetSleepingAnimMoveSpeed();
};
