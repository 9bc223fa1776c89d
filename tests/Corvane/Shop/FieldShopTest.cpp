#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "Corvane/Blacksmith/Menu/Top/Main.h"
#include "Corvane/Field/PlayerNameInput.h"
#include "Corvane/Menu/Input/NameEditBox.h"
#include "Corvane/Menu/Input/NameEditPlayer.h"
#include "Corvane/Shop/Menu/Top/Main.h"
#include "Corvane/Ui/Utils.h"
#include "Corvane/OnlineForeignMaster/Menu/InvitationMaster.h"
#include "Corvane/OnlineForeignMaster/Menu/Main.h"
#include "Corvane/OnlineForeignMaster/Menu/OtherProfile.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGamePlayer.h"
#include "OldMenu/MenuTextInputMediator.h"
#include "Script/sScript.h"
#include "ShopScreenFixture.h"
#include "../../Script/MenuWaitScript.h"
#include "Tarno/Field/FieldMain.h"
#include "Tovix2dEx/Utility.h"

namespace {

std::string shopText(int n) { return Corvane::Ui::Utils::message(4, 42, static_cast<unsigned short>(n)); }

// The field opens its shops on its own menu manager, the fixture's stack; a script waits on them.
class FieldShopTest : public ShopScreenTest {
protected:
  void SetUp() override {
    ShopScreenTest::SetUp();
    field().mMenuManager = manager;
    StaticInstance::mScript = std::make_unique<sScript>();
  }
  void TearDown() override {
    field().mMenuManager = nullptr;
    StaticInstance::mScript.reset();
    ShopScreenTest::TearDown();
  }
  static FieldMain& field() { return *StaticInstance::mFieldMain; }
  // What GotoShop does: the script waits on the menu while the field opens the shop.
  static void gotoShop(int index) {
    EXPECT_TRUE(startMenuWaitScript(*StaticInstance::mScript));
    field().ChangeShop(index);
  }
  // The script still waits: nothing has ended its menu wait since the shop was asked.
  static bool menuWait() { return StaticInstance::mScript->IsMenuWait(); }
  // Closes the shop's menu and runs the field's wait until it ends.
  void closeShop() {
    manager->getMenu(manager->getMenuCount() - 1)->setBackProc();
    settle();
    for (int i = 0; i < 3 && field().HasSubState(); ++i) {
      if (field().SubShopWait()) field().SetSubState(nullptr);
    }
  }
};

TEST_F(FieldShopTest, ShopIndicesOpenTheTownShopsWithTheirTypes) {
  struct Case {
    int index, kind, title;
  };
  for (const Case& c : {Case{22, 200, 32}, Case{28, 207, 39}, Case{29, 206, 38}, Case{10, 233, 64}}) {
    SCOPED_TRACE(c.index);
    gotoShop(c.index);
    settle();
    EXPECT_EQ(field().GetShopKind(), c.kind);
    auto* shop = top<Corvane::Shop::Menu::Top::Main>();
    ASSERT_NE(shop, nullptr);
    // Set for a menu over the field: it slides in and out and keeps the field shown below.
    EXPECT_EQ(shop->m_menuId, 0);
    EXPECT_EQ(shop->m_closeTargetId, 1);
    EXPECT_EQ(shop->m_backTargetId, 0);
    EXPECT_EQ(shop->m_openEffect, 3);
    EXPECT_EQ(shop->m_closeEffect, 3);
    EXPECT_TRUE(shop->m_keepLowerVisible);
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*shop, "prefab_header", "lab_index01").getString(), shopText(c.title));
    EXPECT_EQ(field().mpInput ? field().mpInput->GetInputState() : -1, -1);
    ASSERT_TRUE(field().HasSubState());
    EXPECT_FALSE(field().SubShopWait()) << "waits while the shop is open";
    EXPECT_TRUE(menuWait());
    closeShop();
    EXPECT_FALSE(field().IsShopMode());
    EXPECT_FALSE(menuWait()) << "the script goes on once the shop has closed";
    EXPECT_EQ(field().GetStopMode(), FieldMain::eSTOP_NONE) << "the field runs freely again";
  }
}

