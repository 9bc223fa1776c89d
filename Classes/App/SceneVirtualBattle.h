#pragma once

#include <cstdint>
#include <memory>

#include "Scene/SceneBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Manager;
}
}  // namespace Corvane

// The free battle between the player's own parties. The scene is deleted for each battle and
// made again afterwards; the free-battle data outlive it until the player leaves.
class SceneVirtualBattle : public Vop::SceneBase {
public:
  enum eStep : int32_t { eStep_Top = 0, eStep_Result = 1, eStep_Leave = 2 };

  static std::unique_ptr<Vop::SceneBase> Create() { return std::make_unique<SceneVirtualBattle>(); }

  SceneVirtualBattle();
  ~SceneVirtualBattle() override;
  bool OnInitialize() override;
  void OnUpdate() override;

  void openFreeBattleTopMenu(bool returning);

  int32_t step() const { return m_step; }
  Corvane::Menu::Manager* menuManager() const { return m_manager.get(); }

private:
  int32_t m_step = eStep_Top;
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
};
