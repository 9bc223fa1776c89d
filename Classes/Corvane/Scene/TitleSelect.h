#pragma once

#include <memory>

#include "Scene/SceneBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Manager;
}
namespace Scene {

// The first title scene: its one menu runs the save check, the logos, the start notice and the
// sign-in, then changes to the title.
class TitleSelect : public Vop::SceneBase {
public:
  static std::unique_ptr<Vop::SceneBase> Create();

  TitleSelect();
  ~TitleSelect() override;
  bool OnInitialize() override;
  void OnUpdate() override;

  Corvane::Menu::Manager* GetMenuManager() const { return m_manager.get(); }

private:
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
};

}  // namespace Scene
}  // namespace Corvane
