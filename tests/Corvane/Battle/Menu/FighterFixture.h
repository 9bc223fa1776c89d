#pragma once

#include <cstdint>

#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"

// The side's battle slot bound to its hand-over record as the battle start binds it: present,
// of the kind, with no parameters set.
inline BTLMNS& seatFighter(int side, int slot, int kind = 1) {
  BTLDLVR_PARTY* party = side == 0 ? BtlDlvr_GetPartyAllyInfo(slot) : BtlDlvr_GetPartyEnmyInfo(slot);
  party->info.kind = static_cast<int16_t>(kind);
  BTLMNS& m = *BtlMns_GetBtlMns(side, slot);
  m.info = &party->info;
  m.exist = 1;
  m.side = static_cast<uint8_t>(side);
  m.slot = static_cast<uint8_t>(slot);
  return m;
}
