/*
 * Decides once per row, in Create, whether the row may appear, and keeps the outcome as flags that
 * later placement passes only test. A pass serves the far list before the normal one, and both
 * write to the same record list. There a route may hold one record, so a far entry that gets its
 * route shuts out the normal entries of that route. Between passes the reincarnation flags can be
 * drawn again or reset without touching the ordinary rates.
 */
#include "Tarno/Field/FieldMonsterPlaceListScenario.h"

#include <cmath>

#include "GameData/SynRnd.h"

void FieldMonsterPlaceListScenario::Create() {
  SetReincarnateMosnter();
  if (!mEncountData) return;
  for (int i = 0; i < mEncountData->GetEncountNum(); ++i) {
    const FieldEncountData::ENCOUNT_TABLE_DATA* row = mEncountData->GetEncountMonsterDataIdx(i);
    if (!row) break;
    // Drawn ahead of the branch, so a row uses one random number whichever test it faces. A rate
    // of 30 passes on a draw of 29 and fails on 30.
    const int r = SynRnd_GetRand(100);
    PLACE_DATA e{};
    e.encountId = row->id;
    e.eventFlag = row->eventFlag;
    e.encountFlag = row->encountFlag;
    e.fineWeather = row->fineWeather;
    e.badWeather = row->badWeather;
    // Just one of the two flags depends on the draw and the other is set to true, which lets the
    // later check demand both. A row with a reincarnation kind ignores its own appearRate.
    if (row->reincarnationKind != 0) {
      e.ratePassed = true;
      e.reincarnationPassed = r < GetReincarnateApeearRand(row->reincarnationKind);
    } else {
      e.ratePassed = r < row->appearRate;
      e.reincarnationPassed = true;
    }
    e.reincarnationKind = row->reincarnationKind;
    e.groupMonsterId = row->groupMonsterId;
    e.routeAndAppear[0] = row->route;
    bool far = false;
    for (int p = 0; p < FieldEncountData::kSchedulePoints; ++p) {
      // Slot 0 holds the route, so the appear types shift up by one and a schedule point from 1 to
      // 6 can be used as the index: point 3 reads slot 3, filled from schedule[2].
      e.routeAndAppear[p + 1] = static_cast<int16_t>(row->schedule[p].appearType);
      // One far point is enough to move the whole row to the far list, which is why
      // InfinityDistPlacement tests the type again for the current point.
      if (row->schedule[p].appearType == 8) far = true;
    }
    (far ? mFar : mNormal).push_back(e);
  }
}

// Only entries that failed are drawn again. One that has passed stays passed until
// ResetReincarnateAppear, so repeated calls can add appearances but not take them away.
void FieldMonsterPlaceListScenario::Redraw(std::vector<PLACE_DATA>* list, int kind) {
  for (PLACE_DATA& e : *list)
    if (e.reincarnationKind == kind && !e.reincarnationPassed)
      e.reincarnationPassed = SynRnd_GetRand(100) < GetReincarnateApeearRand(kind);
}

void FieldMonsterPlaceListScenario::UpdateReincarnateAppear(int kind) {
  Redraw(&mNormal, kind);
  Redraw(&mFar, kind);
}

// Expects a nonzero kind: 0 marks the ordinary rows, whose flag has to stay true for them to be
// placed.
void FieldMonsterPlaceListScenario::ResetReincarnateAppear(int kind) {
  for (std::vector<PLACE_DATA>* list : {&mNormal, &mFar})
    for (PLACE_DATA& e : *list)
      if (e.reincarnationKind == kind) e.reincarnationPassed = false;
}

