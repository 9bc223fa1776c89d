#pragma once

#include "Corvane/Field/Menu/Skill/Player/Util.h"
#include "Corvane/Field/Menu/Top/Controls.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Top {

// The field display and its top menu. The field does not open it yet; what the application
// frame needs of it is the release of every held button when the app goes to the background.
class Main {
public:
  Main() = default;
  virtual ~Main() = default;
  Main(const Main&) = delete;
  Main& operator=(const Main&) = delete;

  // Ends the touch on every button the display holds.
  virtual void suspendTouch();
  // Once a frame after the field has read the controls.
  void updateControls(float dt, bool enableTouch);
  // The filter over the field ("node_top_filter"); the display has none yet.
  virtual void setFilterVisible(bool /*visible*/) {}
  virtual void fadeInFilter(float /*seconds*/) {}
  virtual void fadeOutFilter(float /*seconds*/) {}
  // The auto-run switch of the virtual stick; refresh redraws its button.
  virtual bool isAutoRun() const { return m_autoRun; }
  virtual void setAutoRun(bool on, bool /*refresh*/) { m_autoRun = on; }
  // What the closing menus leave for the display; never null.
  Skill::Player::Util::SubMenuResult* getSubMenuResult() { return &m_subMenuResult; }

  // The controls the field input reads; none while the display does not show them.
  ControllerStick* getControllerStick() { return m_hasControls ? &m_stick : nullptr; }
  ControllerCamera* getControllerCamera() { return m_hasControls ? &m_cameraPad : nullptr; }
  Gesture::Base* getGesture() { return m_hasControls ? &m_gesture : nullptr; }
  void setControlsShown(bool shown) { m_hasControls = shown; }
  bool isAutoRunSuspended() const { return m_autoRunSuspended; }
  void setAutoRunSuspended(bool suspended) { m_autoRunSuspended = suspended; }
  // The screen-tap area was touched this frame.
  bool isScreenTouched() const { return m_screenTouched; }
  void setScreenTouched(bool touched) { m_screenTouched = touched; }

private:
  Skill::Player::Util::SubMenuResult m_subMenuResult;
  bool m_autoRun = false;
  bool m_hasControls = true;
  ControllerStick m_stick;
  ControllerCamera m_cameraPad;
  Gesture::Base m_gesture;
  bool m_autoRunSuspended = false;
  bool m_screenTouched = false;
};

}  // namespace Top
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
