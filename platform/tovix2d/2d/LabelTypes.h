/*
 * Gives labels their plain settings: two alignment enums and a font description that can be
 * default-built and filled field by field, or built in one call. No value is checked here, so
 * sizes and paths are kept as given.
 */
#pragma once

#include <string>

namespace tovix2d {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Which glyphs a TrueType font prepares; the stand-in measures any glyph on demand.
enum class GlyphCollection { DYNAMIC, NEHE, ASCII, CUSTOM };

// How a label draws a TrueType font.
struct TTFConfig {
  std::string fontFilePath;
  float fontSize = 12.0f;
  GlyphCollection glyphs = GlyphCollection::DYNAMIC;
  std::string customGlyphs;
  bool distanceFieldEnabled = false;
  int outlineSize = 0;
  bool italics = false;
  bool bold = false;
  bool underline = false;
  bool strikethrough = false;

  TTFConfig() = default;
  // Explicit, so a bare path string doesn't turn into a config unnoticed. A null
  // customGlyphCollection is stored as empty text, because building a std::string from null is
  // undefined.
  explicit TTFConfig(std::string filePath, float size = 12.0f, GlyphCollection glyphCollection = GlyphCollection::DYNAMIC,
                     const char* customGlyphCollection = nullptr, bool useDistanceField = false, int outline = 0,
                     bool useItalics = false, bool useBold = false, bool useUnderline = false,
                     bool useStrikethrough = false)
      : fontFilePath(std::move(filePath)),
        fontSize(size),
        glyphs(glyphCollection),
        customGlyphs(customGlyphCollection ? customGlyphCollection : ""),
        distanceFieldEnabled(useDistanceField),
        outlineSize(outline),
        italics(useItalics),
        bold(useBold),
        underline(useUnderline),
        strikethrough(useStrikethrough) {}
};

}  // namespace tovix2d
