#include "Battle/BtlHeadlessInput.h"

#include <cstdint>

#include "Battle/BattleHooks.h"
#include "Battle/BtlMain.h"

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
  if (g_battleHooks.commandMenusOpen != nullptr && g_battleHooks.commandMenusOpen()) return;
  if (BtlMain_GetCmdKind() == 1 && g_command != 0) {
    BtlMain_SetCmdKind(static_cast<unsigned char>(g_command));
  }
}
