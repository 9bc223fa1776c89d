#pragma once

#include <cstdint>
#include <string>

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Choice {
class Main;
}
}  // namespace Menu
namespace Network {
namespace Menu {
namespace Profile {
class MainData;
}
}  // namespace Menu
}  // namespace Network
namespace OnlineForeignMaster {
namespace Data {
struct Profile;
}
namespace Menu {

// Another player's master invited by player ID, typed or taken from the players met: its
// profile is downloaded, kept in the save as the invited master and may be challenged (event
// number 31 becomes 40 for the calling script).
class InvitationMaster : public Corvane::Menu::WindowBase {
public:
  enum eMode : int { Idle = 0, Download = 1, Store = 2 };
  enum eEntry : uint32_t { Challenge = 0, TypeId = 1, PickHistory = 2 };

  static tovix2d::RefPtr<InvitationMaster> create();

  virtual eMode mode() const = 0;
  virtual const Data::Profile& shownProfile() const = 0;
  virtual const std::string& playerId() const = 0;
  virtual bool hasInvitedMaster() const = 0;
  virtual bool hasHistory() const = 0;
  virtual Corvane::Menu::Choice::Main& list() const = 0;
  virtual Corvane::Network::Menu::Profile::MainData& page() const = 0;

protected:
  InvitationMaster() = default;
};

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
