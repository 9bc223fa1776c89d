#pragma once

#include <array>
#include <vector>

#include "Tarno/Field/FieldMonsterPlaceListBase.h"

class FieldSpecialKeyCalculator;

// The list of a special key that lets the player meet former companions again (ids 2-9), or a
// giant one on its own (id 11, the second variant), on the points of route 0.
class FieldMonsterPlaceListMeetAgain : public FieldMonsterPlaceListBase {
public:
  static constexpr int MEETAGAIN_MONSTER_MAX = 10;
  static constexpr int PLACEMENT_DISTANCE_T = 35000;
  static constexpr float PLAYER_LOST_AREA_T = 25000.0f;
  static constexpr float PLAYER_INVASION_AREA_MIN_T = 660.0f;
  static constexpr float PLAYER_INVASION_AREA_MAX_T = 4700.0f;
  static constexpr float ERASE_DIST_S = 220.0f;
  static constexpr float ERASE_DIST_M = 250.0f;
  static constexpr int FIELD_MODEL_GIANT = 896;

  using SizeLists = std::array<std::vector<int>, 4>;

  FieldMonsterPlaceListMeetAgain(FieldEncountData* data, bool second, const FieldSpecialKeyCalculator* calc)
      : FieldMonsterPlaceListBase(data), mSecond(second), mCalc(calc) {
    mPlaced.reserve(MEETAGAIN_MONSTER_MAX);
  }

  void SetEncountData() override;
  void Create() override;
  void Placement(const std::vector<POINT>& points, std::vector<GENERATE>* generated, const Context& ctx) override;
  void Destroy() override { mPlaced.clear(); }
  float GetFadeDistance(int kind) const override {
    return mSecond ? PLAYER_LOST_AREA_T : FieldMonsterPlaceListBase::GetFadeDistance(kind);
  }
  int GetmPlacementDistance() const override { return mSecond ? PLACEMENT_DISTANCE_T : PLACEMENT_DISTANCE; }
  float GetPlayerInvasionAreaMin() const override { return mSecond ? PLAYER_INVASION_AREA_MIN_T : PLAYER_INVASION_AREA_MIN; }
  float GetPlayerInvasionAreaMax() const override { return mSecond ? PLAYER_INVASION_AREA_MAX_T : PLAYER_INVASION_AREA_MAX; }
  // Clears small points closer than 220 and medium points closer than 250 to the point.
  void EraseSizeNullListGPlace(SizeLists* lists, int point) const;

  // The kinds to place (ten zero entries, then the calculator's); the map's points.
  void SetKinds(std::vector<int> kinds) {
    mKinds = std::move(kinds);
    mKindsSet = true;
  }
  const std::vector<RANDOM_POS_DATA>& GetPlaced() const { return mPlaced; }

private:
  bool mSecond;
  const FieldSpecialKeyCalculator* mCalc;
  std::vector<int> mKinds;
  bool mKindsSet = false;
  std::vector<RANDOM_POS_DATA> mPlaced;
};
