/*
 * Supplies the rules the concrete place lists share: reincarnation chances, size and group
 * classes, random choice of a point, and the turning of placed entries into generate records. A
 * list typically has CalcRandomPosData choose a point for a kind, stores the result, and later
 * hands its stored entries to PlacePlaced. The encounter data is borrowed and may be null, which
 * the methods using it check for. The chances live in a map by kind and change through the add and
 * reset calls.
 */
#include "Tarno/Field/FieldMonsterPlaceListBase.h"

#include <algorithm>
#include <cmath>

#include "GameData/EnmyKind.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynRnd.h"

float FieldMonsterPlaceListBase::GetFadeDistance(int kind) const {
  switch (SynGame_GetMonsterDataSize(kind, nullptr)) {
    case 0: return PLAYER_LOST_AREA_S;
    case 1: return PLAYER_LOST_AREA_M;
    case 2: return PLAYER_LOST_AREA_G;
    default: return 0.0f;
  }
}

void FieldMonsterPlaceListBase::SetReincarnateMosnter() {
  if (!mEncountData) return;
  for (int i = 0; i < mEncountData->GetEncountNum(); ++i) {
    const FieldEncountData::ENCOUNT_TABLE_DATA* row = mEncountData->GetEncountMonsterDataIdx(i);
    if (!row || row->reincarnationKind == 0) continue;
    // emplace leaves a kind that is already held untouched, so running this again keeps the
    // chances raised so far, and of several rows with the same kind the first one counts.
    mReincarnate.emplace(row->reincarnationKind, REINCARNATE{row->appearRate, row->appearRate, row->reincarnationMax});
  }
}

void FieldMonsterPlaceListBase::AddReincarnateMosnter(int kind, int value, int maximum) {
  mReincarnate.emplace(kind, REINCARNATE{value, value, maximum});
}

void FieldMonsterPlaceListBase::AddReincarnateApeearRand(int kind) {
  auto it = mReincarnate.find(kind);
  // Stops at the maximum, which keeps a raised chance from passing 100 percent.
  if (it != mReincarnate.end() && it->second.current < it->second.maximum) ++it->second.current;
}

void FieldMonsterPlaceListBase::ResetReincarnateApeearRand(int kind) {
  auto it = mReincarnate.find(kind);
  if (it != mReincarnate.end()) it->second.current = it->second.initial;
}

int FieldMonsterPlaceListBase::GetReincarnateApeearRand(int kind) const {
  auto it = mReincarnate.find(kind);
  // A maximum of 0 would divide by zero: such a kind never appears.
  if (it == mReincarnate.end() || it->second.maximum <= 0) return 0;
  // The fraction is cut off: with a maximum of 8 and a current value of 3, 12.5 times 3 is 37.5,
  // and the answer is 37.
  return static_cast<int>(100.0f / static_cast<float>(it->second.maximum) * static_cast<float>(it->second.current));
}

bool FieldMonsterPlaceListBase::IsGroupkind(int kind) const {
  if (!mEncountData) return false;
  const FieldEncountData::GROUP_MONSTER_DATA* g = mEncountData->GetGroupMonsterData(mEncountData->GetKindToSingleID(kind));
  if (g == nullptr) return false;
  int n = 0;
  for (const FieldEncountData::GROUP_MEMBER& m : g->member)
    if (m.singleId != 0) ++n;
  // Empty member slots carry single id 0 and are not counted, so a group record with one filled
  // slot is still a lone monster.
  return n > 1;
}

int FieldMonsterPlaceListBase::GetKindAttr(int kind) const {
  // The group test comes before the size, so a group of small monsters answers 8 and not 1.
  if (IsGroupkind(kind)) return 8;
  switch (EnmyKind_GetDataSize(kind)) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 4;
    default: return 0;
  }
}

int FieldMonsterPlaceListBase::CalcRandomPosData(RANDOM_POS_DATA* out, int kind, const std::vector<int>& points,
                                                 const FieldObjectPosData* pd) {
  const int single = mEncountData ? mEncountData->GetKindToSingleID(kind) : -1;
  // Id 0 marks an empty slot elsewhere in these tables, so it is refused along with a missing
  // kind. It also means that mEncountData is not null below this line.
  if (single <= 0 || points.empty()) return -1;
  const int c = SynRnd_GetRand(static_cast<int>(points.size()));
  // Guards the index, so that a draw outside the list becomes a failure and not a bad access.
  if (c < 0 || static_cast<std::size_t>(c) >= points.size()) return -1;
  const FieldObjectPosData::OBJECT_POS_DATA* d = pd != nullptr ? pd->GetNullData(points[static_cast<std::size_t>(c)]) : nullptr;
  out->singleId = single;
  out->posId = d != nullptr ? d->posId : -1;
  if (d != nullptr)
    for (FieldEncountData::ENCOUNT_TABLE_DATA& row : mEncountData->EncountRows())
      if (row.id == single) {
        // Writes into the shared encounter row, not into the result: a second pick for the same
        // single id overwrites the direction for both. A point facing 90 degrees gives 270.
        for (FieldEncountData::SCHEDULE_DATA& b : row.schedule) b.direction = d->rot.y + 180.0f;
        break;
      }
  // This is a position in points, not a point index; the caller has to look the index up in its
  // own list.
  return c;
}

void FieldMonsterPlaceListBase::EraseList(std::vector<int>* list, int value) {
  list->erase(std::remove(list->begin(), list->end(), value), list->end());
}

// A point can stand in several size lists at once, so a used one has to leave all four.
void FieldMonsterPlaceListBase::EraseSizeNullList(std::array<std::vector<int>, 4>* lists, int value) {
  for (std::vector<int>& l : *lists) EraseList(&l, value);
}

bool FieldMonsterPlaceListBase::IsPointIndexPlaced(const std::vector<GENERATE>& generated, int pointIndex) {
  for (const GENERATE& g : generated)
    if (g.pointIndex == pointIndex) return true;
  return false;
}

float FieldMonsterPlaceListBase::Distance(const Vop::Mobile::Vector3& a, const Vop::Mobile::Vector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void FieldMonsterPlaceListBase::PlacePlaced(const std::vector<RANDOM_POS_DATA>& placed, const std::vector<POINT>& points,
                                            std::vector<GENERATE>* generated, const Context& ctx, bool skipMet) const {
  if (generated == nullptr) return;
  for (const POINT& pt : points) {
    if (!pt.exists || (ctx.prohibited && ctx.prohibited(pt.pos))) continue;
    for (const RANDOM_POS_DATA& e : placed) {
      if (e.posId != pt.posId) continue;
      if (skipMet && e.encountFlag > 0 && SynGame_GetFldMnsEncountFlg(e.encountFlag) != 0) continue;
      const float d = Distance(pt.pos, ctx.playerPos);
      // generated grows inside this loop, so when several entries share a posId the first that
      // passes takes the point and the rest are refused. A distance equal to the limit is still
      // accepted.
      if (IsPointIndexPlaced(*generated, pt.index) || d > static_cast<float>(GetmPlacementDistance())) continue;
      GENERATE g;
      g.pointIndex = pt.index;
      g.encountId = g.groupMonsterId = e.singleId;
      g.distance = d;
      g.encountFlag = e.encountFlag;
      generated->push_back(g);
    }
  }
}
