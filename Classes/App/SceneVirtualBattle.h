#pragma once

#include <memory>

#include "App/ScenePending.h"

// The free battle between the player's own parties.
class SceneVirtualBattle : public ScenePending {
public:
  SceneVirtualBattle();
  static std::unique_ptr<Vop::SceneBase> Create() { return std::make_unique<SceneVirtualBattle>(); }
};
