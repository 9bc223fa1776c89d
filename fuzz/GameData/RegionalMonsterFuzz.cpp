// The regional monsters' table ("Menu/regional_monster.nut") on arbitrary bytes, then a
// regional skill given to a monster of every listed kind.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "../MemoryFiles.h"
#include "GameData/MonsterInfo.h"
#include "GameData/RegionalMonster.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynRnd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzing::MemoryInput file("Menu/regional_monster.nut", data, size);
  if (!SynGame_ReadRegionalMonsterID()) return 0;
  SynRnd_SetRandSeed(3);
  // Kept monsters of a spread of kinds, each given its region's skill if it has one.
  for (int kind = 0; kind < 2048; kind += 97) {
    MONSTER_INFO* m = SynGame_GetMonsterInfoByArrayIndex(0);
    if (m == nullptr) break;
    std::memset(static_cast<void*>(m), 0, sizeof(*m));
    m->uid = 1;
    m->kind = static_cast<int16_t>(kind);
    SynGame_AddSkillToRegionalMonster(1, true);
  }
  return 0;
}
