/*
 * Decides which items a stage holds, keeps a record of each in one fixed store, and turns the
 * records of the current map into field objects. InitStage reads the item points and draws
 * contents for them into the first slots; InitMap then makes objects from the records that belong
 * to the map and, outside a key, adds the fixed items. Items from events, monsters and carrying go
 * through CreateItem into the list of their create type. An object knows its record only by slot
 * index, so a record has to stay in place while its object lives. ExitMap and ExitStage undo the
 * two set-up steps.
 */
#include "Tarno/Field/FieldItemGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "GameData/ParamFile.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynRnd.h"
#include "Lib/VopFramework/src/Base/DataFileReport.h"
#include "Lib/VopFramework/src/Data/Xbb.h"
#include "Lib/VopFramework/src/Math/Angle.h"
#include "Lib/VopFramework/src/Math/Random.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "Tarno/Field/FieldResManager.h"

using Vop::Mobile::Vector3;

namespace {

// Bit b of a point's attribute set allows this symbol.
constexpr int kAttrSymbol[11] = {0, 1, 2, 4, 3, 6, 9, 10, 5, 8, 12};
// Monster-item points 505-508 name these monster kinds; 509 and 510 the single entries 999, 998.
constexpr int kItemMonsterKind[4] = {200, 212, 564, 639};

// A create type without a list of its own shares list 5.
int listOfCreateType(int type) { return type >= 0 && type < FieldItemGenerator::LIST_NUM ? type : 5; }

int16_t s16(const unsigned char* p) { return static_cast<int16_t>(ParamFile::U16(p)); }

}  // namespace

// Before C++17, a static constexpr array indexed at run time needs a definition outside the class,
// or the program does not link.
constexpr int FieldItemGenerator::kListFirst[LIST_NUM];
constexpr int FieldItemGenerator::kListEnd[LIST_NUM];

FieldItemGenerator::FieldItemGenerator() : m_store(ITEM_DATA_NUM), m_drops(std::make_unique<FieldItemDropData>()) {}

FieldItemGenerator::~FieldItemGenerator() = default;

// --- the store ---

int FieldItemGenerator::GetEnd(int index) {
  if (index < 0 || index >= ITEM_DATA_NUM) return 0;
  // The search relies on list ends that rise with the list number: the first end not below index
  // closes the list that index lies in.
  for (int l = 0; l < LIST_NUM; ++l) {
    if (index <= kListEnd[l]) return kListEnd[l];
  }
  return 0;
}

FieldItemGenerator::ITEM_DATA* FieldItemGenerator::GetItemData(int index) {
  // Null for an index outside the store, so an object without a record (index -1) can be looked up
  // and only the result has to be checked.
  return index >= 0 && index < ITEM_DATA_NUM ? &m_store[static_cast<std::size_t>(index)] : nullptr;
}
const FieldItemGenerator::ITEM_DATA* FieldItemGenerator::GetItemData(int index) const {
  return index >= 0 && index < ITEM_DATA_NUM ? &m_store[static_cast<std::size_t>(index)] : nullptr;
}

void FieldItemGenerator::SetItemData(int index, const ITEM_DATA& data) {
  if (ITEM_DATA* d = GetItemData(index)) *d = data;
}

// Resetting to a default record is what frees a slot, which relies on the default symbol being -1,
// the mark SetItemDataBlank searches for.
void FieldItemGenerator::InitItemData(int index) { SetItemData(index, ITEM_DATA()); }

void FieldItemGenerator::InitItemData(int first, int count) {
  for (int i = first; i < first + count; ++i) InitItemData(i);
}

void FieldItemGenerator::InitList(int list) {
  // kListEnd is the last slot of the list, not one past it, hence the + 1: slots 10 to 14 are 5
  // records.
  InitItemData(kListFirst[list], kListEnd[list] - kListFirst[list] + 1);
}

int FieldItemGenerator::SetItemDataBlank(int first, const ITEM_DATA& data) {
  if (first < 0 || first >= ITEM_DATA_NUM) return -1;
  const int end = GetEnd(first);
  // The search stops at the end of the list that first lies in, so a full list gives -1 and never
  // spills into the next one.
  for (int i = first; i <= end; ++i) {
    if (m_store[static_cast<std::size_t>(i)].symbol == -1) {
      m_store[static_cast<std::size_t>(i)] = data;
      return i;
    }
  }
  return -1;
}

