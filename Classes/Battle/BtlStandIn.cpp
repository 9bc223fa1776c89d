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

[[maybe_unused]] void record(std::string call) { st().calls.push_back(std::move(call)); }

}  // namespace

namespace BtlStandIn {

void Reset() {
  st() = State{};
  BtlSeqStandIn::Reset();
}

const std::vector<std::string>& calls() { return st().calls; }

}  // namespace BtlStandIn


// --- presentation ---
