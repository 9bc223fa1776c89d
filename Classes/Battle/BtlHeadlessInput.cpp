#include "Battle/BtlHeadlessInput.h"

#include <cstdint>

#include "Battle/BtlMain.h"
#include "BattleView/BattleMain.h"
#include "Corvane/Battle/Menu/MainHud.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Manager.h"

namespace {
constexpr int kDefaultCommand = 2;
int g_command = kDefaultCommand;
}  // namespace

namespace BtlHeadlessInput {
void SetCommand(int command) { g_command = command; }
int Command() { return g_command; }
void Reset() { g_command = kDefaultCommand; }
}  // namespace BtlHeadlessInput

// --- battle menus ---
// The command menus on the battle's HUD decide the turn themselves; runs without them (engine
// tests, the headless battle tool) take the scripted command.
void BtlMenu_CommandInput() {
  const BattleMain* view = BattleMain::GetInstance();
  const Corvane::Menu::Manager* menus = view != nullptr ? view->getMenuMan() : nullptr;
  for (int32_t i = 0; menus != nullptr && i < menus->getMenuCount(); ++i) {
    tovix2d::Node* menu = menus->getMenu(i);
    if (dynamic_cast<Corvane::Battle::Menu::MainHud*>(menu) != nullptr) return;
  }
  if (BtlMain_GetCmdKind() == 1 && g_command != 0) {
    BtlMain_SetCmdKind(static_cast<unsigned char>(g_command));
  }
}
