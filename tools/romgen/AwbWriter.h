#pragma once

#include <cstdint>
#include <vector>

namespace romgen {

// Writes a wave bank ".awb" of the audio kit stand-in (sound/KitFormats.h): the bank id of
// its sheet and one wave per cue of that sheet.
class AwbWriter {
public:
  explicit AwbWriter(std::uint32_t bankId) : m_bank_id(bankId) {}
  void add(std::uint16_t cueId) { m_cue_ids.push_back(cueId); }
  std::vector<unsigned char> bytes() const;

private:
  std::uint32_t m_bank_id;
  std::vector<std::uint16_t> m_cue_ids;
};

}  // namespace romgen
