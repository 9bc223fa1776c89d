#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Base/RenderNode.h"
#include "tovix2d/2d/Camera.h"
#include "tovix2d/2d/Layer.h"
#include "tovix2d/3d/Sprite3D.h"
#include "tovix2d/base/RefPtr.h"

namespace Vop {
namespace Mobile {

class ModelBasic;
namespace Base {
class CameraBase;
}

// An engine layer that is also a framework render node: the layers of the scene render tree
// and the 3D roots are instances of it. It draws nothing itself; the engine's scene graph
// draws its children through the cameras it holds. Attached models pick up those cameras'
// flags, and every attached or detached 3D sprite is handed to the node's callbacks.
class RenderNodeMobile : public tovix2d::Layer, public Vop::RenderNode {
public:
  using Callback = std::function<void(Vop::RenderNode&, tovix2d::Sprite3D&)>;

  static tovix2d::RefPtr<RenderNodeMobile> Create();
  // The render-node name is not kept; the engine node's name is.
  static tovix2d::RefPtr<RenderNodeMobile> Create(const std::string& name);

  explicit RenderNodeMobile(const char* name = "");
  ~RenderNodeMobile() override;

  virtual void Attach(ModelBasic* model);
  // Takes the model out without stopping its actions and timers.
  virtual void Detach(ModelBasic* model);
  // Only for a model that is a direct child of this node.
  virtual void CallAttachCallback(tovix2d::Node* node);
  virtual void CallDetachCallback(tovix2d::Node* node);
  virtual void Attach(RenderNodeMobile&) {}
  virtual void Detach(RenderNodeMobile&) {}
  // Drawing is the engine's: neither this node's nor its children's OnRender runs.
  void Render() override {}

  bool IsStereoFlag() const { return true; }
  void SetStereoFlag(bool) {}

  // Adds the camera as a child and spreads its flag (bit 0 aside) to this node's mask and to
  // the masks of every child and their descendants, each keeping its own bits.
  void SetCamera(tovix2d::Camera& camera);
  void SetCamera(Base::CameraBase* camera);
  // The first child camera whose flag shares a bit with `flags`.
  std::optional<tovix2d::Camera*> GetCamera(unsigned short flags) const;

  // With apply, the old detach callback first sees every 3D sprite child, then the new
  // attach callback does.
  void SetAttachAndDetachCallback(Callback attach, Callback detach, bool apply);
  bool HasAttachCallback() const { return static_cast<bool>(m_attach); }
  bool HasDetachCallback() const { return static_cast<bool>(m_detach); }

private:
  struct Impl;

  Callback m_attach;
  Callback m_detach;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace Mobile
}  // namespace Vop
