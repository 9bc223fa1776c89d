#pragma once

#include <vector>

#include "Tarno/Field/FieldMonsterPlaceListBase.h"
#include "Tarno/Field/FieldObjectPosData.h"

// The place list of monsters other parts of the field ask for at a place of their choosing (a
// meteor's monster, one from a shaken tree, one carrying an item). Entry i uses field encounter
// flag 100 + i; a met entry's slot is reused by the next entry asked for.
class FieldMonsterPlaceListAdditional : public FieldMonsterPlaceListBase {
public:
  static constexpr int ADD_START_ENC_FLG_IDX = 100;
  // Flags from 128 on are not recorded, so the list stops below them.
  static constexpr int ADD_PLACEMENT_MONSTER_MAX = 25;

  struct ADDITIONAL_POS_DATA {
    FieldObjectPosData::OBJECT_POS_DATA point;
    FieldEncountData::SCHEDULE_DATA schedule{};
    int groupMonsterId = 0;
    int pointIndex = -1;
    bool useEncountFlag = false;
    int itemFlag = -1;
    int battleValue = -1;
  };

  FieldMonsterPlaceListAdditional() : FieldMonsterPlaceListBase(nullptr) { mEntries.reserve(ADD_PLACEMENT_MONSTER_MAX); }

  void SetEncountData() override {}
  void Create() override {}
  void Destroy() override {}
  // The entry's encounter flag number; -1 when the list is full and no slot was met.
  int AddPlaceList(const ADDITIONAL_POS_DATA& entry, const std::function<bool(int)>& encountFlagSet,
                   const std::function<void(int, bool)>& setEncountFlag);
  void Placement(const std::vector<POINT>& points, std::vector<GENERATE>* generated, const Context& ctx) override;
  const std::vector<ADDITIONAL_POS_DATA>& GetEntries() const { return mEntries; }

private:
  std::vector<ADDITIONAL_POS_DATA> mEntries;
};
