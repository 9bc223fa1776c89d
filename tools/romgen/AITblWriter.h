#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace romgen {

// The six AI tables of "Param/", each a fixed-size image without header. Setters throw
// std::out_of_range for an index the format has no room for.

// A condition row of "AIActionTbl.bin" and "AIChangeTbl.bin"; -128 excludes the action.
struct AICondRow {
  unsigned cond = 0;
  int ifTrue = 0;
  int ifFalse = 0;
};

// "AIBaseTbl.bin": 512 rows of 9 bytes (four scores, four scores under use mark 1, flags).
class AIBaseTblWriter {
public:
  struct Row {
    std::array<unsigned, 4> score{};
    std::array<unsigned, 4> scoreUse{};
    unsigned flags = 0;
  };
  void set(int act, const Row& row);
  std::vector<unsigned char> bytes() const;

private:
  std::map<int, Row> m_rows;
};

// "AIActionTbl.bin": 512 first/last pairs, then 6500 condition rows. Each action's rows are
// laid out in the order of the actions; an action without rows gets the empty pair 1, 0.
class AIActionTblWriter {
public:
  void add(int act, const AICondRow& row);
  std::vector<unsigned char> bytes() const;

private:
  std::map<int, std::vector<AICondRow>> m_rows;
};

// "AIActionConditionTbl.bin": per condition number the mask of intelligence levels.
class AIActConditionTblWriter {
public:
  void set(int cond, unsigned levels);
  std::vector<unsigned char> bytes() const;

private:
  std::map<int, unsigned> m_masks;
};

// "AITargetTbl.bin": per action eight target-function numbers (levels 0-4 under manual AI,
// then levels 0-2 of wild monsters).
class AITargetTblWriter {
public:
  void set(int act, const std::array<unsigned, 8>& funcs);
  std::vector<unsigned char> bytes() const;

private:
  std::map<int, std::array<unsigned, 8>> m_rows;
};

// "AITgtConditionTbl.bin": per target function a 64-bit condition set, most significant
// byte first (bit n in byte 7 - n / 8).
class AITgtConditionTblWriter {
public:
  void set(int func, int bit);
  std::vector<unsigned char> bytes() const;

private:
  std::vector<std::pair<int, int>> m_bits;
};

// "AIChangeTbl.bin": the first and last row in use, then 30 condition rows.
class AIChangeTblWriter {
public:
  void add(const AICondRow& row);
  std::vector<unsigned char> bytes() const;

private:
  std::vector<AICondRow> m_rows;
};

}  // namespace romgen
