#include "App/MainQenBattle.h"

#include <memory>

#include "Battle/BattleHooks.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "GameData/GameDataHooks.h"
#include "GameData/WiFiContext.h"

namespace {
std::unique_ptr<Corvane::Network::Menu::WiFi::Battle::QenBattleBasic> g_qenBattleBasic;

// Filled as the slot comes to be, so that whatever holds the connection has the battle reach it.
[[maybe_unused]] const bool g_battleHooksFilled = [] {
  g_battleHooks.onlineConnected = [] { return g_qenBattleBasic != nullptr; };
  g_battleHooks.onlineParentFlag = []() -> std::optional<bool> {
    return g_qenBattleBasic ? g_qenBattleBasic->getParentFlag() : std::nullopt;
  };
  g_battleHooks.onlineBreakOff = [] {
    Corvane::Network::Menu::WiFi::Battle::QenBattleBasic* online = g_qenBattleBasic.get();
    if (online == nullptr) return false;
    const int error = online->getErrorCode();
    if (error == 0 && !online->isPeerEndedAtTimeLimit()) return false;
    // Our own side lost the connection: tell the player before the way back to the top.
    if (error == 0) online->setDisconnectionMyselfErrorForBattle();
    if (WiFiContext::msInstance) WiFiContext::msInstance->SetMode(WiFiDefs::MODE_MENU);
    online->setBattleKind(0);
    online->disconnect();
    return true;
  };
  g_gameDataHooks.onlinePeerCustomMonsterKind = [](int kind) {
    return g_qenBattleBasic != nullptr && g_qenBattleBasic->isPeerCustomMonsterKind(kind);
  };
  return true;
}();
}  // namespace

namespace Main {

void createQenBattleBasic() {
  if (!g_qenBattleBasic) g_qenBattleBasic = Corvane::Network::Menu::WiFi::Battle::QenBattleBasic::create();
}

void releaseQenBattleBasic() { g_qenBattleBasic.reset(); }

Corvane::Network::Menu::WiFi::Battle::QenBattleBasic* qenBattleBasic() { return g_qenBattleBasic.get(); }

bool isEnableQenBattleBasic() { return g_qenBattleBasic != nullptr; }

}  // namespace Main
