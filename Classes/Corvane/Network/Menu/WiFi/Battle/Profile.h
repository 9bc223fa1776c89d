#pragma once

#include <cstdint>

#include "Corvane/Menu/WindowBase.h"
#include "GameData/OnlineRecords.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// The online battle profile: the player's own profile pages with edits of the name, the
// trophy and the comment, and a decide button that saves them. The player's ranking position
// is fetched and stored meanwhile.
class Profile : public Corvane::Menu::WindowBase {
public:
  static constexpr const char* kSceneFile = "2D/scene/network/kz_menu_myprofile_setting.ccreator";
  enum eEditState : int32_t { Idle = 0, Refresh = 1, Save = 2, LeaveConfirm = 3, SaveFailed = 4 };
  enum eRow : int32_t { NameRow = 0, TrophyRow = 1, CommentRow = 2 };

  static tovix2d::RefPtr<Profile> create();

  virtual const OnlineForeignMaster::Data::Profile& editedProfile() const = 0;
  virtual eEditState editState() const = 0;
  virtual bool hasUnsavedChanges() const = 0;
  // What a row decision opens, as the list would.
  virtual void decideRow(eRow row) = 0;
  virtual void pressDecide() = 0;

protected:
  Profile() = default;
};

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