// Every index of the shop table that opens a screen here, with the kind it opens: the menu
// entries by their own kind and the scene entries by the kind they stand for. (The marriage
// meeting needs a partner this fixture does not have.)
TEST_F(FieldShopTest, EachShopIndexOpensItsKind) {
  struct Case {
    int index, kind;
  };
  std::vector<Case> cases = {{0, 4},    {3, 34},   {4, 144},  {5, 53},   {7, 231},  {9, 234},
                             {10, 233}, {11, 25},  {18, 253}, {20, 241}, {21, 321}, {54, 212},
                             {57, 336}, {58, 337}};
  // 22 to 51 are the town shops 200 to 230, with 206 and 207 changing places.
  for (int index = 22; index <= 51; ++index) {
    const int kind = index == 28 ? 207 : index == 29 ? 206 : index <= 33 ? 178 + index : 179 + index;
    cases.push_back({index, kind});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    gotoShop(c.index);
    EXPECT_EQ(field().GetShopKind(), c.kind);
    settle();
    closeShop();
    EXPECT_FALSE(menuWait());
  }
  // The farm and the automatic breeding close through screens of their own: their kind only.
  for (const Case& c : {Case{2, 33}, Case{55, 334}}) {
    SCOPED_TRACE(c.index);
    gotoShop(c.index);
    EXPECT_EQ(field().GetShopKind(), c.kind);
    settle();
  }
}

TEST_F(FieldShopTest, TheBlacksmithIndexOpensTheBlacksmithTop) {
  gotoShop(21);
  settle();
  EXPECT_EQ(field().GetShopKind(), 321);
  EXPECT_NE(top<Corvane::Blacksmith::Menu::Top::Main>(), nullptr);
  closeShop();
  EXPECT_FALSE(menuWait());
}

TEST_F(FieldShopTest, AfterShopKind234TheFieldStaysHeld) {
  gotoShop(9);
  settle();
  EXPECT_EQ(field().GetShopKind(), 234);
  ASSERT_NE(top<Corvane::Shop::Menu::Top::Main>(), nullptr);
  closeShop();
  EXPECT_FALSE(menuWait());
  EXPECT_EQ(field().GetStopMode(), FieldMain::eSTOP_HOLD);
}

TEST_F(FieldShopTest, EntriesWithoutAScreenEndTheMenuWait) {
  const int menus = manager->getMenuCount();
  // Scene entries without a case end it at once; menu kinds without a menu on the first frame.
  for (int index : {53, 12, 13, 16, 17, 19, 60, -1}) {
    SCOPED_TRACE(index);
    gotoShop(index);
    EXPECT_FALSE(menuWait());
    EXPECT_FALSE(field().HasSubState());
  }
  for (int index : {6, 8, 14, 15}) {
    SCOPED_TRACE(index);
    gotoShop(index);
    EXPECT_TRUE(menuWait());
    ASSERT_TRUE(field().HasSubState());
    EXPECT_TRUE(field().SubShopWait());
    field().SetSubState(nullptr);
    EXPECT_FALSE(menuWait());
    EXPECT_FALSE(field().IsShopMode());
  }
  EXPECT_EQ(manager->getMenuCount(), menus) << "nothing was opened";
}

