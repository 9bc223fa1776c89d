/*
 * Settles a battle without playing it out. InitBtlMnsFromBtlDlvr sets up the monsters, IsVictory
 * compares the summed power of both sides, TryScout rolls for the first enemy, and
 * SetBattleFinishDlvlData pays the rewards and hands the state back to the game data.
 */
#include "Corvane/Battle/Auto/Auto.h"

#include "Battle/BattleHooks.h"
#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlFin.h"
#include "Battle/BtlMns.h"
#include "GameData/EnmyKind.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynRnd.h"

namespace Corvane {
namespace Battle {
namespace Auto {
namespace {

constexpr int kFlagAutoBattle = 1703;
constexpr int kFlagAutoScout = 1704;

}  // namespace

bool Enabled() { return SynGame_GetEvtBitFlg(kFlagAutoBattle) != 0; }
void Enable(bool on) { SynGame_SetEvtBitFlg(kFlagAutoBattle, on ? 1 : 0); }
bool EnabledScout() { return SynGame_GetEvtBitFlg(kFlagAutoScout) != 0; }
bool IsVictory() {
  // A tie counts as a victory.
  return static_cast<int32_t>(Sys::calcAllyCombatPower()) >= static_cast<int32_t>(Sys::calcEnemyCombatPower());
}
// With the scout flag off the roll is skipped, so no random number is drawn.
bool TryScout() { return EnabledScout() && Sys::tryScoutFromBtlMns(); }

namespace {
// Filled as the estimates come to be, so that whatever holds them has the battle's auto fight ask.
[[maybe_unused]] const bool g_battleHooksFilled = [] {
  g_battleHooks.autoVictory = IsVictory;
  return true;
}();
}  // namespace

void InitBtlMnsFromBtlDlvr() {
  BtlMns_Init();
  Btl_SetBtlEnmyMember();
  BtlMns_CopyDlvrToMns();
  for (int slot = 0; slot < 4; ++slot) {
    const BTLMNS* m = BtlMns_GetBtlMns(1, slot);
    if (BtlMns_CheckExsit(m)) SynGame_SetMonsterEncountRecord(m->info->kind);
  }
}

void SetBattleFinishDlvlData(AutoBattleResult* result, int finMode) {
  // Compensation, drops and the win count belong to mode 1; the hand-back below runs for every
  // mode.
  if (finMode == 1) {
    const bool bonus = BtlFin_AddCompensationWithBonus();
    uint16_t drops[5] = {};
    const int n = BtlFin_CalcDropItem(drops, false);
    for (int i = 0; i < n && i < 5; ++i) SynGame_AddItem(drops[i], 1);
    if (result != nullptr) {
      result->bonus = bonus;
      for (int i = 0; i < 5; ++i) result->drops[i] = drops[i];
      result->dropCount = n;
    }
    SynGame_AddBattleWinCount();
  }
  // Cleared before the copy below, so that the copy is taken after the statuses are gone.
  BtlMns_ClearAllMnsStatus(0);
  BtlMns_CopyMnsToDlvr(true);
  BtlDlvr_SetFinMode(finMode);
  BtlDlvr_SetTurnCnt(99);
  BtlDlvr_SetBossFlg(0);
  BtlDlvr_ReturnToGameData();
  SynGame_ClearFldStatusAllParty();
  SynGame_ClearFldStatusAllStandby();
}

namespace Sys {

// Hit points plus attack and defense times a size factor: size 2, 105 hit points, 40 attack and 30
// defense give 105 + 70 * 3 = 315. Sizes other than 1 to 3 use factor 1.
uint32_t calcAllyCombatPower(BTLMNS& m, int kind) {
  const int size = EnmyKind_GetDataSize(kind);
  const int factor = size == 1 ? 2 : size == 2 ? 3 : size == 3 ? 4 : 1;
  const int64_t guard = static_cast<int64_t>(BtlMns_GetPrmAttack(&m, false)) + BtlMns_GetPrmDefense(&m, false);
  return static_cast<uint32_t>(BtlMns_GetPrmHp(&m) + guard * factor);
}

uint32_t calcEnemyCombatPower(BTLMNS& m, int kind) {
  // The enemy counts for nine tenths, with the fraction dropped: 315 becomes 283. This tips close
  // fights to the allies.
  return static_cast<uint32_t>(static_cast<float>(calcAllyCombatPower(m, kind)) * 0.9f);
}

uint32_t calcCombatPower(int side, const Term& term) {
  uint32_t sum = 0;
  const int count = BtlMns_GetPrtyNum(side);
  for (int slot = 0; slot < count && slot < 4; ++slot) {
    BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    // Empty slots and dead monsters add nothing, so a side with nobody standing sums to 0.
    if (m == nullptr || m->exist == 0 || m->prm.death != 0) continue;
    const int kind = m->info != nullptr ? m->info->kind : 1;
    sum += term(*m, kind);
  }
  return sum;
}

uint32_t calcAllyCombatPower() {
  return calcCombatPower(0, [](BTLMNS& m, int kind) { return calcAllyCombatPower(m, kind); });
}
uint32_t calcEnemyCombatPower() {
  return calcCombatPower(1, [](BTLMNS& m, int kind) { return calcEnemyCombatPower(m, kind); });
}

int calcScoutPercent(const BTLMNS& m) {
  const int s = m.info != nullptr ? m.info->sct_rate : 0;
  // A rate of 0 rules scouting out, while the smallest positive rate still gives 3; a rate of 100
  // gives 8.
  return s == 0 ? 0 : s / 20 + 3;
}

bool tryScout(const BTLMNS& m) { return SynRnd_GetRand(100) < calcScoutPercent(m); }

bool tryScoutFromBtlMns() {
  const BTLMNS* m = BtlMns_GetBtlMns(1, 0);
  return m != nullptr && tryScout(*m);
}

}  // namespace Sys

}  // namespace Auto
}  // namespace Battle
}  // namespace Corvane
