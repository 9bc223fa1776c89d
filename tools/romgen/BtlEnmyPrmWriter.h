#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace romgen {

// One enemy of the enemy parameter table.
struct EnmyPrmRow {
  unsigned kind = 0;
  unsigned step = 0;
  unsigned tactics = 0;
  unsigned aiType = 0;
  unsigned sex = 0;  // sex + 1, 0 = the battle decides
  unsigned bossClass = 0;
  std::array<unsigned, 6> aiAct{};
  unsigned dropItem = 0;
  unsigned dropRarity = 0;
  uint32_t gold = 0;
  uint32_t exp = 0;
  unsigned level = 1;
  unsigned sctRate = 0;
  bool alwaysGetup = false;
  std::array<int, 6> prm{};
  int sctValue = 0;
  unsigned couplePlus = 0;
  std::array<int, 6> sctPrm{};
  std::array<unsigned, 5> skillCand{};
};

// Writes "BtlEnmyPrm.bin": an 8-byte header with the row count, then 96-byte rows; row i is
// enemy parameter id i + 1.
class BtlEnmyPrmWriter {
public:
  void add(const EnmyPrmRow& row) { m_rows.push_back(row); }
  std::vector<unsigned char> bytes() const;

private:
  std::vector<EnmyPrmRow> m_rows;
};

}  // namespace romgen
