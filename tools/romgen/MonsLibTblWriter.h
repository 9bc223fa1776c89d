#pragma once

#include <string>
#include <vector>

namespace romgen {

// One monster kind's encyclopedia row as the data author describes it.
struct MonsLibRow {
  unsigned parent1 = 0;
  unsigned parent2 = 0;
  bool moreRecipes = false;
  unsigned sortKey = 0;  // 0-32767
  std::string habitatMap;  // up to five characters
  unsigned habitatNum = 0;
};

// Writes "MonsLibTbl.bin": "MNSL", the row count, then 14-byte rows by monster kind.
class MonsLibTblWriter {
public:
  static std::vector<unsigned char> bytes(const std::vector<MonsLibRow>& rows);
};

}  // namespace romgen
