// The post-game tables on arbitrary bytes: the first byte says which of the two files the
// rest is (bit 0: the dungeon table, bit 1: the item table; both when both are set), then
// every lookup and draw that reads their rows.
#include <cstdint>
#include <memory>

#include "../../ParamFolder.h"
#include "Corvane/EndContents/TableData.h"

namespace {
volatile uint64_t sink = 0;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::unique_ptr<fuzzing::ParamInput> table;
  std::unique_ptr<fuzzing::ParamInput> items;
  if ((data[0] & 1) != 0) table = std::make_unique<fuzzing::ParamInput>("EndTbl.bin", data + 1, size - 1);
  if ((data[0] & 2) != 0) items = std::make_unique<fuzzing::ParamInput>("EndItemTbl.bin", data + 1, size - 1);
  Corvane::EndContents::readTableData();
  const unsigned rows = static_cast<unsigned>(Corvane::EndContents::getTableRowCount());
  const unsigned itemRows = static_cast<unsigned>(Corvane::EndContents::getItemTableRowCount());
  // Every row of a file that is whole rows; the built-in rows for one cut short, empty or missing.
  const std::size_t bytes = size - 1;
  const unsigned wantRows = table && bytes > 0 && bytes % 18 == 0 ? static_cast<unsigned>(bytes / 18) : 8u;
  const unsigned wantItems = items && bytes > 0 && bytes % 12 == 0 ? static_cast<unsigned>(bytes / 12) : 22u;
  if (rows != wantRows || itemRows != wantItems) __builtin_trap();
  int64_t n = 0;
  for (int type = -2; type < 12; ++type) n += Corvane::EndContents::getEndTable(type).stage_num;
  for (int i = 0; i < 8; ++i) n += Corvane::EndContents::getItemData().second;
  sink = n;
  return 0;
}
