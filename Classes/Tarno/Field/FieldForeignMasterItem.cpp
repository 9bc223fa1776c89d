/*
 * Loads the roaming master table from its file into 64 in-memory rows and hands out read-only
 * pointers into them. ReadData fetches the file and passes its bytes to ReadBytes, which either
 * decodes every row or marks every row invalid. Test a row with IsValidMasterItemTbl after
 * loading: the constructor leaves markers at 0, and only -1 means invalid.
 */
#include "Tarno/Field/FieldForeignMasterItem.h"

#include <cstring>

#include "GameData/ParamFile.h"
#include "Lib/VopFramework/src/Math/Random.h"

int ForeignMasterTbl::GetPrmRandId(const Param* list, unsigned long n) {
  if (list == nullptr) return 0;
  // With percents 30 and 50, a draw of 29 gives the first id, 30 to 79 the second, and 80 or more
  // gives 0.
  const int draw = Vop::Random::RandInt(100);
  int sum = 0;
  for (unsigned long i = 0; i < n; ++i) {
    sum += list[i].percent;
    if (sum > draw) return list[i].id;
  }
  return 0;
}

FieldForeignMasterItem::FieldForeignMasterItem() { std::memset(m_rows, 0, sizeof(m_rows)); }

FieldForeignMasterItem::~FieldForeignMasterItem() = default;

void FieldForeignMasterItem::ReadData() {
  Main::FileRPtr file = ParamFile::ReadWhole(u"rom:/data/Param/ForeignMasterItemTbl.bin");
  const unsigned char* bytes = ParamFile::Bytes(file.get());
  ReadBytes(bytes, bytes != nullptr ? file->FileSize() : 0);
  Main::FileDestroy(file);
}

void FieldForeignMasterItem::ReadBytes(const unsigned char* bytes, std::size_t size) {
  if (bytes == nullptr || size < FILE_SIZE) {
    // A half-read table would give some worlds rows of zeros or another world's bonuses.
    std::memset(m_rows, 0, sizeof(m_rows));
    for (ForeignMasterTbl& row : m_rows) row.marker = -1;
    return;
  }
  // Fields are read one by one at fixed offsets, which must match the layout asserted in the
  // header.
  for (int r = 0; r < ROW_NUM; ++r) {
    const unsigned char* p = bytes + static_cast<std::size_t>(r) * sizeof(ForeignMasterTbl);
    ForeignMasterTbl& row = m_rows[r];
    row.marker = static_cast<int32_t>(ParamFile::U32(p));
    row.poetCap = ParamFile::U16(p + 4);
    row.sailorCap = ParamFile::U16(p + 6);
    row.thiefCap = static_cast<int32_t>(ParamFile::U32(p + 8));
    for (int k = 0; k < 4; ++k) row.mermaid[k] = ParamFile::U16(p + 12 + 2 * k);
    auto list = [p](ForeignMasterTbl::Param* out, std::size_t at, int n) {
      for (int k = 0; k < n; ++k) {
        out[k].id = ParamFile::U16(p + at + 4 * static_cast<std::size_t>(k));
        out[k].percent = ParamFile::U16(p + at + 4 * static_cast<std::size_t>(k) + 2);
      }
    };
    list(row.sorcerer, 20, 8);
    list(row.bunny, 52, 8);
    list(row.fighterMan, 84, 8);
    list(row.fighterWoman, 116, 8);
    list(row.partner, 148, 4);
    // A zero marker in any row but the first means no data, so it is turned into the -1 that the
    // validity test looks for.
    if (r >= 1 && row.marker == 0) row.marker = -1;
  }
}

bool FieldForeignMasterItem::IsValidMasterItemTbl(int row) const {
  const ForeignMasterTbl* t = GetFieldForeignMasterItemTbl(row);
  return t != nullptr && t->marker != -1;
}

const ForeignMasterTbl* FieldForeignMasterItem::GetFieldForeignMasterItemTbl(int row) const {
  return row >= 0 && row < ROW_NUM ? &m_rows[row] : nullptr;
}
