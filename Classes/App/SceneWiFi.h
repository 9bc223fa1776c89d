#pragma once

#include <memory>

#include "App/ScenePending.h"

// The local wireless battle scenes.
class SceneWiFiTop : public ScenePending {
public:
  SceneWiFiTop();
  static std::unique_ptr<Vop::SceneBase> Create() { return std::make_unique<SceneWiFiTop>(); }
};

class SceneWiFiBattleFriend : public ScenePending {
public:
  SceneWiFiBattleFriend();
  static std::unique_ptr<Vop::SceneBase> Create() { return std::make_unique<SceneWiFiBattleFriend>(); }
};
