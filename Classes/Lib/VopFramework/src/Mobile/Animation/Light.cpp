/*
 * Builds the ambient and directional lights of a settings object and animates their colours from
 * curves that carry the light's name. Each animated light samples its manager on update, scales
 * the result by its weight and, if it has a blend light, updates that one and adds its colour.
 * LightSet puts the lights behind one handle that passes frame, speed, weight and blend partner on
 * to them. AttachLightsAsLight1 finally hangs a set under a scene node and records what it added.
 */
#include "Mobile/Animation/Light.h"

#include <cmath>
#include <stdexcept>

#include "Base/Exception.h"
#include "Resource/EnvSettingAnalysis.h"

namespace Vop {
namespace Mobile {

LightAnim::LightAnim(Resource::AnimSettingBase* curve, bool loop) : AnimBase(curve, loop, -1.0f) {}
LightAnim::~LightAnim() = default;

LightAnimManager::LightAnimManager() = default;
LightAnimManager::~LightAnimManager() = default;

void LightAnimManager::pushBack(std::unique_ptr<AnimBase> curve) {
  if (!curve) return;
  const auto* setting = dynamic_cast<const Resource::LightColorAnimSetting*>(curve->getAnimSetting());
  if (setting == nullptr) return;
  place(0, setting->name, setting->getSubType(), std::move(curve));
}

bool LightAnimManager::update(float dt) {
  updateColor(dt, color.x, color.y, color.z);
  return true;
}

namespace Base {

namespace {

// Truncated toward zero and held to a channel; NaN reads 0.
std::uint8_t toChannel(float v) {
  // The test is written as a negation because NaN fails every ordered comparison; converting NaN
  // or an out-of-range float to an integer is undefined.
  if (!(v > 0.0f)) return 0;
  if (v >= 255.0f) return 255;
  return static_cast<std::uint8_t>(v);
}

}  // namespace

template <class Light>
AnimatedLight<Light>::~AnimatedLight() = default;

template <class Light>
bool AnimatedLight<Light>::init() {
  if (!Light::init()) return false;
  this->scheduleUpdate();
  return true;
}

template <class Light>
void AnimatedLight<Light>::setColor(const Vector4& color) {
  // Truncation means 0.5 becomes 127, from 127.5.
  setColor(tovix2d::Color3B(toChannel(color.x * 255.0f), toChannel(color.y * 255.0f), toChannel(color.z * 255.0f)));
}

template <class Light>
void AnimatedLight<Light>::update(float dt) {
  // A blend light that blends this one back would recurse without end.
  if (!m_anim || m_updating) return;
  m_updating = true;
  m_anim->update(dt);
  const Vector4& c = m_anim->color;
  // Starts again from the curve colour, so the blend sum of the previous update is not carried
  // into this one.
  setColor(Vector4(c.x * weight, c.y * weight, c.z * weight, c.w * weight));
  if (auto* blend = dynamic_cast<AnimatedLight<Light>*>(m_blend.get())) {
    // A blend light without an animation returns at once, and its fixed colour is still added
    // below.
    blend->update(dt);
    const tovix2d::Color3B mine = this->getColor();
    const tovix2d::Color3B other = blend->getColor();
    // With w 1, a channel of 200 here and 100 on the blend light sums to 300 and is stored as 255;
    // with w 0.5 it is 250.
    const float w = blend->weight;
    // Channels are held at 255 rather than wrapped.
    setColor(tovix2d::Color3B(toChannel(std::trunc(other.r * w + mine.r)), toChannel(std::trunc(other.g * w + mine.g)),
                              toChannel(std::trunc(other.b * w + mine.b))));
  }
  m_updating = false;
}

template <class Light>
void AnimatedLight<Light>::setFrame(float frame) {
  if (m_anim) m_anim->setFrame(frame);
}

template <class Light>
void AnimatedLight<Light>::SetStepFrame(float speed) {
  if (m_anim) m_anim->setSpeed(speed);
}

template <class Light>
int AnimatedLight<Light>::GetAnimProgressFrame() const {
  return m_anim ? m_anim->getProgressFrame() : 0;
}

template <class Light>
int AnimatedLight<Light>::GetAnimTotalFrame() const {
  return m_anim ? m_anim->getTotalFrame() : 0;
}

template <class Light>
void AnimatedLight<Light>::AnalysisAnim(const Resource::LightSettingAnalysis* setting) {
  if (setting == nullptr) return;
  for (const auto& animation : setting->animations) {
    if (!animation) continue;
    auto manager = std::make_unique<LightAnimManager>();
    bool pushed = false;
    for (const auto& curve : animation->animSettings) {
      auto* color = dynamic_cast<Resource::LightColorAnimSetting*>(curve.get());
      // The match is by name, so a light must have its name set before this method runs.
      if (color == nullptr || color->name != this->getName()) continue;
      manager->pushBack(std::make_unique<LightAnim>(color, color->isLoop()));
      pushed = true;
    }
    // Replaced only when a curve matched. A light that no curve names keeps a null manager, which
    // makes HasAnim false and update return early.
    if (pushed) m_anim = std::move(manager);
  }
}

// The member templates are defined in this source file, so the two engine light types used with
// them are instantiated here. Another light type needs its own line.
template class AnimatedLight<tovix2d::DirectionLight>;
template class AnimatedLight<tovix2d::AmbientLight>;

DirectionLightBase::~DirectionLightBase() = default;

DirectionLightBase* DirectionLightBase::create(const Resource::LightSettingAnalysis* setting, int index) {
  if (setting == nullptr) return nullptr;
  // A negative index is swapped for the entry count, which at() rejects just like any index past
  // the end.
  const auto& entry = setting->directionals.at(static_cast<std::size_t>(index < 0 ? setting->directionals.size() : index));
  DirectionLightBase* light = tovix2d::createAutoreleased<DirectionLightBase>();
  light->m_setting = setting;
  light->m_index = index;
  light->setColor(Vector4(entry.color.x, entry.color.y, entry.color.z, entry.color.w));
  light->setDirection(tovix2d::Vec3(entry.direction.x, entry.direction.y, entry.direction.z));
  // Must come before AnalysisAnim, which compares curve names with the light's name.
  light->setName(entry.name);
  light->AnalysisAnim(setting);
  return light;
}

AmbientLightBase::~AmbientLightBase() = default;

AmbientLightBase* AmbientLightBase::create(const Resource::LightSettingAnalysis* setting) {
  VOP_THROW_IF(setting == nullptr);
  AmbientLightBase* light = tovix2d::createAutoreleased<AmbientLightBase>();
  light->m_setting = setting;
  const auto& entry = setting->ambient;
  light->setColor(Vector4(entry.color.x, entry.color.y, entry.color.z, entry.color.w));
  light->setName(entry.name);
  light->AnalysisAnim(setting);
  return light;
}

LightSet::~LightSet() = default;

namespace {

// Holds the lights through RefPtr, because create hands them out autoreleased and the set has to
// keep them alive itself. Directional lights stand in the order of the settings, so
// GetDirection(i) is entry i.
class LightSet_Impl : public LightSet {
public:
  explicit LightSet_Impl(const Resource::LightSettingAnalysis* setting) : m_setting(setting) {
    m_ambient = AmbientLightBase::create(setting);
    for (std::size_t i = 0; i < setting->directionals.size(); ++i) {
      m_directions.emplace_back(DirectionLightBase::create(setting, static_cast<int>(i)));
    }
  }

