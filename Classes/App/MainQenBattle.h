#pragma once

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {
class QenBattleBasic;
}
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane

// Main's slot of the online battle connection object, filled while the online communication
// scene lives.
namespace Main {

// Creates the object when the slot is empty; an object already there is kept.
void createQenBattleBasic();
void releaseQenBattleBasic();
Corvane::Network::Menu::WiFi::Battle::QenBattleBasic* qenBattleBasic();
// True while the online battle connection object exists.
bool isEnableQenBattleBasic();

}  // namespace Main
