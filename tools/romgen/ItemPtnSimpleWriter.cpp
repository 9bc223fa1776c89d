/*
 * Builds the file directly in m_bytes: add appends one zeroed record (2 bytes of id, ten entries
 * of 6) and fills it in place, so records stand in call order and unused entries stay zero.
 */
#include "romgen/ItemPtnSimpleWriter.h"

#include <stdexcept>
#include <string>

namespace romgen {
namespace {

void put16(std::vector<unsigned char>& out, std::size_t at, int v) {
  if (v < -32768 || v > 32767) throw std::invalid_argument("simple pattern value " + std::to_string(v) + " is not 16-bit");
  out[at] = static_cast<unsigned char>(v & 0xFF);
  out[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

}  // namespace

void ItemPtnSimpleWriter::add(int id, const std::vector<Entry>& entries) {
  // Tested before the buffer grows, so a list that is too long adds no record.
  if (entries.size() > 10) throw std::invalid_argument("a simple pattern holds at most ten entries");
  const std::size_t base = m_bytes.size();
  m_bytes.resize(base + 62, 0);
  put16(m_bytes, base, id);
  for (std::size_t e = 0; e < entries.size(); ++e) {
    put16(m_bytes, base + 2 + e * 6, entries[e].item);
    put16(m_bytes, base + 4 + e * 6, entries[e].value);
    put16(m_bytes, base + 6 + e * 6, entries[e].weight);
  }
}

}  // namespace romgen