int FieldItemGenerator::LotteryNull(const std::vector<int>& list) {
  // Every entry is equally likely. An empty list gives -1 without a draw, which the set-up loops
  // use as their sign to stop.
  if (list.empty()) return -1;
  return list[static_cast<std::size_t>(Vop::Random::RandInt(static_cast<int>(list.size())))];
}

int FieldItemGenerator::DecideDropItemNum(int pattern) const {
  if (pattern < 0 || pattern >= m_drops->GetPatternNum()) return 0;
  const int lo = m_drops->GetPatternWord(pattern, 2);
  const int hi = m_drops->GetPatternWord(pattern, 3);
  // Equal bounds spend no random number. With 3 and 6 the result is 3, 4 or 5.
  if (lo == hi) return lo;
  // The maximum is exclusive; a maximum below the minimum gives the minimum.
  return hi > lo ? lo + Vop::Random::RandInt(hi - lo) : lo;
}

int FieldItemGenerator::DecideGrade(ITEM_DATA* data) {
  if (data == nullptr) return 0;
  if (data->itemId > 0 && SynGame_IsEquip(data->itemId)) {
    // Only point items roll a grade; for the other create types the table's value is the grade.
    // createType must therefore be set before this call.
    data->grade = data->createType != CREATE_POINT ? data->value : SynGame_GetEquipGradeRand();
  } else {
    data->grade = 0;
  }
  return data->grade;
}

void FieldItemGenerator::SetUpOpenItemData(ITEM_DATA* data) {
  if (data == nullptr) return;
  // The contents left after opening: -1 marks a symbol that stays in the field as an emptied
  // object, 0 the others.
  data->itemId = data->symbol >= 9 && data->symbol <= 12 ? -1 : 0;
}

bool FieldItemGenerator::IsMapMax(int mapId) const {
  int n = 0;
  // Only the slots drawn for points are counted; fixed, event, monster and carried items do not
  // use up the map's limit.
  for (int i = 0; i < FLD_ITEM_NUM; ++i) {
    if (m_store[static_cast<std::size_t>(i)].symbol != -1 && m_store[static_cast<std::size_t>(i)].mapId == mapId) ++n;
  }
  return n >= ITEM_RESERVE_NUM;
}

bool FieldItemGenerator::IsPostItemData(const ITEM_DATA& data, int flag) {
  if (data.symbol >= 9 && data.symbol <= 12) return true;
  if (data.symbol == 6 || data.symbol == 8) return data.itemId >= 0;
  // Symbol 7 has a second event flag 1100 above its first, and only that one removes it: with flag
  // 20 it stays until 1120 is set. A flag of -1 means there is none to ask.
  if (data.symbol == 7) return !(flag != -1 && SynGame_GetEvtBitFlg(flag + 1100) != 0);
  return data.itemId > 0;
}

int FieldItemGenerator::GetWorldId() { return FieldMap::GetWorldId(); }

// --- stage and map ---

void FieldItemGenerator::LoadStage() {
  if (m_res != nullptr) m_res->StartLoadItemAll();
}

bool FieldItemGenerator::InitStage() {
  // Waits for the loading that LoadStage started, so LoadStage has to come first for the item
  // resources to be there.
  if (m_res != nullptr) m_res->WaitLoadItemAll();
  SetupStage();
  return true;
}

void FieldItemGenerator::SetupStage() {
  // The kind of stage is fixed here, so the point files, the patterns and the set-up all follow
  // the same choice even if m_key changes later.
  m_keyStage = m_key.use;
  const unsigned int kept = Vop::Random::Seed();
  // The taken flags are kept by slot number, so the same seed has to lead to the same items in the
  // same slots. Adding, dropping or reordering a draw before the seed is replaced below would tie
  // the flags to other items.
  Vop::Random::SetSeed(SynGame_GetFldItemRandSeed());
  LoadItemPos();
  ItemSetting();
  // The field seed must not leak into later draws: a key stage goes on with the seed it had
  // before, other stages start afresh.
  if (m_keyStage) {
    Vop::Random::SetSeed(kept);
  } else {
    SynRnd_Init();
  }
}

