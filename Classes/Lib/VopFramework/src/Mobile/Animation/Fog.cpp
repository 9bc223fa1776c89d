/*
 * Turns fog settings into a scene node that animates its colour and keeps a table of fog factors
 * by depth. Creation copies one fog entry and builds a curve manager for each animation;
 * AttachAnim then picks the one that update plays. Colour and table travel separately: update
 * writes the colour from the curves, the weight and an optional blend fog, while visit rebuilds
 * the table when the visiting camera's planes or the fog's shape differ from those last used.
 */
#include "Mobile/Animation/Fog.h"

#include <limits>
#include <stdexcept>

#include "Mobile/MathAngle.h"
#include "Resource/EnvSettingAnalysis.h"
#include "tovix2d/2d/Camera.h"

namespace Vop {
namespace Mobile {

FogAnim::FogAnim(Resource::AnimSettingBase* curve, bool loop) : AnimBase(curve, loop, -1.0f) {}
FogAnim::~FogAnim() = default;

FogAnimManager::FogAnimManager() = default;
FogAnimManager::~FogAnimManager() = default;

void FogAnimManager::pushBack(std::unique_ptr<AnimBase> curve) {
  if (!curve) return;
  const auto* setting = dynamic_cast<const Resource::FogColorAnimSetting*>(curve->getAnimSetting());
  if (setting == nullptr) return;
  place(0, setting->name, setting->getSubType(), std::move(curve));
}

bool FogAnimManager::update(float dt) {
  updateColor(dt, color.x, color.y, color.z);
  return true;
}

namespace Base {

FogBase::~FogBase() = default;

FogBase* FogBase::create(const Resource::FogSettingAnalysis* setting, int index) {
  FogBase* fog = tovix2d::createAutoreleased<FogBase>();
  if (setting != nullptr && !setting->fogs.empty()) {
    // A negative index raises the same exception type that at() raises for one past the end. With
    // no entries the index is not looked at.
    if (index < 0) throw std::out_of_range("vector::_M_range_check");
    const auto& entry = setting->fogs.at(static_cast<std::size_t>(index));
    fog->kind = entry.type;
    fog->start = entry.minDepth;
    fog->end = entry.maxDepth;
    fog->density = entry.density;
    fog->color = Vector4(entry.color.x, entry.color.y, entry.color.z, entry.color.w);
  } else {
    fog->kind = 0;
    fog->start = 1.0f;
    fog->end = 4000.0f;
    fog->density = 1.0f;
    fog->color = Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    fog->SetFogInvalid(true);
  }
  // Taken before the first update, which overwrites color.w with the weighted alpha. Scaling
  // color.w itself would compound: alpha 1 at weight 0.5 would read 0.25 after two updates.
  fog->m_alpha = fog->color.w;
  fog->AnalysisAnim(setting);
  return fog;
}

bool FogBase::init() {
  if (!Node::init()) return false;
  scheduleUpdate();
  return true;
}

void FogBase::AnalysisAnim(const Resource::FogSettingAnalysis* setting) {
  if (setting == nullptr) return;
  for (const auto& animation : setting->animations) {
    auto manager = std::make_unique<FogAnimManager>();
    if (animation) {
      for (const auto& curve : animation->animSettings) {
        auto* c = dynamic_cast<Resource::FogColorAnimSetting*>(curve.get());
        if (c) manager->pushBack(std::make_unique<FogAnim>(c, c->isLoop()));
      }
    }
    // A null animation or one without fog curves still gets a manager, so an index given to
    // AttachAnim matches the animation's place in the settings.
    m_anims.push_back(std::move(manager));
  }
}

void FogBase::AttachAnim(int i) {
  if (i < 0) throw std::out_of_range("vector::_M_range_check");
  // Points into a manager owned by m_anims; the unique_ptr keeps its address stable when the
  // vector grows.
  m_current = static_cast<std::size_t>(i) < m_anims.size() ? m_anims[static_cast<std::size_t>(i)].get() : nullptr;
}

void FogBase::SetFrame(float frame) {
  // Goes to all animations, so one attached later has been given the same frame.
  for (auto& a : m_anims) a->setFrame(frame);
}

void FogBase::SetStepFrame(float speed) {
  for (auto& a : m_anims) a->setSpeed(speed);
}

int FogBase::GetAnimProgressFrame() const { return m_current ? m_current->getProgressFrame() : 0; }
int FogBase::GetAnimTotalFrame() const { return m_current ? m_current->getTotalFrame() : 0; }

void FogBase::SetFogInvalid(bool disabled) {
  m_disabled = disabled;
  // NaN equals nothing, so the next visit cannot find the table current.
  m_tableFar = std::numeric_limits<float>::quiet_NaN();
}

void FogBase::update(float dt) {
  // A blend fog that blends this one back would recurse without end.
  if (m_current == nullptr || m_updating) return;
  m_updating = true;
  m_current->update(dt);
  color = Vector4(m_current->color.x * weight, m_current->color.y * weight, m_current->color.z * weight, m_alpha * weight);
  if (auto* blend = dynamic_cast<FogBase*>(m_blend.get())) {
    // A blend fog without a current animation returns at once, and the colour it already holds is
    // still added.
    blend->update(dt);
    const float w = blend->weight;
    color = Vector4(color.x + blend->color.x * w, color.y + blend->color.y * w, color.z + blend->color.z * w,
                    color.w + blend->color.w * w);
  }
  m_updating = false;
}

void FogBase::visit(tovix2d::Renderer*, const tovix2d::Mat4&, std::uint32_t) {
  const tovix2d::Camera* camera = tovix2d::Camera::getVisitingCamera();
  if (camera == nullptr || !camera->sees(cameraMask)) return;
  // An override of 0 or more replaces the camera's plane; the default of -1 leaves the camera's
  // own.
  const float nearPlane = nearOverride >= 0.0f ? nearOverride : camera->getNearPlane();
  const float farPlane = farOverride >= 0.0f ? farOverride : camera->getFarPlane();
  if (nearPlane == m_tableNear && farPlane == m_tableFar && kind == m_tableKind && start == m_tableStart &&
      end == m_tableEnd && density == m_tableDensity) {
    return;
  }
  // Storing the inputs also replaces the NaN left by SetFogInvalid, so one rebuild is enough to
  // settle the table.
  m_tableNear = nearPlane;
  m_tableFar = farPlane;
  m_tableKind = kind;
  m_tableStart = start;
  m_tableEnd = end;
  m_tableDensity = density;
  buildTable(nearPlane, farPlane);
}

void FogBase::buildTable(float nearPlane, float farPlane) {
  if (m_disabled) {
    for (Vector2& row : m_table) row = Vector2(1.0f, 0.0f);
    return;
  }
  const float s = start + startOffset;
  const float e = end + endOffset;
  float previous = 0.0f;
  for (int i = 0; i < kTableSize; ++i) {
    // With near 1 and far 4000, row 0 is at depth 1, row 64 near 2, row 126 near 123 and row 127
    // at 4000, so most rows lie close to the camera.
    const float t = static_cast<float>(i) / 127.0f;
    // Rows spaced as a depth buffer spaces them, from near to far.
    const float d = 1.0f / ((1.0f - t) / nearPlane + t / farPlane);
    float f;
    // The two range tests come first: past them s < d <= e holds, so e - s is above zero in the
    // divisions below.
    if (d <= s) {
      f = 1.0f;
    } else if (d > e) {
      f = 0.0f;
    } else if (kind == 1) {
      f = Math::FExp(-density * (d - s) / (e - s));
    } else if (kind == 2) {
      const float x = (d - s) * density / (e - s);
      f = Math::FExp(-(x * x));
    } else {
      // Linear falloff: with s 10 and e 110, depth 35 gives 75 / 100 = 0.75.
      f = (e - d) / (e - s);
    }
    if (i == 0) {
      m_table[0].x = 1.0f;
    } else {
      m_table[static_cast<std::size_t>(i)].x = f;
      // The slope goes one row back, since it needs the factor of the row after it: 0.75 followed
      // by 0.5 stores -0.25.
      m_table[static_cast<std::size_t>(i - 1)].y = f - previous;
    }
    previous = f;
  }
  // The last row has no next row to slope towards.
  m_table[kTableSize - 1].y = 0.0f;
}

}  // namespace Base
}  // namespace Mobile
}  // namespace Vop
