#include "tovix2d/2d/FontFreeType.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "tovix2d/2d/GlyphFallback.h"
#include "tovix2d/platform/DataFileReport.h"
#include "tovix2d/platform/FileUtils.h"

namespace tovix2d {

namespace {

// One FreeType library for the process; every face holds it, so it outlives them all.
struct Library {
  FT_Library handle = nullptr;
  Library() {
    // A failed start leaves a null handle, which load() checks before it opens a face.
    if (FT_Init_FreeType(&handle) != 0) handle = nullptr;
  }
  ~Library() {
    if (handle) FT_Done_FreeType(handle);
  }
};

std::shared_ptr<Library> library() {
  static std::shared_ptr<Library> lib = std::make_shared<Library>();
  return lib;
}

struct Registry {
  // Keyed by full path and size in 64ths of a unit, which avoids comparing floats.
  std::map<std::pair<std::string, long>, std::shared_ptr<FontFreeType>> fonts;
  // Weak, so the bytes go when the last face using them does; the faces hold the strong
  // references.
  std::unordered_map<std::string, std::weak_ptr<std::vector<unsigned char>>> files;
  std::string systemFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string defaultFontName;
  // The data builder copies a font with kana and kanji here.
  std::string fallbackFontFile = "2D/font/fallback.ttf";
  // Font files asked for that the fallback font stands in for.
  std::unordered_map<std::string, std::string> standIns;
};

Registry& registry() {
  static Registry r;
  return r;
}

// FreeType measures in 64ths: 96 becomes 1.5.
float fromFixed(FT_Pos v) { return static_cast<float>(v) / 64.0f; }

}  // namespace

struct FontFreeType::Face {
  std::shared_ptr<Library> lib;
  // FreeType reads from this buffer for as long as the face is open and makes no copy. The
  // destructor's body closes the face before the members, and with them the buffer and library,
  // are released.
  std::shared_ptr<std::vector<unsigned char>> bytes;
  FT_Face face = nullptr;
  ~Face() {
    if (face) FT_Done_Face(face);
  }
};

// Defined here because Face is a complete type only from this point on.
FontFreeType::~FontFreeType() = default;

std::shared_ptr<FontFreeType> FontFreeType::create(const std::string& fontFile, float fontSize) {
  return create(fontFile, fontSize, true);
}

std::shared_ptr<FontFreeType> FontFreeType::create(const std::string& fontFile, float fontSize, bool report) {
  const auto standIn = registry().standIns.find(fontFile);
  if (standIn == registry().standIns.end()) return load(fontFile, fontSize, report);
  // The file itself once it can be had again; its failure was said when the stand-in was taken.
  std::shared_ptr<FontFreeType> font = load(fontFile, fontSize, false);
  return font ? font : load(standIn->second, fontSize, report);
}

std::shared_ptr<FontFreeType> FontFreeType::load(const std::string& fontFile, float fontSize, bool report) {
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
  if (!(fontSize > 0.0f) || !std::isfinite(fontSize) || fontSize > 4096.0f) return nullptr;
  const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fontFile);
  if (fullPath.empty()) {
    if (report && !fontFile.empty()) reportDataFile("tovix2d", fontFile, "not found (a font)");
    return nullptr;
  }
  // Sizes that round to the same 64th share one font: 12.34 gives 790, which is kept as 12.34375.
  const long size64 = std::lround(fontSize * 64.0f);
  Registry& reg = registry();
  auto key = std::make_pair(fullPath, size64);
  auto found = reg.fonts.find(key);
  if (found != reg.fonts.end()) return found->second;

  std::shared_ptr<std::vector<unsigned char>> bytes = reg.files[fullPath].lock();
  if (!bytes) {
    const Data data = FileUtils::getInstance()->getDataFromFile(fullPath);
    if (data.isNull()) {
      if (report) reportDataFile("tovix2d", fullPath, "is empty or cannot be read (a font)");
      return nullptr;
    }
    bytes = std::make_shared<std::vector<unsigned char>>(data.getBytes(), data.getBytes() + data.getSize());
    reg.files[fullPath] = bytes;
  }
  auto face = std::make_unique<Face>();
  face->lib = library();
  face->bytes = bytes;
  if (!face->lib->handle) return nullptr;
  if (FT_New_Memory_Face(face->lib->handle, bytes->data(), static_cast<FT_Long>(bytes->size()), 0, &face->face) != 0) {
    // Keeps Face's destructor from closing a face that was never opened.
    face->face = nullptr;
    if (report) reportDataFile("tovix2d", fullPath, "is no font (cut short or damaged)");
    return nullptr;
  }
  // At 72 dots per inch a point is one pixel, so the size asked for is the em size in pixels.
  if (FT_Select_Charmap(face->face, FT_ENCODING_UNICODE) != 0 ||
      FT_Set_Char_Size(face->face, 0, static_cast<FT_F26Dot6>(size64), 72, 72) != 0) {
    return nullptr;
  }
  std::shared_ptr<FontFreeType> font(new FontFreeType());
  font->m_fontFile = fullPath;
  font->m_fontSize = static_cast<float>(size64) / 64.0f;
  const FT_Size_Metrics& metrics = face->face->size->metrics;
  font->m_lineHeight = fromFixed(metrics.height);
  font->m_ascender = fromFixed(metrics.ascender);
  font->m_descender = fromFixed(metrics.descender);
  font->m_face = std::move(face);
  reg.fonts[key] = font;
  return font;
}

