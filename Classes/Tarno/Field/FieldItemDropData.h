#pragma once

#include <cstdint>
#include <vector>

// The drop patterns of item points: per group of points, the symbol weights and each symbol's
// weighted contents; and the simple patterns, short weighted item lists the scripts draw from.
// The item generator makes one per stage; the scenario skip's reward draws make their own.
class FieldItemDropData {
public:
  // Values of one pattern: the file record's int16s after its first two bytes, widened.
  static constexpr int kPatternWords = 195;
  static constexpr int kRecordSize = 392;
  static constexpr int kWordId = 0;
  static constexpr int kWordGroup = 1;

  FieldItemDropData();

  static constexpr int kSimpleRecordSize = 62;
  static constexpr int kSimpleWords = 31;
  static constexpr int kSimpleEntries = 10;

  // Key world: the custom pattern for the key's level; otherwise the current world's patterns.
  // The simple patterns in both cases.
  void Init(bool keyWorld, int keyLevel = 0);
  // Every record of "ItemPattern.bin" whose id is the current world id + 1, in file order.
  void LoadItemPatternTbl();
  // The patterns of one world from a pattern file's bytes; reading stops at an id of 0 and at
  // the last whole record.
  void LoadItemPatternBytes(const unsigned char* bytes, uint32_t size, int world);
  void SetTblData(const unsigned char* record);
  // The first record of "CustomItemPattern.bin" whose id (the highest level it serves) is at
  // least the key's level; none above the last.
  void LoadCustomKeyPatternTbl(int keyLevel);
  void LoadCustomKeyPatternBytes(const unsigned char* bytes, uint32_t size, int keyLevel);
  // Every whole 62-byte record of "ItemPtnSimple.bin"; a trailing part is not read.
  void LoadItemPtnSimpleTbl();
  void LoadItemPtnSimpleBytes(const unsigned char* bytes, uint32_t size);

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

  int GetSimpleNum() const { return static_cast<int>(m_simple.size()); }
  // The first simple pattern of the id (its 31 widened values), or none.
  const std::vector<int32_t>* GetItemSimpleTbl(int id) const;
  // An entry of the first simple pattern of the id, drawn by its weights from 0-99: true with
  // both outputs filled; false without a pattern (no draw) or past the weights.
  bool GetItem_Random(int id, int* item, int* value) const;

private:
  std::vector<std::vector<int32_t>> m_patterns;
  std::vector<std::vector<int32_t>> m_simple;
};
