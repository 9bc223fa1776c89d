/*
 * Owns the objects of a field scene in lists of slots and drives their creation, per-frame update,
 * fading, pausing and removal. Adding hands the object this scene, where it takes one, and
 * initialises it before it is stored; deleting calls exit and leaves the slot empty, so the other
 * slot numbers stay valid. Monsters live inside groups, so searches over them use a flattened
 * index that is rebuilt on demand and also filed in a grid of cells on x and z. Changes to a
 * monster's box come back through MoveHitBoundsChanged, which refiles that one entry. Map
 * collision queries are passed on to the map hit object.
 */
#include "Tarno/Field/FieldObjectManager.h"

#include <algorithm>
#include <cmath>

#include "GameData/SynGameFlag.h"
#include "Mobile/Animation/Camera.h"
#include "Tarno/Field/FieldCustomMonster.h"
#include "Tarno/Field/FieldItem.h"
#include "Tarno/Field/FieldMapHit.h"
#include "Tarno/Field/FieldResManager.h"

namespace {

// The first empty place takes the object; else it goes to the end.
template <typename T>
int addVector(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> object) {
  // Reuse keeps the list from growing as objects come and go: with slots 0 to 3 and slot 1
  // deleted, the next object gets 1, not 4. A slot number is therefore good only while its object
  // lives.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) {
      list[i] = std::move(object);
      return static_cast<int>(i);
    }
  }
  list.push_back(std::move(object));
  return static_cast<int>(list.size()) - 1;
}

// A negative slot, one past the end and an emptied one give the same null, so callers need a
// single check.
template <typename T>
T* slotOf(const std::vector<std::unique_ptr<T>>& list, int slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(slot)].get();
}

// The object is still in its slot while exit runs, so lookups made from there can find it. The
// list is not shortened, which would shift the later slots. Deleting an empty or invalid slot does
// nothing.
template <typename T>
void deleteOne(std::vector<std::unique_ptr<T>>& list, int slot) {
  T* object = slotOf(list, slot);
  if (object == nullptr) return;
  object->exit();
  list[static_cast<std::size_t>(slot)].reset();
}

template <typename T>
void deleteAll(std::vector<std::unique_ptr<T>>& list) {
  // Runs from the last slot to the first; testing before the decrement lets the unsigned index end
  // at 0 without wrapping.
  for (std::size_t i = list.size(); i-- > 0;) {
    if (list[i]) {
      list[i]->exit();
      list[i].reset();
    }
  }
  // Only here do the slots themselves disappear, so numbering starts at 0 again.
  list.clear();
}

void deleteSingle(std::unique_ptr<FieldObject>& object) {
  if (!object) return;
  object->exit();
  object.reset();
}

void markIcons() { SynGame_SetEvtBitFlg(FieldObjectManager::kObjectIconFlag, 1); }

// Re-reads the list each time round, so objects added behind the current place are visited.
template <typename T, typename F>
void forEachActive(const std::vector<std::unique_ptr<T>>& list, F&& step) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The pointer is copied out first: if the step adds an object and the vector reallocates, the
    // object itself stays where it is.
    T* object = list[i].get();
    if (object != nullptr && object->isActive()) step(*object);
  }
}

}  // namespace

FieldObjectManager::FieldObjectManager() {
  // These are starting capacities, not limits; the lists remain empty and may grow past them.
  m_groups.reserve(100);
  m_gimmicks.reserve(80);
  m_npcs.reserve(32);
  m_items.reserve(209);
  m_surfaces.reserve(24);
  m_masters.reserve(3);
}

// The source is asked on each call, so a change of camera shows at once. With no source, or when
// it returns null, the stored eye position is used.
Vop::Mobile::Vector3 FieldObjectManager::GetCameraEye() const {
  const Vop::Mobile::Base::CameraBase* camera = m_cameraSource ? m_cameraSource() : nullptr;
  return camera != nullptr ? camera->GetPosition() : m_eye;
}

Vop::Mobile::Vector3 FieldObjectManager::GetCameraTarget() const {
  const Vop::Mobile::Base::CameraBase* camera = m_cameraSource ? m_cameraSource() : nullptr;
  return camera != nullptr ? camera->GetTarget() : m_view.target;
}

