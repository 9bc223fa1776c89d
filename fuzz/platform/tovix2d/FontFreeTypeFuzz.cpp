// Font loading on arbitrary bytes: the first byte picks the size, the rest is the font file.
// A font that loads is measured over a spread of characters. Each input starts and ends with
// no font remembered.
#include <cstdint>

#include "../../ParamFolder.h"
#include "tovix2d/2d/FontFreeType.h"

namespace {
volatile float sink = 0.0f;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const fuzzing::ParamInput file("fuzz.ttf", data + 1, size - 1);
  const float fontSize = static_cast<float>(data[0] % 97) * 0.75f;
  if (auto font = tovix2d::FontFreeType::create("Param/fuzz.ttf", fontSize)) {
    sink = sink + font->getLineHeight() + font->getAscender() + font->getDescender();
    for (char32_t c : {U'\0', U' ', U'A', U'g', U'\u00e9', U'\u3042', U'\U0001F600', U'\U0010FFFF', U'\uFFFD'}) {
      const auto& g = font->getGlyph(c);
      sink = sink + g.advance + g.width + g.height + (font->hasGlyph(c) ? 1.0f : 0.0f) + font->getKerning(U'A', c);
    }
  }
  tovix2d::FontFreeType::releaseAllFonts();
  return 0;
}
