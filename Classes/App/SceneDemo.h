#pragma once

#include <memory>

#include "App/ScenePending.h"

// The event scene that plays a demo script on the field.
class SceneDemo : public ScenePending {
public:
  SceneDemo() : ScenePending("SceneDemo") {}
  static std::unique_ptr<Vop::SceneBase> Create() { return std::make_unique<SceneDemo>(); }
};
