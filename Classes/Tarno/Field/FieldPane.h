#pragma once

#include <cstdint>
#include <vector>

// The event-flag conditions under which each pane of the navigation map shows, read from
// "pane.nut" in arrays of 13 values per pane, one array per area. The compiled table is kept
// once for every FieldPane alive.
class FieldPane {
public:
  static constexpr int kNameSize = 20;
  static constexpr int kRowValues = 13;

  struct FlgInfo {
    char name[kNameSize] = {};
    int32_t bitFlg1 = -1;
    bool bitFlg1Clear = false;
    int32_t bitFlg2 = -1;
    bool bitFlg2Clear = false;
    int32_t bitFlg3 = -1;
    bool bitFlg3Clear = false;
    int32_t numFlg1 = -1;
    int32_t numFlg1Min = -1;
    int32_t numFlg2 = -1;
    int32_t numFlg2Min = -1;
    int32_t numFlg3 = -1;
    int32_t numFlg3Min = -1;
  };

  FieldPane();
  ~FieldPane();
  FieldPane(const FieldPane&) = delete;
  FieldPane& operator=(const FieldPane&) = delete;

  // Reads and compiles the table when no FieldPane holds it yet; false when it cannot be read.
  static bool ReadData();
  static void ReleaseData();
  static int32_t ReadCounter() { return mReadCounter; }
  // How often the table file was compiled in this process.
  static int32_t CompileCount();

  // Appends one row per whole 13 values of the array; a short tail is ignored.
  bool ArrayLoad(const char* name);
  void ArrayUnLoad() { m_rows.clear(); }
  // The default row, with no condition, for an index out of range.
  const FlgInfo& GetFlgInfo(int i) const;
  int GetFlgInfoSize() const { return static_cast<int>(m_rows.size()); }

private:
  static int32_t mReadCounter;
  std::vector<FlgInfo> m_rows;
  FlgInfo m_default;
};
