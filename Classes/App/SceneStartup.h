#pragma once

#include <memory>

#include "Scene/SceneBase.h"

// The first managed scene: in its first frame it resets the game state to a new game and asks
// for the title, which follows two frames later.
class SceneStartup : public Vop::SceneBase {
public:
  static std::unique_ptr<Vop::SceneBase> Create();
  static void Terminate();

  bool OnInitialize() override;
  void OnUpdate() override;
};
