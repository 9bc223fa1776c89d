#pragma once

#include <functional>
#include <vector>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldMonsterPlaceListBase.h"

// The place list of ordinary maps: every encounter row draws once per area set-up whether it
// appears; rows with a far placement (appear type 8) at any schedule point go to the far list.
class FieldMonsterPlaceListScenario : public FieldMonsterPlaceListBase {
public:
  struct PLACE_DATA {
    int16_t encountId;
    int16_t eventFlag;
    int16_t encountFlag;
    bool fineWeather;
    bool badWeather;
    bool ratePassed;
    bool reincarnationPassed;
    int16_t reincarnationKind;
    int16_t groupMonsterId;
    // [0] the route, [1..6] the appear type of each schedule point.
    int16_t routeAndAppear[7];
  };

  using FieldMonsterPlaceListBase::FieldMonsterPlaceListBase;

  void SetEncountData() override { Load(nullptr); }
  void Create() override;
  void Destroy() override {}
  void UpdateReincarnateAppear(int kind) override;
  void ResetReincarnateAppear(int kind) override;

  // One pass: the far entries first, then the offered points.
  void Placement(const std::vector<POINT>& points, std::vector<GENERATE>* generated, const Context& ctx) override {
    InfinityDistPlacement(generated, ctx);
    DefaultPlacement(points, generated, ctx);
  }
  // A suitable far entry without a record stands on the first point of its route at the current
  // schedule point that is not blocked; at appear type 8 however far it is, else within reach.
  void InfinityDistPlacement(std::vector<GENERATE>* generated, const Context& ctx) const;
  bool IsSuitedPlacementConditionOfPlace(const PLACE_DATA& entry, const Context& ctx) const;
  // Offers every point of the pass: a point of the current schedule point, not blocked, whose route
  // has no record yet and that lies within the placement distance, gets the first normal entry of
  // its route when that entry is suitable.
  void DefaultPlacement(const std::vector<POINT>& points, std::vector<GENERATE>* generated, const Context& ctx) const;

  const std::vector<PLACE_DATA>& GetNormalList() const { return mNormal; }
  const std::vector<PLACE_DATA>& GetFarList() const { return mFar; }

private:
  static bool IsPlaceedRoute(const std::vector<GENERATE>& generated, int route);
  GENERATE MakeGenerate(const PLACE_DATA& e, int pointIndex, float distance, const Context& ctx) const;
  void Redraw(std::vector<PLACE_DATA>* list, int kind);

  std::vector<PLACE_DATA> mNormal;
  std::vector<PLACE_DATA> mFar;
};
