#pragma once

#include <vector>

#include "Tarno/Field/FieldMonsterPlaceListBase.h"

// The list of special-key worlds with key id 0 or 1: every free point draws one of the map's
// rows of the stage, the rate classes weighted by their rate and rows alike within a class.
class FieldMonsterPlaceListMetal : public FieldMonsterPlaceListBase {
public:
  static constexpr int METAL_LIST_MAX = 20;
  struct METAL_DATA {
    int encountId;
    int groupMonsterId;
    int rate;
  };

  using FieldMonsterPlaceListBase::FieldMonsterPlaceListBase;

  void SetEncountData() override { Load(nullptr); }
  void Create() override;
  void Placement(const std::vector<POINT>& points, std::vector<GENERATE>* generated, const Context& ctx) override;
  void Destroy() override {
    mRates.clear();
    mMetal.clear();
  }
  // A position in the metal list; -1 when it is empty.
  int GetCalcMetalIndex() const;
  static int StageOf(int progressFlag0);

  const std::vector<METAL_DATA>& GetMetalList() const { return mMetal; }
  int GetStage() const { return mStage; }

private:
  std::vector<int> mRates;
  std::vector<METAL_DATA> mMetal;
  int mStage = 1;
};
