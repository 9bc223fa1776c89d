#pragma once

#include <cstdint>

#include "Corvane/Field/Menu/Skill/Player/Util.h"
#include "Corvane/Field/Menu/Top/Controls.h"
#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Top {

class NaviMap;

// The field display: the bottom menu of the field's menu stack (menu id 1). It holds the
// controls the field input reads, the auto-run switch and the requests the closing screens
// leave; its scene ("kz_menu_top") adds the buttons, the battery and clock and the filter, and
// it carries out the requests once the menus over it have gone.
class Main : public Corvane::Menu::Base {
public:
  enum eOpenMenu : int32_t {
    OpenNone = 0,
    OpenRootMenu = 1,
    OpenDodoz = 2,
    OpenChangeParty = 3,
    OpenShortcut = 11,
    OpenResetMapScene = 12,
  };

  static constexpr const char* kSceneFile = "2D/scene/field_top/kz_menu_top.ccreator";

  // The display over its scene file.
  static tovix2d::RefPtr<Main> create();
  // The controls and flags without the scene: for a data folder that has no display scene.
  static tovix2d::RefPtr<Main> createWithoutScene();

  ~Main() override = default;

  // Lets go of every button and control the display holds.
  virtual void resetTouch();
  // The app goes to the background.
  virtual void suspendTouch() { resetTouch(); }
  // Once a frame after the field has read the controls.
  void updateControls(float dt, bool enableTouch);

  // The controls the field input reads; none while the display does not show them.
  ControllerStick* getControllerStick() { return m_hasControls ? &m_stick : nullptr; }
  ControllerCamera* getControllerCamera() { return m_hasControls ? &m_cameraPad : nullptr; }
  Gesture::Base* getGesture() { return m_hasControls ? (m_wheel != nullptr ? m_wheel : &m_gesture) : nullptr; }
  void setControlsShown(bool shown) { m_hasControls = shown; }
  // The navigation map window; none without the display's scene.
  virtual NaviMap* getNaviMap() { return nullptr; }

  virtual bool isAutoRun() const { return m_autoRun; }
  // refreshNow: the toggle follows at once and silently; else on the next update, with sound.
  virtual void setAutoRun(bool on, bool refreshNow);
  void setAutoRunPaused(bool paused) { m_autoRunPaused = paused; }
  bool isAutoRunPaused() const { return m_autoRunPaused; }
  // The field input's names for the paused flag.
  bool isAutoRunSuspended() const { return m_autoRunPaused; }
  void setAutoRunSuspended(bool suspended) { m_autoRunPaused = suspended; }

  // The dark filter over the field ("node_top_filter"); the message windows use it.
  virtual void setFilterVisible(bool /*visible*/) {}
  virtual void fadeInFilter(float /*seconds*/) {}
  virtual void fadeOutFilter(float /*seconds*/) {}
  virtual bool isFilterFadeDone() const { return true; }

  // What the closing menus leave for the display; never null.
  Skill::Player::Util::SubMenuResult* getSubMenuResult() { return &m_subMenuResult; }

  // A finger is on the screen (the field input's idle count stays 0 meanwhile).
  virtual bool isTouching() const { return false; }
  bool isScreenTouched() const { return m_screenTouched || isTouching(); }
  void setScreenTouched(bool touched) { m_screenTouched = touched; }

  // The navigation map rebuilds its scene on the next update; while menus are open, once they
  // have closed (their closing step must not be lost).
  void requestResetMapScene() {
    if (m_openMenu == OpenNone) {
      m_openMenu = OpenResetMapScene;
    } else if (m_openMenu != OpenResetMapScene) {
      m_resetMapScenePending = true;
    }
  }
  int32_t getOpenMenuState() const { return m_openMenu; }

protected:
  Main() = default;

  Skill::Player::Util::SubMenuResult m_subMenuResult;
  bool m_autoRun = false;
  bool m_autoRunPaused = false;
  int32_t m_openMenu = OpenNone;
  ControllerStick m_stick;
  ControllerCamera m_cameraPad;
  Gesture::Base m_gesture;
  // The scene's wheel, when the display has one.
  Gesture::Base* m_wheel = nullptr;
  bool m_resetMapScenePending = false;

private:
  bool m_hasControls = true;
  bool m_screenTouched = false;
};

}  // namespace Top
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
