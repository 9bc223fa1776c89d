#pragma once

#include <optional>

#include "Mobile/MathType.h"

// The light's orthographic camera over the shared shadow map: an updater places it from a
// focus and a direction each frame, and UpdateCameraMatrix moves the light camera there.
class ShadowCamera {
public:
  class CameraUpdater {
  public:
    virtual ~CameraUpdater() = default;
    virtual void Update(ShadowCamera* camera) = 0;
  };

  // Looks from the focus plus offsets back along the direction, `m_distance` away.
  class DefaultCameraUpdater : public CameraUpdater {
  public:
    void Update(ShadowCamera* camera) override;

    Vop::Mobile::Vector3 m_offset{0.0f, 0.0f, 0.0f};
    Vop::Mobile::Vector3 m_size_scale{0.0f, 0.0f, 0.0f};
    Vop::Mobile::Vector3 m_focus{0.0f, 0.0f, 0.0f};
    Vop::Mobile::Vector3 m_direction{0.0f, -1.0f, 0.0f};
    Vop::Mobile::Vector3 m_up{0.0f, 0.0f, 1.0f};
    float m_distance = 10.0f;
  };

  // The vectors are not kept: the first Update places the camera.
  ShadowCamera(const Vop::Mobile::Vector3& eye, const Vop::Mobile::Vector3& target, const Vop::Mobile::Vector3& up,
               float nearPlane, float farPlane, float size);
  virtual ~ShadowCamera() = default;
  ShadowCamera(const ShadowCamera&) = delete;
  ShadowCamera& operator=(const ShadowCamera&) = delete;

  // A plane not given keeps the light camera's current one.
  void UpdateProjection(float size, std::optional<float> nearPlane = std::nullopt,
                        std::optional<float> farPlane = std::nullopt);
  void UpdateProjection();
  void Update();
  void UpdateCameraMatrix();
  void SetColor(float r, float g, float b);

  DefaultCameraUpdater& GetDefaultUpdater() { return m_default_updater; }

  CameraUpdater* m_updater = nullptr;
  DefaultCameraUpdater m_default_updater;
  Vop::Mobile::Vector3 m_position;
  Vop::Mobile::Vector3 m_target;
  Vop::Mobile::Vector3 m_up;
  float m_near = 0.0f;
  float m_far = 0.0f;
  float m_size = 0.0f;
  // How far the battle pushes the light's focus along z, by side (positive toward the allies).
  float m_offset_scale_z = 0.0f;
};
