/*
 * Draws a line of UTF-8 text with FreeType into an RRGGBBAA picture. The text is decoded to code
 * points, measured at falling sizes until it fits, drawn into a coverage map, and then coloured
 * together with its outline. Measuring and drawing share one face, whose pixel size and glyph slot
 * change on each use even though draw is const, so a CaptionFont must not draw on two threads at
 * once.
 */
#include "CaptionWriter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace romgen {

namespace {

// Smallest size a player still reads on a phone, in pixels of the design.
constexpr int kMinPixels = 10;
constexpr std::uint32_t kInk = 0xFFFFFFu;
constexpr std::uint32_t kOutline = 0x1E1E28u;

// Owns the FreeType handles. The face goes first because FT_Done_FreeType also destroys the faces
// of its library. The null tests serve a CaptionFont constructor that throws halfway: its m_impl
// is destroyed with one or both handles still unset.
struct Library {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  ~Library() {
    if (face != nullptr) FT_Done_Face(face);
    if (lib != nullptr) FT_Done_FreeType(lib);
  }
};

// Turns UTF-8 into code points. The lead byte tells how many bytes follow: E3 81 82 has 14 in its
// top four bits, so two follow, and the result is 0x3042.
std::u32string decode(const std::string& text, const std::string& where) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Tested before the following bytes are read, so a sequence cut off at the end of the text
    // throws instead of running past it.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      throw std::runtime_error(where + ": not UTF-8");
    }
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // following bytes.
    char32_t code = extra == 0 ? c : c & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((n & 0xC0u) != 0x80u) throw std::runtime_error(where + ": not UTF-8");
      code = (code << 6) | (n & 0x3Fu);
    }
    out.push_back(code);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

struct Ink {
  int left = 0, right = 0, top = 0, bottom = 0;  // pixels from the pen's start on the baseline, y up
};

// Finds the box round the rendered pixels at the face's current size, so the caller sets the size
// first.
Ink measure(FT_Face face, const std::u32string& text, const std::string& where) {
  Ink ink;
  bool any = false;
  long pen = 0;
  for (const char32_t c : text) {
    // Index 0 is the font's missing-glyph picture, which would otherwise be drawn without an
    // error.
    if (FT_Get_Char_Index(face, c) == 0) throw std::runtime_error(where + ": the font has no glyph for a character");
    if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) throw std::runtime_error(where + ": glyph not rendered");
    const FT_GlyphSlot g = face->glyph;
    // A space has no bitmap: it moves the pen but does not widen the box.
    if (g->bitmap.width > 0 && g->bitmap.rows > 0) {
      const int l = static_cast<int>(pen) + g->bitmap_left;
      const int r = l + static_cast<int>(g->bitmap.width);
      const int t = g->bitmap_top;
      // Negative for letters that hang below the baseline: a top of 12 with 15 rows gives -3.
      const int b = t - static_cast<int>(g->bitmap.rows);
      ink = any ? Ink{std::min(ink.left, l), std::max(ink.right, r), std::max(ink.top, t), std::min(ink.bottom, b)}
                : Ink{l, r, t, b};
      any = true;
    }
    // Advances are in 1/64 pixel. draw steps its pen in the same way, or the measured box would
    // not match the drawn words.
    pen += g->advance.x >> 6;
  }
  if (!any) throw std::runtime_error(where + ": no visible words");
  return ink;
}

}  // namespace

struct CaptionFont::Impl {
  Library ft;
};

CaptionFont::CaptionFont(const std::filesystem::path& font) : m_impl(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&m_impl->ft.lib) != 0) throw std::runtime_error("captions: FreeType did not start");
  if (FT_New_Face(m_impl->ft.lib, font.string().c_str(), 0, &m_impl->ft.face) != 0) {
    throw std::runtime_error("captions: cannot read font " + font.string());
  }
}

// Defined here because unique_ptr can delete Impl only where the type is complete.
CaptionFont::~CaptionFont() = default;

std::vector<std::uint32_t> drawCaption(const std::filesystem::path& font, const std::string& text, int width,
                                       int height) {
  return CaptionFont(font).draw(text, width, height);
}