// Destroying the lists alone would free the objects without exit, so each list is emptied by hand
// while the manager's members still exist. NPCs, gimmicks and monster groups leave before the tera
// and the player.
FieldObjectManager::~FieldObjectManager() {
  DeleteNpcAll();
  DeleteGimmickAll();
  DeleteMonsterGroupAll();
  DeleteTera();
  DeletePlayer();
  DeleteItemAll();
  DeleteObjectSurfaceAll();
  DeleteForeignMasterAll();
}

// The player must not be null. It reaches m_player only after init, so code run from init does not
// find it there yet.
int FieldObjectManager::AddPlayer(std::unique_ptr<FieldObject> player, int arg) {
  player->setScene(this);
  // The player's action icons clone these models when it initialises.
  if (m_res != nullptr) {
    m_res->StartLoadActionIcon();
    m_res->WaitLoadActionIcon();
  }
  player->init(arg);
  m_player = std::move(player);
  return 0;
}

// Takes a player that stays owned by the caller. It must outlive its stay here, because
// DeletePlayer calls exit on it through the kept pointer.
int FieldObjectManager::AddPlayer(FieldObject& player, int arg) {
  DeletePlayer();
  player.setScene(this);
  player.init(arg);
  m_lentPlayer = &player;
  return 0;
}

// Only the scene is set; no init runs here.
void FieldObjectManager::AddTera(std::unique_ptr<FieldObject> tera) {
  tera->setScene(this);
  m_tera = std::move(tera);
}

// The group is not given the scene here. Members that do not belong to this scene are still
// searched, but fileMonster keeps them off the grid.
int FieldObjectManager::AddMonsterGroup(std::unique_ptr<FieldMonsterGroup> group) {
  markIcons();
  group->init();
  // Comparing pointers and counts would not be enough: a new group may be allocated at a freed
  // one's address with the same number of monsters and look unchanged.
  m_monsterIndex.stale = true;
  return addVector(m_groups, std::move(group));
}

int FieldObjectManager::AddGimmick(std::unique_ptr<FieldObject> gimmick, int arg) {
  markIcons();
  gimmick->setScene(this);
  gimmick->init(arg);
  return addVector(m_gimmicks, std::move(gimmick));
}

int FieldObjectManager::AddNpc(std::unique_ptr<FieldNpc> npc, int arg) {
  npc->setScene(this);
  npc->init(arg);
  return addVector(m_npcs, std::move(npc));
}

// Custom monsters share the NPC list, so the returned slot belongs to GetNpc and DeleteNpc, and
// they are not part of LIST_MONSTER.
int FieldObjectManager::AddCustomMonster(std::unique_ptr<FieldCustomMonster> monster, const int* parts,
                                         const Vop::Mobile::FloatColor* colours) {
  monster->setScene(this);
  monster->Init(parts, colours);
  return addVector(m_npcs, std::unique_ptr<FieldNpc>(std::move(monster)));
}

int FieldObjectManager::AddItem(std::unique_ptr<FieldObject> item, int arg) {
  markIcons();
  item->setScene(this);
  item->init(arg);
  return addVector(m_items, std::move(item));
}

int FieldObjectManager::AddObjectSurface(std::unique_ptr<FieldObject> surface, int arg) {
  surface->setScene(this);
  surface->init(arg);
  return addVector(m_surfaces, std::move(surface));
}

int FieldObjectManager::AddForeignMaster(std::unique_ptr<FieldObject> master, int arg) {
  master->setScene(this);
  master->init(arg);
  return addVector(m_masters, std::move(master));
}

// Handles both kinds of player. The owned one is destroyed, while the lent one gets exit, loses
// its link to this scene and stays with its owner.
void FieldObjectManager::DeletePlayer() {
  deleteSingle(m_player);
  if (m_lentPlayer == nullptr) return;
  m_lentPlayer->exit();
  m_lentPlayer->setScene(nullptr);
  m_lentPlayer = nullptr;
}
void FieldObjectManager::DeleteTera() { deleteSingle(m_tera); }

void FieldObjectManager::DeleteMonsterGroup(int slot) {
  markIcons();
  // Should exit search for monsters and rebuild the index too early, the emptied slot differs from
  // the recorded group pointer and forces another rebuild.
  m_monsterIndex.stale = true;
  deleteOne(m_groups, slot);
}

void FieldObjectManager::DeleteGimmick(int slot) {
  markIcons();
  deleteOne(m_gimmicks, slot);
}

void FieldObjectManager::DeleteNpc(int slot) { deleteOne(m_npcs, slot); }

void FieldObjectManager::DeleteItem(int slot) {
  markIcons();
  deleteOne(m_items, slot);
}

