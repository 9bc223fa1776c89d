/*
 * Pushes the team set-up, tactics and organisation windows onto a real menu manager on the HUD
 * layer, and checks which rows are grey, what a decision opens and which monsters end up in the
 * save. The fixture makes the manager; a test builds the save data, pushes a window, runs frames,
 * decides a row by calling the window directly and then reads the manager's stack of menus. Event
 * flag 1248 and the party rows are global game state, so a test must set them before it creates
 * the window that reads them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Formation/Window.h"
#include "App/HudMenuManager.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Menu/MonsterFormation.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Network/Menu/BattleCommon/ChangeTactics.h"
#include "Corvane/Network/Menu/BattleCommon/NetworkBattleMemberOrganize.h"
#include "Corvane/Network/Menu/BattleCommon/TeamSetupWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameParty.h"
#include "MonsterListFixture.h"
#include "ScreenPicture.h"
#include "tovix2d/2d/Label.h"

namespace {

using namespace Corvane::Network::Menu::BattleCommon;

constexpr std::array<int, 8> kStandard = {23, 0, 25, 1, 0, 28, 0, 1};

class TeamSetupTest : public MonsterListTest {
protected:
  void SetUp() override {
    // The base fixture is set up first and torn down last, because the layer and the manager are
    // built on top of it. TearDown undoes the steps here in reverse order.
    MonsterListTest::SetUp();
    // On the game's menu layer, where a player sees the windows.
    StaticInstance::mSceneRenderTree->addHudLayerTo2DLayer();
    manager = createHudMenuManager();
  }
  void TearDown() override {
    closeHudMenuManager(manager.get());
    manager = nullptr;
    StaticInstance::mSceneRenderTree->removeHudLayerFrom2DLayer();
    // The flag is global and the favourites test leaves it at 1, so it is cleared here before
    // another test runs.
    SynGame_SetEvtBitFlg(1248, 0);
    MonsterListTest::TearDown();
  }
  void push(Corvane::Menu::Base* menu) {
    manager->push(menu);
    step(40);
  }
  void step(int n) {
    for (int i = 0; i < n; ++i) {
      // The menus are updated before the screen's frame, so a change made by the update is already
      // in the frame that follows.
      manager->update();
      frame();
    }
  }
  // Any root colour but pure white counts as grey, so the exact tint may change without breaking a
  // test. The item must be a valid row index, as at() throws otherwise.
  static bool greyed(Corvane::Menu::Window::TitleAndChoice& w, size_t item) {
    const tovix2d::Node* root = w.getChoice()->getItems().at(item)->getRootNode();
    const tovix2d::Color3B c = root->getColor();
    return !(c.r == 255 && c.g == 255 && c.b == 255);
  }

  // A row of another type, or one without a title label, gives "?". The result keeps one entry for
  // each row, and a wrong row shows up as a mismatch instead of a crash.
  static std::vector<std::string> titles(Corvane::Menu::Window::TitleAndChoice& w) {
    std::vector<std::string> out;
    for (const auto& item : w.getChoice()->getItems()) {
      auto* row = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(item.get());
      out.push_back(row != nullptr && row->getTitleLabel() != nullptr ? row->getTitleLabel()->getString() : "?");
    }
    return out;
  }
  // Looks the texts up in group 4, so messages(24, {13, 14}) gives texts 13 and 14 of file 24 in
  // that order.
  static std::vector<std::string> messages(int file, std::initializer_list<int> numbers) {
    std::vector<std::string> out;
    for (int n : numbers) out.push_back(Corvane::Ui::Utils::message(4, file, static_cast<unsigned short>(n)));
    return out;
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
};

TEST_F(TeamSetupTest, FavouritesAreGreyAndRefusedUntilTheirFlagIsSet) {
  keep(0, 1, 1);
  SynGame_AddParty(1);
  // With flag 0 the row is grey, the decision opens nothing (one menu) and the window stays
  // enabled. With flag 1 a second menu lies on top and the window below it is disabled.
  for (int flag : {0, 1}) {
    SCOPED_TRACE(flag);
    SynGame_SetEvtBitFlg(1248, flag);
    ScreenPicture picture;
    tovix2d::RefPtr<TeamSetupWindow> w = TeamSetupWindow::create("Set-up", kStandard);
    push(w.get());
    picture.write("team_setup_" + std::to_string(flag));
    // The same four titles are expected in both passes: the flag changes the colour of the
    // favourites row, not its presence or place.
    EXPECT_EQ(titles(*w), messages(24, {13, 14, 12, 11}));
    EXPECT_EQ(greyed(*w, TeamSetupWindow::Favorite), flag == 0);
    EXPECT_FALSE(greyed(*w, TeamSetupWindow::Organize));
    w->decideCommand(TeamSetupWindow::Favorite);
    step(2);
    EXPECT_EQ(manager->getMenuCount(), flag == 0 ? 1 : 2);
    EXPECT_EQ(w->isEnable(), flag == 0);
    if (flag == 1) {
      EXPECT_EQ(manager->getMenu(1)->m_menuId, 2) << "the favourites open as menu 2";
    }
    // Empties the stack so that the next pass counts its menus from zero again.
    manager->popAll();
    step(2);
  }
}

TEST_F(TeamSetupTest, UnderTacticsOnlyTheSkillDisplayIsGreyAndAnswersWithANotice) {
  keep(0, 1, 1);
  SynGame_AddParty(1);
  ScreenPicture picture;
  tovix2d::RefPtr<ChangeTactics> w = ChangeTactics::create(true);
  push(w.get());
  picture.write("tactics_only");
  EXPECT_TRUE(greyed(*w, ChangeTactics::DispSkill));
  EXPECT_FALSE(greyed(*w, ChangeTactics::Tactics));
  EXPECT_FALSE(greyed(*w, ChangeTactics::AIUseSkill));
  w->decideCommand(ChangeTactics::DispSkill);
  step(2);
  EXPECT_EQ(manager->getMenuCount(), 1) << "nothing opened";
  // Unlike the refused favourites row, this refusal disables the window, because a notice is now
  // in front of it.
  EXPECT_FALSE(w->isEnable());
  // The notice is not among the manager's menus, where the count stays at 1, so its label is
  // searched for by name in the whole running scene.
  auto* box = Tovix2dEx::findChild<tovix2d::Label>(*tovix2d::Director::getInstance()->getRunningScene(), "lab_text");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getString(), Corvane::Ui::Utils::message(4, 24, 45));
  step(20);
  picture.write("tactics_only_notice");

  manager->popAll();
  step(2);
  tovix2d::RefPtr<ChangeTactics> free = ChangeTactics::create(false);
  push(free.get());
  EXPECT_FALSE(greyed(*free, ChangeTactics::DispSkill));
  free->decideCommand(ChangeTactics::DispSkill);
  step(2);
  EXPECT_EQ(manager->getMenuCount(), 2) << "the skill display opens without the rule";
  EXPECT_EQ(titles(*free), messages(37, {1, 2, 7}));
  const Corvane::Menu::Base& opened = *manager->getMenu(1);
  // Menu id, close target, opening effect and closing effect are compared as one vector, so a
  // failure prints all four values together.
  EXPECT_EQ(std::vector<int>({opened.m_menuId, opened.m_closeTargetId, opened.m_openEffect, opened.m_closeEffect}),
            std::vector<int>({0, 1, 1, 1}));
  EXPECT_FALSE(opened.m_keepLowerVisible || opened.m_forceBackButton);
  EXPECT_TRUE(opened.m_ownTouchBlock);
}

TEST_F(TeamSetupTest, DecidingTheOrganisationWritesBothRowsInPlateOrder) {
  keep(0, 1, 1);
  keep(1, 2, 2);
  keep(2, 3, 3);
  // Monster 4 is kept but joins neither row, so it must not turn up in the result.
  keep(3, 4, 4);
  SynGame_AddParty(1);
  SynGame_AddParty(2);
  SynGame_AddStandby(3);
  tovix2d::RefPtr<NetworkBattleMemberOrganize> w = NetworkBattleMemberOrganize::create(true);
  push(w.get());
  const tovix2d::Vec2 origin = w->formation().convertToWorldSpace(tovix2d::Vec2(0, 0));
  EXPECT_NEAR(origin.x, 375.0f, 1.0f) << "the formation stands in the middle of the screen";
  EXPECT_NEAR(origin.y, 667.0f, 1.0f);
  std::vector<Corvane::Menu::MonsterPlateInfo> party = Corvane::Menu::makeMonsterPlateInfosByPartySaveData();
  std::vector<Corvane::Menu::MonsterPlateInfo> standby = Corvane::Menu::makeMonsterPlateInfosByStandbySaveData();
  // The party {1, 2} becomes {2, 1}, which puts monster 1 at the back, ready to be moved out.
  std::reverse(party.begin(), party.end());
  // The standby row grows from {3} to {3, 3} and its front is then overwritten with monster 1,
  // giving {1, 3}. Dropping the party's last entry leaves {2}, so no monster stands in both rows.
  standby.push_back(standby.front());
  standby.front() = party.back();
  party.pop_back();
  // Plates: party 2; standby 1, 3.
  w->formation().formationWindow().resetMembers(party, standby);
  // The decision itself writes both rows to the save and asks the menu to go back; no frame is run
  // in between.
  w->decide();
  EXPECT_EQ(SynGame_GetPartyMonsterUidArray(), (std::vector<unsigned>{2}));
  EXPECT_EQ(SynGame_GetStandbyMonsterUidArray(), (std::vector<unsigned>{1, 3}));
  EXPECT_EQ(w->getProc(), Corvane::Menu::Base::Back);
}

}  // namespace
