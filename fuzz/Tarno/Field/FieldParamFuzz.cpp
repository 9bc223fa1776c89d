// "FieldMonsterParam.xbb.gz_kiv" on arbitrary bytes: the archive read and the monster hit
// offsets copied from whatever member it holds.
#include <cstddef>
#include <cstdint>

#include "../../ParamFolder.h"
#include "Tarno/Field/FieldMonsterHitParam.h"
#include "Tarno/Field/FieldParam.h"

namespace {
volatile float sink = 0.0f;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::ParamInput input("FieldMonsterParam.xbb.gz_kiv", data, size);
  FieldParam param;
  param.Load();
  FieldMonsterHitParam hits;
  hits.Init(&param);
  float acc = 0.0f;
  for (int kind : {0, 1, 1023, FieldMonsterHitParam::kMonsterKinds - 1}) acc += hits.GetMonsterHitOfs(kind).x;
  const FieldParam::File effect = param.GetMonsterEffectOffset();
  acc += static_cast<float>(effect.size);
  hits.Exit();
  param.Release();
  sink = sink + acc;
  return 0;
}
