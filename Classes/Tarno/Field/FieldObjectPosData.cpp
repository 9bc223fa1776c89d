/*
 * Turns the named placement records of a map's binary members into lists of points, and answers
 * which points match a route, cell, group or section. Record names carry the data: a prefix picks
 * the list, and characters at fixed columns give ids and attribute bits. Loading runs from InitMap
 * through SetPosInfo to one reader per kind, which parses, appends and, for most kinds, orders its
 * list. Queries hand out positions in these lists, so a list must keep its order once positions
 * are in use. Readers append, so ExitMap has to run between two maps; item points are loaded and
 * reset apart from that cycle.
 */
#include "Tarno/Field/FieldObjectPosData.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldPlacementSource.h"

using OBJECT_POS_DATA = FieldObjectPosData::OBJECT_POS_DATA;
using NULL_MAP_DATA = FieldObjectPosData::NULL_MAP_DATA;

namespace {

// The floor cell of a placement point; -1 without floor data.
int cellOf(const FieldPlacementSource* source, const Vop::Mobile::Vector3& p) {
  const FieldFloorData* floor = source != nullptr ? source->GetFloorData() : nullptr;
  return floor != nullptr ? floor->PosToIndex(p.x, p.z) : -1;
}

// Names are counted from 0; a position past the end reads as NUL, so no rule reads beyond it.
int nameLength(const char* name) { return name == nullptr ? 0 : static_cast<int>(std::strlen(name)); }

char at(const char* name, int i) { return i < nameLength(name) ? name[i] : '\0'; }

// A null name or prefix matches nothing, while an empty prefix matches every name.
bool startsWith(const char* name, const char* prefix) {
  return name != nullptr && prefix != nullptr && std::strncmp(name, prefix, std::strlen(prefix)) == 0;
}

// Every character a..b a digit gives their value, else the fallback.
int digits(const char* name, int a, int b, int fallback) {
  // With "m_0012_03_05", columns 2 to 5 give 0, 0, 1, 12 in turn. A name that ends inside the
  // range reads as NUL there, which is not a digit, so short names get the fallback too.
  int v = 0;
  for (int i = a; i <= b; ++i) {
    const char c = at(name, i);
    if (c < '0' || c > '9') return fallback;
    v = v * 10 + (c - '0');
  }
  return v;
}

// The two characters at a read as a short decimal string, as the standard conversion does.
int number(const char* name, int a) {
  // Unlike digits(), this has no fallback: "07" gives 7, "7x" gives 7 and "x7" gives 0. A sign is
  // accepted as well, so "-1" gives -1 and callers that index with the result must check for
  // negatives.
  const char s[3] = {at(name, a), at(name, a + 1), '\0'};
  return std::atoi(s);
}

// The sign is tested before the cast, since a negative index would turn into a huge unsigned one.
// The pointer aims into the vector and dies when the list regrows or is cleared.
template <class T>
const T* entry(const std::vector<T>& list, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? &list[static_cast<std::size_t>(i)] : nullptr;
}

// A null exclusion list excludes nothing. The search is linear, so callers test their cheaper
// condition first.
bool excluded(const std::vector<int>* exclude, int i) {
  return exclude != nullptr && std::find(exclude->begin(), exclude->end(), i) != exclude->end();
}

// Appends to out without clearing it, so several queries can gather into one list. Positions come
// out in list order.
template <class Pred>
void collect(const std::vector<OBJECT_POS_DATA>& list, std::vector<int>* out, const std::vector<int>* exclude, Pred pred) {
  if (out == nullptr) return;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const int k = static_cast<int>(i);
    if (pred(i, list[i]) && !excluded(exclude, k)) out->push_back(k);
  }
}

// Fills the transform alone and leaves ids, attributes and kind to the caller. The rotation stays
// as stored; SetCommonParam is the variant that turns it.
void copyAsRead(OBJECT_POS_DATA* d, const FBXPosDataFormat::POS_DATA_RECORD& r) {
  d->rot = Vop::Mobile::Vector3(r.rot[0], r.rot[1], r.rot[2]);
  d->scale = Vop::Mobile::Vector3(r.scale[0], r.scale[1], r.scale[2]);
  d->pos = Vop::Mobile::Vector3(r.pos[0], r.pos[1], r.pos[2]);
}

