/*
 * Decides the player's party before an online battle along one of two paths. With m_writeStandby
 * set, the farm's decide does all the work; without it, this class rewrites the party itself.
 */
#include "Corvane/Network/Menu/BattleCommon/NetworkBattleMemberOrganize.h"

#include "Corvane/Menu/Formation/Window.h"
#include "Corvane/Menu/MonsterFormation.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameParty.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace BattleCommon {

tovix2d::RefPtr<NetworkBattleMemberOrganize> NetworkBattleMemberOrganize::create(bool writeStandby) {
  return Tovix2dEx::createNode<NetworkBattleMemberOrganize>(writeStandby);
}

void NetworkBattleMemberOrganize::setup() {
  setupCloseButton(false, false);
  // With an empty party the buttons start out ignored.
  setButtonIgnore(SynGame_GetPartyMonsterNum() == 0);
  tovix2d::Node* root = getRootNode();
  Corvane::Menu::addFormationTo(root != nullptr ? *root : nodeTree(), formation());
}

void NetworkBattleMemberOrganize::decide() {
  if (m_writeStandby) {
    MemberOrganize::decide();
    return;
  }
  enableBackCloseButton(false);
  SynGame_ClearParty();
  // A plate without a monster still adds uid 0, so plates 7, empty, 9 are handed over as 7, 0, 9.
  for (const Corvane::Menu::MonsterPlateInfo& info : formation().formationWindow().party()) {
    SynGame_AddParty(info.field != nullptr ? info.field->uid : 0u);
  }
  setBackProc();
  markDecided();
}

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
