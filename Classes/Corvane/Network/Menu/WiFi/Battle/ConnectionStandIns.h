#pragma once

#include <functional>

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

class QenBattleBasic;

// What the online menus need of the battle connection beyond what it offers yet, each with
// the least behaviour: to be answered by the connection itself once it has these steps.
namespace ConnectionStandIns {

// The connection's pre-search check (online battles open, the player fit to search): none
// runs, and none is ever in progress, so the start action runs at once.
bool isCheckActive(const QenBattleBasic& connection);
void checkBeforeSearch(QenBattleBasic& connection, const std::function<void()>& onClose,
                       const std::function<void()>& onStart);
// The connection's own profile (index 0) rebuilt from the save.
void setupOwnProfile(QenBattleBasic& connection);
// The connecting notice opened by a screen, up at least the client's minimum time.
void openConnectingWindow(QenBattleBasic& connection, bool withSound);
bool isConnectingShownLongEnough(const QenBattleBasic& connection);
void closeConnectingWindow(QenBattleBasic& connection);
// Counts the notice's time; the screen that opened it calls this once a frame.
void updateConnectingWindow(QenBattleBasic& connection, float seconds);
// The search's outcome as the transport reports it.
bool isSearchTimeOver(const QenBattleBasic& connection);
bool hasSearchError(const QenBattleBasic& connection);
bool isMatchingFailed(const QenBattleBasic& connection);
// A new client and transport after a failed search: the connection keeps its own.
void resetClient(QenBattleBasic& connection);

}  // namespace ConnectionStandIns

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
