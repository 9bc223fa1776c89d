// "ForeignMasterItemTbl.bin" on arbitrary bytes: the rows read, their markers and the weighted
// picks over their lists.
#include <cstddef>
#include <cstdint>

#include "Tarno/Field/FieldForeignMasterItem.h"

namespace {
volatile unsigned sink = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FieldForeignMasterItem table;
  table.ReadBytes(data, size);
  unsigned acc = 0;
  // Runs from -1 up to and including ROW_NUM, so the marker and the row lookup are also asked for
  // a negative row and for ROW_NUM itself.
  for (int row = -1; row <= FieldForeignMasterItem::ROW_NUM; ++row) {
    acc += table.IsValidMasterItemTbl(row) ? 1u : 0u;
    const ForeignMasterTbl* t = table.GetFieldForeignMasterItemTbl(row);
    // The lookup may give no row, and then the fields and picks below must not be touched.
    if (t == nullptr) continue;
    acc += static_cast<unsigned>(t->thiefCap) + t->poetCap + t->sailorCap;
    acc += static_cast<unsigned>(ForeignMasterTbl::GetPrmRandId(t->sorcerer, 8));
    acc += static_cast<unsigned>(ForeignMasterTbl::GetPrmRandId(t->partner, 4));
  }
  sink = sink + acc;
  return 0;
}
