#pragma once

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace AutoCoupling {
namespace Scene {

// The collection scene's menu: a plain background with the waiting window, or the result when
// the three hours have passed; it fades out before it reports its close.
class Main : public Corvane::Menu::Base {
public:
  static constexpr int kFadeFrames = 24;

  static tovix2d::RefPtr<Main> create();

  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_background.ccreator"; }

  // The window on top of its own manager, for tests.
  virtual Corvane::Menu::Base* getWindow() const = 0;

protected:
  Main() = default;
};

}  // namespace Scene
}  // namespace AutoCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
