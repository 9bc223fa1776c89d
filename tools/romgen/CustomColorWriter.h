#pragma once

#include <vector>

namespace romgen {

// Writes "CustomColor.bin": no header; for 6 body types x 7 part shapes x 12 colours, four
// u16 values (red, green, blue in ten-thousandths, and one the game does not read).
class CustomColorWriter {
 public:
  static constexpr int kBodies = 6;
  static constexpr int kShapes = 7;
  static constexpr int kColors = 12;

  CustomColorWriter() : m_bytes(kBodies * kShapes * kColors * 8, 0) {}
  void set(int body, int shape, int colour, unsigned red, unsigned green, unsigned blue, unsigned extra = 10000);
  std::vector<unsigned char> bytes() const { return m_bytes; }

 private:
  std::vector<unsigned char> m_bytes;
};

}  // namespace romgen
