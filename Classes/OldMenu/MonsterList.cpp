/*
 * Keeps an array of pointers into the game's monster records, filled by Init or a filter and
 * ordered by qsort. Null entries are holes: m_size counts the filled entries, while loops and
 * sorting run over the whole capacity. Sorting moves the holes to the end, whereas removing an
 * entry leaves one where it was. The records are never copied, so a change to a record shows
 * through the list.
 */
#include "OldMenu/MonsterList.h"

#include <cstdint>
#include <cstdlib>

#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"

namespace {

using Entry = MONSTER_INFO*;

// Holes sort after every record in every order; answers 2 when neither is a hole.
int holes(const Entry a, const Entry b) {
  if (a == nullptr && b == nullptr) return 0;
  if (a == nullptr) return 1;
  if (b == nullptr) return -1;
  return 2;
}

int descending(int a, int b) { return a > b ? -1 : (a < b ? 1 : 0); }
int ascending(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

int byLibrary(const MONSTER_INFO* a, const MONSTER_INFO* b) {
  // Breaks ties for the other orders, with the higher library number first.
  return descending(MonsterList::LibraryNoOf(a), MonsterList::LibraryNoOf(b));
}

int CompareByUid(const void* pa, const void* pb) {
  const Entry a = *static_cast<const Entry*>(pa);
  const Entry b = *static_cast<const Entry*>(pb);
  if (const int h = holes(a, b); h != 2) return h;
  return a->uid < b->uid ? -1 : (a->uid > b->uid ? 1 : 0);
}

int CompareByLevel(const void* pa, const void* pb) {
  const Entry a = *static_cast<const Entry*>(pa);
  const Entry b = *static_cast<const Entry*>(pb);
  if (const int h = holes(a, b); h != 2) return h;
  if (const int c = descending(a->prm.level, b->prm.level); c != 0) return c;
  return byLibrary(a, b);
}

int CompareBySize(const void* pa, const void* pb) {
  const Entry a = *static_cast<const Entry*>(pa);
  const Entry b = *static_cast<const Entry*>(pb);
  if (const int h = holes(a, b); h != 2) return h;
  const int c = ascending(SynGame_GetMonsterDataSize(a->kind, &a->optional_feat),
                          SynGame_GetMonsterDataSize(b->kind, &b->optional_feat));
  return c != 0 ? c : byLibrary(a, b);
}

int CompareByType(const void* pa, const void* pb) {
  const Entry a = *static_cast<const Entry*>(pa);
  const Entry b = *static_cast<const Entry*>(pb);
  if (const int h = holes(a, b); h != 2) return h;
  const int c = ascending(MonsterList::TypeOf(a), MonsterList::TypeOf(b));
  return c != 0 ? c : byLibrary(a, b);
}

int CompareByRank(const void* pa, const void* pb) {
  const Entry a = *static_cast<const Entry*>(pa);
  const Entry b = *static_cast<const Entry*>(pb);
  if (const int h = holes(a, b); h != 2) return h;
  const int ra = EnmyKind_GetRank(a->kind, a->step, a->couple_plus);
  const int rb = EnmyKind_GetRank(b->kind, b->step, b->couple_plus);
  if (const int c = descending(ra, rb); c != 0) return c;
  // How far the rank lies above the plain rank of the kind.
  const uint16_t da = static_cast<uint16_t>(ra - EnmyKind_GetRank(a->kind, 0, 0));
  const uint16_t db = static_cast<uint16_t>(rb - EnmyKind_GetRank(b->kind, 0, 0));
  // At equal rank, a monster above its kind's plain rank goes before one that is not; otherwise
  // the library number decides. Two of rank 8 with plain ranks 8 and 6 give da = 0 and db = 2, so
  // b comes first.
  if (da == db || (da != 0 && db != 0)) return byLibrary(a, b);
  return da != 0 ? -1 : 1;
}

using Compare = int (*)(const void*, const void*);
// Indexed by sort mode, so the order here must follow the SORT_ constants.
constexpr Compare kCompares[] = {CompareByUid, CompareByLevel, CompareBySize, CompareByType, CompareByRank};

}  // namespace

MonsterList::MonsterList() = default;
MonsterList::~MonsterList() = default;

int MonsterList::TypeOf(const MONSTER_INFO* monster) {
  // The type lies above the low four bits: 0x35 gives 3.
  return EnmyKind_GetEnmyKindInfo(monster->kind)->rank_family >> 4;
}

int MonsterList::LibraryNoOf(const MONSTER_INFO* monster) {
  // Keeps the low 13 bits: 0x2005 gives 5.
  return EnmyKind_GetEnmyKindInfo(monster->kind)->library_no & 0x1FFF;
}

MONSTER_INFO* MonsterList::GetMonsterInfo() { return SynGame_GetAllMonsterInfo(); }

bool MonsterList::excluded(const MONSTER_INFO* monster, MONSTER_INFO* const* group) const {
  if (group == nullptr) return false;
  for (int i = 0; i < kExclusionNum; ++i) {
    // Compares addresses, not uids, so a group must point into the same record array as the list.
    if (group[i] == monster) return true;
  }
  return false;
}

bool MonsterList::Check(MONSTER_INFO* monster) const {
  return monster != nullptr && monster->uid != 0 && !excluded(monster, m_first) && !excluded(monster, m_second);
}

void MonsterList::clear() {
  for (int i = 0; i < m_capacity; ++i) m_entries[i] = nullptr;
  m_size = 0;
}

bool MonsterList::Init(int pageWidth, MONSTER_INFO** first, MONSTER_INFO** second) {
  m_filter = 0;
  m_sortMode = SORT_UID;
  m_pageWidth = pageWidth;
  // The groups are kept by pointer and read again at each refill, so they must outlive the list's
  // use; changes to them show at the next refill.
  m_first = first;
  m_second = second;
  // A width below 1 would break the division. Rounding down loses at most w - 1, so at least
  // kSourceNum + 8 entries remain: 1000 records at width 12 would give 1019 / 12 = 84 pages, or
  // 1008 entries.
  const int w = pageWidth < 1 ? 1 : pageWidth;
  // Whole pages with room for every kept monster.
  const int capacity = (w + kSourceNum + 7) / w * w;
  if (!m_entries || capacity != m_capacity) {
    m_entries = std::make_unique<MONSTER_INFO*[]>(static_cast<std::size_t>(capacity));
    m_capacity = capacity;
  }
  clear();
  MONSTER_INFO* source = GetMonsterInfo();
  for (int j = 0; j < GetMonsterInfoNum() && source != nullptr; ++j) {
    if (Check(&source[j])) m_entries[m_size++] = &source[j];
  }
  return true;
}

bool MonsterList::SetFilter(int filter) {
  if (filter < 0 || filter >= kFilterNum) return false;
  if (filter == m_filter) return true;
  // Saved because Init resets the mode to SORT_UID; for the same reason m_filter is set only after
  // the refill.
  const int sortMode = m_sortMode;
  if (filter == 0) {
    Init(m_pageWidth, m_first, m_second);
  } else if (m_entries) {
    clear();
    MONSTER_INFO* source = GetMonsterInfo();
    for (int j = 0; j < GetMonsterInfoNum() && source != nullptr; ++j) {
      if (Check(&source[j]) && TypeOf(&source[j]) == filter) m_entries[m_size++] = &source[j];
    }
  }
  m_filter = filter;
  Sort(sortMode);
  return true;
}

bool MonsterList::SetUIDFilter(unsigned uid) {
  clear();
  // Uid 0 marks an unused record, so it yields an empty list instead of matching one.
  if (uid == 0 || m_capacity == 0) return true;
  MONSTER_INFO* source = GetMonsterInfo();
  for (int j = 0; j < GetMonsterInfoNum() && source != nullptr; ++j) {
    if (source[j].uid == uid) {
      m_entries[0] = &source[j];
      m_size = 1;
      break;
    }
  }
  return true;
}

bool MonsterList::Sort(int mode) {
  // Sorts the full capacity, not m_size entries, since holes may lie between the filled ones.
  if (!Sort(mode, m_entries.get(), m_capacity)) return false;
  m_sortMode = mode;
  return true;
}

bool MonsterList::Sort(int mode, MONSTER_INFO** array, int count) {
  if (mode < SORT_UID || mode > SORT_RANK) return false;
  // qsort is not stable: entries that compare equal may end up in either order.
  if (array != nullptr && count > 1) std::qsort(array, static_cast<std::size_t>(count), sizeof(*array), kCompares[mode]);
  return true;
}

MONSTER_INFO* MonsterList::GetInfo(int index) const {
  return index >= 0 && index < m_capacity ? m_entries[index] : nullptr;
}

bool MonsterList::SetInfo(int index, MONSTER_INFO* monster) {
  if (index < 0 || index >= m_capacity) return false;
  // The count changes only when a hole is filled or an entry emptied; replacing one monster by
  // another leaves it alone.
  if (m_entries[index] == nullptr && monster != nullptr) ++m_size;
  if (m_entries[index] != nullptr && monster == nullptr) --m_size;
  m_entries[index] = monster;
  return true;
}

bool MonsterList::AddInfo(MONSTER_INFO* monster) {
  for (int i = 0; i < m_capacity; ++i) {
    // Takes the first hole, so the new monster may land between sorted entries until the next
    // Sort.
    if (m_entries[i] == nullptr) {
      m_entries[i] = monster;
      if (monster != nullptr) ++m_size;
      return true;
    }
  }
  return false;
}

void MonsterList::RemoveInfo(MONSTER_INFO* monster) {
  if (monster == nullptr) return;
  for (int i = 0; i < m_capacity; ++i) {
    // Goes on after a match, so a monster entered twice is removed twice and counted down each
    // time.
    if (m_entries[i] == monster) {
      m_entries[i] = nullptr;
      --m_size;
    }
  }
}