void FieldItemGenerator::LoadItemPos() {
  const int world = m_links.stageWorld ? m_links.stageWorld() : FieldMap::GetWorldId();
  if (world < 0) return;
  char path[64];
  std::snprintf(path, sizeof(path), "rom:/data/Field/ItemData/%c_I.xbb", FieldMap::GetWorldKeyChar(world));
  std::u16string wide(path, path + std::strlen(path));
  Main::FileRPtr file = ParamFile::ReadWhole(wide.c_str());
  const unsigned char* bytes = ParamFile::Bytes(file.get());
  if (bytes != nullptr) {
    if (!LoadItemPosBytes(bytes, file->BufSize(), world)) {
      Vop::ReportDataFile(path, "is no archive (" + std::to_string(file->BufSize()) + " bytes; cut short or damaged)");
    }
  } else if (Vop::WhyUnread(path) != "not found") {
    // A world without placed items has no file.
    Vop::ReportDataFile(path, Vop::WhyUnread(path));
  }
  Main::FileDestroy(file);
}

bool FieldItemGenerator::LoadItemPosBytes(const unsigned char* bytes, std::size_t size, int world) {
  // False is kept for an archive that cannot be read. No bytes, no point store or no maps for the
  // world all count as success with nothing loaded.
  if (bytes == nullptr) return true;
  // The archive is checked even where no points take it, so a damaged one is always said.
  Vop::Xbb archive;
  if (!archive.SetData(bytes, size)) return false;
  if (m_links.points == nullptr) return true;
  const int category = FieldMap::GetMapCategoryIdByWorld(world);
  const int first = FieldMap::GetMapCategoryStartIndex(category);
  const int count = FieldMap::GetMapCategoryNum(category);
  if (first < 0) return true;
  for (int map = first; map < first + count; ++map) {
    const char* key = FieldMap::GetMapKey(map);
    if (key == nullptr) continue;
    char name[64];
    // A key stage reads the extra key member after the normal one, so both sets of points are
    // added to the same map. A map may lack either member.
    for (int pass = 0; pass < (m_keyStage ? 2 : 1); ++pass) {
      std::snprintf(name, sizeof(name), pass == 0 ? "%s_I.bin" : "%s_I_KEY.bin", key);
      const FieldResManager::ArchiveMember m = FieldResManager::GetXbbData(name, archive);
      if (!m) continue;
      FieldObjectPosData::FILE_FORMAT member;
      member.data = static_cast<const unsigned char*>(m.data);
      member.size = m.size;
      m_links.points->SetItemPosInfo(&member, map);
    }
  }
  return true;
}

void FieldItemGenerator::ItemSetting() {
  // Loading appends to the drop data, so each stage needs a fresh object or the patterns of the
  // last stage would be drawn from too.
  m_drops = std::make_unique<FieldItemDropData>();
  m_drops->Init(m_keyStage, m_key.level);
  InitFldItemData();
  if (m_keyStage) {
    SetUpItemCustom();
  } else {
    SetUpItem();
  }
}

// Picks a symbol for a point from those its attribute bits allow, by the pattern's symbol weights.
// Bits 0, 1 and 3 stand for symbols 0, 1 and 4.
int FieldItemGenerator::ConvAttr2Symbol(int pattern, uint32_t attr) {
  int candidates[11];
  int weights[11];
  int n = 0;
  int sum = 0;
  for (int b = 0; b < 11; ++b) {
    if ((attr & (1u << b)) == 0) continue;
    candidates[n] = kAttrSymbol[b];
    weights[n] = m_drops->GetSymbolRand(pattern, kAttrSymbol[b]);
    sum += weights[n];
    ++n;
  }
  // With no weight at all there is nothing to draw from, and RandInt would get a range of 0.
  if (sum <= 0 || n == 0) return -1;
  // A lone candidate is taken without using up a random number.
  if (n == 1) return candidates[0];
  int d = Vop::Random::RandInt(sum);
  for (int k = 0; k < n; ++k) {
    // The comparison includes equality: with weights 20 and 30 the draw is 0-49, 0-20 take the
    // first symbol and 21-49 the second.
    if (weights[k] >= d) return candidates[k];
    d -= weights[k];
  }
  return -1;
}