// The selection with swaps: in the grouped form only points of the same route take part,
// so other routes keep the positions they held in the file.
template <class Key>
void selectionOrder(std::vector<OBJECT_POS_DATA>* list, bool grouped, Key key) {
  // Equal keys can change their order: 2a, 2b, 1 becomes 1, 2b, 2a, because the swap throws 2a
  // behind 2b. A library sort could order such ties differently and so change the positions that
  // queries return.
  if (list == nullptr || list->size() < 2) return;
  auto& v = *list;
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    // The list size stands for "no candidate yet"; in the grouped form a point may have no later
    // partner on its route.
    std::size_t best = v.size();
    for (std::size_t j = i + 1; j < v.size(); ++j) {
      // For routes and keys A3, B1, A1 the B point is skipped and the A points swap, giving A1,
      // B1, A3.
      if (grouped && v[j].pointId != v[i].pointId) continue;
      if (best == v.size() || key(v[j]) < key(v[best])) best = j;
    }
    // The strict comparison leaves a point in place when the best later key is merely equal.
    if (best != v.size() && key(v[best]) < key(v[i])) std::swap(v[i], v[best]);
  }
}

// The two order keys: byIndex serves monster points and the ungrouped lists, byPathIndex the path
// points.
int16_t byIndex(const OBJECT_POS_DATA& d) { return d.index; }
int16_t byPathIndex(const OBJECT_POS_DATA& d) { return d.pathIndex; }

// The callback gets a copy of each record, and a return inside it skips just that record. A null
// member yields no records, so callers can pass a missing one straight through.
template <class Fn>
void eachRecord(const FBXPosDataFormat::FILE_FORMAT* member, Fn fn) {
  if (member == nullptr) return;
  const int n = FBXPosDataFormat::RecordCount(*member);
  for (int i = 0; i < n; ++i) {
    const FBXPosDataFormat::POS_DATA_RECORD r = FBXPosDataFormat::ReadRecord(*member, i);
    fn(r);
  }
}

}  // namespace

// The source is kept as a plain pointer and may be null: each use checks it, and without one no
// member is found and no points are loaded from it.
FieldObjectPosData::FieldObjectPosData(const FieldPlacementSource* source) : m_source(source) {}

FieldObjectPosData::~FieldObjectPosData() = default;

// The section lists must get their size before SetPosInfo runs, because ReadSectioned drops any
// point whose section has no list.
int FieldObjectPosData::InitMap(const char* mapKey) {
  adjustPlayerNulls.assign(kSections, {});
  questGoalNulls.assign(kSections, {});
  // The large worlds fill their monster lists without regrowth.
  static const struct {
    const char* key;
    std::size_t reserve;
  } kReserve[] = {{"AWA01", 2800}, {"BWA01", 1900}, {"CWA01", 2300}, {"DWA01", 1900}};
  for (const auto& r : kReserve) {
    // This only sets capacity aside and empties nothing, so points of an earlier map would stay in
    // front of the new ones.
    if (mapKey != nullptr && std::strcmp(mapKey, r.key) == 0) monsterNulls.reserve(r.reserve);
  }
  SetPosInfo(mapKey);
  return 1;
}

// Joins key and suffix, so "AWA01" with "_M.bin" asks for "AWA01_M.bin". Callers test the data
// pointer of the result before they read from it.
FieldObjectPosData::FILE_FORMAT FieldObjectPosData::Member(const char* mapKey, const char* suffix) const {
  if (m_source == nullptr || mapKey == nullptr) return {};
  const std::string name = std::string(mapKey) + suffix;
  return m_source->FindFloorMember(name.c_str());
}

// A demo loads no monster points, neither plain nor keyed, but still gets jump, tera, path and
// player points. Key mode swaps only the monster list for one section of the keyed member; jump
// and path points come from "_M.bin" either way.
void FieldObjectPosData::SetPosInfo(const char* mapKey) {
  const bool keyMode = m_source != nullptr && m_source->IsKeyMode();
  const bool demo = m_source != nullptr && m_source->IsDemo();
  if (!demo) {
    if (keyMode) {
      // Key mode is true only with a source, so the pointer needs no further check here.
      SetMonsterPosInfo_Key(mapKey, m_source->GetUseMapSectionNo());
    } else {
      SetMonsterPosInfo(mapKey);
    }
  }
  SetMonsterPosInfo_Jump(mapKey);
  SetTeraMonsterPosInfo(mapKey);
  SetPathPosInfo(mapKey);
  SetPlayerPosInfo(mapKey);
}

