// The encounter tables on arbitrary inflated archives: the three members are decoded as the area
// set-up does, and every record is looked up again by id and position.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Data/Xbb.h"
#include "Tarno/Field/FieldEncountData.h"

namespace {
volatile unsigned sink = 0;

// Finds a member by name and hands back its address and size. An index that Check refuses gives
// null and 0, so the callers need no test of their own.
void member(const Vop::Xbb& xbb, const char* name, const unsigned char** bytes, std::size_t* size) {
  const unsigned int i = xbb.FileID(name);
  *bytes = xbb.Check(i) ? static_cast<const unsigned char*>(xbb.FileAddress(i)) : nullptr;
  *size = *bytes != nullptr ? xbb.FileSize(i) : 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The archive is opened over a copy, which leaves the input bytes untouched whatever is done to
  // the image.
  std::vector<unsigned char> image(data, data + size);
  Vop::Xbb xbb;
  if (image.empty() || !xbb.SetData(image.data(), image.size())) return 0;
  FieldEncountData tables;
  const unsigned char* bytes = nullptr;
  std::size_t length = 0;
  member(xbb, "EncountData.bin", &bytes, &length);
  // A missing member still reaches the table, as null with length 0.
  tables.AddEncountBytes(bytes, length);
  member(xbb, "GroupMonster.bin", &bytes, &length);
  tables.AddGroupBytes(bytes, length);
  member(xbb, "SingleMonster.bin", &bytes, &length);
  tables.AddSingleBytes(bytes, length);
  unsigned acc = static_cast<unsigned>(tables.GetEncountNum()) + static_cast<unsigned>(tables.GetGroupNum()) +
                 static_cast<unsigned>(tables.GetSingleNum());
  std::vector<short> singles;
  // The bound is inclusive on purpose: with 3 rows, index 3 is asked for as well, and a null row
  // is skipped.
  for (int i = 0; i <= tables.GetEncountNum(); ++i) {
    const FieldEncountData::ENCOUNT_TABLE_DATA* row = tables.GetEncountMonsterDataIdx(i);
    if (!row) continue;
    // The id is arbitrary data, so the row found by it is tested before it is read.
    const FieldEncountData::ENCOUNT_TABLE_DATA* byId = tables.GetEncountMonsterData(row->id);
    acc += static_cast<unsigned>(byId ? byId->route : 0);
    tables.GetEncountSingleID(row->id, &singles);
    // Floats are only compared, adding 0 or 1, because converting an out-of-range or NaN value to
    // unsigned is undefined.
    for (const FieldEncountData::SCHEDULE_DATA& s : row->schedule)
      acc += static_cast<unsigned>(s.appearType) + static_cast<unsigned>(s.mainAIFine) + (s.direction < 0.0f ? 1u : 0u);
  }
  for (int i = 0; i <= tables.GetGroupNum(); ++i) {
    const FieldEncountData::GROUP_MONSTER_DATA* g = tables.GetGroupMonsterDataIdx(i);
    if (!g) continue;
    tables.GetGroupSingleID(g->id, &singles);
    acc += static_cast<unsigned>(g->hostile[0].ecologyAI) + (g->speed > 1.0f ? 1u : 0u);
  }
  for (int i = 0; i <= tables.GetSingleNum(); ++i) {
    const FieldEncountData::SINGLE_MONSTER_DATA* s = tables.GetSingleMonsterDataIdx(i);
    if (!s) continue;
    const FieldEncountData::SINGLE_MONSTER_DATA* byId = tables.GetSingleMonsterData(s->id);
    // The row's own kind and parameter id drive two further lookups.
    acc += static_cast<unsigned>(byId ? byId->largeAIType : 0) + static_cast<unsigned>(s->escapeAIType) +
           static_cast<unsigned>(tables.GetKindToSingleID(s->kind)) + (s->cautStepBase > 1.0f ? 1u : 0u) +
           (tables.GetEnemyPrmData(s->enemyPrmId) != nullptr ? 1u : 0u);
  }
  acc += static_cast<unsigned>(singles.size());
  // Exit follows the last use of the rows the tables handed out.
  tables.Exit();
  // The volatile write keeps the sums from being optimised away.
  sink = sink + acc;
  return 0;
}
