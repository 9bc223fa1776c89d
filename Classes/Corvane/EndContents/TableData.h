#pragma once

namespace Corvane {
namespace EndContents {

// The post-game tables "rom:/data/Param/EndTbl.bin" (18-byte rows) and
// "rom:/data/Param/EndItemTbl.bin" (12-byte rows), read once at start-up. Only the rows of
// the files are held here; the built-in rows that stand in for a missing file come with the
// post-game dungeon.
void readTableData();
int getTableRowCount();
int getItemTableRowCount();

}  // namespace EndContents
}  // namespace Corvane
