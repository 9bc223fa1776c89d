#pragma once

#include <optional>
#include <string>

#include "tovix2d/2d/Camera.h"
#include "tovix2d/2d/Layer.h"
#include "tovix2d/base/RefPtr.h"

namespace Vop {
namespace Mobile {

// An engine layer that is also a framework render node: the layers of the scene render tree
// and the 3D roots are instances of it. It draws nothing itself; the engine's scene graph
// draws its children through the cameras it was given.
class RenderNodeMobile : public tovix2d::Layer {
public:
  static tovix2d::RefPtr<RenderNodeMobile> Create();
  // The render-node name is not kept; the engine node's name is.
  static tovix2d::RefPtr<RenderNodeMobile> Create(const std::string& name);

  // Drawing is the engine's.
  virtual void Render() {}
  bool IsStereoFlag() const { return true; }
  void SetStereoFlag(bool) {}

  // Adds the camera as a child and spreads its flag (bit 0 aside) to this node's mask and to
  // the masks of every child and their descendants, each keeping its own bits.
  void SetCamera(tovix2d::Camera& camera);
  // The first child camera whose flag shares a bit with `flags`.
  std::optional<tovix2d::Camera*> GetCamera(unsigned short flags) const;
};

}  // namespace Mobile
}  // namespace Vop
