#pragma once

#include "Mobile/RenderNodeMobile.h"
#include "Tovix2dEx/RenderTextureHistory.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Geometry.h"

namespace Vop {
namespace Mobile {
namespace Base {
class CameraBase;
}
}  // namespace Mobile
}  // namespace Vop

// Keeps the game's one render-texture history: the 3D view rendered into two textures in
// turn, the newest shown by a sprite in the 2D layer, the one before laid over it to blur
// motion. The depth of field takes its source from the same history.
class BlurManager {
public:
  BlurManager();
  virtual ~BlurManager();
  BlurManager(const BlurManager&) = delete;
  BlurManager& operator=(const BlurManager&) = delete;

  // For the 3D viewport and the visible 3D rectangle.
  void Initialize(Vop::Mobile::Base::CameraBase& camera);
  // For the whole screen.
  void resetRenderTextureForTitle(Vop::Mobile::Base::CameraBase& camera);
  // Keeps the history only for the same size and engine camera; places its sprite over
  // `visible` either way.
  void initializeImpl(Vop::Mobile::Base::CameraBase& camera, const tovix2d::Rect& viewport, tovix2d::Rect visible);

  // Lays the previous frame over the current one at 90 %.
  void SetEnable(bool on);
  bool IsEnable() const;
  void ClearTexture() {}
  void SetCurrentTexture(int) {}
  void Finalize();

  Tovix2dEx::RenderTextureHistory* GetRenderTextureHistory() const { return m_history.get(); }

private:
  tovix2d::RefPtr<Tovix2dEx::RenderTextureHistory> m_history;
};

// A render node over the blur manager; the engine draws the blur itself.
class RenderBlur : public Vop::Mobile::RenderNodeMobile {
public:
  RenderBlur(BlurManager& manager, bool flag, const char* name);
  void OnRender() override;

private:
  BlurManager& m_manager;
  [[maybe_unused]] bool m_flag;
};
