#pragma once

#include <memory>

namespace Vop {
namespace Mobile {

// The framework's device-level graphics object. The engine owns the display, so its frame
// operations do nothing; nothing in the game calls Initialize, so Get answers none for the
// whole run, and the operations the frame needs work without an instance.
class Graphics {
public:
  Graphics();
  virtual ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // Makes a new instance current (the previous one goes); true.
  static bool Initialize();
  static Graphics* Get();
  // Deletes the graphics object if one exists.
  static void Finalize();
  // The per-frame reset of the 3D render target; the engine keeps no target between frames.
  static void ResetRenderTarget();
  static void WaitVSync() {}
  static void ResetViewport() {}
  // Scale factors of a transfer mode: 2 and 2 for mode 2, 1 and 2 for mode 1, else 1 and 1;
  // a missing pointer is skipped.
  static void GetTransModeScale(int mode, int* first, int* second);

  void SetVSyncCount(int n) { m_vsyncCount = n; }
  int VSyncCount() const { return m_vsyncCount; }

private:
  int m_vsyncCount = 1;
};

}  // namespace Mobile
}  // namespace Vop
