#pragma once

#include "Mobile/MathType.h"
#include "tovix2d/base/RefPtr.h"

class FieldGraphicsEnv;
class ResGraphicsManager;
namespace tovix2d {
class BaseLight;
class DirectionLight;
class Node;
}  // namespace tovix2d
namespace Vop::Mobile {
class ModelBasic;
class RenderNodeMobile;
namespace Base {
class CameraBase;
class FogBase;
}  // namespace Base
}  // namespace Vop::Mobile

// The sky of an area: the sky model with its sun-and-moon rig ("sun_moon1" holding "sun1" and
// "moon1"), turned by the shown time, the sun and moon lights pointed along the rig, and the
// time-of-day animations of the sky's materials, of the lights and of the fog.
class FieldSky {
public:
  static constexpr int kSlotSky = 687;
  static constexpr float PI = 3.1415927f;

  // The sky's own clock: the shown time less 300, kept in one day.
  static float ConvSkyTime(float time);
  // The first half of the animation plays in the last half-length before dusk, the second half
  // in the last half-length before dawn.
  static float ConvAnimFrame(float b, float animTotal);
  // -pi/2 at the start of the day, pi/2 at dusk, back round through the night.
  static float CalcSunMoonRot(float b);

  FieldSky();
  virtual ~FieldSky();
  FieldSky(const FieldSky&) = delete;
  FieldSky& operator=(const FieldSky&) = delete;

  // A model with more than one material animation kind gives its total frames here.
  void SetAnimTotal(float total) { m_animTotal = total; }
  void SetHasRig(bool rig) { m_hasRig = rig; }
  // Clones the sky model into the layer and finds its rig; `env` gives the lights and fogs the
  // sky drives (may be null).
  void InitArea(ResGraphicsManager* res, Vop::Mobile::RenderNodeMobile* layer, FieldGraphicsEnv* env);
  void ExitArea();
  void Detach();
  // Also gives the model the fog and camera (none without a fog).
  void Update(float time, const Vop::Mobile::Base::FogBase* fog = nullptr, Vop::Mobile::Base::CameraBase* camera = nullptr);
  void Pause(bool pause);
  void SetSkyPos(const Vop::Mobile::Vector3& pos);
  void SetSkyRadRot(float rad);
  void SetRotBonePos();
  // The world position of a rig bone; false without the rig or the bone.
  bool GetBonePos(const char* name, Vop::Mobile::Vector3* out) const;
  void UpdateAnim(float frame);
  void UpdateRotLight();

  Vop::Mobile::ModelBasic* GetModel() const { return m_model; }
  const Vop::Mobile::Vector3& GetSunLocal() const { return m_sunLocal; }
  const Vop::Mobile::Vector3& GetSunWorld() const { return m_sunWorld; }
  const Vop::Mobile::Vector3& GetMoonWorld() const { return m_moonWorld; }
  bool HasRig() const { return m_rig != nullptr || m_hasRig; }
  float GetAnimTotal() const { return m_animTotal; }

  float GetAnimFrame() const { return m_animFrame; }
  const Vop::Mobile::Vector3& GetSunMoonRot() const { return m_sunMoonRot; }
  bool IsPaused() const { return m_paused; }

private:
  tovix2d::RefPtr<Vop::Mobile::ModelBasic> m_model;
  Vop::Mobile::RenderNodeMobile* m_layer = nullptr;
  FieldGraphicsEnv* m_env = nullptr;
  Vop::Mobile::Vector3 m_sunLocal{0.0f, 2000.0f, 0.0f};
  Vop::Mobile::Vector3 m_moonLocal{0.0f, -2000.0f, 0.0f};
  tovix2d::RefPtr<tovix2d::DirectionLight> m_sunLight;
  tovix2d::RefPtr<tovix2d::DirectionLight> m_moonLight;
  int m_animIndex = -1;
  Vop::Mobile::Vector3 m_sunWorld{0.0f, 2000.0f, 0.0f};
  Vop::Mobile::Vector3 m_moonWorld{0.0f, -2000.0f, 0.0f};
  Vop::Mobile::Vector3 m_skyPos;
  float m_skyRot = 0.0f;
  tovix2d::RefPtr<tovix2d::Node> m_rig;
  float m_animTotal = 0.0f;
  float m_animFrame = 0.0f;
  bool m_hasRig = false;
  bool m_paused = false;
  Vop::Mobile::Vector3 m_sunMoonRot{0.0f, 0.0f, 0.0f};
};