TEST_F(FieldShopTest, TheMasterMetOpensItsProfileAndTheMastersScreensOpen) {
  namespace Screens = Corvane::OnlineForeignMaster::Menu;
  auto& masters = SynGame_GetGameData()->online_foreign_master;
  struct Case {
    int event;
    Corvane::OnlineForeignMaster::Data::Profile* profile;
  };
  // Events 10-19 name the slots, 30 the official and 40 the invited master (not the player's own).
  for (const Case& c : {Case{12, &masters.other_players[2].profile}, Case{10, &masters.other_players[0].profile},
                        Case{19, &masters.other_players[9].profile},
                        Case{30, &masters.official_npc.other_player.profile}, Case{40, &masters.invitation_master.profile}}) {
    SCOPED_TRACE(c.event);
    const std::string name = "Master " + std::to_string(c.event);
    std::snprintf(c.profile->name, sizeof(c.profile->name), "%s", name.c_str());
    SynGame_SetEvtNumFlg(31, c.event);
    gotoShop(56);
    settle();
    EXPECT_EQ(field().GetShopKind(), 335);
    auto* profile = top<Screens::OtherProfile>();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(std::string(profile->profile().name), name);
    EXPECT_EQ(profile->isOfficial(), c.event == 30);
    closeShop();
    EXPECT_FALSE(menuWait());
  }
  const int menus = manager->getMenuCount();
  SynGame_SetEvtNumFlg(31, 20);
  gotoShop(56);
  ASSERT_TRUE(field().HasSubState());
  EXPECT_TRUE(field().SubShopWait()) << "a number naming no master opens nothing";
  field().SetSubState(nullptr);
  EXPECT_FALSE(menuWait());
  EXPECT_EQ(manager->getMenuCount(), menus);

  gotoShop(57);
  settle();
  EXPECT_NE(top<Screens::InvitationMaster>(), nullptr);
  closeShop();
  gotoShop(58);
  settle();
  EXPECT_NE(top<Screens::Main>(), nullptr);
  closeShop();
  EXPECT_FALSE(menuWait());
}

// The joins run on the field's manager too: a monster that fits goes straight into the party.
TEST_F(FieldShopTest, ANameFixedJoinPlacesTheMonsterAndEndsTheMenuWait) {
  const unsigned uid = SynGame_AddMonster(1, 0);
  ASSERT_NE(uid, 0u);
  for (int slot = 0; slot < 4; ++slot) SynGame_GetGameData()->player.party[slot] = 0;
  EXPECT_TRUE(startMenuWaitScript(*StaticInstance::mScript));
  field().ChangeMonsterNameFixJoin(uid);
  ASSERT_TRUE(field().HasSubState());
  bool done = false;
  for (int i = 0; i < 5 && !done; ++i) done = field().SubMonsterJoinWait();
  EXPECT_TRUE(done);
  EXPECT_EQ(SynGame_GetGameData()->player.party[0], uid);
  EXPECT_FALSE(menuWait());
  EXPECT_EQ(field().GetJoinSequence(), nullptr);
  EXPECT_EQ(field().GetStopMode(), FieldMain::eSTOP_NONE);
}

// The monster goes into the party while the party's sizes leave room for it, else into the
// standby row while that has room.
TEST_F(FieldShopTest, ANameFixedJoinFillsThePartyToFourThenTheStandbyRow) {
  struct Case {
    int party, standby;  // members of size 1 already in each row
    bool inParty;
  };
  for (const Case& c : {Case{3, 0, true}, Case{3, 4, true}, Case{4, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.party) + " " + std::to_string(c.standby));
    auto& player = SynGame_GetGameData()->player;
    for (int slot = 0; slot < 4; ++slot) {
      player.party[slot] = slot < c.party ? SynGame_AddMonster(1, 0) : 0;
      player.standby[slot] = slot < c.standby ? SynGame_AddMonster(1, 0) : 0;
    }
    ASSERT_EQ(SynGame_GetPartySizeTotal(), c.party);
    const unsigned uid = SynGame_AddMonster(1, 0);
    ASSERT_NE(uid, 0u);
    EXPECT_TRUE(startMenuWaitScript(*StaticInstance::mScript));
    field().ChangeMonsterNameFixJoin(uid);
    bool done = false;
    for (int i = 0; i < 5 && !done; ++i) done = field().SubMonsterJoinWait();
    EXPECT_TRUE(done);
    field().SetSubState(nullptr);
    EXPECT_EQ(c.inParty ? player.party[3] : player.standby[0], uid);
    EXPECT_FALSE(menuWait());
  }
}

