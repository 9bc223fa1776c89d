/*
 * Holds one shared item choice and scouting target behind get and set functions; a reset zeroes
 * the item and puts the target back to -1.
 */
#include "Battle/BtlResultPending.h"

#include "Data/Serialize/Process.h"

namespace {

struct State {
  BTLITEM_INFO item{};
  int scoutTarget = -1;
};

State& st() {
  static State s;
  return s;
}

}  // namespace

// The order of these calls sets the serialized layout, so keep it.
void BTLITEM_INFO::process(Serialize::Processor& p) {
  Serialize::Log::ScopeIndent scope(p, "BTLITEM_INFO");
  Serialize::process(p, item);
  Serialize::process(p, side);
  Serialize::process(p, slot);
}

const BTLITEM_INFO& BtlItem_GetInfo() { return st().item; }
void BtlItem_SetInfo(const BTLITEM_INFO& info) { st().item = info; }

int BtlSct_GetTargetPartyNo() { return st().scoutTarget; }
void BtlSct_SetTargetPartyNo(int slot) { st().scoutTarget = slot; }

void BtlResultPending_Reset() { st() = State{}; }
