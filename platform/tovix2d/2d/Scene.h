#pragma once

#include "tovix2d/2d/Node.h"

namespace tovix2d {

// The root of a running tree: the size of the window, anchored in its middle, placed by its
// lower left corner.
class Scene : public Node {
public:
  static Scene* create();
  static Scene* createWithSize(const Size& size);

  bool init() override;
  virtual bool initWithSize(const Size& size);
};

}  // namespace tovix2d
