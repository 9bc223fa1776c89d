#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>

namespace Corvane {
namespace Coupling {
namespace Demo {

struct SizePlacement {
  float scale = 0.0f;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};
static_assert(sizeof(SizePlacement) == 16, "SizePlacement is four floats");

// Where the demo puts its spot light or crest effect, per monster kind (key 0 the default) and
// size rank 0-11, read from a placement CSV whose first row is a header.
class PlacementTable {
public:
  static constexpr int kSlotNum = 12;
  using Entry = std::array<SizePlacement, kSlotNum>;

  // The slot a size code names for that key; -1 for a code it does not know.
  static int sizeSlotOfCode(int key, const char* code);

  // Adds the rows of a CSV image to the table; answers false when it is not a table.
  bool read(const unsigned char* data, size_t length);
  // The slot of the kind's entry, the default entry when the kind has none or its slot has scale
  // 0, all zero without either.
  SizePlacement lookup(int kind, int rank) const;
  const std::map<int32_t, Entry>& entries() const { return m_entries; }
  void clear() { m_entries.clear(); }

private:
  std::map<int32_t, Entry> m_entries;
};

}  // namespace Demo
}  // namespace Coupling
}  // namespace Corvane
