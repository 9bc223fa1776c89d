#pragma once

#include "Mobile/RenderNodeMobile.h"

class ColorToneManager;
class DofManager;
class ShadowMapManager;

namespace Corvane {
class MultiModel;
}
namespace Vop {
namespace Mobile {
class GfxModel;
namespace Base {
class CameraBase;
}
}  // namespace Mobile
}  // namespace Vop

// The root node of a 3D view: its models, custom monsters, lights and camera are attached
// here, and it holds the view's camera and post-effect managers so the parts of the view find
// them. None of these is owned; a null manager means the view has no such effect.
class GfxRenderRoot : public Vop::Mobile::RenderNodeMobile {
public:
  static constexpr float CAMERA_PARALLAX = 2.0f;
  static constexpr float CAMERA_DEPTHLEVEL = 100.0f;
  static constexpr float CAMERA_DEPTHRANGE = 0.5f;
  static constexpr int PARTICLE_MAX_EMISSION = 1000;
  static constexpr unsigned DEFAULT_CMDBUF_SIZE = 2097152;

  // The command buffer size has no effect: the engine records the drawing.
  explicit GfxRenderRoot(int commandBufferSize = static_cast<int>(DEFAULT_CMDBUF_SIZE));

  using Vop::Mobile::RenderNodeMobile::SetCamera;
  // Adds the framework camera's engine camera and keeps the pointer.
  void SetCamera(Vop::Mobile::Base::CameraBase* camera);
  Vop::Mobile::Base::CameraBase* GetCameraBase() const { return m_camera; }

  void SetShadowMapManager(ShadowMapManager* manager) { m_shadowMapManager = manager; }
  ShadowMapManager* GetShadowMapManager() const { return m_shadowMapManager; }
  void SetDofManager(DofManager* manager) { m_dofManager = manager; }
  DofManager* GetDofManager() const { return m_dofManager; }
  void SetColorToneManager(ColorToneManager* manager) { m_colorToneManager = manager; }
  ColorToneManager* GetColorToneManager() const { return m_colorToneManager; }

  // As Attach of a model.
  void AttachMulti(Corvane::MultiModel* model);
  // Takes the model out without clean-up; the detach callback runs even for a non-child.
  void DetachMulti(Corvane::MultiModel* model);

  // Drawing is the engine's: these do nothing.
  void OnRender() override {}
  virtual void Update() {}
  void OnRenderShadowMap() {}
  void OnRenderColorTone() {}
  void ResetSkeletalModelFlag() {}
  void AddCmdCacheModel(Vop::Mobile::GfxModel*) {}
  void RemoveCmdCacheModel(Vop::Mobile::GfxModel*) {}

private:
  Vop::Mobile::Base::CameraBase* m_camera = nullptr;
  ShadowMapManager* m_shadowMapManager = nullptr;
  DofManager* m_dofManager = nullptr;
  ColorToneManager* m_colorToneManager = nullptr;
};
