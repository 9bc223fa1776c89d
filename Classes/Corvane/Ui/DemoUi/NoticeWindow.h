#pragma once

#include "Corvane/Ui/DemoUi/DemoUi.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Window {
class NoticeWindow;
}
}  // namespace Menu
namespace Ui {

// The question whether to skip the demo: a scene of its own over the frozen demo, which it
// draws behind its message box. The event scripts wait until it is answered; a yes skips the
// demo when the demo scene is current.
class DemoUi::NoticeWindow : public tovix2d::Scene {
public:
  // Pushed on the director's scene stack over the running scene.
  static tovix2d::RefPtr<NoticeWindow> createAndPushScene();
  virtual Corvane::Menu::Window::NoticeWindow* messageBox() const = 0;

protected:
  NoticeWindow() = default;
};

}  // namespace Ui
}  // namespace Corvane
