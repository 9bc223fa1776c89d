#pragma once

#include "Corvane/Menu/Blank.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace OperatorInformation {

// The operator notice screen the title opens: the list (type 0, forced notices first) or the
// forced notices alone, one after another (type 1). It may download the notices first, behind
// a wait window that stays at least a second; it closes (-300) once its windows have closed.
class Main : public Corvane::Menu::Blank {
public:
  enum eType : int { List = 0, Force = 1 };
  // One download step: still running, finished, failed.
  enum eResult : int { Running = 0, Finished = 1, Failed = 2 };

  static tovix2d::RefPtr<Corvane::Menu::Base> create(eType type, bool download, bool waitWindow);
  static bool is(const Corvane::Menu::Base& menu);
  static bool isForceDisplayData();
  static bool isUnreadData();
  // Whether the last notice download reached the service.
  static bool isConnectResult();
  static void resetConnectResult();

  virtual eResult stepDownload() = 0;

protected:
  Main() = default;
};

}  // namespace OperatorInformation
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
