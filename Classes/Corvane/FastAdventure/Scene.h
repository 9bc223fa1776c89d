#pragma once

#include <cstdint>
#include <memory>

#include "Scene/SceneBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Manager;
}
namespace FastAdventure {
namespace Menu {
class Main;
}

// The scene a scenario skip plays in, after the warp to the target: it fades in, runs the
// sequence menu, and when that has closed returns the hero home and goes back to the field.
class Scene : public Vop::SceneBase {
public:
  enum eState : int32_t {
    eState_None = 0,
    eState_WaitFades = 1,
    eState_FadeIn = 2,
    eState_Menu = 3,
    eState_ReturnHome = 4,
    eState_End = 5,
  };

  static std::unique_ptr<Vop::SceneBase> Create();
  // On a map of category 7 with event bit flag 1281 set.
  static bool isUsableFastAdventure();

  Scene();
  ~Scene() override;
  bool OnInitialize() override;
  void OnUpdate() override;

  eState state() const { return m_state; }
  Menu::Main* menu() const { return m_menu.get(); }
  Corvane::Menu::Manager* menuManager() const { return m_manager.get(); }

private:
  tovix2d::RefPtr<Menu::Main> m_menu;
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
  eState m_state = eState_None;
};

}  // namespace FastAdventure
}  // namespace Corvane
