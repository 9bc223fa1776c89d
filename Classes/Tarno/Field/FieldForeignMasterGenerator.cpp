/*
 * Chooses which roaming masters a field gets, where they stand and which parties they bring, then
 * builds and removes their objects as the player comes near or moves away. InitStage has to run
 * first, because it loads the table row and sizes the list that InitArea fills with decisions.
 * Update then steps each entry through a small load state by distance. ExitArea drops the objects
 * but leaves the decisions in the entries, while ExitStage frees the parties and the table. Access
 * to the running field goes through the callbacks of m_ctx, which may be unset.
 */
#include "Tarno/Field/FieldForeignMasterGenerator.h"

#include <algorithm>
#include <cmath>

#include "GameData/EnemyParty.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynRnd.h"
#include "Lib/VopFramework/src/Math/Angle.h"
#include "Lib/VopFramework/src/Math/Random.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldObjectPosData.h"

using Vop::Mobile::Vector3;

// Shared by all generators, so a slot's master id and point outlive the generator that drew them.
// InitArea writes them after placing an entry, and the Decide methods prefer them to a new draw
// until ResetKeepData clears them.
FieldForeignMasterGenerator::KeepData FieldForeignMasterGenerator::sKeep[KEEP_NUM];

namespace {

struct Appear {
  int type;
  bool (*test)();
  int priority;
};
// Rows must stay sorted by falling priority: AppearCandidates stops at the first row below the
// priority it has already accepted.
constexpr Appear kAppear[FieldForeignMaster::TYPE_NUM] = {
    {FieldForeignMaster::FighterMan, FieldForeignMaster::CheckAppear_FighterMan, 3},
    {FieldForeignMaster::FighterWoman, FieldForeignMaster::CheckAppear_FighterWoman, 3},
    {FieldForeignMaster::Poet, FieldForeignMaster::CheckAppear_Poet, 3},
    {FieldForeignMaster::Sailor, FieldForeignMaster::CheckAppear_Sailor, 3},
    {FieldForeignMaster::Thief, FieldForeignMaster::CheckAppear_Thief, 2},
    {FieldForeignMaster::ShintoPriest, FieldForeignMaster::CheckAppear_ShintoPriest, 2},
    {FieldForeignMaster::Mermaid, FieldForeignMaster::CheckAppear_Mermaid, 2},
    {FieldForeignMaster::Merchant, FieldForeignMaster::CheckAppear_Merchant, 1},
    {FieldForeignMaster::Bunny, FieldForeignMaster::CheckAppear_Bunny, 1},
    {FieldForeignMaster::Sorcerer, FieldForeignMaster::CheckAppear_Sorcerer, 1},
};
// Custom master ids by the key's master number.
constexpr int kCustomMaster[10] = {65, 66, 61, 109, 102, 64, 110, 76, 82, 77};

// Calls an optional callback, or gives the caller's default when it is unset; calling an empty
// std::function would throw.
template <typename F>
auto ask(const F& f, decltype(f()) unset) {
  return f ? f() : unset;
}

}  // namespace

FieldForeignMasterGenerator::FieldForeignMasterGenerator() = default;
FieldForeignMasterGenerator::~FieldForeignMasterGenerator() = default;

void FieldForeignMasterGenerator::ResetKeepData() {
  for (KeepData& k : sKeep) k.Reset();
}

// The pointer goes into m_list's storage, so it holds only until the list is resized.
FieldForeignMasterGenerator::MasterData* FieldForeignMasterGenerator::GetMasterData(int i) {
  return IsValidIdx_Master(i) ? &m_list[static_cast<std::size_t>(i)] : nullptr;
}

// Matches by address, not by content. An entry from outside the list also gives 0, so pass only
// elements of m_list.
int FieldForeignMasterGenerator::IndexOf(const MasterData* entry) const {
  for (std::size_t i = 0; i < m_list.size(); ++i) {
    if (&m_list[i] == entry) return static_cast<int>(i);
  }
  return 0;
}

bool FieldForeignMasterGenerator::CheckMasterMission() const { return ask(m_ctx.duelMission, false); }

