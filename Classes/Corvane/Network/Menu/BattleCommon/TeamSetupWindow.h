#pragma once

#include <array>

#include "Corvane/Network/Menu/BattleCommon/BeforeWindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace BattleCommon {

// The party set-up before an online battle: member organisation, favourite parties, equipment
// and tactics, over the plates and rank of the pre-battle window.
class TeamSetupWindow : public BeforeWindowBase {
public:
  enum eCommand : int32_t { Organize = 0, Favorite = 1, Equipment = 2, Tactics = 3 };

  static tovix2d::RefPtr<TeamSetupWindow> create(const char* title, const std::array<int, 8>& rule);

  virtual void decideCommand(int command) = 0;

protected:
  TeamSetupWindow(const char* title, const std::array<int, 8>& rule) : BeforeWindowBase(title, rule) {}
};

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
