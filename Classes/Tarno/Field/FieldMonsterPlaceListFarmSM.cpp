/*
 * Draws kept monsters by lot and turns them into encounter data for the farm. Create gathers a
 * shuffled list, then goes through the areas in random order, drawing from that one list until an
 * area is full or nothing fits. Each chosen monster becomes a row, a group and a single record
 * sharing one id, with the row's route naming its point. Placement later finds the rows again by
 * that route, so Create must have run first.
 */
#include "Tarno/Field/FieldMonsterPlaceListFarmSM.h"

#include <algorithm>

#include "BattleView/BattleCharacter.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "Math/Random.h"

namespace {

// The shuffle's seed is a draw of the game's random numbers, so that a run's seed repeats the farm.
uint32_t gameEntropy() { return static_cast<uint32_t>(Vop::Random::Rand()); }

// Bit n of the mask admits class n, so mask 12 admits 2 and 3. The range test keeps a negative
// class from reaching the shift.
bool inMask(int bitIndex, uint8_t mask) { return bitIndex >= 0 && bitIndex < 8 && (mask & (1u << bitIndex)) != 0; }

}  // namespace

FieldMonsterPlaceListFarmSM::FieldMonsterPlaceListFarmSM(FieldEncountData* data, Entropy entropy)
    : FieldMonsterPlaceListBase(data), mEntropy(entropy ? std::move(entropy) : Entropy(gameEntropy)) {}

float FieldMonsterPlaceListFarmSM::GetFadeDistance(int kind) const {
  return SynGame_GetMonsterDataSize(kind, nullptr) == 0 ? PLAYER_LOST_AREA_S : PLAYER_LOST_AREA_M;
}

bool FieldMonsterPlaceListFarmSM::CheckMnsKindCustomMonster(const MONSTER_INFO& m) { return m.kind == 705 || m.kind == 706; }

void FieldMonsterPlaceListFarmSM::SetListOfKeptMonster(uint8_t sizeMask, std::list<MONSTER_INFO*>& list) {
  MONSTER_INFO* all = SynGame_GetAllMonsterInfo();
  const int n = SynGame_GetMonsterNum();
  std::vector<MONSTER_INFO*> kept;
  // The list receives pointers into the game's own monster array, not copies. Entries with uid 0
  // are skipped, and at most the first 1000 are looked at.
  for (int i = 0; all != nullptr && i < n && i < 1000; ++i) {
    MONSTER_INFO& m = all[i];
    if (m.uid == 0 || SynGame_GetMonsterAssign(m.uid) != 2 || CheckMnsKindCustomMonster(m)) continue;
    if (!inMask(SynGame_GetMonsterDataSize(m.kind, &m.optional_feat), sizeMask)) continue;
    kept.push_back(&m);
  }
  Shuffle(&kept);
  list.insert(list.end(), kept.begin(), kept.end());
}

MONSTER_INFO* FieldMonsterPlaceListFarmSM::DrawLotsFarm(std::list<MONSTER_INFO*>& list, uint8_t sizeMask,
                                                        uint8_t positionMask) {
  // Each fitting monster has a 30 in 100 chance per pass, and the third pass takes the first
  // fitting one whatever the roll. Null therefore means that nothing in the list fits both masks.
  // The monster returned has left the list, so it cannot be drawn twice.
  for (int pass = 0; pass < 3; ++pass) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      MONSTER_INFO* m = *it;
      if (!inMask(SynGame_GetMonsterDataSize(m->kind, &m->optional_feat), sizeMask)) continue;
      if (!inMask(EnmyKind_GetFarmPos(m->kind, &m->optional_feat), positionMask)) continue;
      const bool take = Vop::Random::RandInt(100) < 30;
      if (take || pass == 2) {
        list.erase(it);
        return m;
      }
    }
  }
  return nullptr;
}

