/*
 * Collects two tables of float triples in memory and turns them into one compressed archive. The
 * setters replace a single row after a bounds check, and rows that are not set stay zero. bytes()
 * flattens each table with member(), hands both to an XbbWriter in a fixed order and compresses
 * the result.
 */
#include "romgen/FieldMonsterParamWriter.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "romgen/GzipWriter.h"
#include "romgen/XbbWriter.h"

namespace romgen {

namespace {

std::vector<unsigned char> member(const std::array<FieldMonsterParamWriter::Row, FieldMonsterParamWriter::kRows>& rows) {
  std::vector<unsigned char> out;
  out.reserve(rows.size() * 3 * 4);
  for (const auto& row : rows) {
    for (float f : row) {
      // Copying the bit pattern and shifting it out low byte first makes the output independent of
      // the host's byte order: 1.0f, bits 0x3F800000, becomes 00 00 80 3F.
      std::uint32_t bits = 0;
      std::memcpy(&bits, &f, sizeof bits);
      for (int b = 0; b < 4; ++b) out.push_back(static_cast<unsigned char>(bits >> (8 * b)));
    }
  }
  return out;
}

void check(std::size_t kind) {
  if (kind >= FieldMonsterParamWriter::kRows) throw std::out_of_range("field monster kind " + std::to_string(kind));
}

}  // namespace

void FieldMonsterParamWriter::setEffect(std::size_t kind, const Row& row) {
  check(kind);
  m_effect[kind] = row;
}

void FieldMonsterParamWriter::setHit(std::size_t kind, const Row& row) {
  check(kind);
  m_hit[kind] = row;
}

std::vector<unsigned char> FieldMonsterParamWriter::bytes() const {
  XbbWriter xbb;
  xbb.add("FieldEffect.bin", member(m_effect));
  xbb.add("MonsterHit.bin", member(m_hit));
  return writeGzip(xbb.bytes());
}

}  // namespace romgen
