#pragma once

#include <memory>

#include "Scene/SceneBase.h"
#include "tovix2d/base/RefPtr.h"

class MenuManager;
namespace Corvane {
namespace Menu {
class Manager;
}
}  // namespace Corvane

// The base of the local wireless scenes. The wireless context and the player's data set aside
// outlive these scenes while the context's suspend flag is set (into a battle and back); a
// scene that ends with the flag clear puts the player's data back and ends the context.
class SceneWiFiCommunication : public Vop::SceneBase {
public:
  SceneWiFiCommunication();
  ~SceneWiFiCommunication() override;
  bool OnInitialize() override;
  void OnUpdate() override;

  Corvane::Menu::Manager* menuManager() const { return m_manager.get(); }

private:
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
};

// The online battle top.
class SceneWiFiTop : public SceneWiFiCommunication {
public:
  static std::unique_ptr<Vop::SceneBase> Create() { return std::make_unique<SceneWiFiTop>(); }

  SceneWiFiTop();
  bool OnInitialize() override;
};

// The linked battles on the older menus: against a chosen friend, and against anybody.
class SceneWiFiBattleFriend : public Vop::SceneBase {
public:
  static std::unique_ptr<Vop::SceneBase> Create() { return std::make_unique<SceneWiFiBattleFriend>(); }

  SceneWiFiBattleFriend();
  ~SceneWiFiBattleFriend() override;
  bool OnInitialize() override;
  void OnUpdate() override;

  // The upper menu shown after a battle with this finish mode; -1 for none.
  static int UpperMenuAfterBattle(int finishMode);

private:
  MenuManager* m_menuManager;
  bool m_done = false;
};

class SceneWiFiBattleAnybody : public Vop::SceneBase {
public:
  SceneWiFiBattleAnybody();
  ~SceneWiFiBattleAnybody() override;
  bool OnInitialize() override;
  void OnUpdate() override;

private:
  MenuManager* m_menuManager;
  bool m_done = false;
};
