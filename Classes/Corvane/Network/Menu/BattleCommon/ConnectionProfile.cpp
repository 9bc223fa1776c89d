#include "Corvane/Network/Menu/BattleCommon/ConnectionProfile.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace BattleCommon {

OnlineForeignMaster::Data::Profile& connectionOwnProfile() {
  static OnlineForeignMaster::Data::Profile profile{};
  return profile;
}

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