  AmbientLightBase* GetAmbient() override { return m_ambient.get(); }
  int GetDirectionNum() override { return static_cast<int>(m_directions.size()); }
  DirectionLightBase* GetDirection(int i) override {
    if (i < 0) throw std::out_of_range("vector::_M_range_check");
    return m_directions.at(static_cast<std::size_t>(i)).get();
  }
  // One animated light is enough for the whole set to count as animated.
  bool IsAnim() override {
    if (m_ambient && m_ambient->HasAnim()) return true;
    for (const auto& d : m_directions) {
      if (d && d->HasAnim()) return true;
    }
    return false;
  }
  void SetFrame(float frame) override {
    if (m_ambient) m_ambient->setFrame(frame);
    for (const auto& d : m_directions) d->setFrame(frame);
  }
  void SetStepFrame(float speed) override {
    if (m_ambient) m_ambient->SetStepFrame(speed);
    for (const auto& d : m_directions) d->SetStepFrame(speed);
  }
  void SetBlendRate(float w) override {
    // The weight is only stored here; an animated light applies it to its curve colour on its next
    // update.
    if (m_ambient) m_ambient->weight = w;
    for (const auto& d : m_directions) d->weight = w;
  }
  void SetBlendLightSet(LightSet* other) override {
    // A null set changes nothing, so blend partners set earlier stay linked.
    if (other == nullptr) return;
    if (m_ambient && other->GetAmbient()) m_ambient->SetBlendLight(other->GetAmbient());
    const int n = other->GetDirectionNum();
    // Lights pair up by index and the shorter set ends the loop: with three lights here and two in
    // the other set, the third keeps the blend light it had.
    for (int i = 0; i < GetDirectionNum() && i < n; ++i) m_directions[i]->SetBlendLight(other->GetDirection(i));
  }

private:
  tovix2d::RefPtr<AmbientLightBase> m_ambient;
  std::vector<tovix2d::RefPtr<DirectionLightBase>> m_directions;
  [[maybe_unused]] const Resource::LightSettingAnalysis* m_setting;
};

}  // namespace

std::shared_ptr<LightSet> LightSet::Create(const Resource::LightSettingAnalysis* setting) {
  // Checked before construction, since the constructor reads the settings' directional entries.
  VOP_THROW_IF(setting == nullptr);
  return std::make_shared<LightSet_Impl>(setting);
}

void AttachLightsAsLight1(LightSet& set, tovix2d::Node& root, unsigned short cameraMask,
                          std::vector<tovix2d::RefPtr<tovix2d::Node>>& kept) {
  // The flag and mask are set before the light joins the tree. Lights are appended to kept, so
  // entries already there stay and one list can collect several sets.
  const auto add = [&](tovix2d::BaseLight* light) {
    if (light == nullptr) return;
    light->setEnabled(true);
    light->setLightFlag(tovix2d::LightFlag::LIGHT1);
    light->setCameraMask(cameraMask);
    root.addChild(light);
    kept.emplace_back(light);
  };
  add(set.GetAmbient());
  for (int i = 0; i < set.GetDirectionNum(); ++i) add(set.GetDirection(i));
}

}  // namespace Base
}  // namespace Mobile
}  // namespace Vop
