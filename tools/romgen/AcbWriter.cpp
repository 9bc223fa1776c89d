/*
 * Collects cues and writes them behind a 16-byte header, numbers low byte first. Each cue takes
 * eight bytes. Cues may be added in any order, as bytes() and cueIds() sort copies and leave the
 * stored list alone.
 */
#include "romgen/AcbWriter.h"

#include <algorithm>
#include <stdexcept>


namespace romgen {

namespace {
void putU16(std::vector<unsigned char>& out, unsigned v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void putU32(std::vector<unsigned char>& out, std::uint32_t v) {
  putU16(out, v & 0xFFFF);
  putU16(out, v >> 16);
}
}  // namespace

void AcbWriter::add(const crikit::CueRecord& cue) {
  for (const crikit::CueRecord& c : m_cues) {
    if (c.cue_id == cue.cue_id) throw std::runtime_error("cue " + std::to_string(cue.cue_id) + " twice in one sheet");
  }
  m_cues.push_back(cue);
}

std::vector<unsigned char> AcbWriter::bytes() const {
  // The header holds the count in 16 bits; a larger one would be cut without notice.
  if (m_cues.size() > 0xFFFF) throw std::runtime_error("more than 65535 cues in one sheet");
  std::vector<crikit::CueRecord> cues = m_cues;
  std::sort(cues.begin(), cues.end(), [](const auto& a, const auto& b) { return a.cue_id < b.cue_id; });
  std::vector<unsigned char> out = {'C', 'A', 'C', 'B'};
  putU16(out, crikit::kFormatVersion);
  putU16(out, static_cast<std::uint16_t>(cues.size()));
  putU32(out, m_bank_id);
  putU32(out, 0);
  for (const crikit::CueRecord& c : cues) {
    putU16(out, c.cue_id);
    out.push_back(c.flags);
    out.push_back(c.category);
    putU32(out, c.length_ms);
  }
  return out;
}

std::vector<std::uint16_t> AcbWriter::cueIds() const {
  std::vector<std::uint16_t> ids;
  for (const crikit::CueRecord& c : m_cues) ids.push_back(c.cue_id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The 32-bit FNV-1a hash of the name's bytes, with unsigned wraparound, so the same name gives the
// same id on every run. A hash of 0 becomes 1, because 0 marks a sheet without a wave bank.
std::uint32_t AcbWriter::bankIdOf(const std::string& sheet) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : sheet) h = (h ^ c) * 16777619u;
  return h != 0 ? h : 1;
}

}  // namespace romgen
