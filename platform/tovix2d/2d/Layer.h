#pragma once

#include "tovix2d/2d/Node.h"

namespace tovix2d {

// A full-window node placed by its lower left corner; the usual parent of a screen's nodes.
class Layer : public Node {
public:
  static Layer* create();
  bool init() override;
};

}  // namespace tovix2d
