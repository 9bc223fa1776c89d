#pragma once

#include <cstdint>
#include <vector>

// The drop patterns of item points: per group of points, the symbol weights and each symbol's
// weighted contents. The item generator is not built yet; the scenario skip's reward draws read
// the normal patterns of the current world through these operations.
class FieldItemDropData {
public:
  // Values of one pattern: the file record's int16s after its first two bytes, widened.
  static constexpr int kPatternWords = 195;
  static constexpr int kRecordSize = 392;
  static constexpr int kWordId = 0;
  static constexpr int kWordGroup = 1;

  FieldItemDropData();

  // Loads the patterns (ordinary worlds only here: key-world patterns belong to the key quests,
  // which add none yet).
  void Init(bool keyWorld);
  // Every record of "ItemPattern.bin" whose id is the current world id + 1, in file order.
  void LoadItemPatternTbl();
  // The patterns of one world from a pattern file's bytes; reading stops at an id of 0 and at
  // the last whole record.
  void LoadItemPatternBytes(const unsigned char* bytes, uint32_t size, int world);
  void SetTblData(const unsigned char* record);

  int GetPatternNum() const { return static_cast<int>(m_patterns.size()); }
  // A value of a pattern; 0 outside the list.
  int GetPatternWord(int index, int word) const;
  // The first pattern of the group; -1 when none.
  int GetTableIdx(int group) const;
  // The pattern's weight of a symbol; 0 for symbols 7, 11, outside 0-12, or a bad index.
  int GetSymbolRand(int index, int symbol) const;
  // Draws one item of the symbol from the pattern (key is the group when byGroup): true with both
  // outputs filled when an entry's weight was reached.
  bool SetDropItem(int key, int symbol, int* item, int* value, bool byGroup) const;

private:
  std::vector<std::vector<int32_t>> m_patterns;
};
