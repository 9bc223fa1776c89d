// The effect parameter archive on arbitrary bytes: inflate, index, then every record's
// commands through the motion-parameter queries, as the effect manager reads them.
#include <cstddef>
#include <cstdint>

#include "Graphics/EffectParam.h"
#include "Graphics/MotionParam.h"

namespace {
volatile unsigned sink = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EffectParam::SetArchive(data, size);
  const int n = static_cast<int>(EffectParam::IndexSize());
  for (int id = -1; id <= n; ++id) {
    const MOTPRM* p = EffectParam::Get(id);
    if (p == nullptr) continue;
    int acc = p->attr + p->type;
    for (const MOTPRM_FRMPRM& c : p->frmprm) {
      acc += MotionParam::GetCmdApplyFrame(p, c.kind, 0) + MotionParam::GetCmdNum(p, c.kind) +
             static_cast<int>(c.param & 0xFF);
    }
    sink = sink + acc;
  }
  EffectParam::Release();
  return 0;
}
