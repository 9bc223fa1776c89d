#pragma once

#include "Corvane/Battle/Menu/Rule/Rule.h"
#include "Corvane/Battle/Menu/Rule/WindowBase.h"
#include "Corvane/Network/Menu/BattleCommon/RuleSelectWindow.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/base/SteadyClock.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// The parent side's rule choice of a battle by player ID: each change of the rule set goes
// to the peer, the decision too, and then the pre-battle window of the agreed rule opens
// over it. The last choice is kept for the next selection of the run.
class RuleSelect : public BattleCommon::RuleSelectBase {
public:
  static tovix2d::RefPtr<RuleSelect> create();

  void setup() override;
  int32_t update() override;
  void execDisconnectCallback() override;
  bool checkDisconnectedCallback() const override;

  // The choice the next selection of this run opens with.
  static Corvane::Battle::Menu::Rule::Delivery& lastChoice();

protected:
  RuleSelect();

private:
  void keepChoice();

  tovix2d::SteadyClock::TimePoint m_started;
  tovix2d::RefPtr<Corvane::Menu::Base> m_pending;
};

// The child side's wait for the parent's rule: it shows the rule the parent has chosen so
// far and opens the pre-battle window once the parent decides.
class WaitRuleChildWindow : public Corvane::Battle::Menu::Rule::WindowBase {
public:
  static tovix2d::RefPtr<WaitRuleChildWindow> create();

  virtual int32_t process() const = 0;

protected:
  explicit WaitRuleChildWindow(Corvane::Battle::Menu::Rule::Delivery& delivery) : WindowBase(delivery) {}
};

// Open longer than this, the rule choice and the wait end the connection.
bool isRuleTimeUp(tovix2d::SteadyClock::TimePoint started);

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
