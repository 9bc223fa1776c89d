/*
 * Reads and patches monster records in place: life tests over single records or rows of four, and
 * save and restore pairs for sleep and death flags. The death override saves all eight flags
 * before it marks anything, so the records themselves stay changed until RestoreDeath runs with
 * the same backup.
 */
#include "OldMenu/MonsterFormationCommon.h"

#include "Battle/BtlMns.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"
#include "OldMenu/MonsterList.h"

namespace MonsterFormation {

bool IsAlive(const MONSTER_INFO* monster) { return monster != nullptr && monster->uid != 0 && monster->prm.death == 0; }

bool AnyAlive(MONSTER_INFO* const* four) {
  for (int i = 0; i < 4; ++i) {
    if (IsAlive(four[i])) return true;
  }
  return false;
}

void SaveSleepFlags(uint8_t* flags) {
  const MONSTER_INFO* all = SynGame_GetAllMonsterInfo();
  // With no monster array the flags become 0, so the buffer is filled either way and must hold
  // kSourceNum entries.
  for (int i = 0; i < MonsterList::kSourceNum; ++i) flags[i] = all != nullptr ? all[i].sleep_flg : 0;
}

void RestoreSleepFlags(const uint8_t* flags) {
  MONSTER_INFO* all = SynGame_GetAllMonsterInfo();
  for (int i = 0; all != nullptr && i < MonsterList::kSourceNum; ++i) all[i].sleep_flg = flags[i];
}

void SaveDeath(MONSTER_INFO* const* party, MONSTER_INFO* const* standby, DeathBackup* backup) {
  for (int i = 0; i < 8; ++i) {
    MONSTER_INFO* m = i < 4 ? party[i] : standby[i - 4];
    backup[i].monster = m;
    backup[i].death = m != nullptr ? m->prm.death : 0;
  }
}

void OverrideDeathFromBattle(MONSTER_INFO* const* party, MONSTER_INFO* const* standby, DeathBackup* backup) {
  SaveDeath(party, standby, backup);
  for (int i = 0; i < 8; ++i) {
    MONSTER_INFO* m = backup[i].monster;
    // The ally party is side 0, its standby row side 2.
    const BTLMNS* b = BtlMns_GetBtlMns(i < 4 ? 0 : 2, i % 4);
    // Only ever sets the flag: a record already dead stays dead even when its battle monster
    // lives.
    if (m != nullptr && b != nullptr && b->exist != 0 && b->prm.death != 0) m->prm.death = 1;
  }
}

void RestoreDeath(DeathBackup* backup) {
  for (int i = 0; i < 8; ++i) {
    if (backup[i].monster != nullptr) backup[i].monster->prm.death = backup[i].death;
  }
}

}  // namespace MonsterFormation
