/*
 * Serialises a bank as a 12-byte header followed by its cue ids in ascending order, whatever order
 * they were added in. Every check runs before the first byte is produced.
 */
#include "romgen/AwbWriter.h"

#include <algorithm>
#include <stdexcept>

#include "sound/KitFormats.h"

namespace romgen {

std::vector<unsigned char> AwbWriter::bytes() const {
  if (m_bank_id == 0) throw std::runtime_error("a wave bank needs an id other than 0");
  std::vector<std::uint16_t> ids = m_cue_ids;
  // Sorting puts equal ids side by side, which adjacent_find needs to see every repeat.
  std::sort(ids.begin(), ids.end());
  if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) throw std::runtime_error("a wave twice in one bank");
  if (ids.size() > 0xFFFF) throw std::runtime_error("more than 65535 waves in one bank");
  std::vector<unsigned char> out = {'C', 'A', 'W', 'B'};
  auto put16 = [&out](unsigned v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
  };
  put16(crikit::kFormatVersion);
  put16(static_cast<unsigned>(ids.size()));
  // The 32-bit id goes out low half first, making it little-endian as a whole.
  put16(m_bank_id & 0xFFFF);
  put16(m_bank_id >> 16);
  for (std::uint16_t id : ids) put16(id);
  return out;
}

}  // namespace romgen
