#pragma once

namespace Vop {
namespace Mobile {

// The framework's graphics object. Nothing in the game creates it, so Get answers none for the
// whole run; the operations the frame needs work without an instance.
class Graphics {
public:
  Graphics() = default;
  virtual ~Graphics() = default;
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  static Graphics* Get();
  // Deletes the graphics object if one exists.
  static void Finalize();
  // The per-frame reset of the 3D render target; the engine keeps no target between frames.
  static void ResetRenderTarget();
};

}  // namespace Mobile
}  // namespace Vop
