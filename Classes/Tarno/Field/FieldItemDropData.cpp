/*
 * Reads the drop tables into lists of widened int16 values and draws weighted items from them. The
 * methods ending in Tbl that load fetch a file and hand its bytes to their partner ending in
 * Bytes, which cuts them into fixed-size records. A draw finds the symbol's contents through
 * kBlocks, then subtracts entry weights from a random number until it is used up. Loading appends
 * to the lists, so a second Init on one object would add to what is already there.
 */
#include "Tarno/Field/FieldItemDropData.h"

#include "GameData/ParamFile.h"
#include "Lib/VopFramework/src/Math/Random.h"
#include "Tarno/Field/FieldMap.h"

namespace {

constexpr int kSymbolNum = 13;
constexpr int kEntryWords = 3;

// First value of each symbol's contents block (file offset - 2, halved), its entry count, and
// the place of its weight among the eleven weights from value 184; -1 for the symbols that
// share a block and have no weight of their own.
struct SymbolBlock {
  int first;
  int entries;
  int weight;
};
// A block covers entries * 3 values, and the blocks must not overlap: symbol 9 starts at 94 and
// its 10 entries end at 123, just before the block that 10 and 11 share at 124.
constexpr SymbolBlock kBlocks[kSymbolNum] = {
    {4, 5, 0},   {19, 5, 1},  {34, 5, 2},  {49, 5, 3},  {64, 5, 4},   {139, 5, 8}, {79, 5, 5},
    {79, 5, -1}, {154, 5, 9}, {94, 10, 6}, {124, 5, 7}, {124, 5, -1}, {169, 5, 10},
};
constexpr int kFirstWeight = 184;

int16_t S16(const unsigned char* p) { return static_cast<int16_t>(ParamFile::U16(p)); }

}  // namespace

FieldItemDropData::FieldItemDropData() { m_patterns.reserve(10); }

void FieldItemDropData::Init(bool keyWorld, int keyLevel) {
  if (keyWorld) {
    LoadCustomKeyPatternTbl(keyLevel);
  } else {
    LoadItemPatternTbl();
  }
  LoadItemPtnSimpleTbl();
}

void FieldItemDropData::LoadItemPatternTbl() {
  const int world = FieldMap::GetWorldId();
  if (world < 0) return;
  Main::FileRPtr file = ParamFile::ReadWhole(u"rom:/data/Param/ItemPattern.bin");
  const unsigned char* bytes = ParamFile::Bytes(file.get());
  if (bytes != nullptr) LoadItemPatternBytes(bytes, file->FileSize(), world);
  Main::FileDestroy(file);
}

void FieldItemDropData::LoadItemPatternBytes(const unsigned char* bytes, uint32_t size, int world) {
  if (bytes == nullptr || world < 0) return;
  // The 64-bit position keeps at + kRecordSize from wrapping when size is close to the 32-bit
  // limit.
  for (uint64_t at = 0; at + kRecordSize <= size; at += kRecordSize) {
    const int id = S16(bytes + at + 2);
    if (id == 0) break;
    if (id == world + 1) SetTblData(bytes + at);
  }
}

void FieldItemDropData::LoadCustomKeyPatternTbl(int keyLevel) {
  Main::FileRPtr file = ParamFile::ReadWhole(u"rom:/data/Param/CustomItemPattern.bin");
  const unsigned char* bytes = ParamFile::Bytes(file.get());
  if (bytes != nullptr) LoadCustomKeyPatternBytes(bytes, file->FileSize(), keyLevel);
  Main::FileDestroy(file);
}

void FieldItemDropData::LoadCustomKeyPatternBytes(const unsigned char* bytes, uint32_t size, int keyLevel) {
  if (bytes == nullptr) return;
  for (uint64_t at = 0; at + kRecordSize <= size; at += kRecordSize) {
    const int id = S16(bytes + at + 2);
    if (id == 0) break;
    // Taking the first match relies on ids that rise through the file: with ids 10, 20 and 30,
    // level 15 gets the record of 20.
    if (id >= keyLevel) {
      SetTblData(bytes + at);
      return;
    }
  }
}

void FieldItemDropData::LoadItemPtnSimpleTbl() {
  Main::FileRPtr file = ParamFile::ReadWhole(u"rom:/data/Param/ItemPtnSimple.bin");
  const unsigned char* bytes = ParamFile::Bytes(file.get());
  if (bytes != nullptr) LoadItemPtnSimpleBytes(bytes, file->FileSize());
  Main::FileDestroy(file);
}

