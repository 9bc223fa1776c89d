#pragma once

#include <functional>

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Ui {
namespace DemoUi {

// The skip button over a running demo. Its look and touch are not built: it is a plain node
// that keeps its action, its blocking condition and whether it is shown.
class SkipButton : public tovix2d::Node {
public:
  using Action = std::function<void()>;
  using Condition = std::function<bool()>;

  static tovix2d::RefPtr<SkipButton> create();

  virtual void show(bool show) = 0;
  virtual void setSkipAction(Action action) = 0;
  // The button takes no tap while the condition answers true.
  virtual void setBlockingCondition(Condition condition) = 0;
  // As if tapped: runs the skip action only while shown and not blocked.
  virtual void act() = 0;
  virtual bool isShown() const = 0;

protected:
  SkipButton() = default;
};

}  // namespace DemoUi
}  // namespace Ui
}  // namespace Corvane
