/*
 * Fills the farm with kept monsters of size classes 2 and 3 and stands them on the map's monster
 * points. Create picks one at random: a class 3 monster is entered alone, otherwise up to three
 * are drawn by lot for two areas. Placement then matches the encounter rows to points through the
 * inherited placeOn.
 */
#include "Tarno/Field/FieldMonsterPlaceListFarmGT.h"

#include <list>

#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "Math/Random.h"

void FieldMonsterPlaceListFarmGT::AddEncountData_TeraArea(int16_t kind, uint8_t position, const OPTIONAL_FEAT* traits) {
  if (mPosData == nullptr) return;
  for (const FieldObjectPosData::OBJECT_POS_DATA& d : mPosData->monsterNulls)
    if (d.index == position) {
      AddEncountData(kind, d.pointId, d.rot.y, traits);
      return;
    }
}

void FieldMonsterPlaceListFarmGT::Create() {
  std::list<MONSTER_INFO*> list;
  SetListOfKeptMonster(12, list);
  if (mHooks.useBattleModels) mHooks.useBattleModels(true);
  if (list.empty()) return;
  auto it = list.begin();
  std::advance(it, Vop::Random::RandInt(static_cast<int>(list.size())));
  const MONSTER_INFO* pick = *it;
  if (SynGame_GetMonsterDataSize(pick->kind, &pick->optional_feat) == 3) {
    const int pos = EnmyKind_GetFarmPos(pick->kind, &pick->optional_feat);
    AddEncountData_TeraArea(pick->kind, static_cast<uint8_t>(pos), &pick->optional_feat);
    mGiantShown = true;
    return;
  }
  // Mask 27 admits farm positions 0, 1, 3 and 4, mask 6 admits 1 and 2. The pick above is still in
  // the list and can be drawn here.
  std::vector<MONSTER_INFO*> a, b;
  for (int i = 0; i < 2; ++i)
    if (MONSTER_INFO* m = DrawLotsFarm(list, 12, 27)) a.push_back(m);
  if (MONSTER_INFO* m = DrawLotsFarm(list, 12, 6)) b.push_back(m);
  AddEncountData_Area(a, 1, 0);
  AddEncountData_Area(b, 4, 0);
}

void FieldMonsterPlaceListFarmGT::Placement(const std::vector<POINT>& /*points*/, std::vector<GENERATE>* generated,
                                            const Context& ctx) {
  if (mPosData == nullptr) return;
  // The offered points are ignored and every monster point is tried; placeOn still applies the
  // distance limit.
  std::vector<int> idx;
  for (std::size_t i = 0; i < mPosData->monsterNulls.size(); ++i) idx.push_back(static_cast<int>(i));
  placeOn(idx, generated, ctx);
}
