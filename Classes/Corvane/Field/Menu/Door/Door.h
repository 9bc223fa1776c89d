#pragma once

#include <vector>

// The key door's list of owned keys.
namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {

// Clears the list and appends the uid of every stored key that the creation type keeps (type 0
// keeps every key), in storage order; then sortKind.
void initListAndSort(std::vector<unsigned>& list, int sortMode, int creationType);
// Sort mode 0 by the key's rank, any other by uid (the order keys were got in); smaller first.
void sortKind(std::vector<unsigned>& list, int sortMode);

}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