// Item lists are left alone here, as they are filled through SetItemPosInfo and not by InitMap.
void FieldObjectPosData::ExitMap() {
  monsterNulls.clear();
  teraNulls.clear();
  playerNulls.clear();
  dodozNulls.clear();
  normalMasterNulls.clear();
  masterNulls.clear();
  pathNulls.clear();
  monsterAreaMap.clear();
  // Swapping with an empty temporary also gives the memory back. Afterwards there are no sections
  // at all, so section queries answer null or 0 until InitMap sizes the lists again.
  std::vector<std::vector<OBJECT_POS_DATA>>().swap(adjustPlayerNulls);
  std::vector<std::vector<OBJECT_POS_DATA>>().swap(questGoalNulls);
  jumpStartNull.reset();
  jumpEndNull.reset();
}

void FieldObjectPosData::SetMonsterPosInfo(const char* mapKey) {
  const FILE_FORMAT m = Member(mapKey, "_M.bin");
  if (m.data != nullptr) CreateMonsterPosDataList(&m);
}

void FieldObjectPosData::SetMonsterPosInfo_Key(const char* mapKey, int section) {
  const FILE_FORMAT m = Member(mapKey, "_M_KEY.bin");
  if (m.data != nullptr) CreateMonsterPosDataList_Key(&m, section);
}

void FieldObjectPosData::SetMonsterPosInfo_Jump(const char* mapKey) {
  const FILE_FORMAT m = Member(mapKey, "_M.bin");
  if (m.data != nullptr) CreateMonsterJumpPosDataList(&m);
}

// Path points share the "_M.bin" member with the monster points; the length of the name tells the
// two apart.
void FieldObjectPosData::SetPathPosInfo(const char* mapKey) {
  const FILE_FORMAT m = Member(mapKey, "_M.bin");
  if (m.data != nullptr) CreatePathPosDataList(&m);
}

void FieldObjectPosData::SetTeraMonsterPosInfo(const char* mapKey) {
  const FILE_FORMAT m = Member(mapKey, "_T.bin");
  if (m.data != nullptr) CreateTeraPosDataList(&m);
}

// One member holds all these kinds, told apart by prefix. If it is missing, the readers get null,
// add nothing and only order what their lists already hold.
void FieldObjectPosData::SetPlayerPosInfo(const char* mapKey) {
  const FILE_FORMAT m = Member(mapKey, "_P.bin");
  const FILE_FORMAT* p = m.data != nullptr ? &m : nullptr;
  CreatePlayerPosDataList(p, "p_");
  CreatePlayerPosDataList_Key(p, "pk");
  CreatePlayerPosDataList_Goal(p);
  CreateDodozPosDataList(p, "l_");
  CreateNormalForeignMasterPosDataList(p, "a_");
}

// Each call appends one member's items and tags them with mapIndex, so the items of several maps
// can lie side by side in the same lists.
void FieldObjectPosData::SetItemPosInfo(const FILE_FORMAT* member, int mapIndex) {
  if (member != nullptr && member->data != nullptr) CreateItemPosDataList(member, mapIndex);
}

void FieldObjectPosData::ResetItemPosData() {
  itemNulls.clear();
  rareItemNulls.clear();
  itemMapIds.clear();
  rareItemMapIds.clear();
}

void FieldObjectPosData::CreateMonsterPosDataList(const FILE_FORMAT* member) {
  eachRecord(member, [&](const POS_DATA_RECORD& r) {
    // Names of 15 characters or more are path points and belong to CreatePathPosDataList; taking
    // them here would list them twice. "m_0012_03_05" has 12 characters and gives route 12, index
    // 3 and position id 5.
    if (!startsWith(r.name, "m_") || nameLength(r.name) >= 15) return;
    OBJECT_POS_DATA d;
    copyAsRead(&d, r);
    d.pointId = static_cast<int16_t>(ConvMnsNullName2PointID(r.name));
    d.index = static_cast<int16_t>(ConvMnsNullName2Index(r.name));
    d.posId = static_cast<int16_t>(ConvMnsNullName2PosID(r.name));
    monsterNulls.push_back(d);
  });
  // Ordering must come before the area map is built, since the map stores list positions. Points
  // are put in index order within their route only.
  selectionOrder(&monsterNulls, true, byIndex);
  // Built anew over the whole list, one pair of list position and floor cell per point. Without
  // floor data every cell is -1.
  monsterAreaMap.clear();
  for (std::size_t j = 0; j < monsterNulls.size(); ++j) {
    const auto& p = monsterNulls[j].pos;
    const int cell = cellOf(m_source, p);
    monsterAreaMap.emplace_back(static_cast<int>(j), cell);
  }
}

