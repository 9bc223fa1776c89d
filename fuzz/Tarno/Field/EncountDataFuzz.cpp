// "EncountData.bin" and "GroupMonster.bin" on arbitrary bytes: the first byte splits the input
// between the two members; every record is looked up again by id and position.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Tarno/Field/FieldEncountData.h"

namespace {
volatile unsigned sink = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::size_t split = static_cast<std::size_t>(data[0]) * (size - 1) / 255;
  FieldEncountData tables;
  tables.AddEncountBytes(data + 1, split);
  tables.AddGroupBytes(data + 1 + split, size - 1 - split);
  unsigned acc = static_cast<unsigned>(tables.GetEncountNum()) + static_cast<unsigned>(tables.GetGroupNum());
  for (int i = 0; i <= tables.GetEncountNum(); ++i) {
    const FieldEncountData::ENCOUNT_TABLE_DATA* row = tables.GetEncountMonsterDataIdx(i);
    if (!row) continue;
    const FieldEncountData::ENCOUNT_TABLE_DATA* byId = tables.GetEncountMonsterData(row->id);
    acc += static_cast<unsigned>(byId ? byId->route : 0);
    for (const FieldEncountData::SCHEDULE_DATA& s : row->schedule)
      acc += static_cast<unsigned>(s.appearType) + static_cast<unsigned>(s.mainAIFine) + (s.direction < 0.0f ? 1u : 0u);
  }
  std::vector<short> singles;
  for (int i = 0; i <= tables.GetGroupNum(); ++i) {
    const FieldEncountData::GROUP_MONSTER_DATA* g = tables.GetGroupMonsterDataIdx(i);
    if (!g) continue;
    tables.GetGroupSingleID(g->id, &singles);
    acc += static_cast<unsigned>(g->hostile[0].ecologyAI) + (g->speed > 1.0f ? 1u : 0u);
  }
  acc += static_cast<unsigned>(singles.size());
  tables.Exit();
  sink = sink + acc;
  return 0;
}
