#pragma once

#include "Tarno/Field/FieldMonsterCautionAI.h"
#include "Tarno/Field/FieldMonsterEscapeAIDefault.h"

// The reactions to the player's field gestures (dance, shock, whistle). Each ends by its Exit,
// SetGesture(false, 0); only the dive may hand its monster on (to ecology 204).
class FieldMonsterGestureAIDance : public FieldMonsterAIBase {
public:
  static constexpr int DANCE_DEF_LIMIT_FRAME = 150;
  static constexpr int DANCE_LONG_LIMIT_FRAME = 300;
  static constexpr int LONG_DANCE_FLAG = 131;
  FieldMonsterGestureAIDance(FieldMonster* monster, int id);
  void Exit() override;
  void Update() override;
  void Dance();
};

// Dances 150 frames, vanishes and counts for the key world's quest.
class FieldMonsterGestureAIDanceQuest : public FieldMonsterGestureAIDance {
public:
  explicit FieldMonsterGestureAIDanceQuest(FieldMonster* monster) : FieldMonsterGestureAIDance(monster, 308) {}
  void Update() override;
  int32_t mCount = 0;
};

// Charges at the player for 60 frames without looking for it again.
class FieldMonsterGestureAIDash : public FieldMonsterCautionAIDash {
public:
  FieldMonsterGestureAIDash(FieldMonster* monster, int id);
  void Exit() override;
  void Dash() override;

protected:
  // Counts the frame; false (after the Exit) once the charge is over.
  bool countFrame();
};

class FieldMonsterGestureAIDashDescending : public FieldMonsterGestureAIDash {
public:
  explicit FieldMonsterGestureAIDashDescending(FieldMonster* monster, int id = 311);
  void Dash() override;
};

class FieldMonsterGestureAIHangDash : public FieldMonsterGestureAIDashDescending {
public:
  explicit FieldMonsterGestureAIHangDash(FieldMonster* monster);
  void Update() override;
  bool mIsReleasePending = true;
};

class FieldMonsterGestureAISkyDragonDash : public FieldMonsterGestureAIDash {
public:
  explicit FieldMonsterGestureAISkyDragonDash(FieldMonster* monster);
  void Update() override;
};

class FieldMonsterGestureAIDashJump : public FieldMonsterGestureAIDash {
public:
  explicit FieldMonsterGestureAIDashJump(FieldMonster* monster);
  void Update() override;
  bool mIsJumped = false;
  Vop::Mobile::Vector3 mJumpStart;
  Vop::Mobile::Vector3 mJumpEnd;
};

class FieldMonsterGestureAIDive : public FieldMonsterCautionAIDive {
public:
  explicit FieldMonsterGestureAIDive(FieldMonster* monster);
  void Exit() override;
};

// Drops an item (by chance for 302, always for 305) and runs away.
class FieldMonsterGestureAIShock : public FieldMonsterEscapeAIDefault {
public:
  FieldMonsterGestureAIShock(FieldMonster* monster, int id);
  void Exit() override;
  void Update() override;
  void DropItem();
  Vop::Mobile::Vector3 mDropPos;
  bool mIsDropped = false;
  int32_t mDropCount = 0;
};

class FieldMonsterGestureAIShockJump : public FieldMonsterGestureAIShock {
public:
  explicit FieldMonsterGestureAIShockJump(FieldMonster* monster);
  void Update() override;
  bool mIsJumped = false;
  Vop::Mobile::Vector3 mJumpStart;
  Vop::Mobile::Vector3 mJumpEnd;
};
