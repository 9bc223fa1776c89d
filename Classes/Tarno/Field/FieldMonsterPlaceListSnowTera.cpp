/*
 * Lets one monster at a time jump out, at intervals counted in calls of Placement. When the wait
 * is over, the first existing point whose route holds no record and has a hidden row supplies the
 * monster.
 */
#include "Tarno/Field/FieldMonsterPlaceListSnowTera.h"

#include "Math/Random.h"

void FieldMonsterPlaceListSnowTera::Placement(const std::vector<POINT>& points, std::vector<GENERATE>* generated,
                                              const Context& ctx) {
  if (generated == nullptr) return;
  // An interval of 30 turns away 30 calls and lets the 31st through. The wait then restarts even
  // if nothing gets placed below.
  if (mCounter++ < mInterval) return;
  mCounter = 0;
  mInterval = PLACEMENT_MIN_COUNT + Vop::Random::RandInt(PLACEMENT_INTERVAL_COUNT);
  // A jump-out record blocks the next one until its state is 3.
  for (const GENERATE& g : *generated)
    if (g.schedule.appearType == JUMP_OUT_APPEAR_TYPE && g.state != 3) return;
  if (ctx.jumpOutPending && ctx.jumpOutPending()) return;
  if (!mEncountData) return;
  // An unknown schedule point falls back to 1, which keeps sp - 1 inside the schedule.
  const int sp = ctx.schedulePoint >= 1 && ctx.schedulePoint <= 6 ? ctx.schedulePoint : 1;
  for (const POINT& pt : points) {
    if (!pt.exists) continue;
    bool routeHeld = false;
    for (const GENERATE& g : *generated) routeHeld = routeHeld || g.route == pt.route;
    if (routeHeld) continue;
    for (int i = 0; i < mEncountData->GetEncountNum(); ++i) {
      const FieldEncountData::ENCOUNT_TABLE_DATA* row = mEncountData->GetEncountMonsterDataIdx(i);
      if (row == nullptr || row->appearRate > 0 || row->route != pt.route || row->schedule[sp - 1].appearType == 10) continue;
      GENERATE g;
      g.pointIndex = -1;
      g.route = row->route;
      g.groupMonsterId = row->groupMonsterId;
      g.distance = 0.0f;
      g.schedulePoint = ctx.schedulePoint;
      g.schedule = row->schedule[sp - 1];
      // Overwrites the row's own type so that the check above recognises this record on later
      // passes.
      g.schedule.appearType = JUMP_OUT_APPEAR_TYPE;
      generated->push_back(g);
      return;
    }
  }
}
