#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace romgen {

// Writes "Param/BtlPosGTbl.bin": one 32-byte record per large-monster arrangement (a name of
// 22 bytes, the large and the other pair points, the tamer's depth; little-endian).
class BtlPosGTblWriter {
public:
  struct Arrangement {
    std::string name;  // at most 21 characters; an empty name ends the table for readers
    int16_t largeA = 0;
    int16_t largeB = 0;
    int16_t pairA = 0;
    int16_t pairB = 0;
    int16_t tamerZ = 0;
  };

  void add(const Arrangement& a) { m_rows.push_back(a); }
  std::vector<unsigned char> bytes() const;

private:
  std::vector<Arrangement> m_rows;
};

}  // namespace romgen
