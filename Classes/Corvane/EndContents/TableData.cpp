#include "Corvane/EndContents/TableData.h"

#include <vector>

#include "App/MainFile.h"

namespace Corvane {
namespace EndContents {

namespace {

constexpr unsigned kTableRowSize = 18;
constexpr unsigned kItemRowSize = 12;

std::vector<unsigned char> g_table;
std::vector<unsigned char> g_items;

// Whole rows of the file; a remainder is ignored.
void readRows(const char16_t* path, unsigned rowSize, std::vector<unsigned char>& out) {
  out.clear();
  Main::FileRPtr file = Main::FileReadSync(path, nullptr, 128, 0, 0, 3);
  if (file && file->State() == Vop::Mobile::FileR::kFinished && file->Buf() != nullptr) {
    const auto* bytes = static_cast<const unsigned char*>(file->Buf());
    const unsigned whole = file->BufSize() / rowSize * rowSize;
    out.assign(bytes, bytes + whole);
  }
  Main::FileDestroy(file);
  file.reset();
}

}  // namespace

void readTableData() {
  readRows(u"rom:/data/Param/EndTbl.bin", kTableRowSize, g_table);
  readRows(u"rom:/data/Param/EndItemTbl.bin", kItemRowSize, g_items);
}

int getTableRowCount() { return static_cast<int>(g_table.size() / kTableRowSize); }

int getItemTableRowCount() { return static_cast<int>(g_items.size() / kItemRowSize); }

}  // namespace EndContents
}  // namespace Corvane
