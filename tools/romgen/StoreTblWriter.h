#pragma once

#include <vector>

namespace romgen {

// Writes "StoreTbl_<shop>.bin": the magic "STRE", a u32 entry count, then one byte per item
// number whose bits 0-3 are the shop ranks 0-3 at which the item is on sale.
class StoreTblWriter {
 public:
  explicit StoreTblWriter(int entries) : m_ranks(static_cast<std::size_t>(entries), 0) {}
  // Rank bits of one item; items past the entries widen the table.
  void set(int item, unsigned rankBits);
  std::vector<unsigned char> bytes() const;

 private:
  std::vector<unsigned> m_ranks;
};

}  // namespace romgen
