#pragma once

namespace tovix2d {

// The character drawn for one the font lacks: a full-width form (U+FF01 to U+FF5E) or the
// ideographic space becomes its plain form, as the phone's text engine would take it from a
// fallback font; any other character stays itself (and shows the font's missing-glyph box).
inline char32_t glyphFallback(char32_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) return c - 0xFF01 + 0x21;
  if (c == 0x3000) return 0x20;
  return c;
}

}  // namespace tovix2d
