/*
 * Appends a 32-byte record per arrangement, in the order added: 22 bytes of name and five 16-bit
 * values. No count is written.
 */
#include "romgen/BtlPosGTblWriter.h"

#include <stdexcept>


namespace romgen {

namespace {

void add16(std::vector<unsigned char>& b, unsigned v) {
  b.push_back(static_cast<unsigned char>(v & 0xFF));
  b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

}  // namespace

std::vector<unsigned char> BtlPosGTblWriter::bytes() const {
  std::vector<unsigned char> out;
  for (const Arrangement& a : m_rows) {
    if (a.name.size() > 21) throw std::runtime_error("arrangement name \"" + a.name + "\" is longer than 21 characters");
    // The buffer is one byte longer than the longest name, so a zero always follows the text.
    std::vector<unsigned char> name(22, 0);
    for (std::size_t i = 0; i < a.name.size(); ++i) name[i] = static_cast<unsigned char>(a.name[i]);
    out.insert(out.end(), name.begin(), name.end());
    for (int16_t v : {a.largeA, a.largeB, a.pairA, a.pairB, a.tamerZ}) add16(out, static_cast<uint16_t>(v));
  }
  return out;
}

}  // namespace romgen
