/*
 * Renders single letters through FreeType and remembers each result under font file, rounded size,
 * character and outline radius. A request tries the map first; on a miss a plain letter is
 * rasterised from an opened face, while an outlined one asks the same method for its plain letter
 * and grows that. Returned pointers belong to the cache and last until it is cleared, trimmed or
 * destroyed.
 */
#include "tovix2d/renderer/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "tovix2d/2d/FontFreeType.h"
#include "tovix2d/2d/GlyphFallback.h"
#include "tovix2d/base/Data.h"
#include "tovix2d/platform/FileUtils.h"

namespace tovix2d {

namespace {
constexpr float kMaxPixelSize = 1024.0f;
constexpr int kMaxOutline = 64;
// A label scaled by an action lands at a new size every frame: sizes are kept in quarter
// pixels and the bitmaps start afresh past this many, so the cache cannot grow without end.
constexpr std::size_t kMaxBitmaps = 8192;
}  // namespace

// Owns the FreeType library and the opened fonts. The bytes sit next to the handle because
// FT_New_Memory_Face reads from that buffer without copying it, so they must live until
// FT_Done_Face.
struct GlyphCache::Faces {
  struct Face {
    std::vector<unsigned char> bytes;
    FT_Face face = nullptr;
  };
  FT_Library library = nullptr;
  std::map<std::string, std::unique_ptr<Face>> faces;

  Faces() {
    if (FT_Init_FreeType(&library) != 0) {
      library = nullptr;
      return;
    }
    // The full hinting of the fonts' own instructions, which also fits stems and gaps to the
    // pixel columns.
    FT_UInt version = TT_INTERPRETER_VERSION_35;
    FT_Property_Set(library, "truetype", "interpreter-version", &version);
  }
  // Faces are closed before the library that made them, and before the map frees their bytes after
  // this body.
  ~Faces() {
    for (auto& f : faces) {
      if (f.second->face) FT_Done_Face(f.second->face);
    }
    if (library) FT_Done_FreeType(library);
  }

