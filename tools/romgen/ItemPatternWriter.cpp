/*
 * Packs drop patterns into fixed-size little-endian records. add collects them unchecked; bytes
 * lays out the whole file at once, taking the places from kBlocks and writing through put16, so a
 * bad record is reported there and not when it is added.
 */
#include "romgen/ItemPatternWriter.h"

#include <stdexcept>
#include <string>

namespace romgen {
namespace {

constexpr std::size_t kRecordSize = 392;
// File offset and entry count of each symbol's block; the weight's place from offset 370.
struct Block {
  std::size_t offset;
  std::size_t entries;
  int weight;
};
// Indexed by symbol, but the blocks do not follow symbol order: symbol 5 sits at 280, after 10 and
// 11. A weight of -1 marks a symbol that shares the block of the one before it and has no weight
// slot.
constexpr Block kBlocks[13] = {
    {10, 5, 0},   {40, 5, 1},   {70, 5, 2},  {100, 5, 3},  {130, 5, 4},  {280, 5, 8}, {160, 5, 5},
    {160, 5, -1}, {310, 5, 9},  {190, 10, 6}, {250, 5, 7}, {250, 5, -1}, {340, 5, 10},
};

void put16(std::vector<unsigned char>& out, std::size_t at, int v) {
  if (v < -32768 || v > 32767) throw std::runtime_error("item pattern value " + std::to_string(v) + " is not 16-bit");
  out[at] = static_cast<unsigned char>(v & 0xFF);
  out[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

}  // namespace

std::vector<unsigned char> ItemPatternWriter::bytes() const {
  // The one extra record stays zero, so its id reads 0.
  std::vector<unsigned char> out((m_records.size() + 1) * kRecordSize, 0);
  for (std::size_t r = 0; r < m_records.size(); ++r) {
    const ItemPatternRecord& rec = m_records[r];
    const std::size_t base = r * kRecordSize;
    if (rec.id == 0) throw std::runtime_error("item pattern id 0 would end the file");
    put16(out, base + 2, rec.id);
    put16(out, base + 4, rec.group);
    put16(out, base + 6, rec.minCount);
    put16(out, base + 8, rec.maxCount);
    for (int s = 0; s < 13; ++s) {
      const Block& b = kBlocks[s];
      const std::vector<ItemPatternRecord::Entry>& entries = rec.contents[static_cast<std::size_t>(s)];
      if (entries.size() > b.entries) throw std::runtime_error("item pattern symbol " + std::to_string(s) + " has too many entries");
      for (std::size_t e = 0; e < entries.size(); ++e) {
        // Entry 9 of symbol 9 lands at 190 + 54 = 244 and ends at 250, where the block of symbol
        // 10 starts.
        const std::size_t at = base + b.offset + e * 6;
        put16(out, at, entries[e].item);
        put16(out, at + 2, entries[e].value);
        put16(out, at + 4, entries[e].weight);
      }
      if (b.weight >= 0) put16(out, base + 370 + 2 * static_cast<std::size_t>(b.weight), rec.weights[static_cast<std::size_t>(s)]);
    }
  }
  return out;
}

}  // namespace romgen
