#pragma once

class FieldObject;
class EventMine;

namespace Corvane {
namespace Field {

enum eActionIconType { eACTION_ICON_TALK = 0, eACTION_ICON_OBJECT = 1, eACTION_ICON_JUMP = 2 };

// An icon over the player that invites a touch: it shrinks while held, then swells and vanishes
// when the action is taken. The model is not drawn here; the icon keeps its state and scale.
class ActionIcon {
public:
  enum State { STATE_HIDDEN = 0, STATE_APPEARING = 1, STATE_SHOWN = 2, STATE_PRESSED = 3, STATE_DECIDING = 4 };
  static constexpr float kPressFactor = 0.8f;
  static constexpr int kPressSteps = 4;
  static constexpr float kDecideFactor = 1.5f;
  static constexpr int kDecideSteps = 4;

  explicit ActionIcon(eActionIconType type = eACTION_ICON_TALK) : m_type(type) {}

  // What the field input asks: the player decided on this icon's subject.
  bool isDecided() const { return m_decided; }
  bool isTargetObject(const FieldObject* obj) const { return obj != nullptr && obj == m_object; }
  bool isTargetMine(const EventMine* mine) const { return mine != nullptr && mine == m_mine; }
  void setDecided(bool decided) { m_decided = decided; }
  void setTarget(const FieldObject* obj, const EventMine* mine = nullptr) {
    m_object = obj;
    m_mine = mine;
  }

  eActionIconType getType() const { return m_type; }
  int getState() const { return m_state; }
  // The model's appear clip ended; the host has no clips, so the next update counts it ended.
  void setAppearEnded(bool ended) { m_appearEnded = ended; }

  void update();
  bool isVisible() const { return m_visible; }
  void show();
  void hide();
  bool isShown() const { return m_state == STATE_APPEARING || m_state == STATE_SHOWN; }
  bool isPressed() const { return m_state == STATE_PRESSED; }
  bool isDeciding() const { return m_state == STATE_DECIDING; }
  void press();
  void release();
  void decide();
  // A touch ray test; with skipBoxes only visibility and the shown state count. The icon has no
  // boxes without its model, so a real ray test misses.
  bool hitTest(bool skipBoxes) const { return m_visible && isShown() && skipBoxes; }

  float getScale() const { return m_scale; }
  float getBaseScale() const { return m_baseScale; }
  // One value sets the base only; setScaleBoth sets base and current, as the player does at creation.
  void setScale(float base) { m_baseScale = base; }
  void setScaleBoth(float s) { m_baseScale = m_scale = s; }

private:
  eActionIconType m_type;
  int m_state = STATE_HIDDEN;
  bool m_visible = false;
  bool m_appearEnded = true;
  float m_baseScale = 1.0f;
  float m_scale = 1.0f;
  int m_step = 0;
  bool m_decided = false;
  const FieldObject* m_object = nullptr;
  const EventMine* m_mine = nullptr;
};

}  // namespace Field
}  // namespace Corvane
