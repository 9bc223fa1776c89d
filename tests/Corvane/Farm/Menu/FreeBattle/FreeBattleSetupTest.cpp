/*
 * Drives a side's set-up screen and checks which monster records its sub-screens change. While the
 * set-up is open, the side's copies take the place of the kept records in the save, and for a
 * sub-screen the side's rows stand in for the game's party. Closing a sub-screen carries the
 * result back to the copies, and closing the set-up restores the save. The tests therefore use
 * levels and uids that tell a copy from a kept record, and check at each stage which of them is in
 * place.
 */
#include "Corvane/Farm/Menu/FreeBattle/FreeBattleSetup.h"

#include <gtest/gtest.h>

#include "App/StaticInstance.h"
#include "Corvane/Farm/Menu/FreeBattle/FreeBattleData.h"
#include "Corvane/Farm/Menu/FreeBattle/FreeBattleOrganize.h"
#include "Corvane/Farm/Menu/FavoriteOrganize.h"
#include "Corvane/Menu/Blank.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/System/SceneRenderTree.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/VirtualEditData.h"
#include "MonsterPlateFixture.h"
#include "Script/SynMsg.h"

namespace {

namespace FB = Corvane::Farm::Menu::FreeBattle;

// A side's set-up over the free battle data, pushed on a menu manager above a blank menu as the
// top window would stand.
class FreeBattleSetupTest : public MonsterPlateTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-free-battle-setup-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    MonsterPlateTest::SetUp();
    SynMsg_SetResident();
    manager = Corvane::Menu::Manager::create();
    StaticInstance::mSceneRenderTree->attach(Corvane::System::SceneRenderTree::eLAYER_2D, manager.get());
    // The blank menu has index 0, so the set-up gets index 1 and its sub-screen index 2; the menu
    // counts and getMenu(2) below rely on this.
    manager->push(Corvane::Menu::Blank::create());
    run(10);
  }
  void TearDown() override {
    manager->popAll();
    manager->removeFromParent();
    manager = nullptr;
    SynMsg_ReleaseResident();
    MonsterPlateTest::TearDown();
  }
  // Opening and closing take several rounds of frame and update; the tests use 40 where a window
  // has to finish moving.
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      frame();
      manager->update();
    }
  }
  // The top menu's own leaving, as its back button would do it.
  void back() {
    // Setting the proc merely asks the menu to leave; the manager takes it off during the rounds
    // that follow.
    manager->getMenu(manager->getMenuCount() - 1)->setBackProc();
    run(40);
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
};

// Equipment changes made through the set-up stay on the side's copies; leaving the set-up puts
// every kept record, the party and the standby back as they were.
TEST_F(FreeBattleSetupTest, ChangesStayOnTheCopiesAndKeptRecordsComeBack) {
  // The arguments are the record's index, its uid and its kind; lookups and party lists below go
  // by uid.
  keep(0, 1, 1).prm.level = 10;
  keep(1, 2, 2).prm.level = 20;
  keep(2, 3, 3).prm.level = 30;
  setParty({1, 2});
  ASSERT_GE(SynGame_AddStandby(3), 0);
  FB::FreeBattleData& data = FB::getFreeBattleData();
  FB::setupFreeBattleData();
  ASSERT_EQ(data.enemyParty[0].uid, 3u) << "the opponent copies the standby";
  // Three levels tell the records apart: 30 is the kept one, 55 the side's copy and 60 the later
  // edit on the equipment screen.
  data.enemyParty[0].prm.level = 55;

  tovix2d::RefPtr<FB::FreeBattleSetup> setup = FB::FreeBattleSetup::create(FB::FreeBattleSetup::Enemy, data.enemyParty, data.enemyStandby);
  manager->push(setup);
  run(40);
  EXPECT_EQ(SynGame_GetMonsterInfo(3)->prm.level, 55) << "the side's copy stands in the save meanwhile";

  setup->decideRow(FB::FreeBattleSetup::Equipment);
  run(40);
  ASSERT_EQ(manager->getMenuCount(), 3);
  EXPECT_EQ(SynGame_GetPartyMonsterUid(0), 3u) << "the side is the game's party for the equipment screen";
  EXPECT_EQ(SynGame_GetPartyMonsterUid(1), 0u);
  // Stands for a change made by the equipment screen, which works on the save's record and not on
  // the side's copy.
  SynGame_GetMonsterInfo(3)->prm.level = 60;
  back();
  ASSERT_EQ(manager->getMenuCount(), 2);
  EXPECT_EQ(data.enemyParty[0].prm.level, 60) << "the change reaches the copy";
  EXPECT_EQ(SynGame_GetPartyMonsterUid(0), 1u) << "the game's party is back";
  EXPECT_EQ(SynGame_GetPartyMonsterUid(1), 2u);

  back();
  // Drops the test's own reference, so that it does not keep the set-up alive while the restored
  // records are checked.
  setup = nullptr;
  run(5);
  ASSERT_EQ(manager->getMenuCount(), 1);
  EXPECT_EQ(SynGame_GetMonsterInfo(3)->prm.level, 30) << "the kept record as it was";
  EXPECT_EQ(SynGame_GetMonsterInfo(1)->prm.level, 10);
  // The level of 60 has to survive in the copy although the save's record went back to 30.
  EXPECT_EQ(data.enemyParty[0].prm.level, 60) << "the copy keeps the change";
  EXPECT_EQ(SynGame_GetStandbyMonsterUid(0), 3u);
  EXPECT_EQ(SynGame_GetPartyMonsterNum(), 2);
}

}  // namespace

