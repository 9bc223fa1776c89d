#pragma once

#include "Tarno/Field/FieldMonsterAIBase.h"
#include "Tarno/Field/FieldMonsterDiving.h"

// The ecology behaviours: monsters of different kinds meeting each other. Each ends by its Exit
// (back to the main behaviour), by a hand-over, or when its partner or itself is gone.
class FieldMonsterEcologyAI {
public:
  static void End(FieldMonsterAIBase& ai);
  static void HandOver(FieldMonsterAIBase& ai, int id);
  // The partner's running interrupt behaviour is a shock (the player shocked it).
  static bool IsPartnerShocked(const FieldMonster* partner);
  // Monster and partner's move hits touch (the partner's switch forced on for the query).
  static bool IsHitPartner(const FieldMonster& m, const FieldMonster& partner);
};

class FieldMonsterEcologyAIHunt : public FieldMonsterAIBase {
public:
  static constexpr int CHASE_TIME = 60;
  static constexpr int END_MOTION_NUM = 2;
  static constexpr int HUNT_EFC_START_NUM = 1;
  static constexpr int HUNT_EFFECT_BLINK_START_FRAME = 5;
  static constexpr int HUNT_EFFECT_BLINK_END_FRAME = 35;
  static constexpr int EFFECT_ID = 853;
  explicit FieldMonsterEcologyAIHunt(FieldMonster* monster);
  ~FieldMonsterEcologyAIHunt() override;
  void Exit() override { FieldMonsterEcologyAI::End(*this); }
  void Update() override;
  void Chase();
  void Prey();
  int32_t mEffectHandle = -1;
  bool mIsEffectBlink = true;
  int32_t mEatCount = 0;
};

// Flees from its enemy: 61 frames, then while the enemy stays near.
class FieldMonsterEcologyAIEscape : public FieldMonsterAIBase {
public:
  explicit FieldMonsterEcologyAIEscape(FieldMonster* monster);
  void Exit() override { FieldMonsterEcologyAI::End(*this); }
  void Update() override;
  void EscapeCertainly();
  void EscapeConditionally();
  bool mIsTargetted = false;
};

class FieldMonsterEcologyAIDiveAttack : public FieldMonsterAIBase {
public:
  static constexpr float SKY_FRAME = 24.0f;
  explicit FieldMonsterEcologyAIDiveAttack(FieldMonster* monster);
  void Exit() override;
  void Update() override;
  void CollisionDetection();
  Vop::Mobile::Vector3 mStartPos;
  Vop::Mobile::Vector3 mTargetPos;
  FieldMonsterDiving mDiving;
  bool mIsHit = false;
};

class FieldMonsterEcologyAIDiveCapture : public FieldMonsterAIBase {
public:
  static constexpr float SKY_FRAME = 24.0f;
  static constexpr float VERTICAL_SPEED = 0.5f;
  explicit FieldMonsterEcologyAIDiveCapture(FieldMonster* monster);
  void Exit() override;
  void Update() override;
  void CollisionDetection();
  Vop::Mobile::Vector3 mStartPos;
  Vop::Mobile::Vector3 mTargetPos;
  FieldMonsterDiving mDiving;
  int32_t mClimbLimit = 0;
};

class FieldMonsterEcologyAIThreat : public FieldMonsterAIBase {
public:
  explicit FieldMonsterEcologyAIThreat(FieldMonster* monster);
  ~FieldMonsterEcologyAIThreat() override;
  void Exit() override { FieldMonsterEcologyAI::End(*this); }
  void Update() override;
};

// Both sides of a brawl run the client's steps; the host also ends the brawl for both.
class FieldMonsterEcologyAIBrawlClient : public FieldMonsterAIBase {
public:
  FieldMonsterEcologyAIBrawlClient(FieldMonster* monster, int id);
  ~FieldMonsterEcologyAIBrawlClient() override;
  void Exit() override;
  void Update() override;
  int GetMotionOfAction() const;
  FieldMonster* mEnemy = nullptr;
  int32_t mWaitCount = 0;
};

class FieldMonsterEcologyAIBrawlHost : public FieldMonsterEcologyAIBrawlClient {
public:
  explicit FieldMonsterEcologyAIBrawlHost(FieldMonster* monster);
  void Update() override;
  bool IsEndOfSchedule() const;
  void Quit();
  int32_t mSchedulePoint = 0;
};

class FieldMonsterEcologyAIFlirt : public FieldMonsterAIBase {
public:
  static constexpr int WALL_LIMIT = 60;
  static constexpr int MOTION_LIMIT = 150;
  explicit FieldMonsterEcologyAIFlirt(FieldMonster* monster);
  ~FieldMonsterEcologyAIFlirt() override;
  void Exit() override { FieldMonsterEcologyAI::End(*this); }
  void Update() override;
  static bool IsFlirt(const FieldMonster* m);
  int32_t mFlirtMotion = 0;
};

class FieldMonsterEcologyAIPrey : public FieldMonsterAIBase {
public:
  static constexpr int DEATH_EFC_START = 190;
  static constexpr int FADE_FRAME = 10;
  explicit FieldMonsterEcologyAIPrey(FieldMonster* monster);
  ~FieldMonsterEcologyAIPrey() override;
  void Exit() override;
  void Update() override;
};

class FieldMonsterEcologyAIAbducted : public FieldMonsterAIBase {
public:
  explicit FieldMonsterEcologyAIAbducted(FieldMonster* monster);
  void Exit() override;
  void Update() override;
  Vop::Mobile::Vector3 mHangOffset;
};

class FieldMonsterEcologyAISatiation : public FieldMonsterAIBase {
public:
  static constexpr int MOVE_TIME = 150;
  static constexpr int NOTE_EFFECT_PAUSE_FRAME = 5;
  explicit FieldMonsterEcologyAISatiation(FieldMonster* monster);
  ~FieldMonsterEcologyAISatiation() override;
  void Exit() override { FieldMonsterEcologyAI::End(*this); }
  void Update() override;
  int32_t mEffectHandle = -1;
};

// While it runs, touching the monster makes it join the player.
class FieldMonsterEcologyAITamed : public FieldMonsterAIBase {
public:
  static constexpr int WAIT_TIME = 150;
  static constexpr int HEART_EFFECT_PAUSE_FRAME = 5;
  explicit FieldMonsterEcologyAITamed(FieldMonster* monster);
  ~FieldMonsterEcologyAITamed() override;
  void Exit() override { FieldMonsterEcologyAI::End(*this); }
  void Update() override;
  virtual void Wait();
  int32_t mEffectHandle = -1;
};
