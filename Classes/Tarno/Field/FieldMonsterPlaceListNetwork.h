#pragma once

#include <vector>

#include "Tarno/Field/FieldMonsterPlaceListBase.h"

class FieldNetworkKeyCalculator;

// The list of a network key's world: its single boss on a boss point of route 0, placed at
// any distance.
class FieldMonsterPlaceListNetwork : public FieldMonsterPlaceListBase {
public:
  static constexpr int RANDOM_MONSTER_MAX = 1;

  FieldMonsterPlaceListNetwork(FieldEncountData* data, const FieldNetworkKeyCalculator* calc)
      : FieldMonsterPlaceListBase(data), mCalc(calc) {
    mPlaced.reserve(RANDOM_MONSTER_MAX);
  }

  void SetEncountData() override;
  void Create() override;
  void Placement(const std::vector<POINT>& points, std::vector<GENERATE>* generated, const Context& ctx) override;
  void Destroy() override { mPlaced.clear(); }
  void SetPosDataList(int kind, const FieldObjectPosData* pd);
  const std::vector<RANDOM_POS_DATA>& GetPlaced() const { return mPlaced; }

private:
  const FieldNetworkKeyCalculator* mCalc;
  std::vector<RANDOM_POS_DATA> mPlaced;
};
