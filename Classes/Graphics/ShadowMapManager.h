#pragma once

namespace Vop {
namespace Mobile {
class ModelBasic;
}
}  // namespace Vop

class ShadowCamera;

// Runs the game's one shadow map (the shared shadow mapping). The first Initialize makes it
// with a use count of 2: one use plus a hold that keeps the map between views, so one
// Initialize and one Finalize leave it in place. Nothing is made in the low-spec mode.
class ShadowMapManager {
public:
  ShadowMapManager() = default;
  virtual ~ShadowMapManager();
  ShadowMapManager(const ShadowMapManager&) = delete;
  ShadowMapManager& operator=(const ShadowMapManager&) = delete;

  void Initialize(bool highQuality);
  void create(bool highQuality);
  void Finalize();
  void Finalize(bool force);
  // Destroys the shared map; the use count stays.
  void destroy();

  void changeQualityToHigh() { m_highQuality = true; }
  void changeQualityToLow() { m_highQuality = false; }
  void changeQuality(bool high) { m_highQuality = high; }
  bool IsHighQuality() const { return m_highQuality; }

  void SetShadowCamera(ShadowCamera* camera) { m_camera = camera; }
  ShadowCamera* GetShadowCamera() const { return m_camera; }
  void SetEnable(bool) {}
  bool IsEnable() const { return false; }

  // A model that already has a user object is left alone.
  void AddShadowReceiver(Vop::Mobile::ModelBasic& model);
  void RemoveShadowReceiver(Vop::Mobile::ModelBasic& model);

  int GetUseCount() const { return m_useCount; }

private:
  void destroyAndReset();

  int m_useCount = 0;
  ShadowCamera* m_camera = nullptr;
  bool m_highQuality = false;
};