void FieldObjectPosData::CreateMonsterPosDataList_Key(const FILE_FORMAT* member, int section) {
  eachRecord(member, [&](const POS_DATA_RECORD& r) {
    if (startsWith(r.name, "m_")) {
      // Columns 2 and 3 hold the section here, where the plain names have a four-digit route.
      // Points of other sections are dropped at load, so changing the section means loading again.
      if (ConvMnsNullName2PointID_Key(r.name) != section) return;
      OBJECT_POS_DATA d;
      copyAsRead(&d, r);
      d.pointId = static_cast<int16_t>(section);
      // All keyed points share index 0 and are not reordered; they keep their order in the file.
      d.index = 0;
      d.posId = static_cast<int16_t>(ConvMnsNullName2PosID_Key(r.name));
      d.attr = static_cast<uint32_t>(ConvMnsNullName2Attr_Key(r.name));
      monsterNulls.push_back(d);
    } else if (r.name[0] == 'r' && nameLength(r.name) == 7) {
      // Both start at -1 because the conversion leaves them untouched when the name has the wrong
      // length. "r_02_05" gives section 2 and id 5.
      int16_t sec = -1;
      int16_t id = -1;
      ConvForeignMasterNullName2id_Key(&sec, &id, r.name);
      if (sec != section) return;
      OBJECT_POS_DATA d;
      SetCommonParam(&d, &r);
      d.index = id;
      masterNulls.push_back(d);
    }
  });
  monsterAreaMap.clear();
  for (std::size_t j = 0; j < monsterNulls.size(); ++j) {
    const auto& p = monsterNulls[j].pos;
    const int cell = cellOf(m_source, p);
    monsterAreaMap.emplace_back(static_cast<int>(j), cell);
  }
  Sort(&masterNulls);
}

void FieldObjectPosData::CreateMonsterJumpPosDataList(const FILE_FORMAT* member) {
  eachRecord(member, [&](const POS_DATA_RECORD& r) {
    if (!startsWith(r.name, "mj")) return;
    auto d = std::make_unique<OBJECT_POS_DATA>();
    SetCommonParam(d.get(), &r);
    // A last character of '1' marks the start and anything else the end; a later record of the
    // same sort replaces the earlier one. The "mj" prefix ensures at least two characters, so the
    // index cannot go below zero.
    if (r.name[nameLength(r.name) - 1] == '1') {
      jumpStartNull = std::move(d);
    } else {
      jumpEndNull = std::move(d);
    }
  });
}

void FieldObjectPosData::CreateTeraPosDataList(const FILE_FORMAT* member) {
  eachRecord(member, [&](const POS_DATA_RECORD& r) {
    if (r.name[0] != 't') return;
    OBJECT_POS_DATA d;
    copyAsRead(&d, r);
    // "t_01_02" gives index 1 and position id 2. Unreadable digits give -1, and such points sort
    // to the front.
    d.index = static_cast<int16_t>(ConvTeraMnsNullName2Index(r.name));
    d.posId = static_cast<int16_t>(ConvTeraMnsNullName2PosID(r.name));
    teraNulls.push_back(d);
  });
  Sort(&teraNulls);
}

void FieldObjectPosData::CreatePathPosDataList(const FILE_FORMAT* member) {
  eachRecord(member, [&](const POS_DATA_RECORD& r) {
    // The exact counterpart of the length test in CreateMonsterPosDataList, so an "m_" record
    // lands in one list or the other. The path index sits in columns 14 and 15, so a name of just
    // 15 characters gets -1.
    if (!startsWith(r.name, "m_") || nameLength(r.name) < 15) return;
    OBJECT_POS_DATA d;
    copyAsRead(&d, r);
    d.kind = 1;
    d.pointId = static_cast<int16_t>(ConvMnsNullName2PointID(r.name));
    d.index = static_cast<int16_t>(ConvMnsNullName2Index(r.name));
    d.posId = static_cast<int16_t>(ConvMnsNullName2PosID(r.name));
    d.pathIndex = static_cast<int16_t>(ConvMnsNullName2PathIndex(r.name));
    pathNulls.push_back(d);
  });
  // Sorting within the route ignores the position id, so several paths of a route may interleave.
  // GetPathList filters by position id and still gets each path in ascending order.
  selectionOrder(&pathNulls, true, byPathIndex);
}

