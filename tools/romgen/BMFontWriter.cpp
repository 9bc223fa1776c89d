/*
 * Gathers glyphs and kerning pairs and prints them as line-based text with a single page. Chars
 * and pairs appear in the order they were added, and their counts are taken from the lists when
 * text() runs, so it can be called again after further additions.
 */
#include "romgen/BMFontWriter.h"

#include <stdexcept>

namespace romgen {

BMFontWriter::BMFontWriter(std::string face, int size, int lineHeight, int base, std::string pageFile)
    : m_face(std::move(face)), m_size(size), m_lineHeight(lineHeight), m_base(base), m_page(std::move(pageFile)) {
  // The test reads m_page because pageFile has already been moved from.
  if (m_page.empty()) throw std::runtime_error("bitmap font: no page file");
}

void BMFontWriter::add(const Char& c) { m_chars.push_back(c); }

void BMFontWriter::addKerning(unsigned int first, unsigned int second, int amount) {
  m_kerning.push_back({first, second, amount});
}

std::string BMFontWriter::text() const {
  std::string out = "info face=\"" + m_face + "\" size=" + std::to_string(m_size) + " bold=0 italic=0\n";
  out += "common lineHeight=" + std::to_string(m_lineHeight) + " base=" + std::to_string(m_base) + " pages=1\n";
  out += "page id=0 file=\"" + m_page + "\"\n";
  out += "chars count=" + std::to_string(m_chars.size()) + "\n";
  for (const Char& c : m_chars) {
    // Every glyph names page 0, the one page declared above; channel value 15 means the glyph is
    // in all four colour channels.
    out += "char id=" + std::to_string(c.id) + " x=" + std::to_string(c.x) + " y=" + std::to_string(c.y) +
           " width=" + std::to_string(c.width) + " height=" + std::to_string(c.height) +
           " xoffset=" + std::to_string(c.xOffset) + " yoffset=" + std::to_string(c.yOffset) +
           " xadvance=" + std::to_string(c.xAdvance) + " page=0 chnl=15\n";
  }
  // A font without pairs gets no kerning section at all, not even a count of 0.
  if (!m_kerning.empty()) out += "kernings count=" + std::to_string(m_kerning.size()) + "\n";
  for (const Kerning& k : m_kerning) {
    out += "kerning first=" + std::to_string(k.first) + " second=" + std::to_string(k.second) +
           " amount=" + std::to_string(k.amount) + "\n";
  }
  return out;
}

}  // namespace romgen
