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

}  // namespace Mobile
}  // namespace Vop