void FieldObjectPosData::CreateItemPosDataList(const FILE_FORMAT* member, int mapIndex) {
  eachRecord(member, [&](const POS_DATA_RECORD& r) {
    if (r.name[0] != 'i') return;
    OBJECT_POS_DATA d;
    copyAsRead(&d, r);
    // Column 2 picks the list. Ordinary items can only have 'm' as a flag letter in this column,
    // so 'k' and 'r' do not clash with their attributes.
    const char kind = at(r.name, 2);
    if (kind == 'k') {
      d.attr = 0;
      d.groupId = 0;
      d.area = static_cast<int16_t>(ConvMisItemNullName2Section(r.name));
      d.index = static_cast<int16_t>(ConvMisItemNullName2Number(r.name));
      misItemNulls.push_back(d);
      // The pair goes in right after its point, so entry i of the map list describes point i. The
      // area queries rely on that match, which is why the item lists are not sorted: reordering
      // the points alone would give them other maps.
      misItemMapIds.emplace_back(static_cast<int>(misItemNulls.size()) - 1, mapIndex);
    } else if (kind == 'r') {
      // 64 is bit 6, the same bit that the letter 't' sets in ConvItemNullName2Attr.
      d.attr = 64;
      d.groupId = 0;
      d.index = static_cast<int16_t>(ConvRareItemNullName2Number(r.name));
      d.area = -1;
      rareItemNulls.push_back(d);
      rareItemMapIds.emplace_back(static_cast<int>(rareItemNulls.size()) - 1, mapIndex);
    } else {
      d.attr = static_cast<uint32_t>(ConvItemNullName2Attr(r.name));
      d.groupId = static_cast<int16_t>(ConvItemNullName2GroupID(r.name));
      d.index = static_cast<int16_t>(ConvItemNullName2Number(r.name));
      d.area = static_cast<int16_t>(ConvItemNullName2Area(r.name));
      itemNulls.push_back(d);
      itemMapIds.emplace_back(static_cast<int>(itemNulls.size()) - 1, mapIndex);
    }
  });
}

void FieldObjectPosData::CreatePlayerPosDataList(const FILE_FORMAT* member, const char* prefix) {
  eachRecord(member, [&](const POS_DATA_RECORD& r) {
    if (!startsWith(r.name, prefix)) return;
    OBJECT_POS_DATA d;
    SetCommonParam(&d, &r);
    // "p_07" gives id 7; a name that is not exactly four characters long gives 0.
    d.index = static_cast<int16_t>(ConvPlayerNullName2id(r.name));
    playerNulls.push_back(d);
  });
  Sort(&playerNulls);
}

// Sectioned points are taken only in their exact 8-character form with a section 0-9; the data
// has no other, and a section past the ten lists must not index beyond them.
void FieldObjectPosData::ReadSectioned(const FILE_FORMAT* member, const char* prefix,
                                       std::vector<std::vector<OBJECT_POS_DATA>>* sections) {
  eachRecord(member, [&](const POS_DATA_RECORD& r) {
    if (!startsWith(r.name, prefix) || nameLength(r.name) != 8) return;
    int16_t section = -1;
    int16_t id = -1;
    ConvPlayerNullName2id_Key(&section, &id, r.name);
    // "pk_03_12" goes to section 3 with id 12. Section "12" lies past the lists and "-1" below
    // them, so both are dropped.
    if (section < 0 || static_cast<std::size_t>(section) >= sections->size()) return;
    OBJECT_POS_DATA d;
    SetCommonParam(&d, &r);
    d.groupId = section;
    d.index = id;
    (*sections)[static_cast<std::size_t>(section)].push_back(d);
  });
  // Each section is ordered by itself, so a position counts within its section.
  for (auto& s : *sections) Sort(&s);
}

void FieldObjectPosData::CreatePlayerPosDataList_Key(const FILE_FORMAT* member, const char* prefix) {
  ReadSectioned(member, prefix, &adjustPlayerNulls);
}

void FieldObjectPosData::CreatePlayerPosDataList_Goal(const FILE_FORMAT* member) {
  ReadSectioned(member, "gk_", &questGoalNulls);
}

void FieldObjectPosData::CreateDodozPosDataList(const FILE_FORMAT* member, const char* prefix) {
  eachRecord(member, [&](const POS_DATA_RECORD& r) {
    if (!startsWith(r.name, prefix)) return;
    OBJECT_POS_DATA d;
    SetCommonParam(&d, &r);
    d.index = static_cast<int16_t>(ConvPlayerNullName2id(r.name));
    dodozNulls.push_back(d);
  });
  Sort(&dodozNulls);
}

