/*
 * Fills rows of a fixed-size table in place, so rows can be set in any order and a second set()
 * replaces the first. Each row is a few caps followed by five lists of number pairs, with room
 * reserved for the longest list allowed.
 */
#include "romgen/ForeignMasterItemTblWriter.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace romgen {
namespace {

void putU16(std::vector<unsigned char>& out, std::size_t at, int v) {
  if (v < 0 || v > 65535) throw std::invalid_argument("master table value " + std::to_string(v) + " is not 16-bit");
  out[at] = static_cast<unsigned char>(v & 0xFF);
  out[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

// Converting to unsigned first makes the shifts well defined for negative values; the low 32 bits
// are stored, so -1 becomes FF FF FF FF.
void put32(std::vector<unsigned char>& out, std::size_t at, long long v) {
  const auto u = static_cast<unsigned long long>(v);
  for (int k = 0; k < 4; ++k) out[at + static_cast<std::size_t>(k)] = static_cast<unsigned char>((u >> (8 * k)) & 0xFF);
}

// Each pair takes four bytes. Slots beyond the end of the list are not touched here and rely on
// set() having cleared the row.
void putList(std::vector<unsigned char>& out, std::size_t at, const std::vector<ForeignMasterItemTblWriter::Pair>& list,
             std::size_t max) {
  if (list.size() > max) throw std::invalid_argument("master table list longer than " + std::to_string(max));
  for (std::size_t k = 0; k < list.size(); ++k) {
    putU16(out, at + 4 * k, list[k].first);
    putU16(out, at + 4 * k + 2, list[k].second);
  }
}

}  // namespace

void ForeignMasterItemTblWriter::set(int row, const Row& d) {
  if (row < 0 || row >= 64) throw std::invalid_argument("master table row " + std::to_string(row) + " is not 0-63");
  const std::size_t base = static_cast<std::size_t>(row) * 164;
  // Without this, replacing a list of five pairs by one of two would leave three old pairs behind.
  std::fill(m_bytes.begin() + static_cast<long>(base), m_bytes.begin() + static_cast<long>(base + 164), 0);
  put32(m_bytes, base, d.marker);
  putU16(m_bytes, base + 4, d.poetCap);
  putU16(m_bytes, base + 6, d.sailorCap);
  put32(m_bytes, base + 8, d.thiefCap);
  for (std::size_t k = 0; k < 4; ++k) putU16(m_bytes, base + 12 + 2 * k, d.mermaid[k]);
  // The offsets follow from the maximum lengths: 20 + 8 * 4 = 52, and so on to 148 + 4 * 4 = 164,
  // the row size. Changing a maximum moves everything after it.
  putList(m_bytes, base + 20, d.sorcerer, 8);
  putList(m_bytes, base + 52, d.bunny, 8);
  putList(m_bytes, base + 84, d.fighterMan, 8);
  putList(m_bytes, base + 116, d.fighterWoman, 8);
  putList(m_bytes, base + 148, d.partner, 4);
}

}  // namespace romgen
