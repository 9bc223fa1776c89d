/*
 * Fills two battle hooks during static initialisation; both search the battle view's menu manager
 * afresh at each call and treat a missing view or manager as no menu.
 */
#include "Corvane/Battle/Menu/MainHud.h"

#include "Battle/BattleHooks.h"
#include "BattleView/BattleMain.h"
#include "Corvane/Battle/Menu/Object/On3D.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Manager.h"

Corvane::Battle::Menu::MainHud::~MainHud() = default;

namespace {

Corvane::Menu::Manager* battleMenus() {
  const BattleMain* view = BattleMain::GetInstance();
  return view != nullptr ? view->getMenuMan() : nullptr;
}

// Filled as the command screen's type comes to be, so that whatever shows it has the battle
// find its HUD.
[[maybe_unused]] const bool g_battleHooksFilled = [] {
  g_battleHooks.commandHud = []() -> std::shared_ptr<BtlHud> {
    Corvane::Menu::Manager* menus = battleMenus();
    if (menus == nullptr || menus->getMenuCount() <= 0) return nullptr;
    // Only the top menu is tried: of three menus that is index 2, even if a MainHud lies below it.
    auto* main = dynamic_cast<Corvane::Battle::Menu::MainHud*>(menus->getMenu(menus->getMenuCount() - 1));
    return main != nullptr ? main->getOn3D() : nullptr;
  };
  g_battleHooks.commandMenusOpen = [] {
    const Corvane::Menu::Manager* menus = battleMenus();
    // Covered menus count here too, unlike in the HUD lookup above.
    for (int32_t i = 0; menus != nullptr && i < menus->getMenuCount(); ++i) {
      if (dynamic_cast<Corvane::Battle::Menu::MainHud*>(menus->getMenu(i)) != nullptr) return true;
    }
    return false;
  };
  return true;
}();

}  // namespace
