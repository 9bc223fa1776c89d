#pragma once

#include <cstdint>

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

// The player's own master as other players meet it: name, comment, trophy, looks, party and
// offered key are edited on a copy, which reaches the save only after a successful upload.
// The online account may be deleted here too.
class Profile : public Corvane::Menu::WindowBase {
public:
  enum eState : int {
    Idle = 0,
    Refresh = 1,
    Upload = 2,
    LeaveConfirm = 3,
    Error = 4,
    OpenSubList = 5,
    AccountDelete = 6,
  };

  static tovix2d::RefPtr<Profile> create();

  virtual eState state() const = 0;
  virtual const Data::Profile& workingProfile() const = 0;
  virtual bool hasUnsavedChanges() const = 0;
  virtual bool isSubListShown() const = 0;
  virtual Corvane::Menu::Choice::Main& mainList() const = 0;
  virtual Corvane::Menu::Choice::Main& subList() const = 0;
  virtual Corvane::Network::Menu::Profile::MainData& page() const = 0;
  // The decision and account-deletion buttons' handlers.
  virtual void execDecideUpload() = 0;
  virtual void execDecideAccountDelete() = 0;

protected:
  Profile() = default;
};

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
