/*
 * Collects the rows of the map's encounter table that fit the current stage, then draws one of
 * them for each free point within reach of the player. Create reads the stage from the event flag
 * and fills two lists, the fitting rows and their distinct rates. Placement calls
 * GetCalcMetalIndex per point, which draws a rate first and then a row of that rate. Create
 * appends to both lists, so Destroy has to empty them before it runs again.
 */
#include "Tarno/Field/FieldMonsterPlaceListMetal.h"

#include <algorithm>
#include <cstdint>

#include "GameData/SynGameFlag.h"
#include "GameData/SynRnd.h"

// Only the low byte counts: 0 to 3 give stage 1, 4 gives 2, and 5 to 255 give 3, so -1 is read as
// 255 and gives 3.
int FieldMonsterPlaceListMetal::StageOf(int progressFlag0) {
  const unsigned v = static_cast<uint8_t>(progressFlag0);
  return v > 4 ? 3 : v == 4 ? 2 : 1;
}

void FieldMonsterPlaceListMetal::Create() {
  if (mMetal.capacity() == 0) mMetal.reserve(METAL_LIST_MAX);
  mStage = StageOf(SynGame_GetEvtNumFlg(0));
  if (!mEncountData) return;
  for (int i = 0; i < mEncountData->GetEncountNum(); ++i) {
    const FieldEncountData::ENCOUNT_TABLE_DATA* row = mEncountData->GetEncountMonsterDataIdx(i);
    if (row == nullptr) continue;
    // The file's field is signed: a negative stage belongs to every stage, as 0 does.
    const int stage = static_cast<int16_t>(row->eventFlag);
    if (!(stage <= 0 || stage == mStage)) continue;
    // A rate is stored once however many rows share it: rows of 10, 10 and 30 leave 10 and 30,
    // weighted 10 to 30.
    if (std::find(mRates.begin(), mRates.end(), row->appearRate) == mRates.end()) mRates.push_back(row->appearRate);
    mMetal.push_back({row->id, row->groupMonsterId, row->appearRate});
  }
}

int FieldMonsterPlaceListMetal::GetCalcMetalIndex() const {
  if (mMetal.empty() || mRates.empty()) return -1;
  int sum = 0;
  for (int r : mRates) sum += r;
  // With rates 10 and 30 the sum is 40: a draw of 9 falls in the first span and picks 10, a draw
  // of 10 picks 30. If all rates are 0 no span matches and the first rate stays chosen.
  const int a = sum > 0 ? SynRnd_GetRand(sum) : 0;
  int chosen = mRates.front();
  int s = 0;
  for (int r : mRates) {
    if (s <= a && a < s + r) {
      chosen = r;
      break;
    }
    s += r;
  }
  std::vector<int> in;
  for (std::size_t i = 0; i < mMetal.size(); ++i)
    if (mMetal[i].rate == chosen) in.push_back(static_cast<int>(i));
  if (in.empty()) return -1;
  const int c = SynRnd_GetRand(static_cast<int>(in.size()));
  return in[static_cast<std::size_t>(c >= 0 && c < static_cast<int>(in.size()) ? c : 0)];
}

void FieldMonsterPlaceListMetal::Placement(const std::vector<POINT>& points, std::vector<GENERATE>* generated,
                                           const Context& ctx) {
  if (generated == nullptr || mMetal.empty()) return;
  for (const POINT& pt : points) {
    if (!pt.exists || (ctx.prohibited && ctx.prohibited(pt.pos))) continue;
    if (IsPointIndexPlaced(*generated, pt.index)) continue;
    const float d = Distance(pt.pos, ctx.playerPos);
    if (d > static_cast<float>(GetmPlacementDistance())) continue;
    const int i = GetCalcMetalIndex();
    if (i < 0) continue;
    GENERATE g;
    g.pointIndex = pt.index;
    g.encountId = mMetal[static_cast<std::size_t>(i)].encountId;
    g.groupMonsterId = mMetal[static_cast<std::size_t>(i)].groupMonsterId;
    g.distance = d;
    generated->push_back(g);
  }
}
