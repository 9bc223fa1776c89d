// The three pattern tables on arbitrary bytes: "ItemPattern.bin" for the world the first byte
// names, "CustomItemPattern.bin" for that key level and "ItemPtnSimple.bin", with their weights
// and draws.
#include <cstddef>
#include <cstdint>

#include "Tarno/Field/FieldItemDropData.h"

namespace {
volatile unsigned sink = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte is a selector, so it must exist before data[0] is read and size - 1 is taken.
  if (size < 1) return 0;
  FieldItemDropData drops;
  // The world is 0 to 8. The custom key loader below takes the same byte whole as its level, and
  // all three loaders read the same bytes from data + 1.
  drops.LoadItemPatternBytes(data + 1, static_cast<uint32_t>(size - 1), data[0] % 9);
  unsigned acc = static_cast<unsigned>(drops.GetPatternNum());
  // At most four rows are drawn from, which bounds the time spent on an input with a large table.
  for (int row = 0; row < drops.GetPatternNum() && row < 4; ++row) {
    for (int symbol = -1; symbol <= 13; ++symbol) {
      acc += static_cast<unsigned>(drops.GetSymbolRand(row, symbol));
      int item = 0;
      int value = 0;
      // The item and value count only when the draw reports success; otherwise they are left out
      // of the sum.
      if (drops.SetDropItem(row, symbol, &item, &value, false)) acc += static_cast<unsigned>(item) + static_cast<unsigned>(value);
    }
    acc += static_cast<unsigned>(drops.GetTableIdx(drops.GetPatternWord(row, FieldItemDropData::kWordGroup)));
  }
  FieldItemDropData custom;
  custom.LoadCustomKeyPatternBytes(data + 1, static_cast<uint32_t>(size - 1), data[0]);
  acc += static_cast<unsigned>(custom.GetPatternNum());
  // Draws use row 0 alone, so the loop needs at least one pattern to have loaded.
  for (int symbol = 0; symbol <= 12 && custom.GetPatternNum() > 0; ++symbol) {
    int item = 0;
    int value = 0;
    if (custom.SetDropItem(0, symbol, &item, &value, false)) acc += static_cast<unsigned>(item) + static_cast<unsigned>(value);
  }
  FieldItemDropData simple;
  simple.LoadItemPtnSimpleBytes(data + 1, static_cast<uint32_t>(size - 1));
  acc += static_cast<unsigned>(simple.GetSimpleNum());
  for (int id = 0; id < 4; ++id) {
    int item = 0;
    int value = 0;
    if (simple.GetItem_Random(id, &item, &value)) acc += static_cast<unsigned>(item) + static_cast<unsigned>(value);
  }
  sink = sink + acc;
  return 0;
}
