#pragma once

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Tovix2dEx {

// Takes a node's place in its parent and holds it as its only child, so that touches on the
// node's area that the node's own listeners leave alone never reach what lies behind it.
// It shows and hides with the node.
class InvalidateTouchBehindNode : public tovix2d::Node {
public:
  static tovix2d::RefPtr<InvalidateTouchBehindNode> create(tovix2d::Node& target);

protected:
  InvalidateTouchBehindNode() = default;
};

}  // namespace Tovix2dEx
