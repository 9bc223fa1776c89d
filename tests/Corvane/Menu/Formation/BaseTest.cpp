/*
 * Exercises a formation menu Base on top of a Member, which gathers uids and monster copies from
 * the field, from battle records or from wireless lists. A test fills one of those sources, runs
 * the matching init call, then hands the Member to Base together with a current uid, where 0
 * stands for no current monster. Base derives its plate infos from the Member at creation; setup()
 * follows once the node is in the scene, and the title, window and status page are inspected after
 * that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../MonsterListFixture.h"
#include "Corvane/Menu/Formation/Base.h"
#include "Corvane/Menu/Formation/Member.h"
#include "Corvane/Menu/Formation/Window.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterStatus/MainPageBase.h"
#include "Corvane/Menu/Title/Main.h"
#include "Corvane/Ui/Utils.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "GameData/SynGameParty.h"

using Corvane::Menu::Formation::Base;
using Corvane::Menu::Formation::Member;

namespace {

using FormationBaseTest = MonsterListTest;

TEST_F(FormationBaseTest, FieldMembersAlternateBySlotAndSkipEmptyOrUnknownUids) {
  keep(0, 1, 1);
  keep(1, 2, 1);
  keep(2, 3, 1);
  keep(3, 4, 1);
  PLAYER_INFO& player = *SynGame_GetPlayerInfo();
  // Uid 0 is an empty slot and 99 belongs to no kept monster, so both drop out and the party list
  // closes up to {1, 2}.
  const uint32_t party[4] = {1, 0, 99, 2};
  const uint32_t standby[4] = {3, 4, 0, 0};
  for (int i = 0; i < 4; ++i) {
    player.party[i] = party[i];
    player.standby[i] = standby[i];
  }
  std::shared_ptr<Member> member = Member::create();
  member->initForField();
  EXPECT_EQ(member->partyUids, (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(member->standbyUids, (std::vector<uint32_t>{3, 4}));
  std::vector<uint32_t> copies;
  for (const MONSTER_INFO& m : member->monsters) copies.push_back(m.uid);
  // The copies are gathered slot by slot, party before standby: slot 0 gives 1 and 3, slot 1 gives
  // only 4, slot 2 nothing and slot 3 gives 2. This order differs from both uid lists, so an index
  // into one must not be used on the other.
  EXPECT_EQ(copies, (std::vector<uint32_t>{1, 3, 4, 2}));
  EXPECT_TRUE(member->battleMonsters.empty());
  EXPECT_EQ(member->findMonsterInfo(4)->uid, 4u);
  // An unknown uid falls back to the first copy instead of null; null comes back only when there
  // are no copies, as the fresh Member below shows.
  EXPECT_EQ(member->findMonsterInfo(50)->uid, 1u);
  EXPECT_EQ(member->findBTLMNS(1), nullptr);
  EXPECT_EQ(member->findStandbyUidIndex(4), 1u);
  EXPECT_FALSE(member->findPartyUidIndex(4).has_value());
  EXPECT_EQ(Member::create()->findMonsterInfo(1), nullptr);
}

TEST_F(FormationBaseTest, BattleMembersKeepTheirBattleRecordsBesideTheCopies) {
  BTLMNSINFO party{};
  party.uid = 5;
  party.kind = 1;
  BTLMNSINFO standby{};
  standby.uid = 7;
  standby.kind = 2;
  // Clears both sides first, so that the two records set below are the only ones found.
  for (int side : {0, 2}) {
    for (int slot = 0; slot < 4; ++slot) BtlMns_GetBtlMns(side, slot)->info = nullptr;
  }
  // Slot 1 of the party has no record: it does not convert and adds nothing.
  BtlMns_GetBtlMns(0, 0)->info = &party;
  BtlMns_GetBtlMns(2, 0)->info = &standby;
  const uint8_t oldSide = BtlMns_GetBtlMns(2, 0)->side;
  BtlMns_GetBtlMns(2, 0)->side = 2;
  std::shared_ptr<Member> member = Member::create();
  member->initForBattle();
  // The records outlive this test while the infos are locals, so the pointers are taken back
  // before the first assertion that could leave early. The lookups below must therefore answer
  // from what initForBattle kept.
  BtlMns_GetBtlMns(0, 0)->info = nullptr;
  BtlMns_GetBtlMns(2, 0)->info = nullptr;
  BtlMns_GetBtlMns(2, 0)->side = oldSide;
  EXPECT_EQ(member->partyUids, (std::vector<uint32_t>{5}));
  EXPECT_EQ(member->standbyUids, (std::vector<uint32_t>{7}));
  ASSERT_EQ(member->monsters.size(), 2u);
  ASSERT_EQ(member->battleMonsters.size(), 2u);
  EXPECT_EQ(member->monsters[1].kind, 2);
  ASSERT_NE(member->findBTLMNS(7), nullptr);
  EXPECT_EQ(member->findBTLMNS(7)->side, 2);
  EXPECT_EQ(member->findBTLMNS(9), nullptr);

  auto menu = Tovix2dEx::createNode<Base>(member, 7u);
  ASSERT_EQ(menu->standbyPlateInfos().size(), 1u);
  // Plate infos hold pointers into the member's own lists, which is why addresses are compared
  // here.
  EXPECT_EQ(menu->standbyPlateInfos()[0].battleMonster, member->findBTLMNS(7));
  EXPECT_EQ(menu->partyPlateInfos()[0].field, &member->monsters[0]);
}

TEST_F(FormationBaseTest, WithoutACurrentMonsterTheTitleAsksAndThePageIsHidden) {
  keep(0, 1, 1);
  keep(1, 2, 1);
  std::shared_ptr<Member> member = Member::create();
  member->initWireless({&keep(0, 1, 1)}, {&keep(1, 2, 1)});
  // Uid 77 has no copy behind it. It must yield no plate, not a second plate for the first
  // monster.
  member->partyUids.push_back(77);
  auto menu = Tovix2dEx::createNode<Base>(member, 0u);
  EXPECT_EQ(menu->partyPlateInfos().size(), 1u);
  EXPECT_EQ(menu->standbyPlateInfos().size(), 1u);
  scene->addChild(menu.get());
  menu->setup();
  frame();
  ASSERT_NE(menu->titleBar(), nullptr);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*menu->titleBar()->getRootNode(), "lab_index01").getString(),
            Corvane::Ui::Utils::message(4, 17, 5));
  EXPECT_FALSE(menu->statusPage()->getRootNode()->isVisible());
  EXPECT_FALSE(menu->formationWindow()->selectedMonsterPlateInfo().has_value());

  // A disabled menu lets no touch through to the plates; enabled again, a tap selects.
  Corvane::Menu::MonsterPlate& first = *menu->formationWindow()->rowPlates(0).at(0);
  auto tap = [&] {
    down(6, middle(first.touchNode()));
    frame();
    up(6, middle(first.touchNode()));
    frame();
  };
  menu->enable(false);
  tap();
  EXPECT_FALSE(menu->formationWindow()->selectedMonsterPlateInfo().has_value());
  frames(20);
  menu->enable(true);
  tap();
  ASSERT_TRUE(menu->formationWindow()->selectedMonsterPlateInfo().has_value());
  EXPECT_EQ(menu->formationWindow()->selectedMonsterPlateInfo()->field->uid, 1u);
  // Setting a current uid afterwards is enough to bring the status page back.
  menu->setCurrentUid(2);
  EXPECT_EQ(menu->currentUid(), 2u);
  EXPECT_TRUE(menu->statusPage()->getRootNode()->isVisible());
}

TEST_F(FormationBaseTest, WithACurrentMonsterItsPlateIsSelectedAndItsPageShown) {
  keep(0, 1, 1);
  keep(1, 2, 1);
  std::shared_ptr<Member> member = Member::create();
  member->initWireless({&keep(0, 1, 1)}, {&keep(1, 2, 1)});
  auto menu = Tovix2dEx::createNode<Base>(member, 2u);
  scene->addChild(menu.get());
  menu->setup();
  frame();
  ASSERT_TRUE(menu->formationWindow()->selectedMonsterPlateInfo().has_value());
  // Uid 2 is the standby monster; its copy follows the party's, hence index 1 here and row 1
  // below.
  EXPECT_EQ(menu->formationWindow()->selectedMonsterPlateInfo()->field, &member->monsters[1]);
  EXPECT_TRUE(menu->formationWindow()->rowPlates(1).at(0)->isVisibleEffect());
  EXPECT_FALSE(menu->formationWindow()->rowPlates(0).at(0)->isVisibleEffect());
  EXPECT_TRUE(menu->statusPage()->getRootNode()->isVisible());
  EXPECT_NE(Tovix2dEx::child<tovix2d::Label>(*menu->titleBar()->getRootNode(), "lab_index01").getString(),
            Corvane::Ui::Utils::message(4, 17, 5));
}

}  // namespace