// Fills out with a complete record for point k, or leaves it untouched and returns false. table is
// the pattern index for the symbol weights, while key picks the contents and is a group id when
// byGroup is set. Symbol, contents and grade are drawn in this order, which the seeded stage
// set-up depends on.
bool FieldItemGenerator::DrawPointItem(int k, int table, int key, bool byGroup, int section, ITEM_DATA* out) {
  const FieldObjectPosData* points = m_links.points;
  const FieldObjectPosData::OBJECT_POS_DATA* point = points->GetItemNullData(k);
  if (point == nullptr) return false;
  const int symbol = ConvAttr2Symbol(table, point->attr);
  if (symbol == -1) return false;
  int item = 0;
  int value = 0;
  if (!m_drops->SetDropItem(key, symbol, &item, &value, byGroup)) return false;
  ITEM_DATA d;
  d.symbol = symbol;
  d.itemId = item;
  d.value = value;
  d.mapId = points->GetItemNullMapID(k);
  d.section = section;
  d.pointIndex = k;
  d.createType = CREATE_POINT;
  d.deleteWithObject = 0;
  d.mission = 0;
  DecideGrade(&d);
  *out = d;
  return true;
}

void FieldItemGenerator::SetUpItem() {
  const FieldObjectPosData* points = m_links.points;
  if (points == nullptr) return;
  std::vector<int> used;
  std::vector<int> candidates;
  int i = 0;
  // i runs on across the patterns, so the slots fill from 0 without gaps and the loop ends once
  // all FLD_ITEM_NUM are used.
  for (int p = 0; p < m_drops->GetPatternNum() && i < FLD_ITEM_NUM; ++p) {
    const int n = DecideDropItemNum(p);
    const int group = m_drops->GetPatternWord(p, FieldItemDropData::kWordGroup);
    int placed = 0;
    while (i < FLD_ITEM_NUM && placed < n) {
      candidates.clear();
      points->GetItemNullListGroup(&candidates, group, &used);
      const int k = LotteryNull(candidates);
      if (k == -1) break;
      const FieldObjectPosData::OBJECT_POS_DATA* point = points->GetItemNullData(k);
      ITEM_DATA d;
      if (point != nullptr &&
          DrawPointItem(k, m_drops->GetTableIdx(point->groupId), point->groupId, true, -1, &d)) {
        m_store[static_cast<std::size_t>(i)] = d;
        ++i;
        ++placed;
      }
      // The point is struck off even when it gave no item; otherwise a point whose attributes
      // allow nothing could be drawn again without end. A failed point does not count as placed,
      // so another one is tried.
      used.push_back(k);
    }
  }
}

void FieldItemGenerator::SetUpItemCustom() {
  const FieldObjectPosData* points = m_links.points;
  if (points == nullptr || m_drops->GetPatternNum() == 0) return;
  const int total = DecideDropItemNum(0);
  const char* key = FieldMap::GetMapKey(m_key.useMapId);
  std::vector<int> maps;
  if (key != nullptr) {
    const int first = FieldMap::GetMapStartIndex(key);
    const int num = FieldMap::GetMapNum(key);
    for (int m = first; first >= 0 && m < first + num; ++m) maps.push_back(m);
  }
  const int section = m_key.section;
  std::vector<int> used;
  std::vector<int> candidates;
  int i = 0;
  if (m_key.questMode == 0 && m_key.missionType == 3) {
    const float c = static_cast<float>(m_key.collectNum & 0xFFFF);
    // More mission items are laid out than the quest asks for: 10 to collect give 12.5 + 3 = 15.5,
    // rounded up to 16. Fewer appear when the points or slots run out.
    const int m = static_cast<int>(std::ceil(c * 1.25f + 3.0f));
    for (int n = 0; n < m && i < FLD_ITEM_NUM; ++n) {
      candidates.clear();
      for (int map : maps) points->GetMisItemNullListArea(&candidates, map, section, &used);
      const int k = LotteryNull(candidates);
      if (k == -1) break;
      ITEM_DATA d;
      d.symbol = SynRnd_GetBetweenRand(9, 11);
      d.itemId = kMissionItem;
      d.value = 1;
      d.grade = 0;
      d.mapId = points->GetMisItemNullMapID(k);
      d.section = section;
      d.pointIndex = k;
      d.createType = CREATE_POINT;
      d.deleteWithObject = 0;
      // This mark tells PostFldItem to look pointIndex up among the mission points; the same
      // number in the normal list is a different point.
      d.mission = 1;
      m_store[static_cast<std::size_t>(i)] = d;
      ++i;
      used.push_back(k);
    }
  }
  // Mission points and normal points are numbered separately, so the numbers used so far mean
  // nothing for the second round.
  used.clear();
  // The mission items count towards the total: with a total of 20 and 16 mission items placed, 4
  // normal items can follow, and with a total of 16 or less none do.
  const int limit = std::min(total, FLD_ITEM_NUM);
  while (i < limit) {
    candidates.clear();
    for (int map : maps) points->GetItemNullListArea(&candidates, map, section, &used);
    const int k = LotteryNull(candidates);
    if (k == -1) break;
    ITEM_DATA d;
    if (DrawPointItem(k, 0, 0, false, section, &d)) {
      m_store[static_cast<std::size_t>(i)] = d;
      ++i;
    }
    used.push_back(k);
  }
}

