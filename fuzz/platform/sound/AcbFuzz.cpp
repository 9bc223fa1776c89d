#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/KitFormats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  crikit::AcbData acb;
  if (!crikit::readAcb(bytes.data(), bytes.size(), acb)) return 0;
  // A sheet that reads has its cues in order, each found by its id.
  for (std::size_t i = 0; i < acb.cues.size(); ++i) {
    if (i > 0 && acb.cues[i - 1].cue_id >= acb.cues[i].cue_id) __builtin_trap();
    if (acb.find(acb.cues[i].cue_id) != &acb.cues[i]) __builtin_trap();
  }
  return 0;
}