void FieldObjectManager::DeleteObjectSurface(int slot) { deleteOne(m_surfaces, slot); }
void FieldObjectManager::DeleteForeignMaster(int slot) { deleteOne(m_masters, slot); }
void FieldObjectManager::DeleteNpcAll() { deleteAll(m_npcs); }
void FieldObjectManager::DeleteGimmickAll() { deleteAll(m_gimmicks); }
void FieldObjectManager::DeleteMonsterGroupAll() {
  m_monsterIndex.stale = true;
  deleteAll(m_groups);
}
void FieldObjectManager::DeleteItemAll() { deleteAll(m_items); }
void FieldObjectManager::DeleteObjectSurfaceAll() { deleteAll(m_surfaces); }
void FieldObjectManager::DeleteForeignMasterAll() { deleteAll(m_masters); }

FieldNpc* FieldObjectManager::GetNpc(int slot) const { return slotOf(m_npcs, slot); }
FieldObject* FieldObjectManager::GetGimmick(int slot) const { return slotOf(m_gimmicks, slot); }
FieldObject* FieldObjectManager::GetItem(int slot) const { return slotOf(m_items, slot); }
FieldObject* FieldObjectManager::GetObjectSurface(int slot) const { return slotOf(m_surfaces, slot); }
FieldObject* FieldObjectManager::GetForeignMaster(int slot) const { return slotOf(m_masters, slot); }
FieldMonsterGroup* FieldObjectManager::GetMonsterGroup(int slot) const { return slotOf(m_groups, slot); }

void FieldObjectManager::Update() {
  if (!running()) return;
  // A lent player is updated by its owner in the owner's frame order.
  if (m_player) m_player->update();
  if (m_tera) m_tera->update();
  for (std::size_t i = 0; i < m_groups.size(); ++i) {
    if (m_groups[i] && m_groups[i]->IsGroupActive()) m_groups[i]->update();
  }
  // Runs once per frame after all groups have updated, as PlayNpcSE does after the NPCs and
  // masters.
  if (m_monsterSePlay) m_monsterSePlay();
  const auto update = [](FieldObject& o) { o.update(); };
  forEachActive(m_gimmicks, update);
  forEachActive(m_npcs, update);
  forEachActive(m_masters, update);
  FieldNpc::PlayNpcSE(m_sePlay);
  forEachActive(m_items, update);
  forEachActive(m_surfaces, update);
}

// Asks GetPlayer, whereas Update touches only the owned m_player. The demo state is stored before
// any object fades; monster groups and surfaces get no call here.
void FieldObjectManager::UpdateAlpha(bool demo) {
  if (!running()) return;
  m_demo = demo;
  if (FieldObject* player = GetPlayer()) player->updateAlpha();
  if (m_tera) m_tera->updateAlpha();
  const auto fade = [](FieldObject& o) { o.updateAlpha(); };
  forEachActive(m_gimmicks, fade);
  forEachActive(m_npcs, fade);
  forEachActive(m_items, fade);
  forEachActive(m_masters, fade);
}

// Works even when the scene is not running. Only objects active at the time of the call are told,
// and surfaces are left out.
void FieldObjectManager::Pause(bool on) {
  if (FieldObject* player = GetPlayer()) player->pause(on);
  if (m_tera) m_tera->pause(on);
  for (std::size_t i = 0; i < m_groups.size(); ++i) {
    if (m_groups[i] && m_groups[i]->IsGroupActive()) m_groups[i]->pause(on);
  }
  const auto pause = [on](FieldObject& o) { o.pause(on); };
  forEachActive(m_gimmicks, pause);
  forEachActive(m_npcs, pause);
  forEachActive(m_items, pause);
  forEachActive(m_masters, pause);
}

FieldObjectScene::MoveResult FieldObjectManager::MoveHitNear(const Vop::Mobile::Vector3& from,
                                                             const Vop::Mobile::Vector3& move, uint32_t mask,
                                                             Vop::Mobile::Vector3* out,
                                                             FieldMapHitDefs::HIT_PRIM_ID* prim) {
  MoveResult r;
  FieldMapHit* hit = mapHit();
  if (hit == nullptr) return r;
  // Failure data stays in the map hit object between calls, so it is cleared first and copied into
  // the result straight after the move.
  hit->ClearFailureParam();
  r.ok = hit->MoveHitNear(from, move, mask, out, prim, 0.0f);
  r.failureFlags = hit->GetFailureFlags();
  r.failureKey = hit->GetFailureKey();
  return r;
}

