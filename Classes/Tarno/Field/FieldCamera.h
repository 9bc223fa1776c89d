#pragma once

#include <cstdint>
#include <memory>

#include "Base/CallRecorder.h"
#include "Mobile/Animation/Camera.h"

// The camera of the field. Without a 3D view it keeps its mode and the stereo camera whose base
// camera the title hands to the blur.
class FieldCamera {
public:
  FieldCamera() = default;
  FieldCamera(const FieldCamera&) = delete;
  FieldCamera& operator=(const FieldCamera&) = delete;

  void SetCameraMode(int32_t mode) { m_mode = mode; }
  int32_t GetCameraMode() const { return m_mode; }
  void resetCameraForTitle() { Vop::CallRecorder::record("FieldCamera::resetCameraForTitle"); }
  Vop::Mobile::CameraStereo* GetCameraStereo() const { return m_camera.get(); }
  // The camera's turn around the player, radians.
  float GetAngle() const { return mAngle; }

  float mAngle = 0.0f;

private:
  int32_t m_mode = 0;
  std::unique_ptr<Vop::Mobile::CameraStereo> m_camera = std::make_unique<Vop::Mobile::CameraStereo>();
};
