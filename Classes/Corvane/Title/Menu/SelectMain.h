#pragma once

#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Base;
}
namespace Title {
namespace Menu {

// The first title screen: the save check, the two logos, the start notice and the platform
// sign-in, then the change to the title scene.
class SelectMain {
public:
  enum SEQ : int { SaveCheck = 0, CompanyLogo, MiddlewareLogo, StartNotice, SignIn, FadeToTitle, Done };

  static tovix2d::RefPtr<Corvane::Menu::Base> create();
  // The step of the screen made by create(); Done for another menu.
  static SEQ getSequence(const Corvane::Menu::Base& menu);
  // Whether that screen has checked the save file yet; false for another menu.
  static bool isSaveChecked(const Corvane::Menu::Base& menu);
  // Whether a sign-in was asked for in this run; for the tests of a new run.
  static bool isSignInStarted();
  static void resetSignInStarted();
};

}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
