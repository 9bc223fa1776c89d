#pragma once

#include <memory>

#include "Corvane/Menu/Manager.h"
#include "Scene/SceneBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Scene {

// The staff roll as a scene of its own: one menu stack on the HUD layer holding the roll.
class StaffRoll : public Vop::SceneBase {
public:
  static std::unique_ptr<Vop::SceneBase> Create();
  ~StaffRoll() override;

  bool OnInitialize() override;
  void OnUpdate() override;

  Corvane::Menu::Manager* menuManager() const { return m_manager.get(); }

private:
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
};

}  // namespace Scene
}  // namespace Corvane
