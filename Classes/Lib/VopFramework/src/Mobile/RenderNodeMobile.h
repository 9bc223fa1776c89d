#pragma once

#include <string>

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Vop {
namespace Mobile {

// An engine node that is also a framework render node: the layers of the scene render tree
// are instances of it. Headless, it draws through the engine like any node.
class RenderNodeMobile : public tovix2d::Node {
public:
  static tovix2d::RefPtr<RenderNodeMobile> Create();
  static tovix2d::RefPtr<RenderNodeMobile> Create(const std::string& name);
};

}  // namespace Mobile
}  // namespace Vop
