#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace romgen {

// Writes the effect parameter archive "Param/EffectParam.xbb.gz_kiv": one 136-byte motion
// parameter record per effect id, as member "EFC_%03d.ep" of an archive, gzip-compressed.
class EffectParamWriter {
public:
  struct Command {
    uint16_t frame;
    uint16_t kind;
    uint32_t param;
  };
  struct Record {
    uint16_t attr = 0;  // bit 0 loop, 1 size scale, 2 face camera in pitch, 3 in yaw
    uint8_t type = 0;   // attach kind
    std::vector<Command> commands;  // at most 16
  };

  // Ids 0 to 999 (three digits of the member name).
  void set(int id, const Record& record);

  // The 136 bytes of one record; unused commands hold a kind no query asks for.
  static std::vector<unsigned char> recordBytes(const Record& record);
  // The archive before compression.
  std::vector<unsigned char> archive() const;
  std::vector<unsigned char> bytes() const;

private:
  std::map<int, Record> m_records;
};

}  // namespace romgen
