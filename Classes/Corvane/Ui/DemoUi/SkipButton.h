#pragma once

#include <functional>

#include "Corvane/Ui/DemoUi/DemoUi.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Ui {

// The skip button of a skippable demo. It is shown unless its hidden condition answers true;
// a tap runs the skip action while it shows and is enabled.
class DemoUi::SkipButton : public Tovix2dEx::CreatorHelper {
public:
  using Action = std::function<void()>;
  using Condition = std::function<bool()>;

  static tovix2d::RefPtr<SkipButton> create();
  InitializationParameter initializationParameter() override { return "2D/scene/demo/kz_menu_demo_skip.ccreator"; }

  // Enables or disables the button with it.
  virtual void setActive(bool active) = 0;
  virtual void setSkipCallback(Action action) = 0;
  virtual void setHiddenCondition(Condition condition) = 0;
  // As the back key asks: runs the skip action only while active and shown.
  virtual void requestSkip() = 0;
  virtual bool isActive() const = 0;
  virtual bool isShown() const = 0;

protected:
  SkipButton() = default;
};

}  // namespace Ui
}  // namespace Corvane
