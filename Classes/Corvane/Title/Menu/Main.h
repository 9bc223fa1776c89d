#pragma once

#include <vector>

#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Base;
}
namespace Title {
namespace Menu {

// The title menu that SceneTitle pushes once its demo's field is ready: the tap-to-start
// screen, the resource step, the present and notice downloads, then continue (only with a
// played save), new game and settings, beside the present box, notices, licence,
// achievements and cloud buttons.
class Main {
public:
  enum eState : int {
    TapToStart = 0,
    Resources = 1,
    PresentUpdate = 2,
    PresentError = 3,
    NoticeDownload = 4,
    ForcedNotices = 5,
    NoticeError = 6,
    Achievements = 7,
    TitleMenu = 8,
    PresentCheck = 9,
    PresentBoxOpen = 10,
    Notices = 11,
  };

  static tovix2d::RefPtr<Corvane::Menu::Base> create();

  // For the owner's and tests' checks; -1 (or none) for another menu.
  static int getState(const Corvane::Menu::Base& menu);
  static int getResourceState(const Corvane::Menu::Base& menu);
  // The entries in display order: 0 continue, 1 new game, 2 settings.
  static std::vector<int> getEntries(const Corvane::Menu::Base& menu);
};

}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
