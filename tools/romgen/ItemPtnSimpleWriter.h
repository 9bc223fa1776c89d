#pragma once

#include <array>
#include <vector>

namespace romgen {

// "ItemPtnSimple.bin": 62-byte records without an end marker, each an id and ten
// (item, value, weight) entries of int16.
class ItemPtnSimpleWriter {
public:
  struct Entry {
    int item = 0;
    int value = 0;
    int weight = 0;
  };
  // At most ten entries (std::invalid_argument beyond, or for values outside int16).
  void add(int id, const std::vector<Entry>& entries);
  std::vector<unsigned char> bytes() const { return m_bytes; }

private:
  std::vector<unsigned char> m_bytes;
};

}  // namespace romgen
