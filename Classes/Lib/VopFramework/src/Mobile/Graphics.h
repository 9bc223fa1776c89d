#pragma once

#include <memory>

namespace Vop {
class Timer;
namespace Mobile {

// The primitive shader; nothing in the game sets or reads one.
class Shader;

// The framework's device-level graphics object. The engine owns the display, so its frame
// operations do nothing; nothing in the game calls Initialize, so Get answers none for the
// whole run, and the operations the frame needs work without an instance.
class Graphics {
public:
  class Impl;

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
  static void InitLayout(const wchar_t*) {}
  static void SetLayoutDrawState(int, int) {}
  // Scale factors of a transfer mode: 2 and 2 for mode 2, 1 and 2 for mode 1, else 1 and 1;
  // a missing pointer is skipped.
  static void GetTransModeScale(int mode, int* first, int* second);

  void SetPrimitiveShader(Shader* shader);
  Shader* GetPrimitiveShader() const;
  void SetVSyncCount(int n);
  int VSyncCount() const;
  // The performance timer (the first of the three frame timers).
  Vop::Timer& Perf();

private:
  std::unique_ptr<Impl> mImpl;
};

}  // namespace Mobile
}  // namespace Vop