std::vector<std::uint32_t> CaptionFont::draw(const std::string& text, int width, int height) const {
  const std::string where = "caption \"" + text + "\" (" + std::to_string(width) + "x" + std::to_string(height) + ")";
  const std::u32string codes = decode(text, where);
  const Library& ft = m_impl->ft;
  // The largest size whose ink, with its outline and a clear pixel round it, fits the picture.
  int pixels = height * 7 / 10;
  int outline = 0;
  Ink ink;
  // A height of 40 starts at 28 pixels and steps down. A height below 15 starts under kMinPixels
  // and throws at once.
  for (;; --pixels) {
    if (pixels < kMinPixels) throw std::runtime_error(where + ": the words do not fit the picture");
    outline = pixels >= 18 ? 2 : 1;
    FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(pixels));
    ink = measure(ft.face, codes, where);
    // With an outline of 2 the margin is 6, so a picture 120 wide leaves 114 for the ink.
    const int margin = 2 * (outline + 1);
    if (ink.right - ink.left + margin <= width && ink.top - ink.bottom + margin <= height) break;
  }
  const auto w = static_cast<std::size_t>(width);
  std::vector<float> cover(w * static_cast<std::size_t>(height), 0.0f);
  // Centres the ink, not the pen: in a width of 120, ink from 2 to 82 gives an origin of 18, and
  // the ink covers 20 to 100.
  const int originX = (width - (ink.right - ink.left)) / 2 - ink.left;
  const int originY = (height - (ink.top - ink.bottom)) / 2 + ink.top;  // baseline row from the top
  long pen = 0;
  for (const char32_t c : codes) {
    FT_Load_Char(ft.face, c, FT_LOAD_RENDER);
    const FT_GlyphSlot g = ft.face->glyph;
    for (unsigned row = 0; row < g->bitmap.rows; ++row) {
      for (unsigned col = 0; col < g->bitmap.width; ++col) {
        const int x = originX + static_cast<int>(pen) + g->bitmap_left + static_cast<int>(col);
        const int y = originY - g->bitmap_top + static_cast<int>(row);
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        // Rows lie pitch bytes apart, which may be more than the glyph's width.
        const float v = g->bitmap.buffer[static_cast<long>(row) * g->bitmap.pitch + col] / 255.0f;
        float& p = cover[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)];
        // The stronger coverage wins where glyphs overlap, so the value never passes 1.
        p = std::max(p, v);
      }
    }
    pen += g->advance.x >> 6;
  }
  std::vector<std::uint32_t> out(cover.size(), 0u);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The outline is the ink grown by a disc of `outline` pixels.
      float edge = 0.0f;
      for (int dy = -outline; dy <= outline; ++dy) {
        for (int dx = -outline; dx <= outline; ++dx) {
          const int sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
          const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
          // Softens the rim of the disc: for an outline of 2, a distance of 2 counts fully, 2.24
          // about 0.76 and 2.83 about 0.17.
          const float reach = std::clamp(static_cast<float>(outline) + 1.0f - d, 0.0f, 1.0f);
          edge = std::max(edge, cover[static_cast<std::size_t>(sy) * w + static_cast<std::size_t>(sx)] * reach);
        }
      }
      const float ink01 = cover[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)];
      const float alpha = std::max(edge, ink01);
      // Leaves the pixel fully clear and keeps the division by alpha below from meeting zero.
      if (alpha <= 0.0f) continue;
      std::uint32_t rgb = 0;
      for (int shift = 16; shift >= 0; shift -= 8) {
        const float a = static_cast<float>((kOutline >> shift) & 0xFFu);
        const float b = static_cast<float>((kInk >> shift) & 0xFFu);
        // Ink 0.5 under alpha 1 mixes red halfway from 30 to 255, which rounds to 143.
        rgb |= static_cast<std::uint32_t>(std::lround(a + (b - a) * ink01 / alpha)) << shift;
      }
      out[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)] =
          rgb << 8 | static_cast<std::uint32_t>(std::lround(alpha * 255.0f));
    }
  }
  return out;
}

}  // namespace romgen
