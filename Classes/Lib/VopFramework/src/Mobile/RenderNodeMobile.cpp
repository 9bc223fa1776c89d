/*
 * Keeps camera masks and sprite callbacks in step with a layer's child list. Cameras and models
 * may come in either order: Attach gathers the flags of cameras already present, and SetCamera
 * spreads a new camera's flag to children already present. The callbacks run synchronously inside
 * the calls that change the tree or replace the callbacks.
 */
#include "Mobile/RenderNodeMobile.h"

#include <vector>

#include "Mobile/Animation/Camera.h"
#include "Mobile/ModelBasic.h"

namespace Vop {
namespace Mobile {

struct RenderNodeMobile::Impl {};

// The render-node name is never stored.
RenderNodeMobile::RenderNodeMobile(const char*) : Vop::RenderNode(""), m_impl(std::make_unique<Impl>()) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
RenderNodeMobile::~RenderNodeMobile() = default;

// Held by the caller alone (not autoreleased), so a layer taken out of the tree goes at once.
tovix2d::RefPtr<RenderNodeMobile> RenderNodeMobile::Create() {
  tovix2d::RefPtr<RenderNodeMobile> node = tovix2d::adoptRef(new RenderNodeMobile(""));
  return node->init() ? node : nullptr;
}

tovix2d::RefPtr<RenderNodeMobile> RenderNodeMobile::Create(const std::string& name) {
  tovix2d::RefPtr<RenderNodeMobile> node = Create();
  if (node) node->setName(name);
  return node;
}

void RenderNodeMobile::Attach(ModelBasic* model) {
  if (model == nullptr) return;
  // Collected flags are added to the model's own mask: cameras with flags 2 and 4 turn a mask of 1
  // into 7. Without a camera the mask stays as it was.
  unsigned short flags = 0;
  for (tovix2d::Node* child : getChildren()) {
    if (auto* camera = dynamic_cast<tovix2d::Camera*>(child)) flags |= camera->getCameraFlagBits();
  }
  addChild(model);
  if (flags != 0) model->setCameraMask(static_cast<unsigned short>(model->getCameraMask() | flags), true);
  if (m_attach) m_attach(*this, *model);
}

void RenderNodeMobile::Detach(ModelBasic* model) {
  if (model == nullptr) return;
  // Kept alive for the callback: the child list held the only reference.
  tovix2d::RefPtr<ModelBasic> keep(model);
  removeChild(model, false);
  // Runs after removal, so the callback no longer finds this node as the model's parent; in
  // CallDetachCallback it still does.
  if (m_detach) m_detach(*this, *model);
}

void RenderNodeMobile::CallAttachCallback(tovix2d::Node* node) {
  auto* model = dynamic_cast<ModelBasic*>(node);
  if (model == nullptr || model->getParent() != this) return;
  if (m_attach) m_attach(*this, *model);
}

void RenderNodeMobile::CallDetachCallback(tovix2d::Node* node) {
  auto* model = dynamic_cast<ModelBasic*>(node);
  if (model == nullptr || model->getParent() != this) return;
  if (m_detach) m_detach(*this, *model);
}

void RenderNodeMobile::SetCamera(tovix2d::Camera& camera) {
  addChild(&camera);
  // Bit 0 is dropped from this node only: mask 1 with camera flag 2 gives 2, while a child with
  // mask 1 ends at 3.
  const unsigned short mask =
      static_cast<unsigned short>((getCameraMask() | camera.getCameraFlagBits()) & ~static_cast<unsigned short>(1));
  // Not applied deeply, since that would overwrite the children's own bits before the loop below
  // merges them.
  setCameraMask(mask, false);
  for (tovix2d::Node* child : getChildren()) {
    child->setCameraMask(static_cast<unsigned short>(child->getCameraMask() | mask), true);
  }
}

void RenderNodeMobile::SetCamera(Base::CameraBase* camera) {
  if (camera == nullptr || camera->GetEngineCamera() == nullptr) return;
  SetCamera(*camera->GetEngineCamera());
}

std::optional<tovix2d::Camera*> RenderNodeMobile::GetCamera(unsigned short flags) const {
  for (tovix2d::Node* child : getChildren()) {
    auto* camera = dynamic_cast<tovix2d::Camera*>(child);
    if (camera && (camera->getCameraFlagBits() & flags) != 0) return camera;
  }
  return std::nullopt;
}

void RenderNodeMobile::SetAttachAndDetachCallback(Callback attach, Callback detach, bool apply) {
  // A copy: a callback may change the child list.
  std::vector<tovix2d::RefPtr<tovix2d::Sprite3D>> sprites;
  for (tovix2d::Node* child : getChildren()) {
    if (auto* sprite = dynamic_cast<tovix2d::Sprite3D*>(child)) sprites.emplace_back(sprite);
  }
  // The old detach callback must run before it is replaced below; both passes use the same list,
  // even if a callback changes the children.
  if (m_detach && apply) {
    for (auto& s : sprites) m_detach(*this, *s);
  }
  m_attach = std::move(attach);
  m_detach = std::move(detach);
  if (m_attach && apply) {
    for (auto& s : sprites) m_attach(*this, *s);
  }
}

}  // namespace Mobile
}  // namespace Vop