void FieldItemDropData::LoadItemPtnSimpleBytes(const unsigned char* bytes, uint32_t size) {
  if (bytes == nullptr) return;
  // Unlike the pattern files, an id of 0 does not end the reading here; only the size does.
  for (uint64_t at = 0; at + kSimpleRecordSize <= size; at += kSimpleRecordSize) {
    std::vector<int32_t> words(kSimpleWords);
    for (int k = 0; k < kSimpleWords; ++k) words[static_cast<std::size_t>(k)] = S16(bytes + at + 2 * k);
    m_simple.push_back(std::move(words));
  }
}

void FieldItemDropData::SetTblData(const unsigned char* record) {
  std::vector<int32_t> words(kPatternWords);
  // The first two bytes are skipped, so value k sits at byte 2 + 2k: the id at 2, the group at 4,
  // and the last value, 194, at 390.
  for (int k = 0; k < kPatternWords; ++k) words[static_cast<std::size_t>(k)] = S16(record + 2 + 2 * k);
  m_patterns.push_back(std::move(words));
}

int FieldItemDropData::GetPatternWord(int index, int word) const {
  if (index < 0 || index >= GetPatternNum() || word < 0 || word >= kPatternWords) return 0;
  return m_patterns[static_cast<std::size_t>(index)][static_cast<std::size_t>(word)];
}

int FieldItemDropData::GetTableIdx(int group) const {
  for (int i = 0; i < GetPatternNum(); ++i) {
    if (GetPatternWord(i, kWordGroup) == group) return i;
  }
  return -1;
}

int FieldItemDropData::GetSymbolRand(int index, int symbol) const {
  if (symbol < 0 || symbol >= kSymbolNum || kBlocks[symbol].weight < 0) return 0;
  return GetPatternWord(index, kFirstWeight + kBlocks[symbol].weight);
}

bool FieldItemDropData::SetDropItem(int key, int symbol, int* item, int* value, bool byGroup) const {
  const int index = byGroup ? GetTableIdx(key) : key;
  if (index < 0 || index >= GetPatternNum()) return false;
  if (symbol < 0 || symbol >= kSymbolNum) {
    // The number is drawn and dropped, so an unknown symbol moves the random sequence on by one
    // just as a known one does.
    Vop::Random::RandInt(100);
    return false;
  }
  // Draws run from 1 to 100, so a weight is an exact percentage: with weights 30 and 50, 1-30 take
  // the first entry, 31-80 the second, and 81-100 reach no entry and give false.
  int c = Vop::Random::RandInt(100) + 1;
  const SymbolBlock& block = kBlocks[symbol];
  for (int e = 0; e < block.entries; ++e) {
    const int at = block.first + e * kEntryWords;
    const int weight = GetPatternWord(index, at + 2);
    if (weight == 0) continue;
    c -= weight;
    if (c <= 0) {
      if (item != nullptr) *item = GetPatternWord(index, at);
      if (value != nullptr) *value = GetPatternWord(index, at + 1);
      return true;
    }
  }
  return false;
}

const std::vector<int32_t>* FieldItemDropData::GetItemSimpleTbl(int id) const {
  for (const std::vector<int32_t>& p : m_simple) {
    // The pointer leads into m_simple and is good only until another simple pattern is loaded.
    if (p[0] == id) return &p;
  }
  return nullptr;
}

bool FieldItemDropData::GetItem_Random(int id, int* item, int* value) const {
  const std::vector<int32_t>* p = GetItemSimpleTbl(id);
  if (p == nullptr) return false;
  // 0-99 here, unlike the point draws' 1-100: a first weight of 30 covers 31 draws.
  int c = Vop::Random::RandInt(100);
  for (int e = 0; e < kSimpleEntries; ++e) {
    const std::size_t at = 1 + static_cast<std::size_t>(e) * kEntryWords;
    const int weight = (*p)[at + 2];
    // This skip matters because the draw can be 0: without it an empty entry at the front would be
    // taken on that draw.
    if (weight == 0) continue;
    c -= weight;
    if (c <= 0) {
      if (item != nullptr) *item = (*p)[at];
      if (value != nullptr) *value = (*p)[at + 1];
      return true;
    }
  }
  return false;
}