void FieldObjectPosData::CreateNormalForeignMasterPosDataList(const FILE_FORMAT* member, const char* prefix) {
  eachRecord(member, [&](const POS_DATA_RECORD& r) {
    if (!startsWith(r.name, prefix)) return;
    OBJECT_POS_DATA d;
    SetCommonParam(&d, &r);
    d.index = static_cast<int16_t>(ConvPlayerNullName2id(r.name));
    normalMasterNulls.push_back(d);
  });
  Sort(&normalMasterNulls);
}

// Appending keeps the positions handed out before, but may move the storage, so pointers from
// GetNullData must be fetched again. The point is not entered in the area map and is found by
// route, attribute or position, not by GetNullListArea.
int FieldObjectPosData::AddNullData(const OBJECT_POS_DATA& data) {
  monsterNulls.push_back(data);
  return static_cast<int>(monsterNulls.size()) - 1;
}

// Ascending index over the whole list, with no regard to routes.
void FieldObjectPosData::Sort(std::vector<OBJECT_POS_DATA>* list) { selectionOrder(list, false, byIndex); }

// These getters take a list position, not the number from the name, and answer null outside the
// list.
const OBJECT_POS_DATA* FieldObjectPosData::GetNullData(int i) const { return entry(monsterNulls, i); }
const OBJECT_POS_DATA* FieldObjectPosData::GetTeraNullData(int i) const { return entry(teraNulls, i); }
const OBJECT_POS_DATA* FieldObjectPosData::GetPathData(int i) const { return entry(pathNulls, i); }
const OBJECT_POS_DATA* FieldObjectPosData::GetPlayerNullData(int i) const { return entry(playerNulls, i); }
const OBJECT_POS_DATA* FieldObjectPosData::GetDodozPointNullData(int i) const { return entry(dodozNulls, i); }
const OBJECT_POS_DATA* FieldObjectPosData::GetNormalForeignMasterNullData(int i) const {
  return entry(normalMasterNulls, i);
}
const OBJECT_POS_DATA* FieldObjectPosData::GetForeignMasterNullData(int i) const { return entry(masterNulls, i); }
const OBJECT_POS_DATA* FieldObjectPosData::GetItemNullData(int i) const { return entry(itemNulls, i); }
const OBJECT_POS_DATA* FieldObjectPosData::GetRareItemNullData(int i) const { return entry(rareItemNulls, i); }
const OBJECT_POS_DATA* FieldObjectPosData::GetMisItemNullData(int i) const { return entry(misItemNulls, i); }

// A position outside the list answers 0, the same as an item tagged with map 0.
int FieldObjectPosData::GetItemNullMapID(const std::vector<NULL_MAP_DATA>& list, int i) {
  const NULL_MAP_DATA* e = entry(list, i);
  return e != nullptr ? e->mapId() : 0;
}

// Turns the number from a point's name into its list position, as GetDodozPointNullData expects.
// With points 2, 5 and 7, number 5 gives position 1; an unknown number gives -1.
int FieldObjectPosData::GetDodozPointIdx_Point(int number) const {
  for (std::size_t i = 0; i < dodozNulls.size(); ++i) {
    if (dodozNulls[i].index == number) return static_cast<int>(i);
  }
  return -1;
}

int FieldObjectPosData::GetAdjustPlayerNum(int section) const {
  const auto* list = entry(adjustPlayerNulls, section);
  return list != nullptr ? static_cast<int>(list->size()) : 0;
}

const OBJECT_POS_DATA* FieldObjectPosData::GetAdjustPlayerNull_Key(int section, int n) const {
  const auto* list = entry(adjustPlayerNulls, section);
  if (list == nullptr || list->empty() || n < 0) return nullptr;
  // The count wraps round: with three points, n = 4 gives the second one. The empty test above
  // keeps the remainder from dividing by zero.
  return &(*list)[static_cast<std::size_t>(n) % list->size()];
}

const OBJECT_POS_DATA* FieldObjectPosData::GetQuestGoalNull(int section, int n, int divisor) const {
  const auto* list = entry(questGoalNulls, section);
  if (list == nullptr) return nullptr;
  // The result is compared with the id from the name, not used as a position: n = 7 with divisor 3
  // looks for id 1. A zero divisor means n is taken as it is.
  const int want = divisor == 0 ? n : n % divisor;
  for (const auto& d : *list) {
    if (d.index == want) return &d;
  }
  return nullptr;
}