void FieldMonsterPlaceListFarmSM::AddEncountData(int16_t kind, int16_t route, float rotationY, const OPTIONAL_FEAT* traits) {
  if (!mEncountData) return;
  // The id continues from the row count, starting at 1 on empty data, and links the three records
  // written below.
  const int16_t id = static_cast<int16_t>(mEncountData->GetEncountNum() + 1);
  FieldEncountData::ENCOUNT_TABLE_DATA row{};
  row.id = id;
  row.groupMonsterId = id;
  row.route = route;
  // Turns the monster to face opposite to the point's rotation, wrapped once: 270 becomes 450,
  // then 90.
  float dir = rotationY + 180.0f;
  if (dir >= 360.0f) dir -= 360.0f;
  for (FieldEncountData::SCHEDULE_DATA& b : row.schedule) {
    b.appearType = 1;
    b.direction = dir;
    b.mainAIFine = b.mainAIBad = 1;
  }
  mEncountData->AddEncountData(row);
  FieldEncountData::GROUP_MONSTER_DATA g{};
  g.id = id;
  g.waitFormation = 1;
  g.moveFormation = 1;
  g.speed = 1.0f;
  g.moveRadius = 50;
  g.member[0].singleId = static_cast<uint16_t>(id);
  g.member[0].scale = traits != nullptr ? BattleCharacter::GetOptionalScale(kind, traits, nullptr) : 1.0f;
  mEncountData->AddGroupMonsterData(g);
  FieldEncountData::SINGLE_MONSTER_DATA s{};
  s.id = id;
  s.kind = kind;
  s.cautSearchType = 12;
  s.ecoSearchType = 12;
  s.moveType = 1;
  if (EnmyKind_GetFarmPos(kind, traits) == 1) s.heightOfs = 60;
  mEncountData->AddSingleMonsterData(s);
}

void FieldMonsterPlaceListFarmSM::AddEncountData_M(int16_t kind, int16_t route, const OPTIONAL_FEAT* traits) {
  if (mPosData == nullptr) return;
  std::vector<int> points;
  mPosData->GetNullListRoute(&points, route, nullptr);
  const FieldObjectPosData::OBJECT_POS_DATA* d = points.empty() ? nullptr : mPosData->GetNullData(points.front());
  if (d != nullptr) AddEncountData(kind, d->pointId, d->rot.y, traits);
}

void FieldMonsterPlaceListFarmSM::AddEncountData_Area(const std::vector<MONSTER_INFO*>& monsters, uint8_t areaMask,
                                                      int16_t excludedRoute) {
  if (mPosData == nullptr || monsters.empty()) return;
  // Limits how many points may be passed over at random, so that the monsters do not run out of
  // places. With two monsters and no excluded route the limit is 3, which leaves two of five
  // points; an excluded route takes one point away, so the limit drops to 2.
  int skips = 4 - static_cast<int>(monsters.size()) + (excludedRoute == 0 ? 1 : 0);
  std::size_t next = 0;
  for (const FieldObjectPosData::OBJECT_POS_DATA& d : mPosData->monsterNulls) {
    if (next >= monsters.size()) break;
    if (!inMask(d.index, areaMask) || d.pointId == excludedRoute) continue;
    if (skips > 0 && Vop::Random::RandInt(5) == 0) {
      --skips;
      continue;
    }
    const MONSTER_INFO* m = monsters[next++];
    AddEncountData(m->kind, d.pointId, d.rot.y, &m->optional_feat);
  }
}

