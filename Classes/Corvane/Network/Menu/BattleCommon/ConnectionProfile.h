#pragma once

#include "GameData/OnlineRecords.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace BattleCommon {

// The own profile the online battle connection sends to its peer: the connection's first
// profile while it exists.
OnlineForeignMaster::Data::Profile& connectionOwnProfile();

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
