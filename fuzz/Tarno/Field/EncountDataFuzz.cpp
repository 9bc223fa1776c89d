// "EncountData.bin", "GroupMonster.bin" and "SingleMonster.bin" on arbitrary bytes: the first two
// bytes split the input between the three members; every record is looked up again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Tarno/Field/FieldEncountData.h"

namespace {
volatile unsigned sink = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::size_t rest = size - 2;
  const std::size_t split = static_cast<std::size_t>(data[0]) * rest / 255;
  const std::size_t split2 = split + static_cast<std::size_t>(data[1]) * (rest - split) / 255;
  FieldEncountData tables;
  tables.AddEncountBytes(data + 2, split);
  tables.AddGroupBytes(data + 2 + split, split2 - split);
  tables.AddSingleBytes(data + 2 + split2, rest - split2);
  for (const FieldEncountData::SINGLE_MONSTER_DATA& s : tables.GetSingleList()) {
    const FieldEncountData::SINGLE_MONSTER_DATA* byId = tables.GetSingleMonsterData(s.id);
    sink = sink + static_cast<unsigned>(byId != nullptr ? byId->kind : 0) + static_cast<unsigned>(tables.GetKindToSingleID(s.kind)) +
           (s.cautMoveSpeed > 1.0f ? 1u : 0u);
  }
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