// Weather state 0 reads the fine flag, any other the bad one. Appear type 10 at the current point
// bars the entry, and so does an encounter flag that is already set. A positive event flag must be
// set, so without the eventFlagSet callback such an entry is refused, while a missing
// encountFlagSet callback refuses nothing.
bool FieldMonsterPlaceListScenario::IsSuitedPlacementConditionOfPlace(const PLACE_DATA& e, const Context& ctx) const {
  if (!(ctx.weatherState == 0 ? e.fineWeather : e.badWeather)) return false;
  if (ctx.schedulePoint >= 1 && ctx.schedulePoint <= 6 && e.routeAndAppear[ctx.schedulePoint] == 10) return false;
  if (e.encountFlag > 0 && ctx.encountFlagSet && ctx.encountFlagSet(e.encountFlag)) return false;
  const bool event = e.eventFlag <= 0 || (ctx.eventFlagSet && ctx.eventFlagSet(e.eventFlag));
  return event && e.ratePassed && e.reincarnationPassed;
}

bool FieldMonsterPlaceListScenario::IsPlaceedRoute(const std::vector<GENERATE>& generated, int route) {
  for (const GENERATE& g : generated)
    if (g.route == route) return true;
  return false;
}

FieldMonsterPlaceListScenario::GENERATE FieldMonsterPlaceListScenario::MakeGenerate(const PLACE_DATA& e, int pointIndex,
                                                                                    float distance,
                                                                                    const Context& ctx) const {
  GENERATE g;
  g.pointIndex = pointIndex;
  g.route = e.routeAndAppear[0];
  g.encountId = e.encountId;
  g.groupMonsterId = e.groupMonsterId;
  g.distance = distance;
  g.encountFlag = e.encountFlag;
  g.schedulePoint = ctx.schedulePoint;
  g.weatherState = ctx.weatherState;
  // Kinds of 0 or less leave the record's default in place.
  if (e.reincarnationKind > 0) g.reincarnationKind = e.reincarnationKind;
  return g;
}


void FieldMonsterPlaceListScenario::InfinityDistPlacement(std::vector<GENERATE>* generated, const Context& ctx) const {
  if (!generated || !ctx.routePoints) return;
  // Guards the index into the seven appear slots. With a point outside 1 to 6 the distance rule
  // applies instead.
  const bool knownPoint = ctx.schedulePoint >= 1 && ctx.schedulePoint <= 6;
  for (const PLACE_DATA& e : mFar) {
    // Tested for each entry because the list grows during the loop: of two far entries on one
    // route, the first to get a record keeps the other out.
    if (!IsSuitedPlacementConditionOfPlace(e, ctx) || IsPlaceedRoute(*generated, e.routeAndAppear[0])) continue;
    for (const POINT& pt : ctx.routePoints(e.routeAndAppear[0])) {
      if (pt.posId != ctx.schedulePoint || (ctx.blocked && ctx.blocked(pt.pos))) continue;
      // The first fitting point decides; no later point is tried.
      if (knownPoint && e.routeAndAppear[ctx.schedulePoint] == 8) {
        generated->push_back(MakeGenerate(e, pt.index, 0.0f, ctx));
      } else {
        const float d = Distance(pt.pos, ctx.playerPos);
        if (d <= static_cast<float>(GetmPlacementDistance())) generated->push_back(MakeGenerate(e, pt.index, d, ctx));
      }
      break;
    }
  }
}

void FieldMonsterPlaceListScenario::DefaultPlacement(const std::vector<POINT>& points, std::vector<GENERATE>* generated,
                                                     const Context& ctx) const {
  if (!generated) return;
  for (const POINT& pt : points) {
    if (!pt.exists || pt.posId != ctx.schedulePoint) continue;
    if (ctx.blocked && ctx.blocked(pt.pos)) continue;
    // Also sees records made earlier in this same pass, so a route with several fitting points
    // still gets one monster.
    if (IsPlaceedRoute(*generated, pt.route)) continue;
    const float d = Distance(pt.pos, ctx.playerPos);
    if (d > static_cast<float>(GetmPlacementDistance())) continue;
    // Only the first entry of a route is considered, suitable or not.
    for (const PLACE_DATA& e : mNormal) {
      if (e.routeAndAppear[0] != pt.route) continue;
      // The point's own index in the map's placement data: the list holds the loaded areas' points only.
      if (IsSuitedPlacementConditionOfPlace(e, ctx)) generated->push_back(MakeGenerate(e, pt.index, d, ctx));
      break;
    }
  }
}
