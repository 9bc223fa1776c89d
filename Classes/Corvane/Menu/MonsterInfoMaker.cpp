/*
 * Collects pointers to the kept monster records at indices 0 to 999, in that order, leaving out
 * empty places and records the filter refuses.
 */
#include "Corvane/Menu/MonsterInfoMaker.h"

#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"

namespace Corvane {
namespace Menu {

std::vector<const MONSTER_INFO*> makeMonsterInfoByCouplingSaveData(const std::function<bool(const MONSTER_INFO*)>& filter) {
  std::vector<const MONSTER_INFO*> out;
  for (int i = 0; i < 1000; ++i) {
    const MONSTER_INFO* m = SynGame_GetMonsterInfoByArrayIndex(i);
    // An empty std::function accepts every record.
    if (m != nullptr && (!filter || filter(m))) out.push_back(m);
  }
  return out;
}

std::vector<const MONSTER_INFO*> makeMonsterInfoByCouplingSaveData(eSex sex) {
  return makeMonsterInfoByCouplingSaveData([sex](const MONSTER_INFO* m) {
    // A record whose sex is 2 passes both tests.
    if (sex == eSex_NotFemale) return m->sex != 1;
    if (sex == eSex_NotMale) return m->sex != 0;
    return true;
  });
}

}  // namespace Menu
}  // namespace Corvane
