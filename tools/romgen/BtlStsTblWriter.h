#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace romgen {

// One row of "BtlStsTbl.bin".
struct StatusRow {
  int lvMin = 0;
  int lvMax = 1;
  unsigned turnKind = 0;
  unsigned dispOrder = 0;
  unsigned flags = 0;
  int efcPlus = 0;
  int turnBase = 0;  // 254 and 255 are written as they are
  int condGroup = 0;
  unsigned endMsg = 0;
  int efcMinus = 0;
  int msgAdd = 0;
};

// Writes "BtlStsTbl.bin": 4 unread bytes, the row count, then 16-byte rows (row i for status
// i; statuses without a row of their own get a zero row up to the highest one given).
class BtlStsTblWriter {
public:
  void set(int id, const StatusRow& row) { m_rows[id] = row; }
  // A count written in place of the real one, for tests of readers that must not trust it.
  void announce(uint32_t rows) { m_announced = rows; }
  std::vector<unsigned char> bytes() const;

private:
  std::map<int, StatusRow> m_rows;
  int64_t m_announced = -1;
};

// Writes "BtlStsCancelTbl.bin" and "BtlStsOccurTbl.bin": 91 rows of 96 bits, row s - 1 for
// status s, bit t - 1 naming status t.
class BtlStsBitTblWriter {
public:
  void set(int s, int t) { m_pairs.push_back({s, t}); }
  std::vector<unsigned char> bytes() const;

private:
  struct Pair {
    int s;
    int t;
  };
  std::vector<Pair> m_pairs;
};

// Writes "TaiseiDef.bin": 16 definition types of 9 bytes (0 analog or 1 digital, then the
// values of grades 0-7).
class TaiseiDefWriter {
public:
  struct Row {
    unsigned digital = 0;
    std::array<unsigned, 8> grade{};
  };
  void set(int type, const Row& row) { m_rows[type] = row; }
  std::vector<unsigned char> bytes() const;

private:
  std::map<int, Row> m_rows;
};

}  // namespace romgen
