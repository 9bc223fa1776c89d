#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace romgen {

// Writes a motion parameter archive "Param/MotionParam/<base>.xbb": one 136-byte record per
// member "<animation>.mp" (4 bytes not read, the flags, 16 command slots of frame, kind and
// value; kind 0 is an empty slot).
class MotionParamWriter {
public:
  struct Command {
    uint16_t frame = 0;
    uint16_t kind = 0;  // 1 hit, 2 sound effect, 3 timing mark
    uint32_t value = 0;
  };
  struct Record {
    uint32_t flags = 0;  // bit 0: the motion loops
    std::vector<Command> commands;  // at most 16
  };

  void add(const std::string& member, const Record& record);
  // A member with these bytes as they stand, for cut or odd records.
  void addRaw(const std::string& member, const std::vector<unsigned char>& bytes);
  static std::vector<unsigned char> recordBytes(const Record& record);
  std::vector<unsigned char> bytes() const;

private:
  std::vector<std::pair<std::string, std::vector<unsigned char>>> m_members;
};

}  // namespace romgen
