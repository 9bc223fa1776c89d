#pragma once

#include "Tarno/Field/FieldMonsterMainAIWait.h"

// Waiters that hide: in the ground, by fading, by staying invisible, or by disguise.

class FieldMonsterMainAIBuriedWait : public FieldMonsterMainAIWait {
public:
  static constexpr int ID = 10;
  explicit FieldMonsterMainAIBuriedWait(FieldMonster* monster, int id = ID) : FieldMonsterMainAIWait(monster, id) {}
  void PreWait() override;
};

// Buried with its pose held still; counts as disguised while held.
class FieldMonsterMainAIBuriedWaitMotionFix : public FieldMonsterMainAIBuriedWait {
public:
  static constexpr int ID = 42;
  explicit FieldMonsterMainAIBuriedWaitMotionFix(FieldMonster* monster) : FieldMonsterMainAIBuriedWait(monster, ID) {}
  void Update() override;
  void PreWait() override;
};

class FieldMonsterMainAIBuriedDisappear : public FieldMonsterMainAIWait {
public:
  static constexpr int ID = 23;
  explicit FieldMonsterMainAIBuriedDisappear(FieldMonster* monster) : FieldMonsterMainAIWait(monster, ID) {}
  void PreWait() override;
};

class FieldMonsterMainAIFadeDisappear : public FieldMonsterMainAIWait {
public:
  static constexpr int ID = 24;
  explicit FieldMonsterMainAIFadeDisappear(FieldMonster* monster) : FieldMonsterMainAIWait(monster, ID) {}
  void PreWait() override;
};

// Starts buried where it stands on its target and sprouts when it begins.
class FieldMonsterMainAISproutWait : public FieldMonsterMainAIWait {
public:
  static constexpr int ID = 9;
  explicit FieldMonsterMainAISproutWait(FieldMonster* monster) : FieldMonsterMainAIWait(monster, ID) {}
  bool Init() override;
  bool PreAppearance() override;
  void SeqBeginProcess() override;
};

// Never shows: it fades out where it cannot stand still on its target.
class FieldMonsterMainAIInvisibleWait : public FieldMonsterMainAIWait {
public:
  static constexpr int INVISIBLE_FADE_FRAME = 30;
  FieldMonsterMainAIInvisibleWait(FieldMonster* monster, int id) : FieldMonsterMainAIWait(monster, id) {}
  void Update() override;
  bool CheckFade() override;
  void PathMove() override;
};

// Stands in its mimicry pose; disguised while in it.
class FieldMonsterMainAIMimicry : public FieldMonsterMainAIWait {
public:
  static constexpr int ID = 8;
  static constexpr int MOTION_MIMICRY = 11;
  explicit FieldMonsterMainAIMimicry(FieldMonster* monster) : FieldMonsterMainAIWait(monster, ID) {}
  bool PreAppearance() override;
  void Update() override;
  void PreWait() override;
};

// Stands with its pose held still; disguised while held.
class FieldMonsterMainAIMimicryMotionFix : public FieldMonsterMainAIWait {
public:
  static constexpr int ID = 34;
  explicit FieldMonsterMainAIMimicryMotionFix(FieldMonster* monster) : FieldMonsterMainAIWait(monster, ID) {}
  bool PreAppearance() override;
  void Update() override;
  void PreWait() override;
};