  FT_Face open(const std::string& file) {
    auto it = faces.find(file);
    if (it != faces.end()) return it->second->face;
    auto face = std::make_unique<Face>();
    const Data data = FileUtils::getInstance()->getDataFromFile(file);
    // Without a library or data the handle stays null; it is stored all the same, so the file is
    // not tried again until clear().
    if (library && !data.isNull()) {
      face->bytes.assign(data.getBytes(), data.getBytes() + data.getSize());
      if (FT_New_Memory_Face(library, face->bytes.data(), static_cast<FT_Long>(face->bytes.size()), 0, &face->face) != 0 ||
          FT_Select_Charmap(face->face, FT_ENCODING_UNICODE) != 0) {
        if (face->face) FT_Done_Face(face->face);
        face->face = nullptr;
      }
    }
    FT_Face result = face->face;
    faces.emplace(file, std::move(face));
    return result;
  }
};

GlyphCache::GlyphCache() : m_faces(std::make_unique<Faces>()) {}
GlyphCache::~GlyphCache() = default;

void GlyphCache::clear() {
  m_bitmaps.clear();
  m_faces = std::make_unique<Faces>();
}

// Looks only at the count, empty results included, so it can be true for a letter already held,
// which glyph returns without trimming.
bool GlyphCache::mayDrop() const { return m_bitmaps.size() >= kMaxBitmaps; }

const GlyphCache::Bitmap* GlyphCache::glyph(const std::string& fontFile, float pixelSize, char32_t character,
                                            int outlineRadius) {
  // Negating the test turns NaN away too.
  if (!(pixelSize >= 1.0f) || pixelSize > kMaxPixelSize) return nullptr;
  outlineRadius = std::clamp(outlineRadius, 0, kMaxOutline);
  // Quarter pixels in FreeType's 1/64 units: 12.3 gives lround(49.2) = 49, times 16 = 784, which
  // is 12.25 pixels.
  const long size64 = std::lround(pixelSize * 4.0f) * 16;
  const Key key(fontFile, size64, character, outlineRadius);
  auto found = m_bitmaps.find(key);
  if (found != m_bitmaps.end()) return found->second.get();
  // An outlined letter asks for its plain one first; that one must survive the trim.
  if (m_bitmaps.size() >= kMaxBitmaps && outlineRadius == 0) m_bitmaps.clear();

  std::unique_ptr<Bitmap> result;
  if (outlineRadius > 0) {
    // The outline is the letter grown by a disc: each pixel takes the strongest coverage
    // within the radius.
    const Bitmap* plain = glyph(fontFile, static_cast<float>(size64) / 64.0f, character, 0);
    // The plain letter's size, 784 / 64 = 12.25, rounds back to 784, so both share one size. The
    // pointer holds through the loops, as nothing is trimmed meanwhile.
    if (plain != nullptr) {
      const int r = outlineRadius;
      result = std::make_unique<Bitmap>();
      Image& out = result->image;
      const Image& in = plain->image;
      out.width = in.width + 2 * r;
      out.height = in.height + 2 * r;
      out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
      for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
          unsigned best = 0;
          for (int dy = -r; dy <= r && best < 255; ++dy) {
            const int sy = y - r + dy;
            if (sy < 0 || sy >= in.height) continue;
            for (int dx = -r; dx <= r; ++dx) {
              const int sx = x - r + dx;
              // With r = 2, offset (1, 1) counts since 2 <= 4, while (2, 1) gives 5 and falls
              // outside the disc.
              if (sx < 0 || sx >= in.width || dx * dx + dy * dy > r * r) continue;
              best = std::max<unsigned>(best, in.at(sx, sy)[3]);
            }
          }
          std::uint8_t* p = out.at(x, y);
          p[0] = p[1] = p[2] = p[3] = static_cast<std::uint8_t>(best);
        }
      }
      // The picture grew by r on each side, so its corner moves left and, with y up, higher; the
      // pen metrics stay the plain letter's.
      result->left = plain->left - r;
      result->top = plain->top + r;
      result->advance = plain->advance;
      result->lsbDelta = plain->lsbDelta;
      result->rsbDelta = plain->rsbDelta;
    }
  } else if (FT_Face face = m_faces->open(fontFile)) {
    // As the measuring font does: the character, its plain form, then the fallback font's.
    char32_t drawn = character;
    if (FT_Get_Char_Index(face, static_cast<FT_ULong>(drawn)) == 0) {
      drawn = glyphFallback(character);
      if (FT_Get_Char_Index(face, static_cast<FT_ULong>(drawn)) == 0) {
        const std::string& file = FontFreeType::getFallbackFontFile();
        const std::string fullPath = file.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(file);
        FT_Face fallback = fullPath.empty() ? nullptr : m_faces->open(fullPath);
        // The fallback is asked for the character itself, not its plain form. If that fails too,
        // the first face draws its missing-glyph shape.
        if (fallback != nullptr && FT_Get_Char_Index(fallback, static_cast<FT_ULong>(character)) != 0) {
          face = fallback;
          drawn = character;
        }
      }
    }
    // At 72 dpi a point is a pixel, so size64 is passed on unconverted.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size64), 72, 72) == 0 &&
        FT_Load_Char(face, static_cast<FT_ULong>(drawn), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0 &&
        face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && face->glyph->bitmap.width > 0 &&
        face->glyph->bitmap.rows > 0) {
      const FT_Bitmap& bm = face->glyph->bitmap;
      result = std::make_unique<Bitmap>();
      Image& out = result->image;
      out.width = static_cast<int>(bm.width);
      out.height = static_cast<int>(bm.rows);
      out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
      for (int y = 0; y < out.height; ++y) {
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        for (int x = 0; x < out.width; ++x) {
          std::uint8_t* p = out.at(x, y);
          p[0] = p[1] = p[2] = p[3] = row[x];
        }
      }
      result->left = face->glyph->bitmap_left;
      result->top = face->glyph->bitmap_top;
      result->advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
      result->lsbDelta = static_cast<float>(face->glyph->lsb_delta) / 64.0f;
      result->rsbDelta = static_cast<float>(face->glyph->rsb_delta) / 64.0f;
    }
  }
  const Bitmap* answer = result.get();
  // Null results are stored as well, so a space or an unreadable font costs one attempt. The
  // bitmap stays where it is on the heap when its unique_ptr moves, so answer remains valid.
  m_bitmaps.emplace(key, std::move(result));
  return answer;
}

}  // namespace tovix2d
