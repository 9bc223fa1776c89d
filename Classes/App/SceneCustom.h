#pragma once

#include <memory>

#include "App/ScenePending.h"

// The custom monster maker that the field selects.
class SceneCustom : public ScenePending {
public:
  SceneCustom() : ScenePending("SceneCustom") {}
  static std::unique_ptr<Vop::SceneBase> Create() { return std::make_unique<SceneCustom>(); }
  // Lowers the kept monster's parameters to its kind's maxima.
  static void CheckCustomMonsterParamMax(unsigned uid);
};