// Counts slots, not living objects, for the vector lists: three NPCs with slot 1 deleted still
// give 3, and GetObject then returns null for index 1.
std::size_t FieldObjectManager::GetObjectCount(ObjectList list) const {
  switch (list) {
    case LIST_NPC: return m_npcs.size();
    case LIST_FOREIGN_MASTER: return m_masters.size();
    case LIST_ITEM: return m_items.size();
    case LIST_PLAYER: return GetPlayer() != nullptr ? 1 : 0;
    case LIST_MONSTER: refreshMonsterIndex(); return m_monsterIndex.entries.size();
  }
  return 0;
}

FieldObject* FieldObjectManager::GetObject(ObjectList list, std::size_t index) const {
  switch (list) {
    case LIST_NPC: return index < m_npcs.size() ? m_npcs[index].get() : nullptr;
    case LIST_FOREIGN_MASTER: return index < m_masters.size() ? m_masters[index].get() : nullptr;
    case LIST_ITEM: return index < m_items.size() ? m_items[index].get() : nullptr;
    case LIST_PLAYER: return index == 0 ? GetPlayer() : nullptr;
    case LIST_MONSTER:
      // Members are counted group by group in list order.
      refreshMonsterIndex();
      return index < m_monsterIndex.entries.size() ? m_monsterIndex.entries[index].object : nullptr;
  }
  return nullptr;
}

// The callback gets the position in the flattened monster list, the same index GetObject takes.
FieldObject* FieldObjectManager::FindObject(ObjectList list, FindCallback callback, void* accept) const {
  if (list != LIST_MONSTER) return FieldObjectScene::FindObject(list, callback, accept);
  refreshMonsterIndex();
  const std::vector<MonsterIndex::Entry>& entries = m_monsterIndex.entries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (callback(accept, entries[i].object, i)) return entries[i].object;
  }
  return nullptr;
}

namespace {

constexpr float kCellSide = 64.0f;
// Boxes beyond this (or not finite) stay off the grid; queries beyond it walk the list.
constexpr float kGridLimit = 1.0e7f;
// A query spanning more cells than this walks the list instead.
constexpr long kMaxQueryCells = 64;

// Both comparisons are false for NaN, so it is rejected too. The limit also keeps the cell number
// small enough for the cast to int32_t.
bool onGrid(float v) { return v > -kGridLimit && v < kGridLimit; }
// Floor, not truncation, keeps cells equally wide across zero: -1 falls in cell -1 and 63 in cell
// 0, where truncation would put both in 0.
int32_t cellOf(float v) { return static_cast<int32_t>(std::floor(v / kCellSide)); }
// The casts through uint32_t stop a negative z from sign-extending over the x half.
uint64_t cellKey(int32_t x, int32_t z) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
}
constexpr int kBucketBits = 10;
// Keeps the top 10 bits of the product, giving 0 to 1023, which matches the size of heads.
// Different cells can share a bucket, so readers must compare the full key.
std::size_t bucketOf(uint64_t cell) { return static_cast<std::size_t>((cell * 0x9E3779B97F4A7C15ull) >> (64 - kBucketBits)); }

}  // namespace

// Brings the flattened list up to date and returns early when nothing changed. The recorded shape,
// a pointer and a monster count per group, catches groups that gain or lose members without
// setting stale. Groups of 3, none and 2 monsters give slots 0 to 4, the last group starting at 3.
void FieldObjectManager::refreshMonsterIndex() const {
  MonsterIndex& ix = m_monsterIndex;
  if (!ix.stale && ix.shape.size() == m_groups.size()) {
    bool same = true;
    for (std::size_t g = 0; g < m_groups.size() && same; ++g) {
      const FieldMonsterGroup* group = m_groups[g].get();
      same = ix.shape[g].first == group && ix.shape[g].second == (group != nullptr ? group->GetMonsterCount() : 0);
    }
    if (same) return;
  }
  ix.entries.clear();
  ix.shape.clear();
  ix.heads.assign(std::size_t{1} << kBucketBits, -1);
  ix.loose.clear();
  // The reach only grows between rebuilds, so this is the one place it can shrink.
  ix.reach = 0.0f;
  for (const std::unique_ptr<FieldMonsterGroup>& g : m_groups) {
    const std::size_t n = g ? g->GetMonsterCount() : 0;
    ix.shape.emplace_back(g.get(), n);
    for (std::size_t i = 0; i < n; ++i) {
      MonsterIndex::Entry e;
      e.object = g->GetMonster(i);
      ix.entries.push_back(e);
    }
  }
  for (std::size_t i = 0; i < ix.entries.size(); ++i) {
    if (FieldObject* o = ix.entries[i].object) o->setSceneSlot(static_cast<int>(i));
    fileMonster(static_cast<int>(i));
  }
  ix.stale = false;
}

