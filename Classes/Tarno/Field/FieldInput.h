#pragma once

#include <cstdint>
#include <functional>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldTask.h"

class EventMine;
class FieldCamera;
class FieldObject;
class FieldPlayer;
namespace Corvane {
namespace Field {
class ActionIcon;
namespace Menu {
namespace Top {
class Main;
}
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane

// The touch input of the field: it turns the display's stick, camera pad, gesture wheel and
// auto-run switch into the player's walking, jumping and gestures and into turns and height
// changes of the camera, and answers whether the player asked to talk or act this frame.
class FieldInput : public FieldTask {
public:
  // -1 locked, 0 normal control, 1 a field menu, 2 the navigation map, 3 an action or message,
  // 4 leaving the screenshot display.
  enum eINPUT_STATE : int32_t { STATE_LOCK = -1, STATE_NORMAL = 0, STATE_MENU = 1, STATE_NAVI = 2, STATE_ACTION = 3, STATE_SCREENSHOT = 4 };

  // What the field lends the input; every hook may be empty and every pointer none.
  struct Links {
    std::function<Corvane::Field::Menu::Top::Main*()> display;
    FieldPlayer* player = nullptr;
    std::function<FieldCamera*()> camera;
    // Stop mode and navigation pause both not 0, and no hold.
    std::function<bool()> running;
    std::function<int32_t()> screenshotMode;
    std::function<bool()> messageOpen;
    std::function<bool()> areaChangeMove;
    std::function<bool()> encountWait;
    std::function<bool()> warpEffectEnded;
    std::function<void(int32_t)> stop;
    std::function<void(int32_t)> setScreenShotMode;
    // The gesture reaches the event mines the player stands in.
    std::function<void()> gestureAtMine;
    // The map accepts the point as a standing place.
    std::function<bool(const Vop::Mobile::Vector3&)> standPos;
    // The player's talk, action and third icons; none while absent.
    std::function<const Corvane::Field::ActionIcon*(int)> actionIcon;
  };

  FieldInput() = default;
  explicit FieldInput(Links links) : m_links(std::move(links)) {}
  ~FieldInput() override = default;
  FieldInput(const FieldInput&) = delete;
  FieldInput& operator=(const FieldInput&) = delete;

  Links& GetLinks() { return m_links; }
  void SetInputState(int32_t state) { m_state = state; }
  int32_t GetInputState() const { return m_state; }

  void Update();
  // The move of this frame, unit length or zero: in the stick's frame (x right, z toward the
  // viewer), or in the world during auto-run.
  Vop::Mobile::Vector3 GetMoveInput();
  bool IsSearchInput(bool allowAutoRun, bool fallback) const;
  bool IsSearchInputFromFieldObject(bool allowAutoRun, const FieldObject* obj) const;
  bool IsSearchInputFromEventMine(bool allowAutoRun, const EventMine* mine) const;
  bool IsGestureInput() const;
  // Set by this frame's update while the player may act: the display's menus and toggles
  // take touches only then.
  bool IsMenuReady() const { return m_menuReady; }
  bool IsGestureReady() const { return m_gestureReady; }
  int32_t GetIdleCount() const { return m_idleCount; }

  void OpenMenu();
  void UpdateScreenShot();
  void UpdateNaviMap() { m_menuReady = true; }
  void UpdateMenu() {}
  void UpdateMessage() {}
  void UpdatePlayerSlide() {}
  void ClosePlayerMessage() {}
  void forcePlayerDirToCamera(bool force);
  void cameraHightControl(float v);
  void cameraResetPlayerDir();
  void CheckNoInput();
  void SetJumpParameter();
  bool CheckStateMoveInit() const;
  bool CheckLoopMotionState() const;

  // A press that a driver (a demo, a test) hands in counts as a search or gesture this frame,
  // whatever the display shows; a press aimed at no mine reaches every mine.
  void SetSearchPress(bool on, const EventMine* aimed = nullptr) {
    m_search = on;
    m_searchMine = aimed;
  }
  void SetGesturePress(bool on) { m_gesture = on; }

private:
  void UpdatePlayer();
  void UpdatePlayerDef();
  void UpdatePlayerLadder();
  void UpdatePlayerDownWalk();
  void followCameraToMovePlayer(const Vop::Mobile::Vector3& move);
  void SetPlayerMoveParameter(Vop::Mobile::Vector3 move);
  void setInputCameraMove(int, int, Vop::Mobile::Vector3);
  bool SetGestureBrunch(int, int);
  void SetGestureParameter();
  void CameraTransformInput(Vop::Mobile::Vector3* v) const;
  bool FieldRuns() const;
  bool ScreenshotOpen() const;
  Corvane::Field::Menu::Top::Main* Display() const;
  FieldCamera* Camera() const;
  bool SearchBase() const;

  Links m_links;
  int32_t m_state = STATE_LOCK;
  int32_t m_idleCount = 0;
  bool m_gestureSet = false;
  bool m_heightLatch = false;
  bool m_menuReady = false;
  bool m_gestureReady = false;
  bool m_search = false;
  const EventMine* m_searchMine = nullptr;
  bool m_gesture = false;
};
