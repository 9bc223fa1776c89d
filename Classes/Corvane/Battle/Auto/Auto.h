#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

struct BTLMNS;

namespace Corvane {
namespace Battle {
namespace Auto {

// A won auto battle's rewards.
struct AutoBattleResult {
  bool bonus;
  uint16_t drops[5];  // in draw order
  int32_t dropCount;  // 0-5
};
static_assert(sizeof(AutoBattleResult) == 16, "AutoBattleResult");
static_assert(offsetof(AutoBattleResult, drops) == 2, "AutoBattleResult.drops");
static_assert(offsetof(AutoBattleResult, dropCount) == 12, "AutoBattleResult.dropCount");

// The switch is event flag 1703 of the save.
bool Enabled();
void Enable(bool on);
// In custom, network and end-contents key worlds; never without a field key. Defined with the
// application frame, which owns the field.
bool IsBannedAutoBattle();
// The ally's power is at least the enemy's.
bool IsVictory();
// Scouting in auto battles (event flag 1704).
bool EnabledScout();
// False while scouting is off, else a draw against the first enemy's chance.
bool TryScout();
// Both sides' battle monsters from the hand-over record, without a battle scene; the enemies
// are marked as met.
void InitBtlMnsFromBtlDlvr();
// Writes a finished auto battle back into the game (mode 1 won: rewards; any other none).
// result may be null.
void SetBattleFinishDlvlData(AutoBattleResult* result, int finMode);

namespace Sys {
using Term = std::function<uint32_t(BTLMNS&, int kind)>;
uint32_t calcAllyCombatPower(BTLMNS& m, int kind);
// The ally term times 0.9, in single precision, cut toward zero.
uint32_t calcEnemyCombatPower(BTLMNS& m, int kind);
// The sum of the term over the side's present, living monsters.
uint32_t calcCombatPower(int side, const Term& term);
uint32_t calcAllyCombatPower();
uint32_t calcEnemyCombatPower();
// 0 without a scout value, else value / 20 + 3.
int calcScoutPercent(const BTLMNS& m);
bool tryScout(const BTLMNS& m);
bool tryScoutFromBtlMns();
}  // namespace Sys

}  // namespace Auto
}  // namespace Battle
}  // namespace Corvane