// Gives the mode stored in the entries: 0 no master, 1 ordinary masters, 2 the single master of a
// key's duel. A key world without the duel mission gives 0, and an ordinary world gives 1 only
// once its scenario is cleared.
int FieldForeignMasterGenerator::CheckMasterWorld() const {
  if (ask(m_ctx.keyWorld, false)) return CheckMasterMission() ? 2 : 0;
  const int world = ask(m_ctx.worldId, -1);
  return m_ctx.scenarioClear && m_ctx.scenarioClear(world) ? 1 : 0;
}

// Table rows are asked for by world number plus one, so world 0 uses number 1. False means there
// is no table or no row.
bool FieldForeignMasterGenerator::SetMasterTbl(int world) {
  m_row = m_table ? m_table->GetFieldForeignMasterItemTbl(world + 1) : nullptr;
  return m_row != nullptr;
}

bool FieldForeignMasterGenerator::InitStage() {
  const int mode = CheckMasterWorld();
  if (mode == 0) return true;
  if (!m_table) m_table = std::make_unique<FieldForeignMasterItem>();
  m_table->ReadData();
  const int world = ask(m_ctx.worldId, -1);
  SetMasterTbl(world);
  if (m_list.empty()) {
    // A duel has one master, world 5 has two and the other worlds three.
    const int n = mode == 2 ? 1 : (world == 5 ? 2 : 3);
    m_list.resize(static_cast<std::size_t>(n));
    for (MasterData& e : m_list) e.mode = mode;
  }
  return true;
}

// An id of -1 marks an empty slot, which SetEnemyIdToEncountData skips.
void FieldForeignMasterGenerator::CreateParty(MasterData* entry) {
  entry->party = std::make_unique<BTLDAT_PARTY>(BTLDAT_PARTY{{-1, -1, -1, -1}});
  entry->second = std::make_unique<BTLDAT_PARTY>(BTLDAT_PARTY{{-1, -1, -1, -1}});
}

// Collects the ids of the highest priority that has a passing kind. If Poet (3) passes, the loop
// ends at Thief (2); if no row of 3 passes but Mermaid (2) does, it ends at Merchant (1). The tier
// stays 0 until the first hit, so failed rows never end the search.
std::vector<int> FieldForeignMasterGenerator::AppearCandidates(int world) {
  std::vector<int> ids;
  int tier = 0;
  for (const Appear& a : kAppear) {
    if (a.priority < tier) break;
    if (!FieldForeignMaster::CheckAppearWorld(a.type, world) || !a.test()) continue;
    ids.push_back(FieldForeignMaster::GetMasterId(a.type));
    tier = a.priority;
  }
  return ids;
}

// A kept id wins over both the entry's own id and the random pick. The NPC id is the master id
// less 3, so master 65 uses NPC 62.
void FieldForeignMasterGenerator::DecideForeignMaster(MasterData* entry, KeepData* keep) {
  if (entry == nullptr) return;
  if (entry->masterId != -1) {
    const int id = keep != nullptr && keep->masterId != -1 ? keep->masterId : entry->masterId;
    entry->masterId = id;
    entry->npcId = id - 3;
    return;
  }
  std::vector<int> ids = AppearCandidates(ask(m_ctx.worldId, -1));
  // This comes before the kept id is looked at, so with no candidates the entry stays without a
  // master.
  if (ids.empty()) return;
  FieldCustomKeyCalculator::KeyShuffle(&ids, Vop::Random::Corvane::engine());
  const int id = keep != nullptr && keep->masterId != -1 ? keep->masterId : ids.front();
  entry->masterId = id;
  entry->npcId = id - 3;
}

void FieldForeignMasterGenerator::DecideForeignMasterParty(MasterData* entry) {
  if (entry == nullptr) return;
  CreateParty(entry);
  const int world = ask(m_ctx.worldId, -1);
  // The party number starts from 100 plus ten per world, for example 130 for world 3, and the
  // random draw is added to that.
  const ENEMYPARTY_DATA* data = EnemyParty::GetEnemyPartyData(world * 10 + Vop::Random::RandIntDist(10) + 100);
  // Without data the four slots stay -1. The second party stays empty for ordinary masters either
  // way.
  if (data == nullptr) return;
  for (int k = 0; k < 4; ++k) entry->party->id[k] = data->enemy[k];
}

