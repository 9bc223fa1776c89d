#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace romgen {

// One drop pattern of "ItemPattern.bin": 392 bytes of int16, ended in the file by an id of 0.
struct ItemPatternRecord {
  struct Entry {
    int item = 0;
    int value = 0;
    int weight = 0;
  };
  int id = 0;  // world id + 1
  int group = 0;
  int minCount = 0;
  int maxCount = 0;
  // Contents by symbol 0-12 (6 and 7, 10 and 11 share one block); five entries, ten for 9.
  std::array<std::vector<Entry>, 13> contents;
  // Weights by symbol 0-12; those of 7 and 11 are not stored.
  std::array<int, 13> weights{};
};

class ItemPatternWriter {
public:
  void add(const ItemPatternRecord& record) { m_records.push_back(record); }
  // The records, then the ending record.
  std::vector<unsigned char> bytes() const;

private:
  std::vector<ItemPatternRecord> m_records;
};

}  // namespace romgen
