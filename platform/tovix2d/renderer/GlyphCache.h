#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "tovix2d/renderer/PngImage.h"

namespace tovix2d {

// Letters rendered by FreeType, as premultiplied white pictures (every channel the
// coverage), optionally grown by an outline; kept per font file, pixel size and radius.
class GlyphCache {
public:
  struct Bitmap {
    Image image;
    // From the pen position on the baseline to the picture's top left corner, in pixels,
    // y up.
    int left = 0;
    int top = 0;
    // The hinted advance to the next pen position, in pixels, with what hinting moved the
    // letter's left and right sides (a 26.6 pen corrects the next letter by these).
    float advance = 0.0f;
    float lsbDelta = 0.0f;
    float rsbDelta = 0.0f;
  };

  GlyphCache();
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // None for a font FreeType cannot read, a size out of range or an empty letter (a space).
  const Bitmap* glyph(const std::string& fontFile, float pixelSize, char32_t character, int outlineRadius);
  void clear();
  // Whether asking for a letter may drop the bitmaps given before.
  bool mayDrop() const;

private:
  struct Faces;
  using Key = std::tuple<std::string, long, char32_t, int>;

  std::unique_ptr<Faces> m_faces;
  std::map<Key, std::unique_ptr<Bitmap>> m_bitmaps;
};

}  // namespace tovix2d
