/*
 * Moves a touch icon through its hidden, appearing, shown, pressed and deciding states. show,
 * press, release and decide are ignored unless the icon is in a state they accept, while hide
 * works from any state. update advances the scaling and the end of the appear clip, then takes the
 * pose from the followed object, so hitTest works with the pose of the last update. The states
 * also run without a model, but then only a hit test that skips the boxes can succeed.
 */
#include "Corvane/Field/ActionIcon.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Mobile/ModelBasic.h"
#include "Tarno/Field/FieldObject.h"
#include "tovix2d/math/Mat4.h"
#include "tovix2d/math/Transform3D.h"

namespace Corvane {
namespace Field {

namespace {

constexpr int kAnimAppear = 0;
constexpr int kAnimShown = 1;
constexpr int kAnimPress = 2;

void playAnim(Vop::Mobile::ModelBasic* model, int id) {
  if (model == nullptr) return;
  if (model->isSkeletalAnim(id)) model->setSkeletalAnim(id, 0);
  if (model->isMaterialAnim(id)) model->setMaterialAnim(id, 0, true);
}

// Slab test of a ray against a box; a zero direction meets nothing.
bool rayMeetsBox(const Ray& ray, const tovix2d::AABB& box) {
  if (box.empty || ray.direction == tovix2d::Vec3(0.0f, 0.0f, 0.0f)) return false;
  // Starting at 0 keeps to the part of the line ahead of the origin: a box wholly behind gives a
  // negative far and is missed, while an origin inside the box counts as a hit.
  float near = 0.0f;
  float far = INFINITY;
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const float lo[3] = {box.min.x, box.min.y, box.min.z};
  const float hi[3] = {box.max.x, box.max.y, box.max.z};
  for (int a = 0; a < 3; ++a) {
    // A ray parallel to these two faces never crosses them, so its origin must already lie between
    // them; this also avoids dividing by zero.
    if (d[a] == 0.0f) {
      if (o[a] < lo[a] || o[a] > hi[a]) return false;
      continue;
    }
    float t0 = (lo[a] - o[a]) / d[a];
    float t1 = (hi[a] - o[a]) / d[a];
    if (t0 > t1) std::swap(t0, t1);
    // Keeps the stretch of the ray that is inside the slabs of the axes tested so far. Origin -5,
    // direction 1 and a box from -1 to 1 give t0 = 4 and t1 = 6; another axis giving 7 to 9 would
    // leave near 7 above far 6, a miss.
    near = std::max(near, t0);
    far = std::min(far, t1);
    if (near > far) return false;
  }
  return true;
}

}  // namespace

ActionIcon::ActionIcon(eActionIconType type) : m_type(type) {}
ActionIcon::~ActionIcon() = default;
ActionIcon::ActionIcon(ActionIcon&&) noexcept = default;
ActionIcon& ActionIcon::operator=(ActionIcon&&) noexcept = default;

ActionIcon::OwnedModel::OwnedModel() = default;
ActionIcon::OwnedModel::OwnedModel(OwnedModel&& other) noexcept : ptr(std::move(other.ptr)) {}

ActionIcon::OwnedModel& ActionIcon::OwnedModel::operator=(OwnedModel&& other) noexcept {
  if (this != &other) {
    // The model held so far is cleaned up before it is replaced; without the self check, a
    // self-move would clean up the model it should keep.
    reset();
    ptr = std::move(other.ptr);
  }
  return *this;
}

ActionIcon::OwnedModel::~OwnedModel() { reset(); }

void ActionIcon::OwnedModel::reset() {
  if (ptr) ptr->cleanup();
  ptr = nullptr;
}

void ActionIcon::setModel(Vop::Mobile::ModelBasic* model) {
  // Setting the held model again has to stop here, as the reset below would clean up that same
  // model.
  if (model == m_model.ptr.get()) return;
  m_model.reset();
  m_model.ptr = tovix2d::RefPtr<Vop::Mobile::ModelBasic>(model);
  if (m_model.ptr) m_model.ptr->setVisible(m_visible);
}

bool ActionIcon::hitTest(const Ray& ray, bool skipBoxes) const {
  // A pressed or deciding icon is still visible but no longer counts as shown, so it cannot be hit
  // a second time.
  if (!m_visible || !isShown()) return false;
  if (skipBoxes) return true;
  if (!m_model.ptr) return false;
  const tovix2d::Mat4 world = tovix2d::Mat4::translation(m_position) * tovix2d::Mat4::rotationY(m_rotation.y) *
                              tovix2d::Mat4::rotationX(m_rotation.x) * tovix2d::Mat4::rotationZ(m_rotation.z) *
                              tovix2d::Mat4::scale(tovix2d::Vec3(m_scale, m_scale, m_scale));
  for (int i = 0; i < m_model.ptr->getAABBNum(); ++i) {
    if (rayMeetsBox(ray, m_model.ptr->getAABBForIndex(i).transformed(world))) return true;
  }
  return false;
}

void ActionIcon::update() {
  if (m_state == STATE_DECIDING) {
    if (m_step < kDecideSteps) {
      ++m_step;
      // With base 1 the four steps give 1.125, 1.25, 1.375 and 1.5, and the fifth update hides the
      // icon. The swell is reckoned from the base, not from the shrunken pressed size.
      m_scale = m_baseScale + (m_baseScale * kDecideFactor - m_baseScale) / kDecideSteps * static_cast<float>(m_step);
    } else {
      hide();
    }
  } else if (m_state == STATE_PRESSED) {
    if (m_step < kPressSteps) {
      ++m_step;
      // With base 1 the steps give 0.95, 0.9, 0.85 and 0.8; after that the scale holds until the
      // state changes.
      m_scale = m_baseScale + (m_baseScale * kPressFactor - m_baseScale) / kPressSteps * static_cast<float>(m_step);
    }
  } else if (m_state == STATE_APPEARING) {
    // The && binds before the ?:, so an icon without a model or without this clip goes by
    // m_appearEnded instead.
    const bool ended = m_model.ptr && m_model.ptr->isSkeletalAnim(kAnimAppear) ? m_model.ptr->isCurrentSkeletalAnimEnd() : m_appearEnded;
    if (ended) {
      playAnim(m_model.ptr.get(), kAnimShown);
      m_state = STATE_SHOWN;
    }
  }
  m_position = m_follow != nullptr ? tovix2d::Vec3(m_follow->getPos()) + m_offset : m_offset;
  m_rotation = m_follow != nullptr ? tovix2d::Vec3(m_follow->getRot()) : tovix2d::Vec3(0.0f, 0.0f, 0.0f);
  if (m_model.ptr) {
    m_model.ptr->setRotateAndTranslate(Vop::Mobile::Vector3(m_rotation), Vop::Mobile::Vector3(m_position));
    m_model.ptr->setScale(m_scale, m_scale, m_scale);
    // The icon is drawn in the field's world: its fog and camera, as every object's model.
    if (m_follow != nullptr) m_follow->attachSceneEnv(*m_model.ptr);
  }
}

void ActionIcon::show() {
  if (m_state != STATE_HIDDEN) return;
  m_state = STATE_APPEARING;
  m_visible = true;
  // A decided icon was hidden at its swollen size, so the scale must start again from the base.
  m_scale = m_baseScale;
  if (m_model.ptr) m_model.ptr->setVisible(true);
  playAnim(m_model.ptr.get(), kAnimAppear);
}

void ActionIcon::hide() {
  m_state = STATE_HIDDEN;
  m_visible = false;
  if (m_model.ptr) m_model.ptr->setVisible(false);
}

void ActionIcon::press() {
  if (!isShown()) return;
  playAnim(m_model.ptr.get(), kAnimPress);
  m_step = 0;
  m_state = STATE_PRESSED;
}

void ActionIcon::release() {
  if (m_state != STATE_PRESSED) return;
  playAnim(m_model.ptr.get(), kAnimShown);
  m_scale = m_baseScale;
  m_state = STATE_SHOWN;
}

void ActionIcon::decide() {
  if (m_state != STATE_PRESSED) return;
  // press and its updates leave the counter at up to 4; without this reset the swell would be cut
  // short or skipped.
  m_step = 0;
  m_state = STATE_DECIDING;
}

}  // namespace Field
}  // namespace Corvane
