/*
 * Packs two 16-bit sort keys per action behind an 8-byte header, so the row of action 3 starts at
 * byte 20.
 */
#include "romgen/ActLibTblWriter.h"

#include <cstring>

#include "romgen/ParamBytes.h"

namespace romgen {

std::vector<unsigned char> ActLibTblWriter::bytes(const std::vector<ActLibRow>& rows) {
  std::vector<unsigned char> b = countedTable(rows.size(), 4);
  std::memcpy(b.data(), "ACTL", 4);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    put16(b, 8 + i * 4, rows[i].sort1);
    put16(b, 8 + i * 4 + 2, rows[i].sort2);
  }
  return b;
}

}  // namespace romgen
