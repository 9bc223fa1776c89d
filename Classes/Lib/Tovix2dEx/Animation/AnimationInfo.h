#pragma once

#include <vector>

#include "Tovix2dEx/Animation/AnimationClip.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace creator {

// The clips of one animated node of a scene tree, as the reader registers them.
struct AnimationInfo {
  // Played on load when playOnLoad is set; one of clips, or none.
  tovix2d::RefPtr<AnimationClip> defaultClip;
  // In scene-file order.
  std::vector<tovix2d::RefPtr<AnimationClip>> clips;
  bool playOnLoad = false;
  tovix2d::RefPtr<tovix2d::Node> target;
};

}  // namespace creator
