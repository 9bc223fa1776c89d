/*
 * Loads the two post-game tables into file-level vectors and answers prize lookups from them.
 * readTableData fills both vectors and has to run before getItemData can draw anything, while
 * getEndTable falls back to the built-in rows by itself. getItemData draws a weighted row and
 * passes it to itemOfRow, which turns it into an item id and a count.
 */
#include "Corvane/EndContents/TableData.h"

#include <string>
#include <vector>

#include "App/MainFile.h"
#include "Base/DataFileReport.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"

namespace Corvane {
namespace EndContents {

namespace {

constexpr int32_t kGoldItem = 512;

std::vector<EndTableRow> s_table_data;
std::vector<EndItemRow> s_item_table;

// Answers a copy of the file's bytes, or an empty vector when the read did not finish; wholeRows
// takes empty as unread.
std::vector<unsigned char> readFile(const char16_t* path) {
  std::vector<unsigned char> out;
  Main::FileRPtr file = Main::FileReadSync(path, nullptr, 128, 0, 0, 3);
  if (file && file->State() == Vop::Mobile::FileR::kFinished && file->Buf() != nullptr) {
    const auto* bytes = static_cast<const unsigned char*>(file->Buf());
    out.assign(bytes, bytes + file->BufSize());
  }
  Main::FileDestroy(file);
  file.reset();
  return out;
}

}  // namespace

// A table that is missing or not a whole number of rows (cut short) is said and the built-in
// rows play instead: without one whole row every lookup would index an empty table.
template <class Row>
bool wholeRows(const char* file, const std::vector<unsigned char>& bytes) {
  // Tested first because 0 bytes would pass the remainder test below as whole rows.
  if (bytes.empty()) {
    Vop::ReportDataFile(file, Vop::WhyUnread(file) + "; the built-in rows are used");
    return false;
  }
  // One odd byte rejects the whole file: 150 bytes hold eight 18-byte rows and 6 more, and none of
  // them is used.
  if (bytes.size() % sizeof(Row) == 0) return true;
  Vop::ReportDataFile(file, "is cut short (" + std::to_string(bytes.size()) + " bytes, not whole rows of " +
                                std::to_string(sizeof(Row)) + "); the built-in rows are used");
  return false;
}

void readTableData() {
  const std::vector<unsigned char> table = readFile(u"rom:/data/Param/EndTbl.bin");
  s_table_data = wholeRows<EndTableRow>("Param/EndTbl.bin", table) ? parseEndTable(table.data(), table.size())
                                                                    : builtInEndTable();
  const std::vector<unsigned char> items = readFile(u"rom:/data/Param/EndItemTbl.bin");
  s_item_table = wholeRows<EndItemRow>("Param/EndItemTbl.bin", items) ? parseItemTable(items.data(), items.size())
                                                                       : builtInItemTable();
}

int getTableRowCount() { return static_cast<int>(s_table_data.size()); }

int getItemTableRowCount() { return static_cast<int>(s_item_table.size()); }

// The reference points into the loaded or the built-in rows, so do not keep one from the loaded
// table across another readTableData.
const EndTableRow& getEndTable(int bossType) {
  const std::vector<EndTableRow>& rows = s_table_data.empty() ? builtInEndTable() : s_table_data;
  if (bossType < 0 || static_cast<std::size_t>(bossType) >= rows.size()) return rows[0];
  return rows[static_cast<std::size_t>(bossType)];
}

// Kinds 1, 2 and 6 have the calculator choose an id from the grade; other kinds but 4 use the
// row's own item_id. So {10, 0, 0, 512, 30000} gives (512, 30000). Kind 1 gives one piece whatever
// the row's count.
std::pair<int32_t, int32_t> itemOfRow(const EndItemRow& row) {
  Key::PrizeData drawn{};
  switch (row.kind) {
    case 1:
      FieldCustomKeyCalculator::PreCalcPrizeEquip(&drawn, row.grade);
      return {drawn.value, 1};
    case 2:
      FieldCustomKeyCalculator::PreCalcPrizeMaterial(&drawn, row.grade);
      return {drawn.value, row.count};
    case 4: return {kGoldItem, row.count};
    case 6:
      FieldCustomKeyCalculator::PreCalcPrizeMaseki(&drawn, row.grade, row.count);
      return {drawn.value, row.count};
    default: return {row.item_id, row.count};
  }
}

std::pair<int32_t, int32_t> getItemData() {
  const uint32_t sum = itemWeightSum(s_item_table);
  // The draw takes an int bound: a larger weight sum is held there.
  const int bound = sum > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(sum);
  const int r = Vop::Random::RandInt(bound);
  // A negative draw is held at 0, as the cast would turn -1 into 4294967295.
  const int row = pickItemRow(s_item_table, static_cast<uint32_t>(r < 0 ? 0 : r));
  if (row < 0) return {0, 0};
  return itemOfRow(s_item_table[static_cast<std::size_t>(row)]);
}

}  // namespace EndContents
}  // namespace Corvane