void FieldObjectPosData::GetNullListRoute(std::vector<int>* out, int16_t route, const std::vector<int>* exclude) const {
  collect(monsterNulls, out, exclude, [&](std::size_t, const OBJECT_POS_DATA& d) { return d.pointId == route; });
}

void FieldObjectPosData::GetNullListRouteAttr(std::vector<int>* out, int16_t route, int mask,
                                              const std::vector<int>* exclude) const {
  // An empty mask would match every point of the route, because (attr & 0) == 0 always holds; here
  // it selects none.
  if (mask == 0) return;
  const uint32_t m = static_cast<uint32_t>(mask);
  // All bits of the mask must be set: mask 5 needs bits 0 and 2 together. The item query below is
  // content with any one of them.
  collect(monsterNulls, out, exclude,
          [&](std::size_t, const OBJECT_POS_DATA& d) { return d.pointId == route && (d.attr & m) == m; });
}

void FieldObjectPosData::GetNullListArea(std::vector<int>* out, int area, const std::vector<int>* exclude) const {
  if (out == nullptr) return;
  // Works from the cells stored at load and computes none here, so a point whose position changes
  // later keeps its old cell.
  for (const NULL_MAP_DATA& e : monsterAreaMap) {
    if (e.mapId() == area && !excluded(exclude, e.index())) out->push_back(e.index());
  }
}

void FieldObjectPosData::GetPathList(std::vector<int>* out, int16_t route, int16_t posId,
                                     const std::vector<int>* exclude) const {
  collect(pathNulls, out, exclude,
          [&](std::size_t, const OBJECT_POS_DATA& d) { return d.pointId == route && d.posId == posId; });
}

void FieldObjectPosData::GetPlayerNullList(std::vector<int>* out, const std::vector<int>* exclude) const {
  collect(playerNulls, out, exclude, [](std::size_t, const OBJECT_POS_DATA&) { return true; });
}

void FieldObjectPosData::GetMasterNullList(std::vector<int>* out, const std::vector<int>* exclude) const {
  collect(normalMasterNulls, out, exclude, [](std::size_t, const OBJECT_POS_DATA&) { return true; });
}

void FieldObjectPosData::GetItemNullListGroup(std::vector<int>* out, int group, const std::vector<int>* exclude) const {
  collect(itemNulls, out, exclude, [&](std::size_t, const OBJECT_POS_DATA& d) { return d.groupId == group; });
}

void FieldObjectPosData::GetItemNullListGroupAttr(std::vector<int>* out, int group, int mask,
                                                  const std::vector<int>* exclude) const {
  // One shared bit is enough, so mask 5 accepts bit 0 or bit 2, and mask 0 selects nothing.
  const uint32_t m = static_cast<uint32_t>(mask);
  collect(itemNulls, out, exclude,
          [&](std::size_t, const OBJECT_POS_DATA& d) { return (d.attr & m) != 0 && d.groupId == group; });
}

void FieldObjectPosData::GetItemNullListArea(std::vector<int>* out, int mapId, int area,
                                             const std::vector<int>* exclude) const {
  collect(itemNulls, out, exclude, [&](std::size_t i, const OBJECT_POS_DATA& d) {
    return GetItemNullMapID(itemMapIds, static_cast<int>(i)) == mapId && d.area == area;
  });
}

void FieldObjectPosData::GetMisItemNullListArea(std::vector<int>* out, int mapId, int section,
                                                const std::vector<int>* exclude) const {
  // For these points the area field holds the section read from the name, so it is compared with
  // the section asked for.
  collect(misItemNulls, out, exclude, [&](std::size_t i, const OBJECT_POS_DATA& d) {
    return GetItemNullMapID(misItemMapIds, static_cast<int>(i)) == mapId && d.area == section;
  });
}

int FieldObjectPosData::ConvMnsNullName2PointID(const char* name) { return digits(name, 2, 5, -1); }
int FieldObjectPosData::ConvMnsNullName2Index(const char* name) { return digits(name, 7, 8, -1); }
int FieldObjectPosData::ConvMnsNullName2PosID(const char* name) {
  return nameLength(name) >= 10 ? digits(name, 10, 11, -1) : -1;
}
int FieldObjectPosData::ConvMnsNullName2PathIndex(const char* name) { return digits(name, 14, 15, -1); }
int FieldObjectPosData::ConvMnsNullName2PointID_Key(const char* name) { return digits(name, 2, 3, -1); }
int FieldObjectPosData::ConvMnsNullName2PosID_Key(const char* name) { return digits(name, 5, 7, -1); }

