#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sound/KitFormats.h"

namespace romgen {

// Writes a cue sheet ".acb" of the audio kit stand-in (sound/KitFormats.h): its cues sorted
// by id, and the id of its wave bank (0 for a sheet without one).
class AcbWriter {
public:
  void setBankId(std::uint32_t id) { m_bank_id = id; }
  // Throws on a second cue of the same id.
  void add(const crikit::CueRecord& cue);
  std::vector<unsigned char> bytes() const;
  std::vector<std::uint16_t> cueIds() const;

  // The wave bank id of a sheet, from its name; never 0.
  static std::uint32_t bankIdOf(const std::string& sheet);

private:
  std::uint32_t m_bank_id = 0;
  std::vector<crikit::CueRecord> m_cues;
};

}  // namespace romgen
