#include "Mobile/RenderNodeMobile.h"

namespace Vop {
namespace Mobile {

// Held by the caller alone (not autoreleased), so a layer taken out of the tree goes at once.
tovix2d::RefPtr<RenderNodeMobile> RenderNodeMobile::Create() {
  tovix2d::RefPtr<RenderNodeMobile> node = tovix2d::adoptRef(new RenderNodeMobile());
  return node->init() ? node : nullptr;
}

tovix2d::RefPtr<RenderNodeMobile> RenderNodeMobile::Create(const std::string& name) {
  tovix2d::RefPtr<RenderNodeMobile> node = Create();
  if (node) node->setName(name);
  return node;
}

void RenderNodeMobile::SetCamera(tovix2d::Camera& camera) {
  addChild(&camera);
  const unsigned short mask =
      static_cast<unsigned short>((getCameraMask() | camera.getCameraFlagBits()) & ~static_cast<unsigned short>(1));
  setCameraMask(mask, false);
  for (tovix2d::Node* child : getChildren()) {
    child->setCameraMask(static_cast<unsigned short>(child->getCameraMask() | mask), true);
  }
}

std::optional<tovix2d::Camera*> RenderNodeMobile::GetCamera(unsigned short flags) const {
  for (tovix2d::Node* child : getChildren()) {
    auto* camera = dynamic_cast<tovix2d::Camera*>(child);
    if (camera && (camera->getCameraFlagBits() & flags) != 0) return camera;
  }
  return std::nullopt;
}

}  // namespace Mobile
}  // namespace Vop
