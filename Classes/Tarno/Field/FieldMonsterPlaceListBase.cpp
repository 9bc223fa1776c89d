#include "Tarno/Field/FieldMonsterPlaceListBase.h"

#include "GameData/EnmyKind.h"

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
    mReincarnate.emplace(row->reincarnationKind, REINCARNATE{row->appearRate, row->appearRate, row->reincarnationMax});
  }
}

void FieldMonsterPlaceListBase::AddReincarnateMosnter(int kind, int value, int maximum) {
  mReincarnate.emplace(kind, REINCARNATE{value, value, maximum});
}

void FieldMonsterPlaceListBase::AddReincarnateApeearRand(int kind) {
  auto it = mReincarnate.find(kind);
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
  return static_cast<int>(100.0f / static_cast<float>(it->second.maximum) * static_cast<float>(it->second.current));
}
