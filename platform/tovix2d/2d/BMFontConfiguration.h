#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "tovix2d/math/Geometry.h"

namespace tovix2d {

// A bitmap font description in the text form of the bitmap-font tools (".fnt": info, common,
// page, char and kerning lines). Pages are texture files beside the description.
class BMFontConfiguration {
public:
  struct Glyph {
    Rect rect;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    float xAdvance = 0.0f;
    int page = 0;
  };

  // Limits of what a description may declare.
  static constexpr std::size_t kMaxPages = 64;
  static constexpr std::size_t kMaxGlyphs = 0x20000;

  // Shared per file; none when the file cannot be read or is malformed.
  static std::shared_ptr<BMFontConfiguration> create(const std::string& fntFile);
  static void releaseAll();
  // False, with the reason, for text that is no valid description: numbers that do not parse,
  // a missing common line or page 0, pages or characters out of range, or too many of them.
  static bool parse(const char* data, std::size_t size, BMFontConfiguration& out, std::string* error = nullptr);

  // The size the font was made at ("info size", positive), its line height and baseline.
  float getFontSize() const { return m_fontSize; }
  float getCommonHeight() const { return m_commonHeight; }
  float getBase() const { return m_base; }
  // Page file names as the description gives them, and the same resolved beside the file.
  const std::vector<std::string>& getPageFiles() const { return m_pages; }
  const std::string& getAtlasName() const { return m_atlasName; }
  const Glyph* getGlyph(char32_t character) const;
  float getKerning(char32_t first, char32_t second) const;
  std::size_t getGlyphCount() const { return m_glyphs.size(); }

private:
  float m_fontSize = 0.0f;
  float m_commonHeight = 0.0f;
  float m_base = 0.0f;
  std::vector<std::string> m_pages;
  std::string m_atlasName;
  std::unordered_map<char32_t, Glyph> m_glyphs;
  std::map<std::pair<char32_t, char32_t>, float> m_kerning;
};

}  // namespace tovix2d
