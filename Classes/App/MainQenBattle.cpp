#include "App/MainQenBattle.h"

#include <memory>

#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"

namespace {
std::unique_ptr<Corvane::Network::Menu::WiFi::Battle::QenBattleBasic> g_qenBattleBasic;
}

namespace Main {

void createQenBattleBasic() {
  if (!g_qenBattleBasic) g_qenBattleBasic = Corvane::Network::Menu::WiFi::Battle::QenBattleBasic::create();
}

void releaseQenBattleBasic() { g_qenBattleBasic.reset(); }

Corvane::Network::Menu::WiFi::Battle::QenBattleBasic* qenBattleBasic() { return g_qenBattleBasic.get(); }

bool isEnableQenBattleBasic() { return g_qenBattleBasic != nullptr; }

}  // namespace Main
