// The post-game tables on arbitrary bytes: the first byte says which of the two files the
// rest is (bit 0: the dungeon table, bit 1: the item table; both when both are set).
#include <cstdint>
#include <memory>

#include "../../ParamFolder.h"
#include "Corvane/EndContents/TableData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::unique_ptr<fuzzing::ParamInput> table;
  std::unique_ptr<fuzzing::ParamInput> items;
  if ((data[0] & 1) != 0) table = std::make_unique<fuzzing::ParamInput>("EndTbl.bin", data + 1, size - 1);
  if ((data[0] & 2) != 0) items = std::make_unique<fuzzing::ParamInput>("EndItemTbl.bin", data + 1, size - 1);
  Corvane::EndContents::readTableData();
  const unsigned rows = static_cast<unsigned>(Corvane::EndContents::getTableRowCount());
  const unsigned itemRows = static_cast<unsigned>(Corvane::EndContents::getItemTableRowCount());
  // Whole rows of what is there, none of what is not.
  if (rows != (table ? (size - 1) / 18 : 0u) || itemRows != (items ? (size - 1) / 12 : 0u)) __builtin_trap();
  return 0;
}
