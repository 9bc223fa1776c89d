#pragma once

#include <cstdint>

#include "Base/CallRecorder.h"

// The camera of the field. Without a 3D view it keeps its mode and nothing else.
class FieldCamera {
public:
  FieldCamera() = default;
  FieldCamera(const FieldCamera&) = delete;
  FieldCamera& operator=(const FieldCamera&) = delete;

  void SetCameraMode(int32_t mode) { m_mode = mode; }
  int32_t GetCameraMode() const { return m_mode; }
  void resetCameraForTitle() { Vop::CallRecorder::record("FieldCamera::resetCameraForTitle"); }

private:
  int32_t m_mode = 0;
};
