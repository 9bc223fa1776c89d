#pragma once

#include <algorithm>
#include <initializer_list>

#include "Corvane/Battle/Menu/Rule/Rule.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace BattleCommon {

// Whether a rule table from the peer holds only the values the rule windows know. The rule
// display indexes its texts by these values, so a failing table is dropped by the rule taker
// like a cut packet.
inline bool isRuleTableFromPeerValid(const Corvane::Battle::Menu::Rule::RuleTable& table) {
  using Values = std::initializer_list<int>;
  const Values items[8] = {
      {0, 23, 22},    // round
      {0, 24},        // tactics
      {36, 26, 25},   // swap
      {0, 1, 2},      // family
      {0},            // spare
      {0, 27, 28},    // time
      {0, 1, 2, 3},   // rule kind
      {0, 1},         // speed
  };
  for (size_t i = 0; i < table.size(); ++i) {
    if (std::find(items[i].begin(), items[i].end(), table[i]) == items[i].end()) return false;
  }
  return true;
}

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