namespace {

// Organizing a side: the decision packs the placed monsters into the first slots and empties the
// rest; the kept records stay as they were.
TEST_F(FreeBattleSetupTest, OrganizingPacksTheSideAndEmptiesTheOtherSlots) {
  keep(0, 1, 1).prm.level = 10;
  keep(1, 2, 2);
  keep(2, 3, 3);
  setParty({1, 2});
  FB::FreeBattleData& data = FB::getFreeBattleData();
  FB::setupFreeBattleData();
  // With no standby, the opponent had copied the party as uids 1 and 2. Emptying slot 0 leaves a
  // gap before uid 2, which the packing must close.
  data.enemyParty[0].uid = 0;  // the opponent keeps its second monster only
  data.enemyParty[1].prm.level = 44;
  // Placed in the last standby slot, so that packing has to move it to slot 0 and empty slot 3.
  data.enemyStandby[3] = *SynGame_GetMonsterInfo(3);

  tovix2d::RefPtr<FB::FreeBattleSetup> setup = FB::FreeBattleSetup::create(FB::FreeBattleSetup::Enemy, data.enemyParty, data.enemyStandby);
  manager->push(setup);
  run(40);
  setup->decideRow(FB::FreeBattleSetup::Organize);
  run(40);
  ASSERT_EQ(manager->getMenuCount(), 3);
  auto* organize = dynamic_cast<FB::FreeBattleOrganize*>(manager->getMenu(2));
  ASSERT_NE(organize, nullptr);
  EXPECT_NE(organize->getCloseButton(), nullptr) << "the window can be left without deciding";
  EXPECT_NE(organize->getBackButton(), nullptr);
  organize->decide();
  run(40);
  ASSERT_EQ(manager->getMenuCount(), 2) << "the decision returns to the set-up";
  // Uid 2 moved from slot 1 to slot 0 and brought its level of 44 along, which the kept record
  // does not have.
  EXPECT_EQ(data.enemyParty[0].uid, 2u);
  EXPECT_EQ(data.enemyParty[0].prm.level, 44) << "the side's copy, not the kept record";
  for (int i = 1; i < 4; ++i) EXPECT_EQ(data.enemyParty[i].uid, 0u) << i;
  EXPECT_EQ(data.enemyStandby[0].uid, 3u);
  EXPECT_EQ(data.enemyStandby[3].uid, 0u);

  setup->decideRow(FB::FreeBattleSetup::Organize);
  run(40);
  // The first organizing window has closed, so its pointer is no longer valid and the new window
  // is looked up again.
  organize = dynamic_cast<FB::FreeBattleOrganize*>(manager->getMenu(2));
  ASSERT_NE(organize, nullptr);
  organize->getBackButton()->onKeyBack();
  run(40);
  EXPECT_EQ(manager->getMenuCount(), 2) << "back leaves the organizing without deciding";
  EXPECT_EQ(data.enemyParty[0].uid, 2u);

  back();
  setup = nullptr;
  run(5);
  EXPECT_EQ(SynGame_GetMonsterInfo(1)->prm.level, 10);
  EXPECT_NE(SynGame_GetMonsterInfo(2)->prm.level, 44) << "the kept record as it was";
}

// A favourite party picked in the set-up comes back into the side: the own side's through the
// game's rows, the opponent's through the other side's rows; leaving restores the game's rows.
TEST_F(FreeBattleSetupTest, AFavouritePartyComesBackIntoTheSide) {
  for (int side : {FB::FreeBattleSetup::Ally, FB::FreeBattleSetup::Enemy}) {
    SCOPED_TRACE(side);
    // The turn before has changed the save, so the second side starts from an emptied one.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    keep(0, 1, 1);
    keep(1, 2, 2);
    keep(2, 3, 3);
    setParty({1, 2});
    FB::FreeBattleData& data = FB::getFreeBattleData();
    FB::setupFreeBattleData();
    // References to the arrays, not copies: the set-up has to write into the shared free battle
    // data for the checks below to see it.
    MONSTER_INFO(&party)[4] = side == FB::FreeBattleSetup::Ally ? data.allyParty : data.enemyParty;
    MONSTER_INFO(&standby)[4] = side == FB::FreeBattleSetup::Ally ? data.allyStandby : data.enemyStandby;
    standby[2] = *SynGame_GetMonsterInfo(2);  // the favourite has no standby: this slot empties

    tovix2d::RefPtr<FB::FreeBattleSetup> setup = FB::FreeBattleSetup::create(side, party, standby);
    manager->push(setup);
    run(40);
    setup->decideRow(FB::FreeBattleSetup::Favorite);
    run(40);
    ASSERT_EQ(manager->getMenuCount(), 3);
    ASSERT_NE(dynamic_cast<Corvane::Farm::Menu::FavoriteOrganize*>(manager->getMenu(2)), nullptr);
    if (side == FB::FreeBattleSetup::Ally) {
      // The monster placed in standby slot 2 appears as the game's first standby, so the rows are
      // packed on the way in.
      EXPECT_EQ(SynGame_GetStandbyMonsterUid(0), 2u) << "the side stands as the game's rows";
      // Does by hand what picking a favourite would leave behind: uid 3 alone in the rows that the
      // side reads back, the game's for the own side and the other side's for the opponent.
      SynGame_ClearPartyAndStandby();
      ASSERT_GE(SynGame_AddParty(3), 0);
    } else {
      SetOtherParty(3, 0, 0, 0);
      SetOtherStandby(0, 0, 0, 0);
    }
    back();
    ASSERT_EQ(manager->getMenuCount(), 2);
    // The side had uids 1 and 2 and a standby in slot 2; the favourite replaces both rows as a
    // whole, so uid 3 is left alone.
    EXPECT_EQ(party[0].uid, 3u);
    EXPECT_EQ(party[1].uid, 0u);
    EXPECT_EQ(standby[2].uid, 0u);

    back();
    setup = nullptr;
    run(5);
    // For the own side the game's rows were really cleared and refilled above, so uids 1 and 2 can
    // be back only if they were saved when the set-up opened.
    EXPECT_EQ(SynGame_GetPartyMonsterUid(0), 1u) << "the game's rows as they were";
    EXPECT_EQ(SynGame_GetPartyMonsterUid(1), 2u);
    EXPECT_EQ(SynGame_GetStandbyMonsterUid(0), 0u);
    manager->popAll();
    // The next turn counts menus from a blank one at the bottom again.
    manager->push(Corvane::Menu::Blank::create());
    run(10);
  }
}

TEST(FreeBattlePartyDataTest, PlatesOfTheOccupiedSlotsInSlotOrder) {
  MONSTER_INFO slots[4]{};
  slots[1].uid = 5;
  slots[3].uid = 9;
  const std::vector<Corvane::Menu::MonsterPlateInfo> plates = FB::makePartyData(slots);
  ASSERT_EQ(plates.size(), 2u);
  // The plates point into the caller's array instead of copying it, so the array must outlive
  // them. Slots 0 and 2 have uid 0 and are skipped, which makes plate 1 stand for slot 3.
  EXPECT_EQ(plates[0].field, &slots[1]);
  EXPECT_EQ(plates[1].field, &slots[3]);
  EXPECT_EQ(plates[0].battleMonster, nullptr);
}

}  // namespace
