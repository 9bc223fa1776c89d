#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace romgen {

// The members of "Param/AutoCoupling.xbb": packed little-endian rows without a header, in the
// order added (the game takes the first row that matches).

// "RankPoint.bin": 4-byte rows {rank s16, points u16}.
class RankPointWriter {
public:
  void add(int rank, int points) { m_rows.push_back({rank, points}); }
  std::vector<unsigned char> bytes() const;

private:
  std::vector<std::pair<int, int>> m_rows;
};

// "LevelPoint.bin": 8-byte rows {lowest level, highest level, points, unused}.
class LevelPointWriter {
public:
  void add(int lowest, int highest, int points) { m_rows.push_back({lowest, highest, points}); }
  std::vector<unsigned char> bytes() const;

private:
  std::vector<std::array<int, 3>> m_rows;
};

// "CompensationMonsters.bin": 12-byte rows {highest rank s16, unused, lowest power, highest
// power, child rank s16, unused}.
class CompensationMonstersWriter {
public:
  void add(int rank, int lowest, int highest, int childRank) { m_rows.push_back({rank, lowest, highest, childRank}); }
  std::vector<unsigned char> bytes() const;

private:
  std::vector<std::array<int, 4>> m_rows;
};

// "Lottery*.bin": 28-byte rows {lowest power, highest power, six (prize group, count) slots}.
class LotteryWriter {
public:
  using Slots = std::array<std::pair<int, int>, 6>;
  void add(int lowest, int highest, const Slots& slots) { m_rows.push_back({lowest, highest, slots}); }
  std::vector<unsigned char> bytes() const;

private:
  struct Row {
    int lowest, highest;
    Slots slots;
  };
  std::vector<Row> m_rows;
};

// "Prize*.bin": 4-byte rows {prize group, item id}.
class PrizeWriter {
public:
  void add(int group, int item) { m_rows.push_back({group, item}); }
  std::vector<unsigned char> bytes() const;

private:
  std::vector<std::pair<int, int>> m_rows;
};

// The archive itself: the given members under their names (index mode 0, seed 0).
std::vector<unsigned char> autoCouplingArchive(const std::map<std::string, std::vector<unsigned char>>& members);

}  // namespace romgen
