#pragma once

#include <array>
#include <vector>

namespace romgen {

// One enemy party as the data author describes it; the values are those of the file.
struct EnemyPartyRow {
  bool use = true;
  std::array<int, 4> enemy{-1, -1, -1, -1};  // enemy parameter ids; -1 or 9999 for no member
  std::array<int, 4> value{-1, -1, -1, -1};
  int mapId = -1;
  unsigned mapSub = 0;
  unsigned enemyMaster = 0;
  unsigned bgm = 1;  // the game plays sound 0x01000000 + bgm - 1
  unsigned encount = 1;
  bool loseStay = false;
  std::array<bool, 8> rule{};
  bool boss = false;
};

// Writes "EnemyPartyTbl.bin": 512 rows of 34 bytes, no header; party p (1-511) is row p - 1.
// Rows not set are not in use.
class EnemyPartyTblWriter {
 public:
  static constexpr int kRows = 512;
  static constexpr int kRowSize = 34;

  EnemyPartyTblWriter() : m_bytes(kRows * kRowSize, 0) {}
  void set(int party, const EnemyPartyRow& row);
  std::vector<unsigned char> bytes() const { return m_bytes; }

 private:
  std::vector<unsigned char> m_bytes;
};

}  // namespace romgen
