#pragma once

#include <cstdint>

#include "Corvane/Battle/Menu/Rule/Rule.h"
#include "Corvane/Menu/Blank.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Manager;
}
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// The pre-battle host of a battle by player ID, under the rule the two players agreed on: its
// own manager runs the pre-battle window; once it closes for the battle the start effect plays
// and the battle scene starts. A lost opponent sends it back.
class BeforeFromUseID : public Corvane::Menu::Blank {
public:
  enum eHostState : int32_t { WindowRuns = 0, FadeIn = 1, Effect = 2, FadeOut = 3, Left = 4 };

  static tovix2d::RefPtr<BeforeFromUseID> create(const Corvane::Battle::Menu::Rule::RuleTable& rule);
  const Corvane::Battle::Menu::Rule::RuleTable& ruleTable() const { return m_rule; }

  virtual eHostState hostState() const = 0;
  virtual Corvane::Menu::Manager* childManager() const = 0;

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
