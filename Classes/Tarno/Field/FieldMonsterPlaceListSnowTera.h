#pragma once

#include "Tarno/Field/FieldMonsterPlaceListBase.h"

// The list of the snow giant's maps: now and then one monster of the area's hidden encounter
// rows (appearance rate 0 or less) jumps out near the player.
class FieldMonsterPlaceListSnowTera : public FieldMonsterPlaceListBase {
public:
  static constexpr int PLACEMENT_MIN_COUNT = 30;
  static constexpr int PLACEMENT_INTERVAL_COUNT = 30;
  static constexpr int JUMP_OUT_APPEAR_TYPE = 11;

  using FieldMonsterPlaceListBase::FieldMonsterPlaceListBase;

  // The map's rows once more, after the scenario list's copy.
  void SetEncountData() override { Load(nullptr); }
  void Create() override {}
  void Destroy() override {}
  void Placement(const std::vector<POINT>& points, std::vector<GENERATE>* generated, const Context& ctx) override;

  int GetCounter() const { return mCounter; }
  int GetInterval() const { return mInterval; }

private:
  int mCounter = 0;
  int mInterval = PLACEMENT_MIN_COUNT;
};
