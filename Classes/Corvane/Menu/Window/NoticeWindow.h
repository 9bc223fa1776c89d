#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Window {

// The standard message box. Its window scene and buttons are not built yet: a node that keeps
// the callback of its buttons and takes itself off its parent when closed.
class NoticeWindow : public tovix2d::Node {
public:
  enum eType : int32_t { Standard = 0, WithIndex = 1, WithIndexAndNumber = 2 };
  enum eButton : int32_t {
    Decision = 0,
    Yes = 1,
    No = 2,
    Close = 3,
    Next = 4,
    Retry = 5,
    Cancel = 6,
    CancelCenter = 7,
  };
  using Callback = std::function<void(NoticeWindow&, eButton)>;

  // Not attached anywhere.
  static tovix2d::RefPtr<NoticeWindow> create(eType type, std::vector<eButton> buttons, bool usePlayerIcon,
                                              bool withBlackLayer);
  // Attached to the front 2D layer of the render tree (layer 3).
  static tovix2d::RefPtr<NoticeWindow> createAndAddToFront2DLayer(eType type, std::vector<eButton> buttons,
                                                                  bool usePlayerIcon, bool withBlackLayer);

  // An empty callable clears the callback.
  virtual void setCallback(Callback callback) = 0;
  virtual void close() = 0;

protected:
  NoticeWindow() = default;
};

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