bool FieldItemGenerator::InitMap() {
  PostFldItem();
  if (!m_key.use) LoadFixItemTbl();
  return true;
}

void FieldItemGenerator::PostFldItem() {
  const FieldObjectPosData* points = m_links.points;
  if (points == nullptr) return;
  const int mapId = FieldMap::GetCurrentMapId();
  for (int i = 0; i < FLD_ITEM_NUM; ++i) {
    ITEM_DATA& d = m_store[static_cast<std::size_t>(i)];
    // Records of other maps stay in the store untouched and get their objects when their own map
    // is entered.
    if (d.symbol == -1 || d.mapId != mapId) continue;
    const FieldObjectPosData::OBJECT_POS_DATA* point =
        d.mission != 0 ? points->GetMisItemNullData(d.pointIndex) : points->GetItemNullData(d.pointIndex);
    if (point == nullptr) continue;
    // These item ids stand for a monster at the point, so no item object is made for them, even
    // when the monster is not added.
    if (d.itemId >= 505 && d.itemId <= 510) {
      if (d.mission == 0 && SynGame_GetFldItemFlg(i) == 0 && m_links.addItemMonster) {
        int single;
        if (d.itemId <= 508) {
          const int kind = kItemMonsterKind[d.itemId - 505];
          single = m_links.encountKeyGroupId ? m_links.encountKeyGroupId(kind) : kind;
        } else {
          single = d.itemId == 509 ? 999 : 998;
        }
        // The slot number goes along with the monster. The angle is passed in degrees as stored,
        // whereas MakeObject below gets radians.
        m_links.addItemMonster(single, i, point->pos, point->rot.y);
      }
      continue;
    }
    // d refers to the stored record, so an item already taken is emptied for good. Symbols 9 to 12
    // are still made, as empty objects, symbol 7 is made with item 0, and the rest get no object.
    if (SynGame_GetFldItemFlg(i) != 0) {
      d.itemId = -1;
      d.value = 0;
      if (d.symbol == 7) {
        d.itemId = 0;
      } else if (!FieldItem::IsRemainSymbol(d.symbol)) {
        continue;
      }
    }
    MakeObject(i, FieldItem::STATE_CLOSED, point->pos, Vop::Deg2Rad(point->rot.y), true);
  }
}

void FieldItemGenerator::LoadFixItemTbl() {
  Main::FileRPtr file = ParamFile::ReadWhole(u"rom:/data/Param/FixItemTbl.bin");
  const unsigned char* bytes = ParamFile::Bytes(file.get());
  if (bytes != nullptr) LoadFixItemBytes(bytes, file->FileSize());
  Main::FileDestroy(file);
}

