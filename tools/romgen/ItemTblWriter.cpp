/*
 * Keeps the item rows in memory and packs them on demand. The constructor fixes the row count, set
 * replaces one row by item number, and bytes writes the fields to their offsets; rows never set go
 * out with ItemRow's zero defaults.
 */
#include "romgen/ItemTblWriter.h"

#include <stdexcept>
#include <string>

#include "romgen/ParamBytes.h"

namespace romgen {

void ItemTblWriter::set(int item, const ItemRow& row) {
  if (item < 0 || static_cast<std::size_t>(item) >= m_rows.size()) {
    throw std::runtime_error("item " + std::to_string(item) + " outside the table");
  }
  m_rows[item] = row;
}

std::vector<unsigned char> ItemTblWriter::bytes() const {
  std::vector<unsigned char> b = countedTable(m_rows.size(), 56);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const ItemRow& r = m_rows[i];
    // Row 2 begins at 8 + 112 = 120. Some offsets, such as 14 to 23, have no field here and keep
    // what countedTable put there.
    const std::size_t o = 8 + i * 56;
    put32(b, o, r.buyPrice);
    put32(b, o + 4, r.sellPrice);
    put16(b, o + 8, r.nameSort);
    put16(b, o + 10, r.weaponSort);
    put16(b, o + 12, r.kindSort);
    put16(b, o + 24, r.effectNo);
    // A signed value cut to its low 16 bits: -5 is written as 0xFFFB. effectSub is cut to 8 bits
    // in the same way.
    put16(b, o + 26, static_cast<unsigned>(r.equipAttack) & 0xFFFF);
    put8(b, o + 28, r.equipDefense);
    put8(b, o + 29, r.equipQuick);
    put8(b, o + 30, r.equipWise);
    put8(b, o + 31, r.equipHpMax);
    put8(b, o + 32, r.equipMpMax);
    put8(b, o + 34, r.presentable);
    put8(b, o + 35, r.iconKind);
    put8(b, o + 36, r.breakRate);
    put8(b, o + 38, r.discardFlags);
    put16(b, o + 40, r.stackLimit);
    put8(b, o + 42, r.effectKind);
    put8(b, o + 43, static_cast<unsigned>(r.effectSub) & 0xFF);
    put8(b, o + 44, r.valueMin);
    put8(b, o + 45, r.valueMax);
    put8(b, o + 46, r.category);
    put8(b, o + 47, r.category1);
    put8(b, o + 48, r.itemFlag);
    put8(b, o + 50, r.range);
    put8(b, o + 51, r.tolerKind);
    put8(b, o + 53, r.tolerTbl);
  }
  return b;
}

}  // namespace romgen
