#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct BTLMNS;
struct MONSTER_INFO;
struct PARTYSET_RECORD;

namespace Corvane {
namespace Menu {

// What every monster plate shows: a kept record and, on the battle screen, the battle monster
// it stands for. Neither is owned; a value lives only as long as the save image stays put.
struct MonsterPlateInfo {
  MonsterPlateInfo(const MONSTER_INFO& record, const BTLMNS* battle) : field(&record), battleMonster(battle) {}
  MonsterPlateInfo(const MONSTER_INFO* record, const BTLMNS* battle) : field(record), battleMonster(battle) {}

  // n + 1 of the four party slots.
  uint8_t slotSize() const;
  // Without a battle monster, or on the player's party or standby side.
  bool isPlayer() const;

  const MONSTER_INFO* field;
  const BTLMNS* battleMonster;
};

enum eSex { eSex_NotFemale = 0, eSex_NotMale = 1, eSex_All = 2 };

// Slot order, empty slots left out.
std::vector<MonsterPlateInfo> makeMonsterPlateInfosByPartySaveData();
std::vector<MonsterPlateInfo> makeMonsterPlateInfosByStandbySaveData();
std::vector<MonsterPlateInfo> makeMonsterPlateInfosByPartySetRecordSaveData(const PARTYSET_RECORD& record);

// Kept records in save order whose uid is in neither list.
std::vector<const MONSTER_INFO*> makeMonsterInfosByKeepSaveData(const std::vector<MonsterPlateInfo>& party,
                                                                const std::vector<MonsterPlateInfo>& standby);
std::vector<const MONSTER_INFO*> makeMonsterInfosByKeepSaveData();
std::vector<const MONSTER_INFO*> makeMonsterInfosByKeepSaveDataAll();
// Every kept record that the filter accepts.
std::vector<const MONSTER_INFO*> makeMonsterInfoByCouplingSaveData(const std::function<bool(const MONSTER_INFO*)>& filter);
// 0: every sex but 1; 1: every sex but 0; any other value: all.
std::vector<const MONSTER_INFO*> makeMonsterInfoByCouplingSaveData(eSex sex);
// The kept monsters of rank 9.
std::vector<const MONSTER_INFO*> makeMonsterInfoByHiddenSaveData();

}  // namespace Menu
}  // namespace Corvane
