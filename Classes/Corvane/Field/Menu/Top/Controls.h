#pragma once

#include "Corvane/Field/ActionIcon.h"
#include "tovix2d/math/Vec2.h"

// The touch controls of the field display as the field reads them. The display feeds them the
// touches of its scene nodes; the host and tests may also set the values directly.
namespace Corvane {
namespace Field {
namespace Menu {
namespace Top {

class ControllerStick {
public:
  // Dead zone around the first touch: a finger within it never moves the player.
  static constexpr float kDeadZone = 25.0f;

  // The pad may leave its place by (area width - pad width x 1.2) / 2.
  void setup(float areaWidth, float padWidth);
  float getRadius() const { return m_radius; }
  // Offset of the pad from its base place, on the circle of the radius at most.
  tovix2d::Vec2 getPadOffset() const { return m_padOffset; }

  // What the field input reads: the move flag with a held touch (or the driver's stick).
  bool isStickEnabled() const { return m_enabled; }
  // x to the right, y up, each in -1..1.
  tovix2d::Vec2 getStickVector() const { return m_vector; }
  bool isTapped() const { return m_tapped || (m_tapCandidate && m_touchEnded); }
  // A tap on the stick while auto-running jumps (or the driver's request).
  bool isJumpRequested() const { return m_jump || m_tapDuringAutoRun; }
  bool isHolding() const { return m_holding; }
  bool isInput() const { return m_holding && !m_inactive && m_vector != tovix2d::Vec2(0.0f, 0.0f); }
  bool isMoveInput() const { return m_move; }
  // A finger holds the pad and steers (not refused, not reset).
  bool isActive() const { return m_holding && !m_inactive; }
  tovix2d::Vec2 getInputDirection() const;
  bool isTapDuringAutoRun() const { return m_tapDuringAutoRun; }
  // Cleared once auto-run is off, so that a tap just before it stopped jumps once, not on and on.
  void updateTapForAutoRun(bool autoRun) { m_tapDuringAutoRun = autoRun && isTapped(); }

  // The finger on the pad; enableTouch is the display's rule for this frame.
  void touchBegan(bool enableTouch);
  void touchMoved(const tovix2d::Vec2& start, const tovix2d::Vec2& location);
  void touchEnded();
  // The app went to the background: the pad lets go even if the finger stays down.
  void resetTouch();
  // A touch began or ended elsewhere on the screen: the stick keeps its own finger.
  void cancelTouch() {}
  void endCancelTouch() {}
  // Once a frame: a reset finger steers again once touch is enabled; a tap lasts until here.
  void update(bool enableTouch);

  // Talk (0), object (1), jump (2): shown only while no finger holds the pad.
  void setActionIcon(int index, bool show);
  bool isActionIconVisible(int index) const { return index >= 0 && index < 3 && m_iconVisible[index]; }
  int getCurrentActionIcon() const { return m_currentIcon; }

  // The host's stick event and tests drive the stick directly.
  void setStick(bool enabled, const tovix2d::Vec2& v) {
    m_enabled = enabled;
    m_vector = v;
  }
  void setTapped(bool tapped) { m_tapped = tapped; }
  void setJumpRequested(bool jump) { m_jump = jump; }

private:
  void pressLook() {}
  void release();

  bool m_enabled = false;
  tovix2d::Vec2 m_vector{0.0f, 0.0f};
  bool m_tapped = false;
  bool m_jump = false;
  float m_radius = 0.0f;
  tovix2d::Vec2 m_padOffset{0.0f, 0.0f};
  bool m_holding = false;
  bool m_touchEnded = false;
  bool m_inactive = true;
  bool m_tapDuringAutoRun = false;
  bool m_move = true;
  bool m_tapCandidate = false;
  bool m_iconVisible[3] = {false, false, false};
  int m_currentIcon = -1;
};

class ControllerCamera {
public:
  // A touch shorter than this asks for the camera behind the player.
  static constexpr float kTapSeconds = 0.2f;

  tovix2d::Vec2 getDragVector() const { return m_drag; }
  bool isTapped() const { return m_tapped; }
  void clearTapped() { m_tapped = false; }
  bool isInput() const { return m_touchCount > 0 && !m_released && m_drag != tovix2d::Vec2(0.0f, 0.0f); }
  int getTouchCount() const { return m_touchCount; }
  bool isHeld() const { return !m_released; }

  // Fingers on the camera button or the screen tap area; a second finger is only counted.
  void touchBegan(bool enableTouch);
  void touchMoved(const tovix2d::Vec2& start, const tovix2d::Vec2& location);
  void touchEnded();
  void touchDropped() { release(); }
  void resetTouch() { release(); }
  // Other fingers elsewhere never end a drag.
  void cancelTouch() {}
  void endCancelTouch() {}
  void update(float dt) { m_heldTime += dt; }

  void setDragVector(const tovix2d::Vec2& v) { m_drag = v; }
  void setTapped(bool tapped) { m_tapped = tapped; }

private:
  void release();

  tovix2d::Vec2 m_drag{0.0f, 0.0f};
  int m_touchCount = 0;
  bool m_released = true;
  bool m_tapped = false;
  float m_heldTime = 0.0f;
};

namespace Gesture {
enum eGesture { eGESTURE_NONE = -1, eGESTURE_DANCE = 0, eGESTURE_SIT = 1, eGESTURE_SHOCK = 2, eGESTURE_WHISTLE = 3, eGESTURE_NUM = 4 };
enum eSelectNode { eSELECT_TOP = 0, eSELECT_PARTS = 1 };

// The gesture wheel as the field reads it: the gesture performed shows for one wheel update.
class Base {
public:
  virtual ~Base() = default;

  bool isDidGesture(eGesture g) const { return m_selected && m_current == g; }
  bool isSelectedGesture() const { return m_selected; }
  eGesture getCurrentGesture() const { return m_current; }
  bool isSelecting() const { return m_selectType != eSELECT_TOP; }
  void setSelectType(eSelectNode type) { m_selectType = type; }
  void setCurrentGesture(eGesture g) { m_current = g; }
  void setIsSelectedGesture(bool selected) { m_selected = selected; }
  // Drivers (the host, tests) report a gesture as performed, or take it back.
  void setDidGesture(eGesture g, bool did) {
    if (did) {
      m_current = g;
      m_selected = true;
    } else if (m_current == g) {
      m_selected = false;
    }
  }
  virtual void resetTouch() {}
  // The wheel keeps its touch whatever else the screen is touched.
  virtual void cancelTouch() {}
  virtual void endCancelTouch() {}

private:
  eSelectNode m_selectType = eSELECT_TOP;
  eGesture m_current = eGESTURE_SHOCK;
  bool m_selected = false;
};
}  // namespace Gesture

}  // namespace Top
}  // namespace Menu

}  // namespace Field
}  // namespace Corvane