void FieldMonsterPlaceListFarmSM::Create() {
  std::list<MONSTER_INFO*> list;
  SetListOfKeptMonster(3, list);
  if (Vop::Random::RandInt(2) != 0 && list.size() >= 2) list.reverse();
  if (mHooks.useBattleModels) mHooks.useBattleModels(true);
  std::vector<int> areas = {0, 2, 3, 4};
  Shuffle(&areas);
  for (int a : areas) {
    bool giantAllowed = true;
    int large = 0;
    // Counted anew for each area, because the previous area has added its monsters to the
    // encounter data by now.
    for (int i = 0; mEncountData && i < mEncountData->GetSingleNum(); ++i) {
      const int cls = SynGame_GetMonsterDataSize(mEncountData->GetSingleMonsterDataIdx(i)->kind, nullptr);
      if (cls == 3) giantAllowed = false;
      if (cls == 2) ++large;
    }
    int largeLeft = std::max(0, 3 - large);
    uint8_t sizeMask = a == 0 ? 1 : 3;
    // Area 0 takes only size class 0 at farm position 0. The others also accept position 1, so
    // area 3 gets mask 10, which is positions 1 and 3.
    const uint8_t positionMask = a == 0 ? 1 : static_cast<uint8_t>((1u << a) | 2u);
    int units = 0;
    int16_t excluded = 0;
    std::vector<MONSTER_INFO*> monsters;
    while (units < 4) {
      MONSTER_INFO* m = DrawLotsFarm(list, sizeMask, positionMask);
      if (m == nullptr) break;
      // The size of the kind without its traits, which can differ from the size the lot was drawn
      // by.
      const int plain = SynGame_GetMonsterDataSize(m->kind, nullptr);
      if (plain == 3) {
        // The refused monster has already left the list, so the loop still ends, and later areas
        // cannot draw it either.
        if (!giantAllowed) continue;
        giantAllowed = false;
      } else if (plain == 2) {
        if (largeLeft == 0) continue;
        --largeLeft;
      }
      // A class 1 monster costs two of the area's four units and closes the mask to further ones,
      // leaving room for two of class 0.
      if (SynGame_GetMonsterDataSize(m->kind, &m->optional_feat) == 1) {
        units += 2;
        sizeMask = static_cast<uint8_t>(sizeMask & ~2u);
        // Areas 3 and 4 have a fixed route for their class 1 monster. It is entered at once, and
        // the route is then kept from the area's other monsters.
        if (a == 4 || a == 3) {
          excluded = static_cast<int16_t>(a == 4 ? 19 : 15);
          AddEncountData_M(m->kind, excluded, &m->optional_feat);
        } else {
          monsters.push_back(m);
        }
      } else {
        units += 1;
        monsters.push_back(m);
        // At three units a class 1 monster would bring the total to five.
        if (units > 2) sizeMask = static_cast<uint8_t>(sizeMask & ~2u);
      }
    }
    AddEncountData_Area(monsters, static_cast<uint8_t>(1u << a), excluded);
  }
}

void FieldMonsterPlaceListFarmSM::placeOn(const std::vector<int>& pointIndices, std::vector<GENERATE>* generated,
                                          const Context& ctx) {
  if (generated == nullptr || !mEncountData || mPosData == nullptr) return;
  for (int idx : pointIndices) {
    const FieldObjectPosData::OBJECT_POS_DATA* d = mPosData->GetNullData(idx);
    if (d == nullptr || (ctx.prohibited && ctx.prohibited(d->pos))) continue;
    for (int i = 0; i < mEncountData->GetEncountNum(); ++i) {
      const FieldEncountData::ENCOUNT_TABLE_DATA* row = mEncountData->GetEncountMonsterDataIdx(i);
      // Rows meet points through the route, which holds the point's id. A point already in the
      // generated list is left alone, and the break gives each point at most one monster.
      if (row == nullptr || row->route != d->pointId || IsPointIndexPlaced(*generated, idx)) continue;
      const float dist = Distance(d->pos, ctx.playerPos);
      if (dist > static_cast<float>(GetmPlacementDistance())) continue;
      GENERATE g;
      g.pointIndex = idx;
      g.route = row->route;
      g.encountId = row->id;
      g.groupMonsterId = row->groupMonsterId;
      g.distance = dist;
      generated->push_back(g);
      break;
    }
  }
}

void FieldMonsterPlaceListFarmSM::Placement(const std::vector<POINT>& points, std::vector<GENERATE>* generated,
                                            const Context& ctx) {
  std::vector<int> idx;
  for (const POINT& p : points) idx.push_back(p.index);
  placeOn(idx, generated, ctx);
}
