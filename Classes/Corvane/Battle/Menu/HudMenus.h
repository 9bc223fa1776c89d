/*
 * Forwards the battle view's menu calls to a menu manager that it retains. It keeps no state
 * beyond that reference, so the count and the order of the menus are the manager's own. `wrap`
 * turns a null manager into a null port, because the forwarding methods dereference the manager
 * unchecked.
 */
#pragma once

#include <memory>
#include <utility>

#include "BattleView/BattleMenuPort.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Manager.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Battle {
namespace Menu {

// The battle view's menu port over a menu manager, which it holds.
class HudMenus final : public BattleMenuPort {
public:
  explicit HudMenus(tovix2d::RefPtr<Corvane::Menu::Manager> manager) : m_manager(std::move(manager)) {}
  // None for no manager.
  static std::unique_ptr<BattleMenuPort> wrap(tovix2d::RefPtr<Corvane::Menu::Manager> manager) {
    if (!manager) return nullptr;
    return std::make_unique<HudMenus>(std::move(manager));
  }

  Corvane::Menu::Manager* manager() const override { return m_manager.get(); }
  void push(const tovix2d::RefPtr<tovix2d::Node>& menu) override {
    // The manager is given menu bases, so a null node or one of another type is dropped silently
    // here.
    if (auto* m = dynamic_cast<Corvane::Menu::Base*>(menu.get())) m_manager->push(m);
  }
  void update() override { m_manager->update(); }
  void popAll() override { m_manager->popAll(); }
  int count() const override { return m_manager->getMenuCount(); }
  tovix2d::Node* menu(int index) const override { return m_manager->getMenu(index); }
  tovix2d::Node* layer() const override { return m_manager->getParent(); }
  void detach() override { m_manager->removeFromParent(); }

private:
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
};

}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
