/*
 * Opens the formation screen over a small farm, decides the party unchanged and checks what the
 * callback receives. open() pushes the screen and lets it come in with run(30); after decide(),
 * run(40) lets it close before the reports and the manager are read. The callback stores a copy of
 * the Party, so it can be checked after the screen has closed.
 */
#include "Corvane/OnlineForeignMaster/Menu/PartyFormation.h"

#include <vector>

#include "FarmMenuFixture.h"
#include "GameData/OnlineRecords.h"

namespace {

namespace M = Corvane::OnlineForeignMaster::Menu;
using Corvane::OnlineForeignMaster::Data::Party;

// The own master's party over two party monsters and one kept outside the party.
class PartyFormationTest : public FarmMenuTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-master-party-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    FarmMenuTest::SetUp();
    // After the index come uid and kind: uid 12 has kind 2, which the first test reads back from
    // the report.
    keep(0, 11, 1);
    keep(1, 12, 2);
    keep(2, 13, 3);
    setParty({11, 12});
  }
  // The local RefPtr ends with this call, so the manager's hold keeps the screen alive; use the
  // reference only until the screen closes.
  M::PartyFormation& open(bool withCallback) {
    tovix2d::RefPtr<M::PartyFormation> menu = M::PartyFormation::create();
    if (withCallback) menu->setDecideCallback([this](const Party& p) { reports.push_back(p); });
    manager->push(menu);
    run(30);
    return *menu;
  }

  std::vector<Party> reports;
};

TEST_F(PartyFormationTest, DecidingTwoReportsThemWithTheOtherSlotsAndTheStandbyEmpty) {
  M::PartyFormation& screen = open(true);
  EXPECT_ANY_THROW(screen.formation().formationWindow().standby()) << "no standby row";
  EXPECT_EQ(screen.formation().formationWindow().party().size(), 2u);
  screen.decide();
  run(40);
  // Fatal, because reports[0] on an empty vector would be undefined.
  ASSERT_EQ(reports.size(), 1u);
  const Party& p = reports[0];
  EXPECT_EQ(std::vector<uint32_t>({p.party_monster_infos[0].uid, p.party_monster_infos[1].uid,
                                   p.party_monster_infos[2].uid, p.party_monster_infos[3].uid}),
            std::vector<uint32_t>({11, 12, 0, 0}));
  for (const MONSTER_INFO& m : p.standby_monster_infos) EXPECT_EQ(m.uid, 0u);
  EXPECT_EQ(p.party_monster_infos[1].kind, 2);
  EXPECT_FALSE(manager->hasMenu()) << "back to the caller";
  EXPECT_EQ(SynGame_GetPlayerInfo()->party[0], 11u) << "the save's party is not written";
}

TEST_F(PartyFormationTest, AFullPartyReportsAllFourInOrder) {
  keep(3, 14, 4);
  keep(4, 15, 5);
  // Neither in uid nor in farm order, so a report that sorted its members would fail; uid 15 stays
  // out.
  setParty({14, 12, 11, 13});
  M::PartyFormation& screen = open(true);
  screen.decide();
  run(40);
  ASSERT_EQ(reports.size(), 1u);
  const Party& p = reports[0];
  EXPECT_EQ(std::vector<uint32_t>({p.party_monster_infos[0].uid, p.party_monster_infos[1].uid,
                                   p.party_monster_infos[2].uid, p.party_monster_infos[3].uid}),
            std::vector<uint32_t>({14, 12, 11, 13}));
}

TEST_F(PartyFormationTest, WithoutACallbackDecidingOnlyGoesBack) {
  M::PartyFormation& screen = open(false);
  screen.decide();
  run(40);
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(manager->hasMenu());
}

}  // namespace
