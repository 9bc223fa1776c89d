#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace tovix2d {

// A TrueType or OpenType font at one pixel size, measured with FreeType: advances, glyph
// boxes, kerning and line metrics in points (one point per pixel). No glyph is rendered.
// Fonts are shared per file and size. Main thread only.
class FontFreeType {
public:
  struct Glyph {
    float advance = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float bearingX = 0.0f;
    float bearingY = 0.0f;
    // False when the font has no glyph of its own for the character (its missing-glyph box
    // is measured instead).
    bool present = false;
  };

  // The font of a file found through the engine's file utilities; none when the file cannot be
  // read, is no font FreeType reads, or the size is not above 0.
  // A font file missing or damaged is said once (REPORT false leaves that to the caller).
  static std::shared_ptr<FontFreeType> create(const std::string& fontFile, float fontSize);
  static std::shared_ptr<FontFreeType> create(const std::string& fontFile, float fontSize, bool report);
  // Forgets the shared fonts (those still held stay usable).
  static void releaseAllFonts();

  // The font file that measures system-font labels (the platform's fonts are not here).
  static void setSystemFontFile(const std::string& path);
  static const std::string& getSystemFontFile();
  // The application's default font: system-font labels (and so every platform font name)
  // measure with this file from now on, and `fontName` names it. False, and nothing changed,
  // when the file is no font FreeType reads.
  static bool setDefaultFont(const std::string& fontFile, const std::string& fontName);
  static const std::string& getDefaultFontName();
  // The font that draws what a label's own font lacks (kana, kanji), as the phone's system
  // fallback font does; found through the engine's file utilities, none when it is missing.
  static void setFallbackFontFile(const std::string& path);
  static const std::string& getFallbackFontFile();
  // A font asked of `fontFile` while it is missing or damaged is the system font's from now on,
  // as the phone draws a label whose font it lacks (what that lacks, the fallback font draws),
  // or, without a readable system font, the fallback font's. Answers the file that stands in;
  // empty, and nothing changed, when neither can be read.
  static std::string standInFor(const std::string& fontFile);

  const std::string& getFontFile() const { return m_fontFile; }
  float getFontSize() const { return m_fontSize; }
  float getLineHeight() const { return m_lineHeight; }
  float getAscender() const { return m_ascender; }
  float getDescender() const { return m_descender; }
  const Glyph& getGlyph(char32_t character);
  bool hasGlyph(char32_t character);
  float getKerning(char32_t left, char32_t right);

  FontFreeType(const FontFreeType&) = delete;
  FontFreeType& operator=(const FontFreeType&) = delete;
  ~FontFreeType();

private:
  struct Face;
  FontFreeType() = default;
  static std::shared_ptr<FontFreeType> load(const std::string& fontFile, float fontSize, bool report);

  std::unique_ptr<Face> m_face;
  // The fallback font at this size, looked up once.
  std::shared_ptr<FontFreeType> m_fallback;
  bool m_fallbackLooked = false;
  std::string m_fontFile;
  float m_fontSize = 0.0f;
  float m_lineHeight = 0.0f;
  float m_ascender = 0.0f;
  float m_descender = 0.0f;
  std::unordered_map<char32_t, Glyph> m_glyphs;
};

}  // namespace tovix2d
