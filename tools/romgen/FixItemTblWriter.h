#pragma once

#include <string>
#include <vector>

namespace romgen {

// "FixItemTbl.bin": 16-byte rows, a 6-byte map key (five characters and a zero), then int16
// event flag, rare point number, symbol, item id and value.
class FixItemTblWriter {
public:
  struct Row {
    std::string map;  // five characters
    int flag = -1;
    int point = 0;
    int symbol = 9;
    int item = 0;
    int value = 1;
  };
  // std::invalid_argument for a key of another length or a value outside int16.
  void add(const Row& row);
  std::vector<unsigned char> bytes() const { return m_bytes; }

private:
  std::vector<unsigned char> m_bytes;
};

}  // namespace romgen
