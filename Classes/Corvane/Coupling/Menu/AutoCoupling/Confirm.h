#pragma once

#include <memory>

#include "Scene/SceneBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Manager;
}
namespace Coupling {
namespace Menu {
namespace AutoCoupling {

// The scene the field leaves for to collect an automatic breeding; back to the field once its
// menus have closed.
class Confirm : public Vop::SceneBase {
public:
  static std::unique_ptr<Vop::SceneBase> Create();

  Confirm();
  ~Confirm() override;
  bool OnInitialize() override;
  void OnUpdate() override;

  Corvane::Menu::Manager* getMenuManager() const { return m_manager.get(); }

private:
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
};

}  // namespace AutoCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
