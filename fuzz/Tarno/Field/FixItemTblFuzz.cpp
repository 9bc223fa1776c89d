// "FixItemTbl.bin" on arbitrary bytes: the rows of the current map placed into list 4 over a few
// rare points, and what the made items report.
#include <cstddef>
#include <cstdint>

#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldObjectPosData.h"

namespace {
volatile unsigned sink = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FieldMap::SetCurrentMapId(FieldMap::GetMapId("AWA01"));
  FieldObjectManager objects;
  FieldObjectPosData points;
  for (int n = 0; n < 3; ++n) {
    FieldObjectPosData::OBJECT_POS_DATA p;
    p.index = static_cast<int16_t>(n);
    points.rareItemNulls.push_back(p);
    points.rareItemMapIds.emplace_back(n, FieldMap::GetCurrentMapId());
  }
  FieldItemGenerator gen;
  FieldItemGenerator::Links links;
  links.objects = &objects;
  links.points = &points;
  gen.SetLinks(links);
  gen.LoadFixItemBytes(data, size);
  unsigned acc = static_cast<unsigned>(objects.GetObjectCount(FieldObjectScene::LIST_ITEM));
  for (int i = 592; i <= 621; ++i) {
    const FieldItemGenerator::ITEM_DATA* d = gen.GetItemData(i);
    acc += static_cast<unsigned>(d->symbol) + static_cast<unsigned>(d->itemId) + static_cast<unsigned>(d->value);
  }
  gen.ExitMap();
  sink = sink + acc;
  return 0;
}
