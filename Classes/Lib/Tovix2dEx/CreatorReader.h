#pragma once

#include <memory>
#include <string>

#include "tovix2d/2d/Node.h"

namespace creator {
class AnimationManager;
}

namespace Tovix2dEx {

// The reader of one scene file, shared by every node base built from that file while any of
// them is alive; the file is read again once none is.
class CreatorReader {
public:
  virtual ~CreatorReader() = default;
  // The root of a new tree whose clips go to `anim`. A file that could not be loaded is a
  // run-time error here.
  virtual tovix2d::Node& createTree(creator::AnimationManager& anim) = 0;

  static std::shared_ptr<CreatorReader> sharedOrNew(const std::string& fileName);
};

}  // namespace Tovix2dEx
