/*
 * Reads arbitrary bytes as a wave bank and traps if an accepted one has bank id zero or a size
 * other than header plus two bytes per cue id.
 */
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/KitFormats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  crikit::AwbData awb;
  if (!crikit::readAwb(bytes.data(), bytes.size(), awb)) return 0;
  if (awb.bank_id == 0 || size != crikit::kAwbHeaderSize + awb.cue_ids.size() * 2) __builtin_trap();
  return 0;
}
