/*
 * Records requested line-ups, carries them out in battle and then copies the player's into the
 * game state. The calls run in that order: BtlChg_SetNewParty fills the table and raises a side's
 * flag, BtlChg_ChangeMember acts on the flagged sides, and BtlChg_SetSynGameInfo learns of a
 * refusal through s_refused. The flags stay up until BtlChg_Init or BtlChg_ClearBtlChgTbl empties
 * the table.
 */
#include "Battle/BtlChg.h"

#include "Battle/BtlDlvr.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"

namespace {

BTLCHG_TBL s_tbl{};
// The last carrying out was refused: the requested line-up must not reach the game state.
bool s_refused = false;

void store(uint32_t* to, uint32_t u0, uint32_t u1, uint32_t u2, uint32_t u3) {
  to[0] = u0;
  to[1] = u1;
  to[2] = u2;
  to[3] = u3;
}

bool validSide(int side, const BTLCHG_PARTY& p) {
  for (int i = 0; i < 4; ++i) {
    if (BtlDlvr_CheckUid(side, p.party[i]) == 0 || BtlDlvr_CheckUid(side, p.standby[i]) == 0) return false;
  }
  return true;
}

// Groups 0 and 1 are the parties of the two sides, 2 and 3 their standbys. A failed swap makes the
// answer false, but the remaining slots are still carried out and nothing is rolled back.
bool carryOut(int group, int standbyGroup, const BTLCHG_PARTY& p) {
  bool ok = true;
  for (int pass = 0; pass < 2; ++pass) {
    const int g = pass == 0 ? group : standbyGroup;
    const uint32_t* uids = pass == 0 ? p.party : p.standby;
    for (int slot = 0; slot < 4; ++slot) {
      if (BtlDlvr_SwapBtlDlvrParty(g, slot, uids[slot]) == 0) ok = false;
      BtlMns_SwapBtlOnlyInfo(BtlMns_GetBtlMns(g, slot), BtlMns_GetBtlMnsSetUid(g, uids[slot]));
    }
  }
  return ok;
}

}  // namespace

void BtlChg_Init() {
  s_tbl = BTLCHG_TBL{};
  s_refused = false;
}

void BtlChg_ClearBtlChgTbl() { s_tbl = BTLCHG_TBL{}; }

void BtlChg_SetNewParty(int group, uint32_t u0, uint32_t u1, uint32_t u2, uint32_t u3) {
  switch (group) {
    case 0: store(s_tbl.player.party, u0, u1, u2, u3); break;
    case 1: store(s_tbl.enemy.party, u0, u1, u2, u3); break;
    case 2: store(s_tbl.player.standby, u0, u1, u2, u3); break;
    case 3: store(s_tbl.enemy.standby, u0, u1, u2, u3); break;
    default: return;
  }
  // The low bit of the group is the side, so group 3 raises the flag of side 1. One flag covers
  // party and standby together: a half left unset after a clear is carried out as uids of 0.
  const int side = group & 1;
  s_tbl.flags |= side == 0 ? 1u : 2u;
  BtlMain_SwapStartTurnSpellActor(side, side == 0 ? &s_tbl.player : &s_tbl.enemy);
}

uint32_t BtlChg_GetChangeParty(unsigned index) { return index < 4 ? s_tbl.player.party[index] : 0; }
uint32_t BtlChg_GetChangeStandby(unsigned index) { return index < 4 ? s_tbl.player.standby[index] : 0; }

// Exchanges the enemy's party and standby as a whole: standby uids go to group 1, party uids to
// group 3. This just records the request; BtlChg_ChangeMember carries it out.
void BtlChg_ComChange() {
  uint32_t u[4];
  for (int i = 0; i < 4; ++i) u[i] = BtlDlvr_GetStnbyEnmyInfo(i)->info.uid;
  BtlChg_SetNewParty(1, u[0], u[1], u[2], u[3]);
  for (int i = 0; i < 4; ++i) u[i] = BtlDlvr_GetPartyEnmyInfo(i)->info.uid;
  BtlChg_SetNewParty(3, u[0], u[1], u[2], u[3]);
}

// Both flagged sides are checked before either is touched, so one bad uid refuses the whole
// change.
bool BtlChg_ChangeMember() {
  s_refused = false;
  if (((s_tbl.flags & 1u) != 0 && !validSide(0, s_tbl.player)) ||
      ((s_tbl.flags & 2u) != 0 && !validSide(1, s_tbl.enemy))) {
    s_refused = true;
    return false;
  }
  bool ok = true;
  if ((s_tbl.flags & 1u) != 0 && !carryOut(0, 2, s_tbl.player)) ok = false;
  if ((s_tbl.flags & 2u) != 0 && !carryOut(1, 3, s_tbl.enemy)) ok = false;
  return ok;
}

// Concerns the player alone: when side 0 has no change there is nothing to save, which counts as
// success.
bool BtlChg_SetSynGameInfo() {
  if ((s_tbl.flags & 1u) == 0) return true;
  // The battle did not take the new line-up: the saved one stays as it was.
  if (s_refused) return false;
  // A uid the game state does not keep would be dropped after the old line-up is gone.
  for (int i = 0; i < 4; ++i) {
    for (uint32_t u : {s_tbl.player.party[i], s_tbl.player.standby[i]}) {
      if (u != 0 && SynGame_GetMonsterInfo(u) == nullptr) return false;
    }
  }
  for (int i = 0; i < 4; ++i) {
    SynGame_DelParty(0);
    SynGame_DelStandby(0);
  }
  bool ok = true;
  for (uint32_t u : s_tbl.player.party) {
    if (SynGame_AddParty(u) == 0) ok = false;
  }
  for (uint32_t u : s_tbl.player.standby) {
    if (SynGame_AddStandby(u) == 0) ok = false;
  }
  return ok;
}

const BTLCHG_TBL& BtlChg_GetTbl() { return s_tbl; }
