#pragma once

#include <cstdint>

#include "Corvane/Battle/Menu/Rule/Rule.h"
#include "Corvane/Network/Menu/BattleCommon/BeforeWindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// The pre-battle window of a battle by player ID: get ready, team set-up, the rule, either
// side's profile. Get ready sends the own party and waits for the opponent's; then the battle
// is set up and the window closes into the start effect. The whole wait has a time limit.
class BeforeWindowFromUseID : public BattleCommon::BeforeWindowBase {
public:
  enum eCommand : int32_t { Ready = 0, TeamSetup = 1, Rule = 2, EnemyProfile = 3, OwnProfile = 4 };
  enum eWindowState : int32_t { Waiting = 0, BattleSet = 2, FadingOut = 3 };

  static tovix2d::RefPtr<BeforeWindowFromUseID> create(const Corvane::Battle::Menu::Rule::RuleTable& rule);

  virtual eWindowState windowState() const = 0;
  virtual bool hasWaitingBox() const = 0;
  // Seconds counted towards the time limit.
  virtual double waitedSeconds() const = 0;
  // What choosing a command does, as the list would.
  virtual void decideCommand(eCommand command) = 0;

protected:
  explicit BeforeWindowFromUseID(const Corvane::Battle::Menu::Rule::RuleTable& rule);
};

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
