/*
 * Loads the input as a CSV table, reads cells as text, int and float, then searches by a short
 * key, aborting when a rule checked on the way fails.
 */
#include "Text/CSVAnalysis.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 0xFFFFFu) return 0;
  CSVAnalysis csv;
  csv.setData(size ? data : nullptr, static_cast<unsigned int>(size));
  // Even empty input, passed as null with size 0, must give at least one row and one column.
  if (csv.nRow() < 1 || csv.nCol() < 1) std::abort();
  const int rows = csv.nRow() < 8 ? csv.nRow() : 8;
  const int cols = csv.nCol() < 8 ? csv.nCol() : 8;
  // Both edges are crossed: a table of 2 rows is asked for rows -1, 0, 1 and 2.
  for (int r = -1; r <= rows; ++r) {
    for (int c = -1; c <= cols; ++c) {
      for (unsigned int n : {1u, 3u, 5u, 7u, 40u}) {
        std::vector<char> out(n, '#');
        // A cell that was read ends inside the output.
        if (csv.getStr(r, c, out.data(), n) && std::memchr(out.data(), 0, n) == nullptr) std::abort();
      }
      csv.getInt(r, c, 0);
      csv.getFloat(r, c, 0.0f);
    }
  }
  const std::string key(reinterpret_cast<const char*>(data), size < 3 ? size : 3);
  csv.searchRow(0, key.c_str(), 0, 0);
  csv.searchCol(0, key.c_str(), 0, 0);
  return 0;
}
