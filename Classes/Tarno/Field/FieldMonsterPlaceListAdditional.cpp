/*
 * Keeps a bounded list of monsters requested at chosen places and turns the eligible ones into
 * generate records. AddPlaceList fills the entries and Placement reads them; an entry's position
 * in the list gives its encounter flag, so entries are replaced in place and not removed.
 */
#include "Tarno/Field/FieldMonsterPlaceListAdditional.h"

int FieldMonsterPlaceListAdditional::AddPlaceList(const ADDITIONAL_POS_DATA& entry,
                                                  const std::function<bool(int)>& encountFlagSet,
                                                  const std::function<void(int, bool)>& setEncountFlag) {
  for (std::size_t i = 0; i < mEntries.size(); ++i) {
    const int flag = ADD_START_ENC_FLG_IDX + static_cast<int>(i);
    if (!mEntries[i].useEncountFlag || !encountFlagSet || !encountFlagSet(flag)) continue;
    // The flag is cleared for the newcomer; left set, it would make Placement take the new entry
    // for a met one and stop there.
    if (setEncountFlag) setEncountFlag(flag, false);
    mEntries[i] = entry;
    return flag;
  }
  if (mEntries.size() >= static_cast<std::size_t>(ADD_PLACEMENT_MONSTER_MAX)) return -1;
  mEntries.push_back(entry);
  // The size has already grown, hence the minus one: the first entry gets 100 and the 25th gets
  // 124.
  return ADD_START_ENC_FLG_IDX + static_cast<int>(mEntries.size()) - 1;
}

void FieldMonsterPlaceListAdditional::Placement(const std::vector<POINT>& /*points*/, std::vector<GENERATE>* generated,
                                                const Context& ctx) {
  if (generated == nullptr) return;
  for (std::size_t i = 0; i < mEntries.size(); ++i) {
    ADDITIONAL_POS_DATA& e = mEntries[i];
    const int flag = ADD_START_ENC_FLG_IDX + static_cast<int>(i);
    // A met monster's slot holds back the entries after it until it is reused.
    if (e.useEncountFlag && ctx.encountFlagSet && ctx.encountFlagSet(flag)) break;
    if (e.itemFlag != -1 && ctx.itemFlagSet && ctx.itemFlagSet(e.itemFlag)) continue;
    if (ctx.prohibited && ctx.prohibited(e.point.pos)) continue;
    if (e.pointIndex != -1 && IsPointIndexPlaced(*generated, e.pointIndex)) continue;
    const float d = Distance(ctx.playerPos, e.point.pos);
    if (d > static_cast<float>(GetmPlacementDistance())) continue;
    // An entry without a placement point gets one when the player first comes near enough. The
    // index is stored in the entry, so later passes reuse it and do not add another point.
    if (e.pointIndex == -1) {
      if (!ctx.addNullData) continue;
      e.pointIndex = ctx.addNullData(e.point);
      if (e.pointIndex < 0) continue;
    }
    GENERATE g;
    g.pointIndex = e.pointIndex;
    g.groupMonsterId = e.groupMonsterId;
    g.distance = d;
    g.encountFlag = e.useEncountFlag ? flag : -1;
    g.itemFlag = e.itemFlag;
    g.battleValue = e.battleValue;
    g.schedule = e.schedule;
    generated->push_back(g);
  }
}
