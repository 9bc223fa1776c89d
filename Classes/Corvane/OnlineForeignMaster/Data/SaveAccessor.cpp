#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"

#include "GameData/SaveData.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Data {
namespace SaveAccessor {

namespace {
constexpr int kOtherPlayerNum = sizeof(Save::other_players) / sizeof(Save::other_players[0]);
}

Root::Root() : m_save(&SynGame_GetGameData()->online_foreign_master) {}

OtherPlayer* Root::otherPlayer(int n) const {
  return n >= 0 && n < kOtherPlayerNum ? &m_save->other_players[n] : nullptr;
}

}  // namespace SaveAccessor
}  // namespace Data
}  // namespace OnlineForeignMaster
}  // namespace Corvane
