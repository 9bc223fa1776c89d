#pragma once

#include <memory>

#include "Scene/SceneBase.h"

// The battle: runs the battle scene object and, once it ends, goes to the return scene.
class SceneBattle : public Vop::SceneBase {
public:
  ~SceneBattle() override;
  bool OnInitialize() override;
  void OnUpdate() override;

  // The change after a battle with this return scene.
  static void ChangeByReturnScene(int scene);
};

std::unique_ptr<Vop::SceneBase> new_SceneBattle();
