#pragma once

#include <cstdint>

// Member change: the requested new line-up of each side, carried out on the hand-over record
// and the monsters in battle, and the player's line-up written into the game state.
struct BTLCHG_PARTY {
  uint32_t party[4];
  uint32_t standby[4];
};
static_assert(sizeof(BTLCHG_PARTY) == 32, "BTLCHG_PARTY");

struct BTLCHG_TBL {
  uint32_t flags;  // bit 0: side 0 changes, bit 1: side 1 changes
  BTLCHG_PARTY player;
  BTLCHG_PARTY enemy;
};
static_assert(sizeof(BTLCHG_TBL) == 68, "BTLCHG_TBL");

void BtlChg_Init();
void BtlChg_ClearBtlChgTbl();
void BtlChg_SetNewParty(int group, uint32_t uid0, uint32_t uid1, uint32_t uid2, uint32_t uid3);
uint32_t BtlChg_GetChangeParty(unsigned index);
uint32_t BtlChg_GetChangeStandby(unsigned index);
void BtlChg_ComChange();
bool BtlChg_ChangeMember();
// Refuses (false, game state untouched) after a refused change.
bool BtlChg_SetSynGameInfo();
const BTLCHG_TBL& BtlChg_GetTbl();
