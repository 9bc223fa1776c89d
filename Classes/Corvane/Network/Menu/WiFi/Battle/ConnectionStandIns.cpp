/*
 * Gives the online menus simple answers about a battle connection: its pre-search check, own
 * profile, connecting notice and search outcome. The notice is a single shared record tied to the
 * connection that opened it, so calls for another connection neither count its time nor close it.
 * A screen opens it, adds frame time, asks whether it was up long enough, then closes it. The
 * search queries only read the transport's state.
 */
#include "Corvane/Network/Menu/WiFi/Battle/ConnectionStandIns.h"

#include <memory>

#include "Corvane/Network/Menu/Screens.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Network.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {
namespace ConnectionStandIns {

namespace {

// The one connecting notice, for the connection that opened it.
struct Connecting {
  // Only compared by address, never dereferenced.
  const QenBattleBasic* owner = nullptr;
  std::shared_ptr<Notice> notice;
  float seconds = 0.0f;
};

Connecting& connecting() {
  static Connecting c;
  return c;
}

// A notice that was closed by other means counts as not open, even while the record still names
// its owner.
bool isOpen(const QenBattleBasic& connection) {
  const Connecting& c = connecting();
  return c.owner == &connection && c.notice && c.notice->isOpen();
}

}  // namespace

bool isCheckActive(const QenBattleBasic&) { return false; }

// onStart runs before this returns; the close action is never called.
void checkBeforeSearch(QenBattleBasic&, const std::function<void()>&, const std::function<void()>& onStart) {
  if (onStart) onStart();
}

void setupOwnProfile(QenBattleBasic& connection) {
  OnlineForeignMaster::Data::Profile& own = connection.getProfile(0);
  const bool invalidParty =
      !OnlineForeignMaster::Data::SaveAccessor::Party(OnlineForeignMaster::Data::SaveAccessor::Root().profile().party)
           .isValid();
  OnlineForeignMaster::Data::SaveAccessor::DataSet::setupProfile(own, invalidParty, true, true);
}

void openConnectingWindow(QenBattleBasic& connection, bool withSound) {
  // Opening again keeps the present notice and the time it has already counted.
  if (isOpen(connection)) return;
  Connecting& c = connecting();
  c.owner = &connection;
  c.seconds = 0.0f;
  if (withSound && screens().playOpenWindow) screens().playOpenWindow();
  NoticeRequest r;
  r.type = 0;
  r.flag1 = false;
  r.flag2 = true;
  r.text = MessageId{4, 77, 10};
  r.waitingMark = true;
  // Reached with a notice of another connection or one no longer open; it is dismissed before
  // being replaced.
  if (c.notice) c.notice->dismiss();
  c.notice = openNotice(std::move(r));
}

// Also true when no notice is open, so a waiting screen is not held up. With a minimum of 1 s,
// exactly 1.0 is not yet enough.
bool isConnectingShownLongEnough(const QenBattleBasic& connection) {
  return !isOpen(connection) || connecting().seconds > static_cast<float>(Common::minDisplaySecondsForConnecting());
}

void closeConnectingWindow(QenBattleBasic& connection) {
  Connecting& c = connecting();
  if (c.owner != &connection) return;
  if (c.notice) c.notice->dismiss();
  c = Connecting();
}

void updateConnectingWindow(QenBattleBasic& connection, float seconds) {
  if (isOpen(connection)) connecting().seconds += seconds;
}

// A finished search with no error and no opponent id; with an error it is hasSearchError that
// answers true.
bool isSearchTimeOver(const QenBattleBasic& connection) {
  const QenBattle* t = connection.transport();
  return t != nullptr && t->isMatchingFinished() && !t->getError() && !t->isMatching() && t->opponentId().empty();
}

bool hasSearchError(const QenBattleBasic& connection) {
  const QenBattle* t = connection.transport();
  return t != nullptr && t->isMatchingFinished() && t->getError().has_value();
}

// A ready connection whose client is idle counts as failed even when the transport reports no
// error.
bool isMatchingFailed(const QenBattleBasic& connection) {
  return (connection.isReady() && connection.isClientIdle()) || hasSearchError(connection);
}

void resetClient(QenBattleBasic&) {}

}  // namespace ConnectionStandIns
}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
