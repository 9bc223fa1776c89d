#pragma once

#include <memory>
#include <string>

#include "AsyncResource.h"
#include "tovix2d/base/Data.h"

namespace Tovix2dEx {

// The whole content of a file, read on the calling thread: loaded or failed when
// sharedBinaryFile returns.
class BinaryFile : public AsyncResource<const tovix2d::Data&> {
public:
  // Blocks until the load has ended.
  virtual void wait() const = 0;
};

// By the full path the engine's file utilities give for the name; a name that does not
// resolve raises and caches nothing. An empty or unreadable file is a failed resource.
std::shared_ptr<BinaryFile> sharedBinaryFile(const std::string& name);

}  // namespace Tovix2dEx