TEST_F(FieldShopTest, AJoinWithANameToEnterClearsTheStoredName) {
  const unsigned uid = SynGame_AddMonster(1, 0);
  ASSERT_NE(uid, 0u);
  MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  std::memset(m->name, 0x21, sizeof m->name);
  EXPECT_TRUE(startMenuWaitScript(*StaticInstance::mScript));
  field().ChangeMonsterJoin(uid);
  ASSERT_TRUE(field().HasSubState());
  for (unsigned char b : m->name) ASSERT_EQ(b, 0);
  ASSERT_NE(GetMenuTextInputMediator(), nullptr);
  EXPECT_EQ(GetMenuTextInputMediator()->mMonster, m);
  field().SetSubState(nullptr);
  DestroyMenuTextInputMediator();
}

TEST_F(FieldShopTest, AJoinOfNoKeptMonsterOpensNothing) {
  const int menus = manager->getMenuCount();
  for (bool nameEntry : {true, false}) {
    EXPECT_TRUE(startMenuWaitScript(*StaticInstance::mScript));
    if (nameEntry)
      field().ChangeMonsterJoin(4242);
    else
      field().ChangeMonsterNameFixJoin(4242);
    EXPECT_FALSE(menuWait()) << nameEntry;
    EXPECT_FALSE(field().HasSubState()) << nameEntry;
  }
  EXPECT_EQ(manager->getMenuCount(), menus);
}

// The hero's name input runs its edit screen on the field's manager, the field held; closing
// the screen ends the script's wait and frees the field.
TEST_F(FieldShopTest, ThePlayerNameInputRunsOnTheFieldsManagerUntilItsScreenCloses) {
  EXPECT_TRUE(startMenuWaitScript(*StaticInstance::mScript));
  field().ChangePlayerNameInput();
  ASSERT_NE(field().GetPlayerNameInput(), nullptr);
  ASSERT_TRUE(field().HasSubState());
  ASSERT_NE(GetMenuTextInputMediator(), nullptr);
  EXPECT_EQ(GetMenuTextInputMediator()->mMaxLength, 8);
  // Until the screen has come in and runs.
  for (int i = 0; i < 60 && (top<Corvane::Menu::Input::NameEditPlayer>() == nullptr || manager->getState() != 7); ++i) {
    EXPECT_FALSE(field().SubPlayerNameInputWait());
    step(1);
  }
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(field().SubPlayerNameInputWait());
    step(1);
  }
  ASSERT_NE(top<Corvane::Menu::Input::NameEditPlayer>(), nullptr);
  EXPECT_EQ(field().GetStopMode(), FieldMain::eSTOP_ALL);
  EXPECT_TRUE(menuWait());
  auto* screen = top<Corvane::Menu::Input::NameEditPlayer>();
  Corvane::Menu::Input::NameEditBox& box = *screen->getTextInput()->getEditBox();
  while (!box.getText().empty()) box.deleteBackward();
  box.insertText("Ivo");
  box.closeKeyboard();
  step(1);
  tapNode(Tovix2dEx::child(*screen, "node_win_name_input", "node_btn_decision"));
  EXPECT_EQ(Corvane::Ui::Utils::mesToUtf8(SynGame_GetPlayerName()), "Ivo");
  bool done = false;
  for (int i = 0; i < 60 && !done; ++i) {
    step(1);
    done = field().SubPlayerNameInputWait();
  }
  EXPECT_TRUE(done);
  EXPECT_FALSE(menuWait()) << "the script goes on";
  EXPECT_EQ(GetMenuTextInputMediator(), nullptr);
  EXPECT_EQ(field().GetPlayerNameInput(), nullptr);
  EXPECT_EQ(field().GetStopMode(), FieldMain::eSTOP_NONE);
}

}  // namespace
