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
  float near = 0.0f;
  float far = INFINITY;
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const float lo[3] = {box.min.x, box.min.y, box.min.z};
  const float hi[3] = {box.max.x, box.max.y, box.max.z};
  for (int a = 0; a < 3; ++a) {
    if (d[a] == 0.0f) {
      if (o[a] < lo[a] || o[a] > hi[a]) return false;
      continue;
    }
    float t0 = (lo[a] - o[a]) / d[a];
    float t1 = (hi[a] - o[a]) / d[a];
    if (t0 > t1) std::swap(t0, t1);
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

void ActionIcon::setModel(Vop::Mobile::ModelBasic* model) {
  m_model = tovix2d::RefPtr<Vop::Mobile::ModelBasic>(model);
  if (m_model) m_model->setVisible(m_visible);
}

bool ActionIcon::hitTest(const Ray& ray, bool skipBoxes) const {
  if (!m_visible || !isShown()) return false;
  if (skipBoxes) return true;
  if (!m_model) return false;
  const tovix2d::Mat4 world = tovix2d::Mat4::translation(m_position) * tovix2d::Mat4::rotationY(m_rotation.y) *
                              tovix2d::Mat4::rotationX(m_rotation.x) * tovix2d::Mat4::rotationZ(m_rotation.z) *
                              tovix2d::Mat4::scale(tovix2d::Vec3(m_scale, m_scale, m_scale));
  for (int i = 0; i < m_model->getAABBNum(); ++i) {
    if (rayMeetsBox(ray, m_model->getAABBForIndex(i).transformed(world))) return true;
  }
  return false;
}

void ActionIcon::update() {
  if (m_state == STATE_DECIDING) {
    if (m_step < kDecideSteps) {
      ++m_step;
      m_scale = m_baseScale + (m_baseScale * kDecideFactor - m_baseScale) / kDecideSteps * static_cast<float>(m_step);
    } else {
      hide();
    }
  } else if (m_state == STATE_PRESSED) {
    if (m_step < kPressSteps) {
      ++m_step;
      m_scale = m_baseScale + (m_baseScale * kPressFactor - m_baseScale) / kPressSteps * static_cast<float>(m_step);
    }
  } else if (m_state == STATE_APPEARING) {
    const bool ended = m_model && m_model->isSkeletalAnim(kAnimAppear) ? m_model->isCurrentSkeletalAnimEnd() : m_appearEnded;
    if (ended) {
      playAnim(m_model.get(), kAnimShown);
      m_state = STATE_SHOWN;
    }
  }
  m_position = m_follow != nullptr ? tovix2d::Vec3(m_follow->getPos()) + m_offset : m_offset;
  m_rotation = m_follow != nullptr ? tovix2d::Vec3(m_follow->getRot()) : tovix2d::Vec3(0.0f, 0.0f, 0.0f);
  if (m_model) {
    m_model->setRotateAndTranslate(Vop::Mobile::Vector3(m_rotation), Vop::Mobile::Vector3(m_position));
    m_model->setScale(m_scale, m_scale, m_scale);
  }
}

void ActionIcon::show() {
  if (m_state != STATE_HIDDEN) return;
  m_state = STATE_APPEARING;
  m_visible = true;
  m_scale = m_baseScale;
  if (m_model) m_model->setVisible(true);
  playAnim(m_model.get(), kAnimAppear);
}

void ActionIcon::hide() {
  m_state = STATE_HIDDEN;
  m_visible = false;
  if (m_model) m_model->setVisible(false);
}

void ActionIcon::press() {
  if (!isShown()) return;
  playAnim(m_model.get(), kAnimPress);
  m_step = 0;
  m_state = STATE_PRESSED;
}

void ActionIcon::release() {
  if (m_state != STATE_PRESSED) return;
  playAnim(m_model.get(), kAnimShown);
  m_scale = m_baseScale;
  m_state = STATE_SHOWN;
}

void ActionIcon::decide() {
  if (m_state != STATE_PRESSED) return;
  m_step = 0;
  m_state = STATE_DECIDING;
}

}  // namespace Field
}  // namespace Corvane
