#include "Corvane/Network/Menu/BattleCommon/ConnectionProfile.h"

#include "App/MainQenBattle.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace BattleCommon {

OnlineForeignMaster::Data::Profile& connectionOwnProfile() {
  if (WiFi::Battle::QenBattleBasic* connection = Main::qenBattleBasic()) return connection->getProfile(0);
  // Before any connection exists the windows check a record of their own.
  static OnlineForeignMaster::Data::Profile profile{};
  return profile;
}

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
