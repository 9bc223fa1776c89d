/*
 * Holds one static record of both sides and the rules, shared by reference with every caller of
 * getFreeBattleData. setupFreeBattleData rebuilds the sides and resets the rules, while resetRules
 * leaves the sides and decideRuleTable alone.
 */
#include "Corvane/Farm/Menu/FreeBattle/FreeBattleData.h"

#include <cstring>

#include "Corvane/Battle/Menu/Rule/Rule.h"
#include "GameData/SynGameParty.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace FreeBattle {
namespace {

FreeBattleData sData{};

void copySlot(MONSTER_INFO& slot, const MONSTER_INFO* monster) {
  if (monster != nullptr) {
    slot = *monster;
  } else {
    // Only the uid is cleared and the other fields keep old data, so readers must check the uid
    // before using a slot.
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
  // Needs the finished loop above. A single standby monster is enough to choose the standby, empty
  // slots included.
  std::memcpy(sData.enemyParty, standby ? sData.allyStandby : sData.allyParty, sizeof(sData.enemyParty));
  for (MONSTER_INFO& slot : sData.enemyStandby) slot.uid = 0;
  resetRules();
  // Copied after the reset, so that both tables start out equal.
  sData.rules.decideRuleTable = sData.rules.nowRuleTable;
}

void resetRules() {
  Battle::Menu::Rule::Delivery& r = sData.rules;
  Battle::Menu::Rule::resetCursor(r.nowRuleTable.data(), static_cast<Battle::Menu::Rule::eRuleItem>(r.ruleItem),
                                  r.nowCursor, r.customCursor);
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
