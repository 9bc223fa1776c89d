#pragma once

#include "Corvane/Battle/Menu/Rule/Rule.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace BattleCommon {

// Whether a rule table from the peer holds only the values the rule windows know; a failing
// one is dropped by the rule taker like a cut packet. The online rule windows are not built
// yet and nothing reads a peer's table: every table passes.
inline bool isRuleTableFromPeerValid(const Corvane::Battle::Menu::Rule::RuleTable& /*table*/) { return true; }

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
