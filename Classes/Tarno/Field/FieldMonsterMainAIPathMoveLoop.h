#pragma once

#include "Tarno/Field/FieldMonsterAIBase.h"

// Follows the group's path points, shifted by the member's own offset, and starts again at
// point 0. A group without path points has nothing to follow: its members stand.
class FieldMonsterMainAIPathMoveLoop : public FieldMonsterAIBase {
public:
  static constexpr int SEQ_PATH_MOVE = 3, SEQ_CURVE = 4, SEQ_MOVE = 5, SEQ_WAIT = 6, SEQ_FORMATION = 7;
  static constexpr int MOTION_WALK = 10, MOTION_STAND = 12;
  static constexpr float CURVE_LIMIT = 0.05f;

  FieldMonsterMainAIPathMoveLoop(FieldMonster* monster, int id) : FieldMonsterAIBase(monster, id) {}

  bool Init() override;
  void Update() override;
  virtual void Curve();
  virtual void Move();
  virtual void Wait();
  virtual void FormationMove();
  virtual void PathMove();

  void ResetTargetPath() { SetPathPos(0); }
  bool IsApproachCurrentPathPos() const;
  // Advances to the next point; false at the last one.
  bool SetNextTargetPath();
  void SetPathPos(short idx);
  int GetPathCount() const;
  bool HasPath() const { return GetPathCount() > 0; }
  bool IsFormation() const;

  int16_t mPathIdx = 0;
  Vop::Mobile::Vector3 mPathPos;
};

// Turns on the spot at each point: sharp corners.
class FieldMonsterMainAIPathMoveRightAngle : public FieldMonsterMainAIPathMoveLoop {
public:
  FieldMonsterMainAIPathMoveRightAngle(FieldMonster* monster, int id) : FieldMonsterMainAIPathMoveLoop(monster, id) {}
  void Curve() override;
};

// Plays the kind's special motion once at every corner before turning.
class FieldMonsterMainAIPathMoveSpMotionWait : public FieldMonsterMainAIPathMoveRightAngle {
public:
  static constexpr int ID = 40;
  explicit FieldMonsterMainAIPathMoveSpMotionWait(FieldMonster* monster);
  void SetParamWhenMainSwitches() override { mCornerStep = 0; }
  void Curve() override;

  int32_t mCornerStep = 0;
  int32_t mSpMotion;
};

// The leader carries an item along the path.
class FieldMonsterMainAIPathMoveShoulderItem : public FieldMonsterMainAIPathMoveLoop {
public:
  static constexpr int ID = 25;
  explicit FieldMonsterMainAIPathMoveShoulderItem(FieldMonster* monster) : FieldMonsterMainAIPathMoveLoop(monster, ID) {}
  bool PreAppearance() override;
};

// Stops at the last point and stands.
class FieldMonsterMainAIPathMoveWait : public FieldMonsterMainAIPathMoveLoop {
public:
  static constexpr int ID = 26;
  explicit FieldMonsterMainAIPathMoveWait(FieldMonster* monster) : FieldMonsterMainAIPathMoveLoop(monster, ID) {}
  void Wait() override;
};

// Rises out of the ground at the start, sinks and fades at the last point.
class FieldMonsterMainAIPathMoveDisappear : public FieldMonsterMainAIPathMoveLoop {
public:
  static constexpr int ID = 27;
  static constexpr float VERTICAL_SPEED = 0.25f;
  static constexpr float HEIGHT_OFFSET = -15.0f;
  explicit FieldMonsterMainAIPathMoveDisappear(FieldMonster* monster) : FieldMonsterMainAIPathMoveLoop(monster, ID) {}
  void InitHeightOffset() override;
  void Update() override;
  void Move() override;
  void Wait() override;
};

// Crawls up and down a wall standing in a plane of constant z; deaf to everything.
class FieldMonsterMainAIWallCrawl : public FieldMonsterMainAIPathMoveLoop {
public:
  static constexpr int ID = 31;
  explicit FieldMonsterMainAIWallCrawl(FieldMonster* monster) : FieldMonsterMainAIPathMoveLoop(monster, ID) {}
  bool Init() override;
  void InitPos(const Vop::Mobile::Vector3& pos) override;
  bool PreAppearance() override;
  bool CheckExternalFactor() override { return false; }
  void Curve() override;
  void Move() override;

  void SetRoll(float roll);
  float GetRoll() const;
  bool SetRollLimit(float target, float limit);
  Vop::Mobile::Vector3 GetVecToCurrentPath() const;
  void MoveFrontMonster();
};
