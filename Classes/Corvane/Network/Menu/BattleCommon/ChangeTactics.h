#pragma once

#include "Corvane/Menu/Window/TitleAndChoice.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace BattleCommon {

// The tactics before an online battle: tactics, AI skill use and the skill display, which a
// tactics-only rule greys out and refuses with a notice.
class ChangeTactics : public Corvane::Menu::Window::TitleAndChoice {
public:
  enum eCommand : int32_t { Tactics = 0, AIUseSkill = 1, DispSkill = 2 };

  static tovix2d::RefPtr<ChangeTactics> create(bool tacticsOnly);

  virtual void decideCommand(int command) = 0;

protected:
  ChangeTactics() = default;
};

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
