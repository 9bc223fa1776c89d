#pragma once

#include <array>
#include <vector>

namespace romgen {

// One equipment effect: kind 1 stat bonus, 2 tolerance, 3 trait, 4 breeding value.
struct EquipEffectRow {
  unsigned kind = 0;
  unsigned target = 0;
  unsigned value = 0;
  std::array<unsigned, 3> material{};
  std::array<unsigned, 3> materialNum{};
  bool open = false;
  // The blacksmith's stages that offer the effect, one bit each; 0 writes `open` as bit 0.
  unsigned stageMask = 0;
  unsigned nameSort = 0;
  unsigned kindSort = 0;
};

// Writes "EquipEffectDataTbl.bin": 128 rows of 18 bytes, no header.
class EquipEffectDataTblWriter {
public:
  void set(int effect, const EquipEffectRow& row);
  std::vector<unsigned char> bytes() const;

private:
  std::array<EquipEffectRow, 128> m_rows{};
};

}  // namespace romgen
