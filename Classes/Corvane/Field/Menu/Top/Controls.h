#pragma once

#include "tovix2d/math/Vec2.h"

class FieldObject;
class EventMine;

// The touch controls of the field display as the field reads them. The display's widgets are
// not built: each control keeps the values its driver (the display, a test) gives it.
namespace Corvane {
namespace Field {
namespace Menu {
namespace Top {

class ControllerStick {
public:
  bool isStickEnabled() const { return m_enabled; }
  // x to the right, y up, each in -1..1.
  tovix2d::Vec2 getStickVector() const { return m_vector; }
  bool isTapped() const { return m_tapped; }
  bool isJumpRequested() const { return m_jump; }

  void setStick(bool enabled, const tovix2d::Vec2& v) {
    m_enabled = enabled;
    m_vector = v;
  }
  void setTapped(bool tapped) { m_tapped = tapped; }
  void setJumpRequested(bool jump) { m_jump = jump; }

private:
  bool m_enabled = false;
  tovix2d::Vec2 m_vector{0.0f, 0.0f};
  bool m_tapped = false;
  bool m_jump = false;
};

class ControllerCamera {
public:
  tovix2d::Vec2 getDragVector() const { return m_drag; }
  bool isTapped() const { return m_tapped; }
  void clearTapped() { m_tapped = false; }

  void setDragVector(const tovix2d::Vec2& v) { m_drag = v; }
  void setTapped(bool tapped) { m_tapped = tapped; }

private:
  tovix2d::Vec2 m_drag{0.0f, 0.0f};
  bool m_tapped = false;
};

namespace Gesture {
enum eGesture { eGESTURE_DANCE = 0, eGESTURE_SIT = 1, eGESTURE_SHOCK = 2, eGESTURE_WHISTLE = 3, eGESTURE_NUM = 4 };

class Base {
public:
  bool isDidGesture(eGesture g) const { return g >= 0 && g < eGESTURE_NUM && m_did[g]; }
  void setDidGesture(eGesture g, bool did) {
    if (g >= 0 && g < eGESTURE_NUM) m_did[g] = did;
  }

private:
  bool m_did[eGESTURE_NUM] = {false, false, false, false};
};
}  // namespace Gesture

}  // namespace Top
}  // namespace Menu

// An icon over the player: talk (kind 0), action (1) or a third (2).
class ActionIcon {
public:
  bool isDecided() const { return m_decided; }
  bool isTargetObject(const FieldObject* obj) const { return obj != nullptr && obj == m_object; }
  bool isTargetMine(const EventMine* mine) const { return mine != nullptr && mine == m_mine; }

  void setDecided(bool decided) { m_decided = decided; }
  void setTarget(const FieldObject* obj, const EventMine* mine = nullptr) {
    m_object = obj;
    m_mine = mine;
  }

private:
  bool m_decided = false;
  const FieldObject* m_object = nullptr;
  const EventMine* m_mine = nullptr;
};

}  // namespace Field
}  // namespace Corvane
