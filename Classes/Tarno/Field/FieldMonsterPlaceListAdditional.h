#pragma once

#include <vector>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldMonsterPlaceListBase.h"

// The place list of monsters added by scenes and gimmicks, kept here until the additional list
// exists: it holds the entries it is given and numbers those that want an encounter flag from
// 100 on; it places nothing yet.
class FieldMonsterPlaceListAdditional : public FieldMonsterPlaceListBase {
public:
  static constexpr int ENCOUNT_FLAG_START = 100;

  struct ADDITIONAL_POS_DATA {
    Vop::Mobile::Vector3 pos;
    FieldEncountData::SCHEDULE_DATA schedule{};
    int groupMonsterId = 0;
    int pointIndex = -1;
    bool useEncountFlag = false;
    int itemFlag = -1;
    int battleValue = -1;
    int encountFlag = -1;
  };

  using FieldMonsterPlaceListBase::FieldMonsterPlaceListBase;

  void SetEncountData() override {}
  void Create() override {}
  void Destroy() override { mEntries.clear(); }
  // The entry's encounter flag number when it asked for one, else -1.
  int AddPlaceList(const ADDITIONAL_POS_DATA& entry) {
    mEntries.push_back(entry);
    if (!entry.useEncountFlag) return -1;
    mEntries.back().encountFlag = mNextFlag++;
    return mEntries.back().encountFlag;
  }
  const std::vector<ADDITIONAL_POS_DATA>& GetEntries() const { return mEntries; }

private:
  std::vector<ADDITIONAL_POS_DATA> mEntries;
  int mNextFlag = ENCOUNT_FLAG_START;
};