// Finds a point on the current map and copies its position and heading. The entry's mapId is
// written last and is what marks it as placed; when a new point is needed it is first set to -1,
// so an early return leaves the entry unplaced.
void FieldForeignMasterGenerator::DecideForeignMasterPos(MasterData* entry, KeepData* keep) {
  if (entry == nullptr) return;
  const FieldObjectPosData* points = m_ctx.points ? m_ctx.points() : nullptr;
  const int map = ask(m_ctx.currentMap, -1);
  int point = entry->point;
  if (point == -1) {
    entry->mapId = -1;
    if (points == nullptr || points->normalMasterNulls.empty()) return;
    // Points held by other entries on this same map are excluded, so a fresh draw can't put two
    // masters on one spot. Entries placed on other maps don't count, as their point numbers belong
    // to those maps.
    std::vector<int> used;
    for (const MasterData& e : m_list) {
      if (&e != entry && e.mapId == map && e.point != -1) used.push_back(e.point);
    }
    std::vector<int> free;
    points->GetMasterNullList(&free, &used);
    if (free.empty()) {
      entry->point = -1;
      return;
    }
    for (int k = 0; k < 10; ++k) FieldCustomKeyCalculator::KeyShuffle(&free, Vop::Random::Corvane::engine());
    point = free.front();
  }
  // The kept point replaces the drawn one, but only if the slot also kept a master id.
  if (keep != nullptr && keep->point != -1 && keep->masterId != -1) point = keep->point;
  const FieldObjectPosData::OBJECT_POS_DATA* p = points != nullptr ? points->GetNormalForeignMasterNullData(point) : nullptr;
  if (p == nullptr) return;
  entry->point = point;
  entry->pos = p->pos;
  // Point data holds degrees, while the entry's heading is in radians.
  entry->dir = Vop::Deg2Rad(p->rot.y);
  entry->mapId = map;
}

void FieldForeignMasterGenerator::ElectionCustomMaster(MasterData* entry) {
  if (entry == nullptr) return;
  // Reset would lose the mode, which InitArea still needs to choose the custom branch.
  const int mode = entry->mode;
  entry->Reset();
  entry->mode = mode;
  const int no = ask(m_ctx.customMasterNo, 0);
  // A number outside 0 to 9 falls back to the first id, 65.
  const int id = kCustomMaster[no >= 0 && no < 10 ? no : 0];
  entry->masterId = id;
  entry->npcId = id - 3;
  CreateParty(entry);
  if (m_ctx.customParties) m_ctx.customParties(entry->party.get(), entry->second.get());
}

void FieldForeignMasterGenerator::DecideCustomMasterPos(MasterData* entry) {
  if (entry == nullptr) return;
  entry->mapId = -1;
  const FieldObjectPosData* points = m_ctx.points ? m_ctx.points() : nullptr;
  const int n = points != nullptr ? static_cast<int>(points->masterNulls.size()) : 0;
  if (n == 0) {
    entry->pos = Vector3();
    entry->dir = 0.0f;
    entry->point = 0;
  } else {
    int index = 0;
    // With a single point there is nothing to draw, and index 0 is used.
    if (n >= 2) {
      SynRnd_SetRandSeed(static_cast<unsigned int>(SynRnd_TimeSeed()));
      index = Vop::Random::RandInt(n);
    }
    const FieldObjectPosData::OBJECT_POS_DATA* p = points->GetForeignMasterNullData(index);
    if (p != nullptr) {
      entry->pos = p->pos;
      entry->dir = Vop::Deg2Rad(p->rot.y);
      entry->point = index;
    }
  }
  entry->mapId = ask(m_ctx.currentMap, -1);
}

// The test against -1 matters when the current map is unknown: that is also -1 and would otherwise
// match an unplaced entry.
bool FieldForeignMasterGenerator::IsPlacementMap(const MasterData* entry) const {
  return entry != nullptr && entry->mapId != -1 && entry->mapId == ask(m_ctx.currentMap, -1);
}

