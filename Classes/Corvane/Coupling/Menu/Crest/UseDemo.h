#pragma once
#include <cstdint>

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Crest {

// After the crest is applied: the crest demo, the result message, the auto-save and the
// question whether to use another crest. Continuing unwinds to the crest choice (mark 2),
// stopping leaves the whole crest menu.
class UseDemo : public Corvane::Menu::Base {
public:
  enum eState : int32_t { ePlayDemo = 0, eUpgradeMessage = 1, eContinueQuestion = 2, eCloseDemo = 3, eEnd = 4 };

  static tovix2d::RefPtr<UseDemo> create(unsigned monsterUid, unsigned crest);
  InitializationParameter initializationParameter() override { return "2D/scene/demo/kz_menu_demo.ccreator"; }

  // Read-only, for the owner and tests.
  virtual eState getState() const = 0;
  // 0 continue, 1 stop.
  virtual int getAnswer() const = 0;
  virtual bool isDemoMode() const = 0;

protected:
  UseDemo() = default;
};

}  // namespace Crest
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
