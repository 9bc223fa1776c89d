#pragma once

#include <memory>

#include "Mobile/FileR.h"
#include "Mobile/MathType.h"
#include "Mobile/RenderNodeMobile.h"

namespace Vop {
namespace Mobile {
class LytCameraStereo;
namespace Base {
class CameraBase;
}
}  // namespace Mobile
}  // namespace Vop

// The lens flare of the field. It reads its layout file and counts its users (loads and
// set-ups); showing the flare has no visible effect. Nothing fills its singleton slot at
// start-up; whoever does hands it over, and shutdown deletes it.
class LensFlareManager {
public:
  LensFlareManager() = default;
  virtual ~LensFlareManager();
  LensFlareManager(const LensFlareManager&) = delete;
  LensFlareManager& operator=(const LensFlareManager&) = delete;

  void LoadResource();
  void StartLoadResource();
  // A read still pending is read again at once: reads complete on the main thread, so
  // waiting there would never end.
  void WaitLoadResource();
  void ReleaseResource();
  void ReleaseResource(bool force);

  void Initialize();
  void Finalize();
  void Finalize(bool force);

  void SetupResource() {}
  void CleanupResource() {}
  void Update() {}
  void SetVisible(bool) {}
  bool IsVisible() const { return false; }
  void SetAlpha(float) {}
  float GetAlpha() const { return 0.0f; }
  void SetScale(float) {}
  float GetScale() const { return 0.0f; }

  int GetLoadCount() const { return m_loadCount; }
  int GetSetupCount() const { return m_setupCount; }
  const Vop::Mobile::FileR* GetFile() const { return m_file.get(); }

private:
  void readFile(bool sync);
  void releaseFile();

  int m_loadCount = 0;
  int m_setupCount = 0;
  std::unique_ptr<Vop::Mobile::FileR> m_file;
};

// A render node for the lens flare; it draws nothing.
class RenderLensFlare : public Vop::Mobile::RenderNodeMobile {
public:
  RenderLensFlare(LensFlareManager& manager, Vop::Mobile::Base::CameraBase& camera,
                  Vop::Mobile::LytCameraStereo& layoutCamera, bool flag, int screenMode, const char* name);
  void OnRender() override {}

  const Vop::Mobile::Vector2& GetScale() const { return m_scale; }

private:
  [[maybe_unused]] LensFlareManager& m_manager;
  [[maybe_unused]] Vop::Mobile::Base::CameraBase& m_camera;
  [[maybe_unused]] Vop::Mobile::LytCameraStereo& m_layoutCamera;
  [[maybe_unused]] bool m_flag;
  Vop::Mobile::Vector2 m_scale;
};