void FontFreeType::releaseAllFonts() {
  registry().fonts.clear();
  registry().files.clear();
}

void FontFreeType::setSystemFontFile(const std::string& path) { registry().systemFontFile = path; }

const std::string& FontFreeType::getSystemFontFile() { return registry().systemFontFile; }

bool FontFreeType::setDefaultFont(const std::string& fontFile, const std::string& fontName) {
  // Its caller says a default font it cannot have.
  if (!create(fontFile, 12.0f, false)) return false;
  registry().systemFontFile = fontFile;
  registry().defaultFontName = fontName;
  return true;
}

const std::string& FontFreeType::getDefaultFontName() { return registry().defaultFontName; }

void FontFreeType::setFallbackFontFile(const std::string& path) { registry().fallbackFontFile = path; }

const std::string& FontFreeType::getFallbackFontFile() { return registry().fallbackFontFile; }

std::string FontFreeType::standInFor(const std::string& fontFile) {
  Registry& reg = registry();
  // The system font is preferred to the fallback font. The file itself is passed over, since it
  // cannot replace itself.
  for (const std::string& standIn : {reg.systemFontFile, reg.fallbackFontFile}) {
    if (standIn.empty() || standIn == fontFile || !create(standIn, 12.0f, false)) continue;
    reg.standIns[fontFile] = standIn;
    return standIn;
  }
  return {};
}

const FontFreeType::Glyph& FontFreeType::getGlyph(char32_t character) {
  auto it = m_glyphs.find(character);
  if (it != m_glyphs.end()) return it->second;
  Glyph g;
  FT_Face face = m_face->face;
  FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(character));
  if (index == 0) index = FT_Get_Char_Index(face, static_cast<FT_ULong>(glyphFallback(character)));
  if (index == 0) {
    if (!m_fallbackLooked) {
      // Set before the search, so a fallback font that cannot be found is looked for and reported
      // once per font, not once per character.
      m_fallbackLooked = true;
      const std::string& file = registry().fallbackFontFile;
      const std::string fullPath = file.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(file);
      if (fullPath.empty() && !file.empty()) {
        reportDataFile("tovix2d", file, "not found (the font for the characters other fonts lack)");
      } else if (!fullPath.empty() && fullPath != m_fontFile) {
        m_fallback = create(file, m_fontSize);
      }
    }
    // The fallback is asked for the original character, not the substitute, and its glyph is
    // copied into this font's own cache.
    if (m_fallback && FT_Get_Char_Index(m_fallback->m_face->face, static_cast<FT_ULong>(character)) != 0) {
      return m_glyphs.emplace(character, m_fallback->getGlyph(character)).first->second;
    }
  }
  // Index 0 is the font's missing-glyph shape. Its measures are still loaded below, so an unknown
  // character takes up room but is marked absent.
  g.present = index != 0;
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) == 0) {
    const FT_Glyph_Metrics& m = face->glyph->metrics;
    g.advance = fromFixed(m.horiAdvance);
    g.width = fromFixed(m.width);
    g.height = fromFixed(m.height);
    g.bearingX = fromFixed(m.horiBearingX);
    g.bearingY = fromFixed(m.horiBearingY);
  }
  return m_glyphs.emplace(character, g).first->second;
}

// Also true when a substitute character or the fallback font supplies the glyph.
bool FontFreeType::hasGlyph(char32_t character) { return getGlyph(character).present; }

float FontFreeType::getKerning(char32_t left, char32_t right) {
  FT_Face face = m_face->face;
  if (!FT_HAS_KERNING(face)) return 0.0f;
  // Unfitted kerning is not rounded to whole pixels, in keeping with the unhinted measures from
  // getGlyph().
  FT_Vector delta{0, 0};
  if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_UNFITTED,
                     &delta) != 0) {
    return 0.0f;
  }
  return fromFixed(delta.x);
}

}  // namespace tovix2d
