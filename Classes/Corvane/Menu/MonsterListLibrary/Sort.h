#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MONSTER_INFO;

namespace Corvane {
namespace Menu {
namespace MonsterListLibrary {

// The sort orders of the monster lists; any other value sorts nothing.
enum eOrder : int32_t {
  Uid = 0,
  Level = 1,
  Rank = 2,
  RankEncountered = 3,
  RankAscending = 4,
  RankAscending2 = 5,
  BaseRankEncountered = 6,
  LibrarySortKey = 7,
  LibrarySortKeyEncountered = 8,
  LibraryNumberEncountered = 9,
  Family = 10,
  LibraryNumber = 11,
};

// Sorts lists of monster records by one order and names the order for the sort button. No
// state: keys are read afresh from the record and the tables in every comparison.
class Sort {
public:
  // Drops the null entries (the others keep their order), then sorts by the order.
  void sortByOrder(int32_t order, std::vector<const MONSTER_INFO*>& list) const;
  // Message 4/17/20 to 27 by order.
  std::string getLabelText(int32_t order) const;
};

}  // namespace MonsterListLibrary
}  // namespace Menu
}  // namespace Corvane
