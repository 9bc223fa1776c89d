#pragma once

#include <cstdint>
#include <vector>

namespace romgen {

// One item row.
struct ItemRow {
  uint32_t buyPrice = 0;
  uint32_t sellPrice = 0;
  unsigned nameSort = 0;
  unsigned weaponSort = 0;
  unsigned kindSort = 0;
  unsigned effectNo = 0;
  int equipAttack = 0;
  unsigned equipDefense = 0;
  unsigned equipQuick = 0;
  unsigned equipWise = 0;
  unsigned equipHpMax = 0;
  unsigned equipMpMax = 0;
  unsigned presentable = 0;  // non-zero: the present box takes it as a present
  unsigned iconKind = 0;
  unsigned breakRate = 0;
  unsigned discardFlags = 0;  // bit 1: cannot be thrown away
  unsigned stackLimit = 0;
  unsigned effectKind = 0;
  int effectSub = 0;
  unsigned valueMin = 0;  // also the first built-in equipment effect
  unsigned valueMax = 0;  // also the second built-in equipment effect
  unsigned category = 0;
  unsigned category1 = 0;
  unsigned itemFlag = 0;
  unsigned range = 0;
  unsigned tolerKind = 0;
  unsigned tolerTbl = 0;
};

// Writes "ItemTbl.bin": an 8-byte header with the row count, then 56-byte rows.
class ItemTblWriter {
public:
  explicit ItemTblWriter(int rows) : m_rows(rows) {}
  void set(int item, const ItemRow& row);
  std::vector<unsigned char> bytes() const;

private:
  std::vector<ItemRow> m_rows;
};

}  // namespace romgen
