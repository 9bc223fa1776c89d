#pragma once

#include <cstddef>
#include <cstdint>

namespace Serialize {
class Processor;
}

struct BTLMNS;

// Calls of scouting and the item sequence that the battle end and the command
// exchange need, kept here until those modules define them.

// --- item sequence: the item the tamer chose this turn ---
struct BTLITEM_INFO {
  uint16_t item;
  uint8_t side;
  uint8_t slot;

  void process(Serialize::Processor& p);
};
static_assert(sizeof(BTLITEM_INFO) == 4, "BTLITEM_INFO");
static_assert(offsetof(BTLITEM_INFO, side) == 2, "BTLITEM_INFO.side");
const BTLITEM_INFO& BtlItem_GetInfo();
void BtlItem_SetInfo(const BTLITEM_INFO& info);

// --- scouting: the party slot aimed at, -1 none; whether a defeated monster gets up ---
int BtlSct_GetTargetPartyNo();
void BtlSct_SetTargetPartyNo(int slot);

// Back to the start values (tests, and the start of a battle).
void BtlResultPending_Reset();
