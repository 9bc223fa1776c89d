#include "Battle/BtlStandIn.h"

#include "Battle/BtlMns.h"

namespace {

struct State {
  std::vector<std::string> calls;
};

State& st() {
  static State s;
  return s;
}

void record(std::string call) { st().calls.push_back(std::move(call)); }

}  // namespace

namespace BtlStandIn {

void Reset() {
  st() = State{};
  BtlSeqStandIn::Reset();
}

const std::vector<std::string>& calls() { return st().calls; }

}  // namespace BtlStandIn

// --- battle actions not built yet ---
bool BtlCombo_CheckComboAct(int /*act*/) { return false; }
bool BtlTkg_UsedPartyChange(int /*side*/) { return false; }

// --- scouting, endless battles ---
void BtlSct_CopySctToDlvr(int /*finMode*/) { record("BtlSct_CopySctToDlvr"); }

// --- presentation ---
int BtlCombo_GetSide() { return -1; }
