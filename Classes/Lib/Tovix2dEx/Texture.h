#pragma once

#include <memory>
#include <string>

#include "AsyncResource.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/renderer/Texture2D.h"

namespace Tovix2dEx {

// An engine texture decoded by the engine's asynchronous image loader; loading until the
// engine's completion runs on the main thread.
class Texture : public AsyncResource<tovix2d::RefPtr<tovix2d::Texture2D>> {};

// By the full path the engine's file utilities give for the name; a name that does not
// resolve raises and caches nothing. A texture already in the engine's cache is loaded when
// this returns.
std::shared_ptr<Texture> sharedTexture(const std::string& name);

}  // namespace Tovix2dEx
