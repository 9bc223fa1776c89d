/*
 * Prepares the encounter table for a network key's world and places its boss. SetEncountData loads
 * the table and edits it in place from the key calculator, Create draws the boss's position into
 * mPlaced, and Placement turns that entry into a record once a point with the same position id is
 * offered. Without a calculator the table stays as loaded and nothing is placed.
 */
#include "Tarno/Field/FieldMonsterPlaceListNetwork.h"

#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldNetworkKeyCalculator.h"

namespace {

// The boss walks and never reacts to the player's dance, shock or whistle.
void calmBoss(FieldEncountData* data, int kind) {
  // Single rows are found by kind, their table rows by the shared id. Both weather variants of the
  // main AI get the same value at each schedule point, so a change of weather does not alter the
  // behaviour.
  for (FieldEncountData::SINGLE_MONSTER_DATA& s : data->SingleRows()) {
    if (s.kind != kind) continue;
    for (FieldEncountData::ENCOUNT_TABLE_DATA& row : data->EncountRows())
      if (row.id == s.id)
        for (FieldEncountData::SCHEDULE_DATA& b : row.schedule) b.mainAIFine = b.mainAIBad = 1;
    s.cautSearchType = 12;
    s.reactDance = s.reactShock = s.reactWhistle = 0;
  }
}

}  // namespace

void FieldMonsterPlaceListNetwork::SetEncountData() {
  Load("KEY01");
  if (!mEncountData || mCalc == nullptr) return;
  calmBoss(mEncountData, mCalc->GetBossSymbolMonsterKind());
  // Counting from 1 keeps member 0, so each group is cut down to its first monster.
  for (FieldEncountData::GROUP_MONSTER_DATA& g : mEncountData->GroupRows())
    for (int i = 1; i < FieldEncountData::kGroupMembers; ++i) g.member[i] = FieldEncountData::GROUP_MEMBER{0, 0.0f};
  std::vector<int32_t> ids;
  for (int i = 0; i < mCalc->GetEnemyPartyNum(); ++i) ids.push_back(mCalc->GetEnemyParamId(i));
  // The two prize monsters are not among the party's ids, so they are added for their parameters
  // to be read as well.
  ids.push_back(mCalc->GetPrizeMonsterParamId());
  ids.push_back(mCalc->GetRarePrizeMonsterParamId());
  mEncountData->ReadEnemyParamData(ids);
}

void FieldMonsterPlaceListNetwork::Create() {
  mPlaced.clear();
  if (mCalc != nullptr) SetPosDataList(mCalc->GetBossSymbolMonsterKind(), mPosData);
}

// Without position data, a candidate or a successful draw nothing is added, and Placement then
// finds no entry to place.
void FieldMonsterPlaceListNetwork::SetPosDataList(int kind, const FieldObjectPosData* pd) {
  if (pd == nullptr) return;
  std::vector<int> candidates;
  pd->GetNullListRouteAttr(&candidates, 0, GetKindAttr(kind) + 16, nullptr);
  if (candidates.empty()) return;
  RANDOM_POS_DATA e;
  if (CalcRandomPosData(&e, kind, candidates, pd) < 0) return;
  e.encountFlag = static_cast<int>(SynGame_GetFldMnsEncountIdx(true));
  mPlaced.push_back(e);
}

void FieldMonsterPlaceListNetwork::Placement(const std::vector<POINT>& points, std::vector<GENERATE>* generated,
                                             const Context& ctx) {
  if (generated == nullptr) return;
  for (const POINT& pt : points) {
    if (!pt.exists || (ctx.prohibited && ctx.prohibited(pt.pos))) continue;
    for (const RANDOM_POS_DATA& e : mPlaced) {
      if (e.posId != pt.posId || IsPointIndexPlaced(*generated, pt.index)) continue;
      GENERATE g;
      g.pointIndex = pt.index;
      g.encountId = g.groupMonsterId = e.singleId;
      generated->push_back(g);
    }
  }
}
