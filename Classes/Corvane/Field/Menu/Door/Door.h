#pragma once

#include <vector>

// The key door's list of held keys: which keys a list shows and in what order.
namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {

// List types: 0 (and any above 5) every key; 1 the door (no scenario key of world 0); 2 the
// restore tab (keys other than scenario keys, resting now); 3 the sell tab and 4 the master
// key (custom keys); 5 the master key's other mode (keys that may be deleted).
enum eCreateType : int { kCreateAll = 0, kCreateDoor = 1, kCreateRestore = 2, kCreateSell = 3, kCreateMaster = 4, kCreateDeletable = 5 };
// Sort modes: 0 rank order, 1 the order the keys were got in.
enum eSortMode : int { kSortRank = 0, kSortGet = 1 };

// Clears the list and appends the uid of every held key that the type admits, in storage
// order; then sortKind.
void initListAndSort(std::vector<unsigned>& list, int sortMode, int creationType);
// An exchange sort, smaller keys first: rank in mode 0, the uid in any other mode.
void sortKind(std::vector<unsigned>& list, int sortMode);
// The rank of a held key: scenario world, special id + 8, custom material x 100 + level + 20,
// trial 420 + type, network 424 + level, post-game 10000; 0 for anything else.
int rankOfKey(unsigned uid);

}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