void FieldItemGenerator::LoadFixItemBytes(const unsigned char* bytes, std::size_t size) {
  if (bytes == nullptr) return;
  const char* mapKey = FieldMap::GetMapKey(FieldMap::GetCurrentMapId());
  if (mapKey == nullptr) return;
  for (std::size_t at = 0; at + FIX_ITEM_ROW_SIZE <= size; at += FIX_ITEM_ROW_SIZE) {
    const unsigned char* row = bytes + at;
    // Five characters of the 6-byte key: a row is never read past its key.
    char key[6] = {};
    std::memcpy(key, row, 5);
    if (std::strncmp(key, mapKey, 5) != 0) continue;
    const int16_t flag = s16(row + 6);
    const int number = s16(row + 8);
    ITEM_DATA d;
    d.symbol = s16(row + 10);
    d.itemId = s16(row + 12);
    d.value = s16(row + 14);
    d.grade = d.itemId > 0 && SynGame_IsEquip(d.itemId) ? d.value : 0;
    d.mapId = FieldMap::GetMapId(key);
    d.section = -1;
    // For fixed items this is the number a rare point carries in its index field, not a position
    // in the list as with drawn points; the search below compares it that way.
    d.pointIndex = number;
    d.createType = CREATE_FIX;
    d.deleteWithObject = 0;
    d.mission = 0;
    // The record is stored before the taken flags are looked at, so a row takes up a slot even
    // when no object follows. Once the list is full, further rows are skipped.
    const int slot = SetItemDataBlank(kListFirst[4], d);
    if (slot < 0) continue;
    ITEM_DATA& stored = m_store[static_cast<std::size_t>(slot)];
    if (flag != -1 && SynGame_GetEvtBitFlg(flag) != 0) {
      stored.itemId = -1;
      stored.value = 0;
      if (stored.symbol == 7) {
        // A set first flag leaves symbol 7 standing with item 0; the second flag, 1100 higher,
        // means no object at all.
        if (SynGame_GetEvtBitFlg(flag + 1100) != 0) continue;
        stored.itemId = 0;
      } else if (!FieldItem::IsRemainSymbol(stored.symbol)) {
        continue;
      }
    }
    const FieldObjectPosData* points = m_links.points;
    if (points == nullptr) continue;
    for (std::size_t r = 0; r < points->rareItemNulls.size(); ++r) {
      const FieldObjectPosData::OBJECT_POS_DATA& p = points->rareItemNulls[r];
      if (points->GetRareItemNullMapID(static_cast<int>(r)) != stored.mapId || p.index != number) continue;
      if (FieldItem* item = MakeObject(slot, FieldItem::STATE_CLOSED, p.pos, Vop::Deg2Rad(p.rot.y), true))
        item->SetEventFlag(flag);
      break;
    }
  }
}

void FieldItemGenerator::ExitMap() {
  // The objects read their type and contents from the store, so they have to go before their
  // records are cleared.
  if (m_links.objects != nullptr) m_links.objects->DeleteItemAll();
  // List 0 is left out because PostFldItem reads the drawn point records again on the next map,
  // with no new draw in between.
  for (int l = 4; l >= 1; --l) InitList(l);
  InitList(5);
}

void FieldItemGenerator::ExitStage() {
  if (m_links.points != nullptr) {
    m_links.points->ResetItemPosData();
    // The reader keeps its mission points for good; read again at the next stage they would
    // stand twice on their maps.
    m_links.points->misItemNulls.clear();
    m_links.points->misItemMapIds.clear();
  }
  if (m_res != nullptr) m_res->ReleaseItemAll();
  // An empty object takes the place of the old data, as other methods use m_drops without checking
  // for null.
  m_drops = std::make_unique<FieldItemDropData>();
  InitFldItemData();
}

// --- making items ---

FieldItem* FieldItemGenerator::MakeObject(int index, int state, const Vector3& pos, float dir, bool place) {
  if (m_links.objects == nullptr) return nullptr;
  const ITEM_DATA* d = GetItemData(index);
  if (d == nullptr) return nullptr;
  auto made = std::make_unique<FieldItem>(this, index);
  // The manager takes ownership in AddItem below, so a plain pointer is kept to set the handle and
  // to return. The caller must not delete it.
  FieldItem* item = made.get();
  item->SetState(state);
  // Placed and turned before the set-up, which lays the camera collision where it stands.
  item->setScene(m_links.objects);
  item->initPos(pos, place);
  item->setDir(dir);
  item->SetObjHandle(m_links.objects->AddItem(std::move(made), FieldItem::GetResId(d->symbol)));
  return item;
}

FieldItem* FieldItemGenerator::CreateItem(const ITEM_DATA& data, int state, const Vector3& pos, float dir, bool place) {
  if (m_links.objects == nullptr) return nullptr;
  const int index = SetItemDataBlank(kListFirst[listOfCreateType(data.createType)], data);
  if (index < 0) return nullptr;
  FieldItem* item = MakeObject(index, state, pos, dir, place);
  // Gives the slot back when no object could be made; otherwise it would stay taken until its list
  // is cleared.
  if (item == nullptr) InitItemData(index);
  return item;
}

