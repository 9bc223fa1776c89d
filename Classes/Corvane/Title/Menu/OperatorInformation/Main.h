#pragma once

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace OperatorInformation {

// The operator notice screens the title opens: the list (type 0) or the forced notices one
// after another (type 1). Their screens are not built yet: a window that closes on a tap.
class Main {
public:
  enum eType : int { List = 0, Force = 1 };

  static tovix2d::RefPtr<Corvane::Menu::Base> create(eType type, bool download, bool waitWindow);
  static bool is(const Corvane::Menu::Base& menu);
  static bool isForceDisplayData();
  static bool isUnreadData();
  // Whether the last notice download reached the service.
  static bool isConnectResult();
  static void resetConnectResult();
};

}  // namespace OperatorInformation
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
