#pragma once

#include "GameData/OnlineRecords.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace BattleCommon {

// The own profile the online battle connection sends to its peer. The connection does not
// keep it yet: one record of this area stands for it.
OnlineForeignMaster::Data::Profile& connectionOwnProfile();

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
