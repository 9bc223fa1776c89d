#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"

#include <algorithm>

#include "GameData/MonsterPower.h"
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

bool Party::isValid() const {
  const MONSTER_INFO* row = m_party->party_monster_infos;
  return std::any_of(row, row + 4, [](const MONSTER_INFO& m) { return m.uid != 0; });
}

int Party::power() const {
  int sum = 0;
  for (const MONSTER_INFO& m : m_party->party_monster_infos) {
    if (m.uid != 0) sum += GetMonsterPower(&m, nullptr, nullptr, nullptr);
  }
  return sum;
}

int Party::rank() const { return GetPowerStar(power()); }

}  // namespace SaveAccessor
}  // namespace Data
}  // namespace OnlineForeignMaster
}  // namespace Corvane
