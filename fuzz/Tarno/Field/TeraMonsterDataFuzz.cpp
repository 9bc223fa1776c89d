// The giant-monster data reader on arbitrary text, read for every map key of the table. The
// text is compiled twice, not once a key: by the reader for the first key, and here for the
// rest, which read the same compiled table.
#include <cstddef>
#include <cstdint>

#include "Script/ConstRes.h"
#include "Tarno/Field/FieldTeraMonsterData.h"

namespace {

volatile float sink = 0.0f;

void fold(const FieldTeraMonsterData& d, float& acc) {
  acc += static_cast<float>(d.monsterKind) + d.value[3];
  if (d.awa01) acc += static_cast<float>(d.awa01->hitBoneName[7].size()) + d.awa01->quakePower[3];
  if (d.bwa01) acc += static_cast<float>(d.bwa01->levi[12].level + d.bwa01->sGrpMax);
  if (d.cwa01) acc += d.cwa01->inhaleSpeed[2] + static_cast<float>(d.cwa01->runawayBone.size());
  if (d.add02) acc += d.add02->upParam[2];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  float acc = 0.0f;
  FieldTeraMonsterData first;
  if (first.Load("AWA01", data, size)) {
    fold(first, acc);
    Vop::ConstRes table;
    if (!table.Load(data, size)) __builtin_trap();  // the reader compiled it
    for (const char* key : {"ADD01", "ADD02", "ADD03", "BWA01", "CWA01", "MAA10"}) {
      FieldTeraMonsterData d;
      d.ReadData(key, table);
      fold(d, acc);
    }
  }
  sink = sink + acc;
  return 0;
}
