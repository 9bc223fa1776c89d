#pragma once

#include <cstdint>

#include "Corvane/Battle/Menu/Rule/Rule.h"
#include "GameData/MonsterInfo.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace FreeBattle {

// Both sides and the rules of the free battle: copies of kept monsters (a slot with uid 0 is
// empty) that live for the whole run, across the battle and back, and leave the save as it was.
struct FreeBattleData {
  MONSTER_INFO allyParty[4];
  MONSTER_INFO allyStandby[4];
  MONSTER_INFO enemyParty[4];
  MONSTER_INFO enemyStandby[4];
  // Rule item, the rule windows' table and cursors; decideRuleTable is the one the battle starts with.
  Battle::Menu::Rule::Delivery rules;
};

FreeBattleData& getFreeBattleData();

// Fills the sides afresh from the game's party and standby: the opponent copies the standby when
// there is one, else the party, and has no standby; the rules and their cursors go back to their rule item's.
void setupFreeBattleData();

// Every monster of the game state at full strength, as each opening of the top window leaves them.
void recoverAllMonsters();

// The rule table and cursors of the kept rule item, as the rule selection opens with them.
void resetRules();

}  // namespace FreeBattle
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
