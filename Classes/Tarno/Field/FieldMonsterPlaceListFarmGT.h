/*
 * Adapts the small-monster farm list to bigger monsters by replacing the drawing, the choice of
 * points and the distances, while the lot drawing and the encounter records stay inherited. Create
 * has to run before the fade distance is asked for, because it decides which of the two values
 * applies.
 */
#pragma once

#include "Tarno/Field/FieldMonsterPlaceListFarmSM.h"

// The list of the farm of large and giant monsters: a kept giant alone, or up to three large ones.
class FieldMonsterPlaceListFarmGT : public FieldMonsterPlaceListFarmSM {
public:
  static constexpr int PLACEMENT_DISTANCE = 3500;
  static constexpr float PLAYER_LOST_AREA_G = 2000.0f;
  static constexpr float PLAYER_LOST_AREA_T = 2500.0f;
  static constexpr float PLAYER_INVASION_AREA_MIN = 200.0f;
  static constexpr float PLAYER_INVASION_AREA_MAX = 1500.0f;

  using FieldMonsterPlaceListFarmSM::FieldMonsterPlaceListFarmSM;

  void Create() override;
  void Placement(const std::vector<POINT>& points, std::vector<GENERATE>* generated, const Context& ctx) override;
  float GetFadeDistance(int) const override { return mGiantShown ? PLAYER_LOST_AREA_T : PLAYER_LOST_AREA_G; }
  int GetmPlacementDistance() const override { return PLACEMENT_DISTANCE; }
  float GetPlayerInvasionAreaMin() const override { return PLAYER_INVASION_AREA_MIN; }
  float GetPlayerInvasionAreaMax() const override { return PLAYER_INVASION_AREA_MAX; }
  void AddEncountData_TeraArea(int16_t kind, uint8_t position, const OPTIONAL_FEAT* traits);
  bool IsGiantShown() const { return mGiantShown; }

private:
  // Set by Create when the random pick is of size class 3 with its traits counted.
  bool mGiantShown = false;
};
