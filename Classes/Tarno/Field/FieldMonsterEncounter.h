#pragma once

class FieldMonster;

// The encounter object of a field monster, kept here until the encounter exists: it remembers
// the battle set-ups asked of it (the party building comes with the encounter itself).
class FieldMonsterEncounter {
public:
  FieldMonsterEncounter(FieldMonster* monster, int placeListKind) : mMonster(monster), mPlaceListKind(placeListKind) {}
  virtual ~FieldMonsterEncounter() = default;
  FieldMonsterEncounter(const FieldMonsterEncounter&) = delete;
  FieldMonsterEncounter& operator=(const FieldMonsterEncounter&) = delete;

  virtual void EncountBattleSetUp(float hpRate) {
    ++mSetUps;
    mHpRate = hpRate;
  }

  FieldMonster* mMonster;
  int mPlaceListKind;
  int mSetUps = 0;
  float mHpRate = 0.0f;
};
