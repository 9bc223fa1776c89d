#pragma once

#include <functional>

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace AutoCoupling {
namespace Scene {

// The wait for an automatic breeding: the time left counted down on the device clock, then
// the result mode with its button.
class Progress : public Corvane::Menu::WindowBase {
public:
  static constexpr const char* kSceneFile = "2D/scene/mix/kz_win_auto.ccreator";
  static constexpr int kDotFrames = 15;

  // `begin`: the start in seconds of local time.
  static tovix2d::RefPtr<Progress> create(long begin);

  InitializationParameter initializationParameter() override { return kSceneFile; }
  virtual void setCallbackResult(std::function<void()> f) = 0;

  // For the owner and tests.
  virtual bool isResultMode() const = 0;
  virtual long getBegin() const = 0;

protected:
  Progress() = default;
};

}  // namespace Scene
}  // namespace AutoCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
