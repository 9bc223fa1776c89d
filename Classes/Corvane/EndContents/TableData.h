#pragma once

#include <cstdint>
#include <utility>

#include "Corvane/EndContents/EndContents.h"

namespace Corvane {
namespace EndContents {

// The post-game tables "rom:/data/Param/EndTbl.bin" and "rom:/data/Param/EndItemTbl.bin",
// read once at start-up; a file that cannot be read, or holds not one whole row, gives the
// built-in rows.
void readTableData();
int getTableRowCount();
int getItemTableRowCount();

// The row of a boss type; a type without a row gives row 0.
const EndTableRow& getEndTable(int bossType);

// One treasure drawn from the item table: item id and count, (0, 0) when nothing is drawn.
std::pair<int32_t, int32_t> getItemData();
// The treasure a drawn row gives.
std::pair<int32_t, int32_t> itemOfRow(const EndItemRow& row);

}  // namespace EndContents
}  // namespace Corvane
