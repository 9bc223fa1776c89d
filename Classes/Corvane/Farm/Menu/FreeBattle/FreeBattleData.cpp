#include "Corvane/Farm/Menu/FreeBattle/FreeBattleData.h"

#include <cstring>

#include "GameData/SynGameParty.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace FreeBattle {
namespace {

// The preset rule tables of rule items 0 and 1; a custom table is kept as it was.
constexpr int32_t kStandardRule[8] = {23, 0, 25, 1, 0, 28, 0, 1};
constexpr int32_t kSecondRule[8] = {23, 24, 25, 1, 0, 27, 1, 1};

FreeBattleData sData{};

void copySlot(MONSTER_INFO& slot, const MONSTER_INFO* monster) {
  if (monster != nullptr) {
    slot = *monster;
  } else {
    slot.uid = 0;
  }
}

}  // namespace

FreeBattleData& getFreeBattleData() { return sData; }

void setupFreeBattleData() {
  bool standby = false;
  for (int i = 0; i < 4; ++i) {
    copySlot(sData.allyParty[i], SynGame_GetPartyMonsterInfo(i));
    const MONSTER_INFO* s = SynGame_GetStandbyMonsterInfo(i);
    copySlot(sData.allyStandby[i], s);
    standby = standby || s != nullptr;
  }
  std::memcpy(sData.enemyParty, standby ? sData.allyStandby : sData.allyParty, sizeof(sData.enemyParty));
  for (MONSTER_INFO& slot : sData.enemyStandby) slot.uid = 0;
  if (sData.ruleItem == 0) std::memcpy(sData.rule, kStandardRule, sizeof(sData.rule));
  if (sData.ruleItem == 1) std::memcpy(sData.rule, kSecondRule, sizeof(sData.rule));
  std::memcpy(sData.currentRule, sData.rule, sizeof(sData.currentRule));
}

void recoverAllMonsters() {
  SynGame_RecoverAllParty();
  SynGame_RecoverAllStandby();
  SynGame_RecoverMonsterKeep();
}

}  // namespace FreeBattle
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
