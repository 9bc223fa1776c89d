/*
 * Builds a party picker from the saved party and kept monsters, then returns the choice as plain
 * monster records. createFormation supplies the plates the screen starts with; decide later reads
 * the party row, copies the records behind it into a Party and passes that to the stored callback.
 */
#include "Corvane/OnlineForeignMaster/Menu/PartyFormation.h"

#include <utility>
#include <vector>

#include "Corvane/Menu/Formation/Window.h"
#include "Corvane/Menu/MonsterFormation.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "GameData/OnlineRecords.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace {

using Corvane::Menu::MonsterFormation;
using Corvane::Menu::MonsterPlateInfo;

class PartyFormationImpl final : public PartyFormation {
public:
  void decide() override {
    enableBackCloseButton(false);
    const std::vector<MonsterPlateInfo> plates = formation().formationWindow().party();
    Data::Party party;
    // Slots keep their index: with plates 0 and 2 filled and plate 1 empty, entries 0 and 2 are
    // written and entry 1 is skipped.
    for (std::size_t i = 0; i < plates.size() && i < 4; ++i) {
      if (plates[i].field != nullptr) party.party_monster_infos[i] = *plates[i].field;
    }
    // The callback runs before the back request, so the opener already holds the new party when it
    // is shown again.
    if (m_callback) m_callback(party);
    setBackProc();
    markDecided();
  }
  void setDecideCallback(DecideCallback callback) override { m_callback = std::move(callback); }

protected:
  tovix2d::RefPtr<MonsterFormation> createFormation() override {
    std::vector<MonsterPlateInfo> party = Corvane::Menu::makeMonsterPlateInfosByPartySaveData();
    std::vector<const MONSTER_INFO*> kept = Corvane::Menu::makeMonsterInfosByKeepSaveData(party, {});
    return MonsterFormation::create(kept, party, {}, [this] { return getMenuManager(); }, false, false);
  }
  bool decideWhenChangedOnly() const override { return false; }

private:
  DecideCallback m_callback;
};

}  // namespace

tovix2d::RefPtr<PartyFormation> PartyFormation::create() {
  return Tovix2dEx::createNode<PartyFormationImpl, PartyFormation>();
}

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
