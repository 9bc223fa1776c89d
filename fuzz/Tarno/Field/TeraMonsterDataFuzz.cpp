// The giant-monster data reader on arbitrary text, read for every map key of the table.
#include <cstddef>
#include <cstdint>

#include "Tarno/Field/FieldTeraMonsterData.h"

namespace {
volatile float sink = 0.0f;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  float acc = 0.0f;
  for (const char* key : {"AWA01", "ADD01", "ADD02", "ADD03", "BWA01", "CWA01", "MAA10"}) {
    FieldTeraMonsterData d;
    if (!d.Load(key, data, size)) continue;
    acc += static_cast<float>(d.monsterKind) + d.value[3];
    if (d.awa01) acc += static_cast<float>(d.awa01->hitBoneName[7].size()) + d.awa01->quakePower[3];
    if (d.bwa01) acc += static_cast<float>(d.bwa01->levi[12].level + d.bwa01->sGrpMax);
    if (d.cwa01) acc += d.cwa01->inhaleSpeed[2] + static_cast<float>(d.cwa01->runawayBone.size());
    if (d.add02) acc += d.add02->upParam[2];
  }
  sink = sink + acc;
  return 0;
}
