/*
 * Reads arbitrary bytes as an audio configuration and traps if an accepted one has a category with
 * an empty or overlong name or an id it cannot find.
 */
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/KitFormats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  crikit::AcfData acf;
  if (!crikit::readAcf(bytes.data(), bytes.size(), acf)) return 0;
  for (const crikit::AcfCategory& c : acf.categories) {
    if (c.name.empty() || c.name.size() >= crikit::kAcfNameSize || !acf.hasCategory(c.id)) __builtin_trap();
  }
  return 0;
}
