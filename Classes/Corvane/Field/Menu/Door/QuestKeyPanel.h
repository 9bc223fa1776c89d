#pragma once

#include "Corvane/Menu/WindowBase.h"
#include "GameData/KeyRecords.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {

// The key in use over the message window when a key quest starts: it slides in when made and
// slides out at the first touch after the message has been shown and the slide-in has ended.
class QuestKeyPanel : public Corvane::Menu::WindowBase {
public:
  // On the highest HUD layer when the scene's render tree has one.
  static tovix2d::RefPtr<QuestKeyPanel> create();

  virtual void setupKeyInfo(const KEY_INFO* info) = 0;
  virtual void slideIn() = 0;
  virtual bool isSlideInDone() = 0;
  virtual void slideOut() = 0;
  virtual bool isSlideOutDone() = 0;
  // Called each frame with the message window's state: true once the window is past state 3
  // and the panel waits for its touch.
  virtual bool slideUpdate(int messageWindowState) = 0;

protected:
  QuestKeyPanel() = default;
};

}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
