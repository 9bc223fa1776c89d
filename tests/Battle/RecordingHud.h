#pragma once

#include <memory>
#include <vector>

#include "Battle/BtlCine.h"
#include "BattleView/BattleMain.h"
#include "Corvane/Battle/Menu/MainHud.h"
#include "Corvane/Battle/Menu/Object/On3D.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Manager.h"

namespace testhud {

// The command menus' main screen as far as the engine sees it: a menu with the HUD.
class CommandRoot : public Corvane::Menu::Base, public Corvane::Battle::Menu::MainHud {
public:
  std::shared_ptr<Corvane::Battle::Menu::Object::On3D> getOn3D() override { return hud; }
  std::shared_ptr<Corvane::Battle::Menu::Object::On3D> hud = Corvane::Battle::Menu::Object::On3D::create();
};

// Any other screen (the result, a status window).
class OtherMenu : public Corvane::Menu::Base {};

// A plain stack of menus, the last pushed on top.
class MenuStack : public Corvane::Menu::Manager {
public:
  void push(tovix2d::RefPtr<Corvane::Menu::Base> menu) override { m_menus.push_back(std::move(menu)); }
  int32_t update() override { return 0; }
  Corvane::Menu::Base* getMenu(int32_t index) const override {
    return index >= 0 && index < getMenuCount() ? m_menus[static_cast<std::size_t>(index)].get() : nullptr;
  }
  Corvane::Menu::Base* findMenu(int32_t) const override { return nullptr; }
  void pop() override {
    if (!m_menus.empty()) m_menus.pop_back();
  }
  void popAll() override { m_menus.clear(); }
  int32_t getMenuCount() const override { return static_cast<int32_t>(m_menus.size()); }
  int32_t getState() const override { return 0; }
  tovix2d::Node* getBlockLayer() const override { return nullptr; }

private:
  std::vector<tovix2d::RefPtr<Corvane::Menu::Base>> m_menus;
};

// A battle view (not set up) whose menu stack holds the command root with its HUD on top.
struct Hud {
  Hud() {
    stack = tovix2d::adoptRef(new MenuStack());
    root = tovix2d::adoptRef(new CommandRoot());
    stack->push(root);
    BattleMain::Services s;
    s.menuMan = stack.get();
    view = std::make_unique<BattleMain>();
    view->SetServices(s);
  }
  // The engine lets go of the HUD it fetched.
  ~Hud() { BtlCine_Term(); }
  Hud(const Hud&) = delete;
  Hud& operator=(const Hud&) = delete;
  Corvane::Battle::Menu::Object::On3D& on3D() const { return *root->hud; }

  tovix2d::RefPtr<MenuStack> stack;
  tovix2d::RefPtr<CommandRoot> root;
  std::unique_ptr<BattleMain> view;
};

}  // namespace testhud
