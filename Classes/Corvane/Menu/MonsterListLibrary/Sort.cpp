/*
 * Orders monster records by one of a fixed set of sort orders and supplies the matching button
 * label. The helpers reduce a record to small numeric keys, less compares those keys for the
 * chosen order, and sortByOrder hands less to std::sort after removing null entries. Orders that
 * put encountered kinds first do so by shifting the key by 2048.
 */
#include "Corvane/Menu/MonsterListLibrary/Sort.h"

#include <algorithm>
#include <tuple>

#include "Corvane/System/SharedFunctions.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/LibraryParameterManager.h"
#include "GameData/MonsterInfo.h"

namespace Corvane {
namespace Menu {
namespace MonsterListLibrary {
namespace {

using Info = const MONSTER_INFO*;

// Includes the record's own step and couple_plus, while baseRank passes zeros and so depends on
// the kind alone. The mask keeps both within 0 to 255.
unsigned monsterRank(Info m) { return static_cast<unsigned>(EnmyKind_GetRank(m->kind, m->step, m->couple_plus)) & 0xFFu; }
unsigned baseRank(Info m) { return static_cast<unsigned>(EnmyKind_GetRank(m->kind, 0, 0)) & 0xFFu; }

unsigned libraryNumber(Info m) {
  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(m->kind);
  return row != nullptr ? (row->library_no & 0x1FFFu) : 0u;
}

unsigned familyType(Info m) {
  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(m->kind);
  // The family sits above the four rank bits: 0x35 >> 4 = 3.
  return row != nullptr ? static_cast<unsigned>(row->rank_family >> 4) : 0u;
}

// 0 for every kind while the encyclopedia table is not loaded.
unsigned librarySortKey(Info m) { return MonsterLibSortKey(GetMonsterLibParam(static_cast<unsigned short>(m->kind))); }

bool encountered(Info m) { return isMonsterEncounted(m->kind); }

// Moves encountered kinds to the front of an ascending sort: key 300 becomes -1748 and precedes an
// unencountered 5. The cast to int comes first so the result can go negative. The groups stay
// apart as long as keys differ by less than 2048.
int encounteredKey(unsigned key, Info m) { return static_cast<int>(key) - (encountered(m) ? 2048 : 0); }

// Uses strict comparisons throughout, as std::sort requires: two equal records must give false
// both ways.
bool less(int32_t order, Info a, Info b) {
  switch (order) {
    case Uid:
      return a->uid > b->uid;
    case Level:
      return std::make_tuple(a->prm.level, a->uid) > std::make_tuple(b->prm.level, b->uid);
    case Rank:
      return std::make_tuple(monsterRank(a), libraryNumber(a), a->couple_plus) >
             std::make_tuple(monsterRank(b), libraryNumber(b), b->couple_plus);
    case RankEncountered: {
      // This order is descending, so the shift is added: an encountered rank 3 becomes 2051 and
      // beats any unencountered rank, which is at most 255.
      const unsigned ra = monsterRank(a) + (encountered(a) ? 2048u : 0u);
      const unsigned rb = monsterRank(b) + (encountered(b) ? 2048u : 0u);
      return std::make_tuple(ra, libraryNumber(a), a->couple_plus) > std::make_tuple(rb, libraryNumber(b), b->couple_plus);
    }
    case RankAscending:
    case RankAscending2:
      return std::make_tuple(monsterRank(a), libraryNumber(a), a->couple_plus) <
             std::make_tuple(monsterRank(b), libraryNumber(b), b->couple_plus);
    case BaseRankEncountered:
      return std::make_tuple(encounteredKey(baseRank(a), a), libraryNumber(a)) <
             std::make_tuple(encounteredKey(baseRank(b), b), libraryNumber(b));
    // There is no tie-break here, and std::sort does not keep the former order of equal keys.
    case LibrarySortKey:
      return librarySortKey(a) < librarySortKey(b);
    case LibrarySortKeyEncountered:
      return encounteredKey(librarySortKey(a), a) < encounteredKey(librarySortKey(b), b);
    case LibraryNumberEncountered:
      return encounteredKey(libraryNumber(a), a) < encounteredKey(libraryNumber(b), b);
    case Family:
      return std::make_tuple(familyType(a), libraryNumber(a)) < std::make_tuple(familyType(b), libraryNumber(b));
    case LibraryNumber:
      return libraryNumber(a) < libraryNumber(b);
    default:
      return false;
  }
}

}  // namespace

void Sort::sortByOrder(int32_t order, std::vector<const MONSTER_INFO*>& list) const {
  // Comes before the range check, so nulls go even when the order is unknown and the rest stays as
  // it was. less dereferences both pointers and relies on this.
  list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
  if (order < Uid || order > LibraryNumber) return;
  std::sort(list.begin(), list.end(), [order](Info a, Info b) { return less(order, a, b); });
}

std::string Sort::getLabelText(int32_t order) const {
  static constexpr unsigned short kLabel[12] = {20, 21, 22, 22, 27, 27, 27, 23, 23, 24, 25, 26};
  // The order is the index into the table, so the range check also guards the access; an unknown
  // order falls back to message 20.
  const unsigned short n = (order >= Uid && order <= LibraryNumber) ? kLabel[order] : 20;
  return Ui::Utils::message(4, 17, n);
}

}  // namespace MonsterListLibrary
}  // namespace Menu
}  // namespace Corvane
