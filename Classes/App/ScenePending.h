#pragma once

#include <memory>

#include "Scene/SceneBase.h"

// Scenes whose screens (wireless battles, free battle, event demos, the custom monster maker)
// are not built yet: each keeps the return scene it sets for battles and then goes back to
// the field rather than stall.
class ScenePending : public Vop::SceneBase {
public:
  explicit ScenePending(const char* name) : m_name(name) {}
  bool OnInitialize() override { return true; }
  void OnUpdate() override;

private:
  const char* m_name;
  bool m_left = false;
};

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

class SceneVirtualBattle : public ScenePending {
public:
  SceneVirtualBattle();
  static std::unique_ptr<Vop::SceneBase> Create() { return std::make_unique<SceneVirtualBattle>(); }
};

class SceneDemo : public ScenePending {
public:
  SceneDemo() : ScenePending("SceneDemo") {}
  static std::unique_ptr<Vop::SceneBase> Create() { return std::make_unique<SceneDemo>(); }
};

class SceneCustom : public ScenePending {
public:
  SceneCustom() : ScenePending("SceneCustom") {}
  static std::unique_ptr<Vop::SceneBase> Create() { return std::make_unique<SceneCustom>(); }
  // Lowers the kept monster's parameters to its kind's maxima.
  static void CheckCustomMonsterParamMax(unsigned uid);
};