FieldItem* FieldItemGenerator::CreateEventItemData(int symbol, int itemId, int value, int grade, const Vector3& position,
                                                   float direction) {
  // The symbol also selects the resource, 729 + 2 * symbol, so only 0 to 12 are let through before
  // a slot is used.
  if (symbol < 0 || symbol > FieldItem::kSymbolMax) return nullptr;
  ITEM_DATA d;
  d.symbol = symbol;
  d.itemId = itemId;
  d.value = value;
  d.grade = grade;
  d.createType = CREATE_EVENT;
  d.deleteWithObject = 0;
  d.mapId = FieldMap::GetCurrentMapId();
  return CreateItem(d, FieldItem::STATE_CLOSED, position, direction, true);
}

FieldItem* FieldItemGenerator::CreateMonsterItemData(int symbol, int state, int itemId, int value) {
  if (symbol < 0 || symbol > FieldItem::kSymbolMax) return nullptr;
  ITEM_DATA d;
  d.symbol = symbol;
  d.itemId = itemId;
  d.value = value;
  // An equipment drop has its grade in value: value 3 means a grade 3 piece, not three of them.
  d.grade = itemId > 0 && SynGame_IsEquip(itemId) ? value : 0;
  d.createType = CREATE_MONSTER;
  d.deleteWithObject = 1;
  d.mapId = FieldMap::GetCurrentMapId();
  return CreateItem(d, state);
}

int FieldItemGenerator::CreateCarryItemData(int symbol) {
  if (symbol < 0 || symbol > FieldItem::kSymbolMax) return -1;
  ITEM_DATA d;
  d.symbol = symbol;
  d.itemId = 0;
  d.value = 0;
  d.grade = 0;
  d.createType = CREATE_CARRY;
  d.deleteWithObject = 1;
  FieldItem* item = CreateItem(d, FieldItem::STATE_CLOSED);
  if (item == nullptr) return -1;
  // A carried item starts with its hit switched off, and the caller gets the object handle, not
  // the slot index.
  item->SetHitEnable(false);
  return item->GetObjHandle();
}

FieldItem* FieldItemGenerator::SetMonsterItemAfterBattle(const AfterBattleItem& after) {
  if (!after.present) return nullptr;
  // Whatever the battle left is put into a box of symbol 9. It is made first and then moved to its
  // place, as CreateMonsterItemData takes no position.
  FieldItem* box = CreateMonsterItemData(9, FieldItem::STATE_CLOSED, after.itemId, after.value);
  if (box == nullptr) return nullptr;
  box->initPos(after.pos, false);
  box->setDir(after.dir);
  return box;
}

void FieldItemGenerator::DeleteItem(FieldItem* item) {
  if (item == nullptr || m_links.objects == nullptr) return;
  // The record is freed along with the object, so the slot can be used again at once. The item
  // pointer must not be used after this call.
  if (item->GetDataIndex() >= 0 && item->GetDataIndex() < ITEM_DATA_NUM) InitItemData(item->GetDataIndex());
  m_links.objects->DeleteItem(item->GetObjHandle());
}

void FieldItemGenerator::DeleteItem(int slot) {
  if (m_links.objects == nullptr) return;
  // An object in the list that is no FieldItem has no record in the store, so it is deleted on its
  // own.
  if (auto* item = dynamic_cast<FieldItem*>(m_links.objects->GetItem(slot))) {
    DeleteItem(item);
    return;
  }
  m_links.objects->DeleteItem(slot);
}

void FieldItemGenerator::ForceCloseItemOpen() {
  if (m_links.objects == nullptr) return;
  const std::size_t n = m_links.objects->GetObjectCount(FieldObjectScene::LIST_ITEM);
  for (std::size_t i = 0; i < n; ++i) {
    auto* item = dynamic_cast<FieldItem*>(m_links.objects->GetObject(FieldObjectScene::LIST_ITEM, i));
    // Only symbols outside 6 to 12 are ended here; an opening of a searched object is left
    // running.
    if (item != nullptr && !FieldItem::IsHitTypeItem(item->GetType())) item->ForceEndTouchItemOpen();
  }
}

// Without a pattern, or when the draw runs past its weights, the default record comes back. The
// symbol is not set in either case and is left to the caller.
FieldItemGenerator::ITEM_DATA FieldItemGenerator::GetItemDataFromSimpleTbl(int pattern) const {
  ITEM_DATA d;
  int item = -1;
  int value = -1;
  if (m_drops->GetItem_Random(pattern, &item, &value)) {
    d.itemId = item;
    d.value = value;
    d.grade = item > 0 && SynGame_IsEquip(item) ? value : 0;
  }
  return d;
}
