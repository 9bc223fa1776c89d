/*
 * Loads seven fixed-size binary tables into static buffers and answers row lookups and random
 * keyword draws from them. ReadAllData walks kFiles to fill the buffers and the remaining
 * functions read them directly, so a lookup made before loading or after ClearAllData finds zero
 * rows instead of failing. Returned row pointers refer to these shared buffers, and what they show
 * changes with the next read or clear.
 */
#include "GameData/KeyTable.h"

#include <cstring>
#include <vector>

#include "GameData/KeyRecords.h"
#include "GameData/ParamFile.h"
#include "GameData/SynRnd.h"
#include "Utility/RomFile.h"

namespace Key {

namespace {

TrophyData sTrophy[kTrophyNum];
FirstKeywordData sFirstKeyword[kFirstKeywordNum];
SecondKeywordData sSecondKeyword[kSecondKeywordNum];
AreaData sArea[kAreaNum];
MonsterData sMonster[kMonsterNum];
ItemMonsterData sItemMonster[kItemMonsterNum];
MapData sMap[kMapNum];

// File bytes are read straight over these arrays, so a changed row struct or row count must stop
// the build here rather than shift the rows at run time. For trophies, 256 rows of 8 bytes make
// 2048.
static_assert(sizeof(sTrophy) == 2048, "trophy table");
static_assert(sizeof(sFirstKeyword) == 1024, "first keyword table");
static_assert(sizeof(sSecondKeyword) == 4096, "second keyword table");
static_assert(sizeof(sArea) == 3072, "key area table");
static_assert(sizeof(sMonster) == 24576, "key monster table");
static_assert(sizeof(sItemMonster) == 840, "key item-monster table");
static_assert(sizeof(sMap) == 2048, "key map table");

struct TableFile {
  const char16_t* path;
  void* buffer;
  uint32_t size;
};

const TableFile kFiles[] = {
    {u"rom:/data/Param/TrophyDataTbl.bin", sTrophy, sizeof(sTrophy)},
    {u"rom:/data/Param/FirstKeywordTbl.bin", sFirstKeyword, sizeof(sFirstKeyword)},
    {u"rom:/data/Param/SecondKeywordTbl.bin", sSecondKeyword, sizeof(sSecondKeyword)},
    {u"rom:/data/Param/KeyAreaTbl.bin", sArea, sizeof(sArea)},
    {u"rom:/data/Param/KeyMonsterTbl.bin", sMonster, sizeof(sMonster)},
    {u"rom:/data/Param/KeyItemMonsterTbl.bin", sItemMonster, sizeof(sItemMonster)},
    {u"rom:/data/Param/KeyMapTbl.bin", sMap, sizeof(sMap)},
};

// A short file would leave rows half read; the table then stays empty rather than mixed.
bool readTable(const TableFile& t) {
  std::memset(t.buffer, 0, t.size);
  Main::FileRPtr file = Main::FileReadSync(t.path, t.buffer, t.size, 0, 0, ParamFile::kArchive);
  // The state and size are taken before FileDestroy ends the file's use. A file longer than the
  // table passes, since no more than t.size bytes were requested.
  const bool ok = file && file->State() == Vop::Mobile::FileR::kFinished && file->FileSize() >= t.size;
  Main::FileDestroy(file);
  if (!ok) std::memset(t.buffer, 0, t.size);
  return ok;
}

int drawFrom(const std::vector<int>& ids) {
  // An empty list returns before a random number is drawn, so -1 costs no step of the random
  // sequence.
  if (ids.empty()) return -1;
  return ids[SynRnd_GetRand(static_cast<int>(ids.size()))];
}

}  // namespace

bool ReadAllData() {
  bool all = true;
  // readTable stands left of && so that one failed table does not keep the later ones from being
  // read.
  for (const TableFile& t : kFiles) all = readTable(t) && all;
  return all;
}

void ClearAllData() {
  for (const TableFile& t : kFiles) std::memset(t.buffer, 0, t.size);
}

bool IsValidTrophyData(int i) {
  if (i < 0 || i >= kTrophyNum) return false;
  const TrophyData& row = sTrophy[i];
  return row.use != 0 && row.keyword != 0 && row.grade != 3;
}

const TrophyData* GetTrophyData(int i) { return &sTrophy[i]; }

// Compares side and keyword only, so a row that IsValidTrophyData rejects can still be returned.
// When several rows match, the lowest one wins.
const TrophyData* GetTrophyData_fromKeyword(int side, int id) {
  for (const TrophyData& row : sTrophy) {
    if (row.side == side && row.keyword == id) return &row;
  }
  return nullptr;
}

const FirstKeywordData* GetFirstKeywordData(int i) { return &sFirstKeyword[i]; }
const SecondKeywordData* GetSecondKeywordData(int i) { return &sSecondKeyword[i]; }
const AreaData* GetAreaData(int i) { return &sArea[i]; }
const MonsterData* GetMonsterData(int i) { return &sMonster[i]; }
const ItemMonsterData* GetItemMonsterData(int i) { return &sItemMonster[i]; }

// strncmp stops after six bytes, so the length test turns away longer names that merely start like
// a row. The longest name that can match has five characters.
const MapData* GetMapData(const char* name, int n) {
  if (name == nullptr) return nullptr;
  for (const MapData& row : sMap) {
    // The file promises no terminator, so compare within the row.
    if (row.section == n && std::strncmp(row.name, name, sizeof(row.name)) == 0 &&
        std::strlen(name) < sizeof(row.name)) {
      return &row;
    }
  }
  return nullptr;
}

// The index is not checked, so the caller must pass 0 to 3.
int GetMaterialItemID(int material) {
  static const int kItems[] = {323, 324, 325, 406};
  return kItems[material];
}

// Item 323 and every unlisted item both give 0, so a result of 0 does not prove that the item was
// a material.
int ItemToMaterial(int item) {
  switch (item) {
    case 324: return 1;
    case 325: return 2;
    case 406: return 3;
    default: return 0;
  }
}

int MakeFirstKeywordEndContents() {
  std::vector<int> ids;
  for (int id = 0; id < kFirstKeywordNum; ++id) {
    const FirstKeywordData& row = sFirstKeyword[id];
    // Keyword 61 is left out by number, whatever its row holds. A zero mask has no bit to share,
    // so such a keyword would admit no family or no type.
    if (id != 61 && row.family_mask != 0 && row.type_mask != 0) ids.push_back(id);
  }
  return drawFrom(ids);
}

int MakeSecondKeywordEndContents() {
  static const int kLeftOut[] = {8, 9, 39, 43, 44, 45, 96, 97, 105, 109, 110};
  std::vector<int> ids;
  for (int id = 0; id < kSecondKeywordNum; ++id) {
    if (sSecondKeyword[id].result_rate_flag == 0) continue;
    bool out = false;
    for (int x : kLeftOut) out = out || x == id;
    if (!out) ids.push_back(id);
  }
  return drawFrom(ids);
}

bool MakeKeywordEndContents(CUSTOM_KEY_DATA* data) {
  if (data == nullptr) return false;
  // Clearing comes first so that a failed draw leaves a zero record. The draws then run in a fixed
  // order, first keyword, second keyword, seed; reordering them gives different keys from the same
  // random sequence.
  std::memset(data, 0, sizeof(*data));
  const int first = MakeFirstKeywordEndContents();
  const int second = MakeSecondKeywordEndContents();
  if (first < 0 || second < 0) return false;
  // Both ids are row numbers below 256, so the narrowing loses nothing.
  data->first_keyword_id = static_cast<uint8_t>(first);
  data->second_keyword_id = static_cast<uint8_t>(second);
  data->level = 100;
  data->rand_seed = static_cast<uint32_t>(SynRnd_GetRand(0x7FFFFFFF));
  return true;
}

}  // namespace Key
