#include "Battle/BtlResultPending.h"

#include "Data/Serialize/Process.h"

namespace {

struct State {
  BTLITEM_INFO item{};
  int scoutTarget = -1;
  unsigned party[4] = {};
  unsigned standby[4] = {};
};

State& st() {
  static State s;
  return s;
}

}  // namespace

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
bool BtlSct_IsGetUp(const BTLMNS* /*m*/) { return false; }

unsigned BtlChg_GetChangeParty(int slot) { return slot >= 0 && slot < 4 ? st().party[slot] : 0; }
unsigned BtlChg_GetChangeStandby(int slot) { return slot >= 0 && slot < 4 ? st().standby[slot] : 0; }
void BtlChg_SetChangeLineUp(const unsigned party[4], const unsigned standby[4]) {
  for (int i = 0; i < 4; ++i) {
    st().party[i] = party[i];
    st().standby[i] = standby[i];
  }
}

void BtlResultPending_Reset() { st() = State{}; }
