// The key table readers and the skill power table on arbitrary bytes, then the lookups and
// rules that read their rows. The first byte picks the table; the rest is the file. Each
// input starts from empty tables and leaves them empty.

#include <cstdint>
#include <cstring>
#include <string>

#include "GameData/KeyRecords.h"
#include "GameData/KeyRule.h"
#include "GameData/KeyTable.h"
#include "GameData/MonsterInfo.h"
#include "GameData/MonsterPower.h"
#include "../../ParamFolder.h"

namespace {

volatile uint64_t sink = 0;

const char* const kFiles[] = {"TrophyDataTbl.bin", "FirstKeywordTbl.bin", "SecondKeywordTbl.bin",
                              "KeyAreaTbl.bin",    "KeyMonsterTbl.bin",   "KeyItemMonsterTbl.bin",
                              "KeyMapTbl.bin",     "SkillPowerTbl.bin"};
constexpr int kFileNum = sizeof(kFiles) / sizeof(kFiles[0]);

void lookups(const uint8_t* data, size_t size) {
  // Prices and powers are clamped to the int limits on purpose: their sum is not an int.
  int64_t n = 0;
  for (int i = -1; i <= 256; ++i) n += Key::IsValidTrophyData(i) ? 1 : 0;
  for (int side = 0; side < 2; ++side) {
    for (int id = 0; id < 256; id += 17) n += Key::GetTrophyData_fromKeyword(side, id) != nullptr ? 1 : 0;
  }
  // Map keys taken from the input, terminated or not.
  char name[8] = {};
  std::memcpy(name, data, size < 7 ? size : 7);
  for (int section = 0; section < 4; ++section) n += Key::GetMapData(name, section) != nullptr ? 1 : 0;
  for (int i = 0; i < Key::kAreaNum; ++i) n += Key::GetAreaData(i)->id;
  CUSTOM_KEY_DATA key;
  n += Key::MakeKeywordEndContents(&key) ? key.first_keyword_id : 0;
  const int first = size > 0 ? data[0] : 0;
  n += Key::GetKeyCreatePrice(first & 3, first, size > 1 ? data[1] : 0);

  MONSTER_INFO m = {};
  std::memcpy(&m, data, size < sizeof(m) ? size : sizeof(m));
  for (int kind = 1; kind < 8; ++kind) {
    m.kind = static_cast<int16_t>(kind);
    int parts[3];
    n += GetMonsterPower(&m, &parts[0], &parts[1], &parts[2]);
  }
  sink = n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  {
    const fuzzing::ParamInput file(kFiles[data[0] % kFileNum], data + 1, size - 1);
    Key::ReadAllData();
    MonsterPower_ReadSkillPowerTbl();
  }
  lookups(data + 1, size - 1);
  MonsterPower_ReleaseSkillPowerTbl();
  Key::ClearAllData();
  return 0;
}
