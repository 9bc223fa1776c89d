#pragma once

#include <functional>
#include <vector>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldEncountData.h"
#include "Tarno/Field/FieldTask.h"

class FieldMonster;
class FieldMonsterGroup;

// The generator of field monsters, kept here until the generator exists: every level operation
// keeps its default, and it answers what a field monster asks of it from plain tables (the
// single-monster records and enemy rows of the map, the fade distance and model slot of a kind,
// the no-placement circles).
class FieldMonsterGenerator : public FieldTask {
public:
  struct Circle {
    Vop::Mobile::Vector3 centre;
    float radius = 0.0f;
  };

  // The record of a single-monster index; null past the table.
  const FieldEncountData::SINGLE_MONSTER_DATA* GetSingleMonsterData(int idx) const {
    if (idx < 0 || static_cast<std::size_t>(idx) >= mSingle.size()) return nullptr;
    return &mSingle[static_cast<std::size_t>(idx)];
  }
  // The enemy parameter row of an id (its first 96 bytes after the key); null when not held.
  const unsigned char* GetEnemyPrmData(int id) const {
    for (const EnemyRow& r : mEnemyRows)
      if (r.id == id) return r.data;
    return nullptr;
  }
  // The model slot of a kind: its place in the kinds loaded for the map, -1 when not loaded.
  int GetGetFieldMonsterResourceID(int kind) const {
    for (std::size_t i = 0; i < mModelKinds.size(); ++i)
      if (mModelKinds[i] == kind) return static_cast<int>(i);
    return -1;
  }
  float GetFadeDist(int /*kind*/) const { return mFadeDist; }
  int GetPlaceListKind() const { return mPlaceListKind; }
  bool IsPlacedInProhibitedArea(const Vop::Mobile::Vector3& p) const {
    for (const Circle& c : mCircles) {
      const float dx = p.x - c.centre.x, dz = p.z - c.centre.z;
      if (dx * dx + dz * dz < c.radius * c.radius) return true;
    }
    return false;
  }
  // A new member of the group made from a single-monster index; null when none can be added.
  FieldMonster* AddMonsterToGroup(FieldMonsterGroup* group, int singleIdx) {
    return mAddMonster ? mAddMonster(group, singleIdx) : nullptr;
  }

  struct EnemyRow {
    int id = 0;
    unsigned char data[FieldEncountData::kEnemyPrmSize] = {};
  };
  std::vector<FieldEncountData::SINGLE_MONSTER_DATA> mSingle;
  std::vector<EnemyRow> mEnemyRows;
  std::vector<int> mModelKinds;
  std::vector<Circle> mCircles;
  float mFadeDist = 500.0f;
  int mPlaceListKind = 0;
  std::function<FieldMonster*(FieldMonsterGroup*, int)> mAddMonster;
};