// Straight-line distance with height included. An unknown player position counts as infinitely
// far, so nothing gets built and a live master is sent to deletion.
float FieldForeignMasterGenerator::DistToPlayer(const MasterData* entry) const {
  Vector3 p;
  if (!m_ctx.playerPos || !m_ctx.playerPos(&p)) return INFINITY;
  const Vector3 v = p - entry->pos;
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

bool FieldForeignMasterGenerator::CheckInitPosNear(const MasterData* entry) const {
  return entry != nullptr && IsPlacementMap(entry) && entry->decided != 0 && entry->point != -1 &&
         DistToPlayer(entry) < CREATE_DIST;
}

// Builds the object at once if its NPC model has a load slot; on failure loadState is left
// unchanged.
bool FieldForeignMasterGenerator::CreateForeignMaster(MasterData* entry) {
  if (entry == nullptr || m_ctx.objects == nullptr) return false;
  const int index = IndexOf(entry);
  const int slot = m_ctx.startLoadNpc ? m_ctx.startLoadNpc(entry->npcId, false) : -1;
  if (slot == -1) return false;
  auto made = std::make_unique<FieldForeignMaster>(entry->npcId);
  FieldForeignMaster* master = made.get();
  // Ownership moves to the object manager here. The raw pointer may be used afterwards only
  // because a result of -1 returns first.
  const int obj = m_ctx.objects->AddForeignMaster(std::move(made), slot);
  if (obj == -1) return false;
  entry->objIndex = obj;
  master->setActive(true);
  master->initPos(entry->pos, true);
  master->setDir(entry->dir);
  // The master gets plain pointers to parties that the entry goes on owning.
  master->SetData(FieldForeignMaster::GetType(entry->masterId), m_row, entry->party.get(), entry->second.get(), index);
  entry->loadState = 2;
  return true;
}

void FieldForeignMasterGenerator::SetEnemyIdToEncountData(const MasterData* entry) {
  if (entry == nullptr || !m_ctx.readEnemyParams) return;
  std::vector<int> ids;
  for (int k = 0; k < 4; ++k) {
    if (entry->party && entry->party->id[k] != -1) ids.push_back(entry->party->id[k]);
    if (entry->second && entry->second->id[k] != -1) ids.push_back(entry->second->id[k]);
  }
  m_ctx.readEnemyParams(ids);
}

bool FieldForeignMasterGenerator::InitArea() {
  // Once the masters have gone away, this flag turns every later area start into a clearing of the
  // list.
  if (SynGame_GetEvtBitFlg(kLeftFlag) != 0) {
    SetInvForeignMaster();
    return true;
  }
  for (std::size_t i = 0; i < m_list.size(); ++i) {
    MasterData& e = m_list[i];
    if (e.mode == 0) continue;
    m_placing = static_cast<int>(i);
    KeepData* keep = i < KEEP_NUM ? &sKeep[i] : nullptr;
    const FieldObjectPosData* points = m_ctx.points ? m_ctx.points() : nullptr;
    // The kind and party are drawn once per entry; later areas reuse them until the entry is
    // invalidated.
    if (e.decided == 0) {
      if (e.mode == 1) {
        const int mode = e.mode;
        e.Reset();
        e.mode = mode;
        DecideForeignMaster(&e, keep);
        DecideForeignMasterParty(&e);
      } else {
        ElectionCustomMaster(&e);
      }
      e.decided = 1;
    }
    if (e.mapId == -1) {
      if (e.mode == 1 && e.masterId != -1 && points != nullptr && !points->normalMasterNulls.empty()) {
        DecideForeignMasterPos(&e, keep);
      } else if (e.mode == 2 && points != nullptr && !points->masterNulls.empty()) {
        DecideCustomMasterPos(&e);
      }
      if (e.mapId == -1) continue;
    }
    // An entry placed on another map keeps its place there and is skipped here.
    if (!IsPlacementMap(&e)) continue;
    if (m_list.empty() || CheckInitPosNear(&m_list.front())) {
      e.created = CreateForeignMaster(&e) ? 1 : 0;
    } else {
      // State 0 with nothing created is what CheckPlacementDist needs to start loading the master
      // later.
      e.created = 0;
      e.loadState = 0;
    }
    // Done even when the object isn't built yet, so the enemy data and the prohibited area are
    // already there when it appears.
    SetEnemyIdToEncountData(&e);
    if (m_ctx.addProhibitedArea) e.prohibited = m_ctx.addProhibitedArea(e.pos, PROHIBITED_RADIUS);
    if (keep != nullptr) {
      keep->masterId = e.masterId;
      keep->point = e.point;
    }
  }
  m_placing = -1;
  return true;
}

void FieldForeignMasterGenerator::DeleteObject(MasterData* entry) {
  if (entry->objIndex != -1 && m_ctx.objects != nullptr) m_ctx.objects->DeleteForeignMaster(entry->objIndex);
  entry->objIndex = -1;
}

// One step per update: 0 waits for the player to come near, 1 waits for the model, 2 is standing,
// 3 deletes and returns to 0.
void FieldForeignMasterGenerator::CheckPlacementDist(MasterData* entry) {
  if (entry == nullptr) return;
  // This is where the object of an invalidated entry is removed, since SetInvForeignMaster clears
  // the ids but not objIndex.
  if (entry->masterId == -1 || entry->point == -1) {
    DeleteObject(entry);
    return;
  }
  if (!IsPlacementMap(entry)) return;
  const float d = DistToPlayer(entry);
  switch (entry->loadState) {
    case 0:
      if (entry->created == 0 && d < CREATE_DIST) {
        if (m_ctx.startLoadNpc) m_ctx.startLoadNpc(entry->npcId, true);
        entry->loadState = 1;
      }
      break;
    case 1:
      if (m_ctx.waitLoadNpc && m_ctx.waitLoadNpc(entry->npcId) != -1) {
        entry->created = CreateForeignMaster(entry) ? 1 : 0;
        entry->loadState = 2;
      }
      break;
    case 2:
      if (entry->created != 0 && d > DELETE_DIST) entry->loadState = 3;
      break;
    case 3:
      DeleteObject(entry);
      entry->loadState = 0;
      entry->created = 0;
      break;
    default:
      break;
  }
}

void FieldForeignMasterGenerator::Update() {
  // An unset callback counts as running.
  if (!ask(m_ctx.placementRunning, true)) return;
  for (MasterData& e : m_list) CheckPlacementDist(&e);
}

void FieldForeignMasterGenerator::SetInvForeignMaster(MasterData* entry) {
  if (entry == nullptr) return;
  entry->masterId = -1;
  entry->npcId = -1;
  entry->loadState = 0;
  entry->decided = 0;
  entry->created = 0;
  entry->point = -1;
  entry->party.reset();
  entry->second.reset();
}

void FieldForeignMasterGenerator::SetInvForeignMaster() {
  for (MasterData& e : m_list) SetInvForeignMaster(&e);
}

// Dismisses all masters and lifts their prohibited areas. Each handle is set to -1 so that a
// second call can't erase it again.
void FieldForeignMasterGenerator::GoAwayMaster() {
  SetInvForeignMaster();
  for (MasterData& e : m_list) {
    if (e.prohibited != -1 && m_ctx.eraseProhibitedArea) m_ctx.eraseProhibitedArea(e.prohibited);
    e.prohibited = -1;
  }
  SynGame_SetEvtBitFlg(kLeftFlag, 1);
}

// Master id, party, point and map survive, so coming back to the same map brings back the same
// master in the same place. Indexes are just forgotten, because the manager deletes all its
// masters together below.
void FieldForeignMasterGenerator::ExitArea() {
  for (MasterData& e : m_list) {
    e.created = 0;
    e.objIndex = -1;
    if (e.loadState != 0) e.loadState = 0;
  }
  if (m_ctx.objects != nullptr) {
    m_ctx.objects->DeleteForeignMasterAll();
    m_ctx.objects->DeleteNpcAll();
  }
  if (m_ctx.releaseNpcs) m_ctx.releaseNpcs();
}

void FieldForeignMasterGenerator::ExitStage() {
  for (MasterData& e : m_list) {
    e.party.reset();
    e.second.reset();
    // Mode 0 makes InitArea pass over the entry.
    e.mode = 0;
  }
  m_table.reset();
  // The row was obtained from the table, so it is dropped along with it.
  m_row = nullptr;
}
