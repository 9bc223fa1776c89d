/*
 * Packs three status-related tables whose rows are placed by id, not by order of adding. Ids that
 * were not given leave zero bytes, and ids outside a table's range throw while packing.
 */
#include "romgen/BtlStsTblWriter.h"

#include <stdexcept>

#include "romgen/ParamBytes.h"

namespace romgen {

std::vector<unsigned char> BtlStsTblWriter::bytes() const {
  // The map is sorted, so its last key sets the size: ids 0 and 5 alone give 6 rows.
  const std::size_t rows = m_rows.empty() ? 0 : static_cast<std::size_t>(m_rows.rbegin()->first + 1);
  std::vector<unsigned char> b = countedTable(rows, 16);
  // An announced count of 0 or more replaces the one in the header, without changing how many rows
  // follow.
  if (m_announced >= 0) put32(b, 4, static_cast<uint32_t>(m_announced));
  for (const auto& [id, r] : m_rows) {
    if (id < 0) throw std::out_of_range("status id");
    const std::size_t at = 8 + static_cast<std::size_t>(id) * 16;
    put8(b, at, static_cast<unsigned>(r.lvMin) & 0xFF);
    put8(b, at + 1, static_cast<unsigned>(r.lvMax) & 0xFF);
    put8(b, at + 2, r.turnKind);
    put8(b, at + 3, r.dispOrder);
    put16(b, at + 4, r.flags);
    put16(b, at + 6, static_cast<unsigned>(r.efcPlus) & 0xFFFF);
    put8(b, at + 8, static_cast<unsigned>(r.turnBase) & 0xFF);
    put8(b, at + 10, static_cast<unsigned>(r.condGroup) & 0xFF);
    put8(b, at + 11, r.endMsg);
    put16(b, at + 12, static_cast<unsigned>(r.efcMinus) & 0xFFFF);
    put16(b, at + 14, static_cast<unsigned>(r.msgAdd) & 0xFFFF);
  }
  return b;
}

std::vector<unsigned char> BtlStsBitTblWriter::bytes() const {
  std::vector<unsigned char> b(91 * 12, 0);
  for (const Pair& p : m_pairs) {
    if (p.s < 1 || p.s > 90 || p.t < 1 || p.t > 90) throw std::out_of_range("status pair");
    // Each s owns 12 bytes, enough for 90 bits, and both ids count from 1. The pair s 2, t 10 sets
    // bit 1 of byte 13.
    const std::size_t at = static_cast<std::size_t>((p.s - 1) * 12 + (p.t - 1) / 8);
    // The OR keeps bits set by earlier pairs, so a repeated pair changes nothing.
    b.at(at) = static_cast<unsigned char>(b.at(at) | (1u << ((p.t - 1) % 8)));
  }
  return b;
}

// Always 16 rows of 9 bytes, one leading byte and eight grades; type 2 starts at byte 18.
std::vector<unsigned char> TaiseiDefWriter::bytes() const {
  std::vector<unsigned char> b(16 * 9, 0);
  for (const auto& [type, r] : m_rows) {
    if (type < 0 || type > 15) throw std::out_of_range("tolerance definition type");
    const std::size_t at = static_cast<std::size_t>(type) * 9;
    put8(b, at, r.digital);
    for (std::size_t g = 0; g < 8; ++g) put8(b, at + 1 + g, r.grade[g]);
  }
  return b;
}

}  // namespace romgen
