#pragma once

#include <string>
#include <vector>

namespace romgen {

// Writes a bitmap-font description in the text form (".fnt"): info, common, one page, the
// chars and the kerning pairs.
class BMFontWriter {
public:
  struct Char {
    unsigned int id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xOffset = 0, yOffset = 0, xAdvance = 0;
  };

  BMFontWriter(std::string face, int size, int lineHeight, int base, std::string pageFile);

  void add(const Char& c);
  void addKerning(unsigned int first, unsigned int second, int amount);

  std::string text() const;

private:
  struct Kerning {
    unsigned int first, second;
    int amount;
  };
  std::string m_face;
  int m_size;
  int m_lineHeight;
  int m_base;
  std::string m_page;
  std::vector<Char> m_chars;
  std::vector<Kerning> m_kerning;
};

}  // namespace romgen