// The bit is the row in the table, not the column in the name: 's' in column 9 sets bit 0 and '1'
// in column 18 sets bit 8, together 257. Moving a row would change the meaning of the masks passed
// to GetNullListRouteAttr. Columns past the end of a short name read as NUL and leave their bits
// clear.
int FieldObjectPosData::ConvMnsNullName2Attr_Key(const char* name) {
  if (!startsWith(name, "m_")) return 0;
  static const struct {
    int pos;
    char letter;
  } kBits[] = {{9, 's'}, {10, 'm'}, {11, 'g'}, {12, 'g'}, {13, 'b'}, {14, 'c'},
               {15, 's'}, {17, '1'}, {18, '1'}, {19, '1'}, {20, '1'}};
  int attr = 0;
  for (int b = 0; b < static_cast<int>(sizeof kBits / sizeof kBits[0]); ++b) {
    if (at(name, kBits[b].pos) == kBits[b].letter) attr |= 1 << b;
  }
  return attr;
}

int FieldObjectPosData::ConvTeraMnsNullName2Index(const char* name) { return digits(name, 2, 3, -1); }
int FieldObjectPosData::ConvTeraMnsNullName2PosID(const char* name) {
  return nameLength(name) >= 5 ? digits(name, 5, 6, -1) : -1;
}
int FieldObjectPosData::ConvPlayerNullName2id(const char* name) { return nameLength(name) == 4 ? number(name, 2) : 0; }

// On any other length both outputs stay as they were, so callers set them to -1 beforehand. Either
// pointer may be null when its value is not wanted.
void FieldObjectPosData::ConvPlayerNullName2id_Key(int16_t* section, int16_t* id, const char* name) {
  if (nameLength(name) != 8) return;
  if (section != nullptr) *section = static_cast<int16_t>(number(name, 3));
  if (id != nullptr) *id = static_cast<int16_t>(number(name, 6));
}

void FieldObjectPosData::ConvForeignMasterNullName2id_Key(int16_t* section, int16_t* id, const char* name) {
  if (nameLength(name) != 7) return;
  if (section != nullptr) *section = static_cast<int16_t>(number(name, 2));
  if (id != nullptr) *id = static_cast<int16_t>(number(name, 5));
}

// Each letter counts only in its own column, starting at 2, and any other character leaves its bit
// clear. The first two bits are crossed: 'm' is bit 1 and 'g' is bit 0. For "i_m-b_", 'm' gives 2,
// '-' nothing and 'b' 4, and the '_' ends the scan with 6.
int FieldObjectPosData::ConvItemNullName2Attr(const char* name) {
  static const char kLetters[] = "mgbscptukrw";
  static const int kBits[] = {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  int attr = 0;
  for (int k = 0; k < 11; ++k) {
    const char c = at(name, 2 + k);
    if (c == '_') break;
    if (c == kLetters[k]) attr |= 1 << kBits[k];
  }
  return attr;
}

// The number columns follow the flag letters, which reach column 12 at most. Unreadable digits
// give 0 here, where the monster names give -1.
int FieldObjectPosData::ConvItemNullName2GroupID(const char* name) { return ConvItemNullName(name, 14); }
int FieldObjectPosData::ConvItemNullName2Number(const char* name) { return ConvItemNullName(name, 17); }
int FieldObjectPosData::ConvItemNullName2Area(const char* name) { return ConvItemNullName(name, 20); }
int FieldObjectPosData::ConvRareItemNullName2Number(const char* name) { return ConvItemNullName(name, 7); }
int FieldObjectPosData::ConvMisItemNullName2Section(const char* name) {
  return 10 * (at(name, 6) - '0') + (at(name, 7) - '0');
}
int FieldObjectPosData::ConvMisItemNullName2Number(const char* name) {
  return 10 * (at(name, 9) - '0') + (at(name, 10) - '0');
}
int FieldObjectPosData::ConvItemNullName(const char* name, int at) { return digits(name, at, at + 1, 0); }

void FieldObjectPosData::SetCommonParam(OBJECT_POS_DATA* data, const POS_DATA_RECORD* record) {
  if (data == nullptr || record == nullptr) return;
  copyAsRead(data, *record);
  // Turns the point half round about the vertical axis. The sum is not wrapped, so a stored 270
  // becomes 450. Player, dodoz, master and jump points get this turn, while monster, tera, path
  // and item points keep the stored rotation.
  data->rot.y += 180.0f;
}