// Puts an entry either at the head of its bucket's chain or in the loose list, never both. Filing
// uses only the cell of the box's minimum corner, so a monster has one place however large it is;
// reach makes up for that in queries.
void FieldObjectManager::fileMonster(int slot) const {
  MonsterIndex& ix = m_monsterIndex;
  MonsterIndex::Entry& e = ix.entries[static_cast<std::size_t>(slot)];
  // Only an object of this scene tells it of its box changes.
  const HitObj::BoxParam* box =
      e.object != nullptr && e.object->isInScene(this) ? e.object->moveHitBounds() : nullptr;
  e.filed = box != nullptr && onGrid(box->minX) && onGrid(box->maxX) && onGrid(box->minZ) && onGrid(box->maxZ);
  if (!e.filed) {
    ix.loose.push_back(slot);
    return;
  }
  e.box = *box;
  e.cell = cellKey(cellOf(box->minX), cellOf(box->minZ));
  int& head = ix.heads[bucketOf(e.cell)];
  e.prev = -1;
  e.next = head;
  if (head >= 0) ix.entries[static_cast<std::size_t>(head)].prev = slot;
  head = slot;
  ix.reach = std::max({ix.reach, box->maxX - box->minX, box->maxZ - box->minZ});
}

void FieldObjectManager::unfileMonster(int slot) const {
  MonsterIndex& ix = m_monsterIndex;
  MonsterIndex::Entry& e = ix.entries[static_cast<std::size_t>(slot)];
  if (e.filed) {
    if (e.prev >= 0) {
      ix.entries[static_cast<std::size_t>(e.prev)].next = e.next;
    } else {
      // The bucket comes from the stored cell, not from the object's present box, which may
      // already have moved elsewhere.
      ix.heads[bucketOf(e.cell)] = e.next;
    }
    if (e.next >= 0) ix.entries[static_cast<std::size_t>(e.next)].prev = e.prev;
    e.prev = e.next = -1;
    e.filed = false;
    return;
  }
  // The order of loose entries does not matter, since queries sort what they collect; the last one
  // can fill the gap.
  const auto at = std::find(ix.loose.begin(), ix.loose.end(), slot);
  if (at != ix.loose.end()) {
    *at = ix.loose.back();
    ix.loose.pop_back();
  }
}

void FieldObjectManager::MoveHitBoundsChanged(FieldObject& object) {
  MonsterIndex& ix = m_monsterIndex;
  const int slot = object.sceneSlot();
  // A stale index will read the new box when rebuilt. The pointer comparison rejects an object
  // whose remembered slot now belongs to another.
  if (ix.stale || slot < 0 || static_cast<std::size_t>(slot) >= ix.entries.size() ||
      ix.entries[static_cast<std::size_t>(slot)].object != &object)
    return;
  MonsterIndex::Entry& e = ix.entries[static_cast<std::size_t>(slot)];
  const HitObj::BoxParam* box = object.isInScene(this) ? object.moveHitBounds() : nullptr;
  // A minX going from 10 to 50 stays in cell 0 and needs no relinking; going to 70 moves it to
  // cell 1, so it is refiled below.
  if (e.filed && box != nullptr && onGrid(box->minX) && onGrid(box->maxX) && onGrid(box->minZ) &&
      onGrid(box->maxZ) && cellKey(cellOf(box->minX), cellOf(box->minZ)) == e.cell) {
    // Same cell: only the kept box and the reach change.
    e.box = *box;
    ix.reach = std::max({ix.reach, box->maxX - box->minX, box->maxZ - box->minZ});
    return;
  }
  unfileMonster(slot);
  fileMonster(slot);
}

