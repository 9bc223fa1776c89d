#pragma once

#include <memory>

#include "Mobile/MathType.h"

namespace Vop::Mobile {
class CameraStereo;
namespace Base {
class CameraBase;
}
}  // namespace Vop::Mobile

// The battle's one perspective camera. The action sequences write eye and target every
// frame; Update hands them to the stereo camera.
class BattleCamera {
public:
  // The mask of the battle's lights and fog.
  static constexpr unsigned short CAMERA_MASK = 2;

  // The aspect is that of the 3D view: the field of view narrows as the view widens.
  explicit BattleCamera(float viewAspect);
  virtual ~BattleCamera();
  BattleCamera(const BattleCamera&) = delete;
  BattleCamera& operator=(const BattleCamera&) = delete;

  // Makes the stereo camera and hands it to the battle's render root; 1.
  int Init();
  void Update();
  void Exit();

  Vop::Mobile::CameraStereo* GetStereo() const { return m_stereo.get(); }
  // The stereo camera's camera, null before Init.
  Vop::Mobile::Base::CameraBase* GetCurrentCamera() const;
  float GetFov() const { return m_fov; }
  float GetAspect() const { return m_aspect; }
  float GetNear() const { return m_near; }
  float GetFar() const { return m_far; }

  Vop::Mobile::Vector3 eye{140.0f, 120.0f, 240.0f};
  Vop::Mobile::Vector3 target{0.0f, 0.0f, 0.0f};

private:
  std::unique_ptr<Vop::Mobile::CameraStereo> m_stereo;
  float m_viewAspect;
  float m_fov;
  float m_aspect = 0.0f;
  float m_near = 1.0f;
  float m_far = 6000.0f;
};
