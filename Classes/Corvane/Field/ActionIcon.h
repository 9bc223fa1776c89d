#pragma once

#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Vec3.h"

class FieldObject;
class EventMine;
namespace Vop::Mobile {
class ModelBasic;
}

namespace Corvane {
namespace Field {

// A touch ray in the world: from the near plane along the normalised view direction.
struct Ray {
  tovix2d::Vec3 origin{0.0f, 0.0f, 0.0f};
  tovix2d::Vec3 direction{0.0f, 0.0f, 0.0f};
};

enum eActionIconType { eACTION_ICON_TALK = 0, eACTION_ICON_OBJECT = 1, eACTION_ICON_JUMP = 2 };

// An icon over the player that invites a touch: it shrinks while held, then swells and vanishes
// when the action is taken. It keeps its state and scale and places its model (when it has one)
// over the object it follows.
class ActionIcon {
public:
  enum State { STATE_HIDDEN = 0, STATE_APPEARING = 1, STATE_SHOWN = 2, STATE_PRESSED = 3, STATE_DECIDING = 4 };
  static constexpr float kPressFactor = 0.8f;
  static constexpr int kPressSteps = 4;
  static constexpr float kDecideFactor = 1.5f;
  static constexpr int kDecideSteps = 4;

  explicit ActionIcon(eActionIconType type = eACTION_ICON_TALK);
  ~ActionIcon();
  ActionIcon(ActionIcon&&) noexcept;
  ActionIcon& operator=(ActionIcon&&) noexcept;

  // The icon's model (a clone; created force-invisible); none leaves the icon without boxes.
  void setModel(Vop::Mobile::ModelBasic* model);
  Vop::Mobile::ModelBasic* getModel() const { return m_model.ptr.get(); }
  // The icon sits at the target's position plus the offset, turned as the target.
  void setFollowTarget(const FieldObject* target) { m_follow = target; }
  const tovix2d::Vec3& getOffset() const { return m_offset; }
  void setOffset(const tovix2d::Vec3& offset) { m_offset = offset; }
  // Where the icon stands now (follow target and offset, as of the last update).
  const tovix2d::Vec3& getPosition() const { return m_position; }

  // What the field input asks: the player decided on this icon's subject (a touch lifted on
  // it: the icon swells and goes), or a driver said so.
  bool isDecided() const { return m_decided || m_state == STATE_DECIDING; }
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

  // Once a field frame: the press and decide scaling, the appear clip's end, then the model is
  // placed over the follow target and given the fog and camera of the target's scene.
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
  // A touch ray test against the model's boxes, placed as the icon stands, in index order; with
  // skipBoxes only visibility and the shown state count. Without a model nothing is met.
  bool hitTest(const Ray& ray, bool skipBoxes) const;
  bool hitTest(bool skipBoxes) const { return hitTest(Ray{}, skipBoxes); }

  float getScale() const { return m_scale; }
  float getBaseScale() const { return m_baseScale; }
  // One value sets the base only; setScaleBoth sets base and current, as the player does at creation.
  void setScale(float base) { m_baseScale = base; }
  void setScaleBoth(float s) { m_baseScale = m_scale = s; }

private:
  // The cloned model; letting it go cleans it up first, as its scheduled update holds it.
  struct OwnedModel {
    tovix2d::RefPtr<Vop::Mobile::ModelBasic> ptr;
    OwnedModel();
    OwnedModel(OwnedModel&& other) noexcept;
    OwnedModel& operator=(OwnedModel&& other) noexcept;
    ~OwnedModel();
    void reset();
  };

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
  OwnedModel m_model;
  const FieldObject* m_follow = nullptr;
  tovix2d::Vec3 m_offset{0.0f, 0.0f, 0.0f};
  tovix2d::Vec3 m_position{0.0f, 0.0f, 0.0f};
  tovix2d::Vec3 m_rotation{0.0f, 0.0f, 0.0f};
};

}  // namespace Field
}  // namespace Corvane
