#pragma once

#include <array>
#include <cstring>

#include "Battle/Communication.h"
#include "Corvane/Battle/Menu/Rule/Rule.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Network.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameTally.h"
#include "GameData/VirtualSystem.h"
#include "GameData/WiFiContext.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// Hands a matched online battle over to the battle: both sides' player data and names, the rule
// bits and the connection's seed, the own custom monster in use, both parties, and the team set
// aside to come back to.
inline void handOverOnlineBattle(QenBattleBasic& c, const Corvane::Battle::Menu::Rule::RuleTable& rules) {
  const OnlineForeignMaster::Data::Profile& own = c.getProfile(0);
  const OnlineForeignMaster::Data::Profile& peer = c.getProfile(1);
  const auto nameOf = [](const OnlineForeignMaster::Data::Profile& profile) {
    std::array<char, 52> name{};
    static_assert(sizeof profile.name == name.size(), "a profile name fills the player data's name");
    std::memcpy(name.data(), profile.name, name.size());
    return name;
  };
  Common::createCommunicationPlayerData(0, nameOf(own), own.avatar_type, own.clothes_id);
  Common::createCommunicationPlayerData(1, nameOf(peer), peer.avatar_type, peer.clothes_id);
  if (WiFiContext* context = WiFiContext::msInstance.get()) context->SetMode(WiFiDefs::MODE_AFTER_BATTLE);
  Common::setBattleParam(Common::getBattleRuleParam(rules), 0, 1, true, c.getRandomSeed().value_or(0), nameOf(own),
                         nameOf(peer), peer.custom_param);
  const int custom = SynGame_GetUseCustomMonsterNo();
  if (custom != -1) {
    const CUSTOMMONSTER_PARAM* record = SynGame_GetCustomMonsterData(custom);
    Communication::PLAYER_DATA* slot = Communication::GetPlayerData(0);
    if (record != nullptr && slot != nullptr) slot->profile.custommonster_param = *record;
  }
  Common::setBattleParty(own.party, peer.party);
  VirtualSystem::CopyTeamSetup(1);
}

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
