#pragma once

#include <memory>
#include <vector>

#include "Mobile/Animation/AnimManager.h"
#include "tovix2d/3d/Light.h"
#include "tovix2d/base/RefPtr.h"

namespace Resource {
class LightSettingAnalysis;
}

namespace Vop {
namespace Mobile {

// A colour channel curve of a light.
class LightAnim : public AnimBase {
public:
  LightAnim(Resource::AnimSettingBase* curve, bool loop);
  ~LightAnim() override;
};

// Light colour curves: kind 0, packet by name, channel 0 red, 1 green, 2 blue.
class LightAnimManager : public AnimManager {
public:
  LightAnimManager();
  ~LightAnimManager() override;

  bool update(float dt) override;
  void pushBack(std::unique_ptr<AnimBase> curve) override;

  Vector4 color;
};

namespace Base {

// What the directional and the ambient light share: the colour animation, the weight and a
// second light whose colour is added. Light is the engine light class.
template <class Light>
class AnimatedLight : public Light {
public:
  bool init() override;
  void update(float dt) override;
  void setColor(const tovix2d::Color3B& color) override { Light::setColor(color); }
  // Each channel x 255, truncated and held to 0 to 255; alpha is not used.
  virtual void setColor(const Vector4& color);

  void setFrame(float frame);
  void SetStepFrame(float speed);
  int GetAnimProgressFrame() const;
  int GetAnimTotalFrame() const;
  void SetBlendLight(tovix2d::BaseLight* light) { m_blend = light; }
  tovix2d::BaseLight* GetBlendLight() const { return m_blend.get(); }
  bool HasAnim() const { return m_anim != nullptr; }
  // The curves of the settings that name this light; the last animation naming it wins.
  void AnalysisAnim(const Resource::LightSettingAnalysis* setting);

  float weight = 1.0f;

  ~AnimatedLight() override;

protected:

  const Resource::LightSettingAnalysis* m_setting = nullptr;
  std::unique_ptr<LightAnimManager> m_anim;
  tovix2d::RefPtr<tovix2d::BaseLight> m_blend;

private:
  bool m_updating = false;
};

class DirectionLightBase : public AnimatedLight<tovix2d::DirectionLight> {
public:
  // Autoreleased; none without settings. An index beyond the entries is out of range.
  static DirectionLightBase* create(const Resource::LightSettingAnalysis* setting, int index);
  int getIndex() const { return m_index; }
  ~DirectionLightBase() override;

private:
  int m_index = -1;
};

class AmbientLightBase : public AnimatedLight<tovix2d::AmbientLight> {
public:
  // Autoreleased, from the ambient entry; the settings must be given.
  static AmbientLightBase* create(const Resource::LightSettingAnalysis* setting);
  ~AmbientLightBase() override;
};

// The lights of one settings file behind one handle.
class LightSet {
public:
  static std::shared_ptr<LightSet> Create(const Resource::LightSettingAnalysis* setting);

  virtual AmbientLightBase* GetAmbient() = 0;
  virtual int GetDirectionNum() = 0;
  // Out of range raises std::out_of_range.
  virtual DirectionLightBase* GetDirection(int i) = 0;
  virtual bool IsAnim() = 0;
  virtual void SetFrame(float frame) = 0;
  virtual void SetStepFrame(float speed) = 0;
  virtual void SetBlendRate(float w) = 0;
  // The other set's lights of the same places become the blend lights.
  virtual void SetBlendLightSet(LightSet* other) = 0;
  virtual ~LightSet();
};

// The menu views' lighting: the set's ambient and direction lights, switched on as LIGHT1 for the
// cameras of the mask, go under root, and each is kept in kept so its owner can take it off again.
void AttachLightsAsLight1(LightSet& set, tovix2d::Node& root, unsigned short cameraMask,
                          std::vector<tovix2d::RefPtr<tovix2d::Node>>& kept);

}  // namespace Base
}  // namespace Mobile
}  // namespace Vop