// Narrows the monsters by box before calling back, in ascending slot order. Loose entries and the
// full-list fallbacks come unfiltered, so the callback must make its own exact test.
FieldObject* FieldObjectManager::FindObjectNear(ObjectList list, const HitObj::BoxParam& box, FindCallback callback,
                                                void* accept) const {
  if (list != LIST_MONSTER) return FieldObjectScene::FindObjectNear(list, box, callback, accept);
  refreshMonsterIndex();
  MonsterIndex& ix = m_monsterIndex;
  // Boxes are filed by their minimum corner, so the search starts one reach lower. With reach 50,
  // a query from x 100 to 110 covers 50 to 110, cells 0 and 1, and finds a box spanning 60 to 105
  // filed in cell 0.
  const float lowX = box.minX - ix.reach, lowZ = box.minZ - ix.reach;
  if (ix.busy || !onGrid(lowX) || !onGrid(box.maxX) || !onGrid(lowZ) || !onGrid(box.maxZ))
    return FindObject(list, callback, accept);
  const int32_t x0 = cellOf(lowX), x1 = cellOf(box.maxX), z0 = cellOf(lowZ), z1 = cellOf(box.maxZ);
  if (x1 < x0 || z1 < z0 || static_cast<long>(x1 - x0 + 1) * static_cast<long>(z1 - z0 + 1) > kMaxQueryCells)
    return FindObject(list, callback, accept);
  // The found list is shared storage. A query made from inside the callback sees this mark and
  // walks the list instead of overwriting it.
  ix.busy = true;
  std::vector<int>& found = ix.found;
  found.assign(ix.loose.begin(), ix.loose.end());
  for (int32_t x = x0; x <= x1; ++x) {
    for (int32_t z = z0; z <= z1; ++z) {
      const uint64_t cell = cellKey(x, z);
      for (int slot = ix.heads[bucketOf(cell)]; slot >= 0;) {
        const MonsterIndex::Entry& e = ix.entries[static_cast<std::size_t>(slot)];
        // The key test drops other cells in the same bucket and keeps a slot from being collected
        // twice when two searched cells share one.
        if (e.cell == cell && HitObj::IsBoundsOverlap(box, e.box)) found.push_back(slot);
        slot = e.next;
      }
    }
  }
  // In list order, as the plain walk meets them.
  std::sort(found.begin(), found.end());
  FieldObject* hit = nullptr;
  for (const int slot : found) {
    FieldObject* o = ix.entries[static_cast<std::size_t>(slot)].object;
    if (callback(accept, o, static_cast<std::size_t>(slot))) {
      hit = o;
      break;
    }
  }
  ix.busy = false;
  return hit;
}

// An index past the end, an empty slot and an object that is not a FieldItem all give 0.
int FieldObjectManager::GetItemType(std::size_t index) const {
  const FieldItem* item = index < m_items.size() ? dynamic_cast<const FieldItem*>(m_items[index].get()) : nullptr;
  return item != nullptr ? item->GetType() : 0;
}

int FieldObjectManager::GetExtAnimId(const FieldObject& object, const char* name) const {
  // A hook, when set, answers alone; its result is not followed by a resource lookup. Otherwise -1
  // means there are no resources or no model.
  if (m_extAnim) return m_extAnim(object, name);
  return m_res != nullptr && object.getModel() != nullptr ? m_res->getExtAnimId(object.getModel(), name) : -1;
}

ResGraphicsManager* FieldObjectManager::GetResGraphics() const { return m_res; }

uint32_t FieldObjectManager::GetHitPrimSE(const FieldMapHitDefs::HIT_PRIM_ID& id) const {
  const FieldMapHit* hit = mapHit();
  return hit != nullptr ? hit->GetHitPrimSE(id) : 0;
}

int FieldObjectManager::GetBadStatus(const FieldMapHitDefs::HIT_PRIM_ID& id) const {
  const FieldMapHit* hit = mapHit();
  return hit != nullptr ? hit->GetBadStatus(id) : 0;
}

bool FieldObjectManager::CheckStandPos(const Vop::Mobile::Vector3& at, uint32_t mask,
                                       FieldMapHitDefs::HIT_PRIM_ID* prim) {
  FieldMapHit* hit = mapHit();
  // Without a map there is nowhere to stand: the result is false and prim is left untouched.
  return hit != nullptr && hit->CheckStandPos(at, mask, prim, false);
}

bool FieldObjectManager::MoveHit(const Vop::Mobile::Vector3& at, const Vop::Mobile::Vector3& move, uint32_t mask,
                                 Vop::Mobile::Vector3* out, FieldMapHitDefs::HIT_PRIM_ID* prim) {
  FieldMapHit* hit = mapHit();
  // With no map hit object this reports no hit and does not write out or prim.
  return hit != nullptr && hit->MoveHit(at, move, mask, out, prim, 0.0f, false);
}
