/*
 * Parses the input as a bitmap-font description and, if it reads, looks up one kerning pair and
 * the first 256 character codes, trapping when a glyph's page isn't below the number of page
 * files.
 */
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tovix2d/2d/BMFontConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<char> bytes(data, data + size);
  tovix2d::BMFontConfiguration config;
  if (!tovix2d::BMFontConfiguration::parse(bytes.data(), bytes.size(), config)) return 0;
  // Every glyph of a readable description lies on a page it declares.
  float sum = config.getKerning('A', 'V');
  for (char32_t c = 0; c < 256; ++c) {
    if (const auto* g = config.getGlyph(c)) {
      // A negative page becomes a huge number in this cast and traps as well.
      if (static_cast<std::size_t>(g->page) >= config.getPageFiles().size()) __builtin_trap();
      sum += g->xAdvance;
    }
  }
  return static_cast<int>(sum) & 0;
}
