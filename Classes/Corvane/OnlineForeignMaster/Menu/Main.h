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
namespace OnlineForeignMaster {
namespace Menu {

// The hub of the online masters: the player's ID with a copy button and six choices (the
// masters met, the daily update, the egg ritual, the marriage meeting, the own profile, leave).
// Its outcome reaches the calling script through event number 31: 2 leave, 3 updated, 4 the
// marriage meeting.
class Main : public Corvane::Menu::WindowBase {
public:
  enum eState : int {
    AskUpdate = 0,
    WaitIdle = 1,
    CheckDay = 2,
    DownloadMarriage = 3,
    DownloadMasters = 4,
    ReportSave = 5,
    ReportReregistered = 6,
    OpenEgg = 7,
    CloseHub = 8,
    Idle = 9,
  };
  static tovix2d::RefPtr<Main> create();

  virtual eState state() const = 0;
  virtual Corvane::Menu::Choice::Main& list() const = 0;

  // Set when an update ended with an egg set: the next hub opens into the egg ritual.
  static bool isEggPending();
  static void setEggPendingForTesting(bool pending);

protected:
  Main() = default;
};

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
