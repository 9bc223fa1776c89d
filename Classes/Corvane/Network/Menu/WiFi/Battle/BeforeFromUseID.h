#pragma once

#include "Corvane/Battle/Menu/Rule/Rule.h"
#include "Corvane/Menu/Blank.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// The pre-battle host of a battle by player ID, under the rule the two players agreed on.
// For now it keeps the rule and waits until it is closed.
class BeforeFromUseID : public Corvane::Menu::Blank {
public:
  static tovix2d::RefPtr<BeforeFromUseID> create(const Corvane::Battle::Menu::Rule::RuleTable& rule);
  const Corvane::Battle::Menu::Rule::RuleTable& ruleTable() const { return m_rule; }

protected:
  explicit BeforeFromUseID(const Corvane::Battle::Menu::Rule::RuleTable& rule) : m_rule(rule) {}

private:
  Corvane::Battle::Menu::Rule::RuleTable m_rule;
};

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
