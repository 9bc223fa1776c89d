/*
 * Takes the free battle scene through entry, result, top window and leaving, and through a whole
 * round trip to the battle scene. What ties the visits together is
 * VirtualBattleGlobalData::msInstance: a first entry makes it and opens the top window, while an
 * entry that finds it after a finished battle shows the result first. Its mQuitRequest sends the
 * scene into its leaving step, and the data are deleted when the scene leaves for good. The tests
 * end menus through menusteps and then run one more frame before they look at the scene's answer.
 */
#include "App/SceneVirtualBattle.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "Corvane/Farm/Menu/FreeBattle/FreeBattleData.h"
#include "Corvane/Farm/Menu/FreeBattle/FreeBattleGo.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Farm/Menu/FreeBattle/Top.h"
#include "Corvane/Farm/Menu/FreeBattle/WinFreeBattleTop.h"
#include "Corvane/Farm/Menu/FreeBattleResult.h"
#include "Corvane/Menu/Manager.h"
#include "MenuSteps.h"
#include "SceneWorld.h"
#include "SampleData.h"
#include "../Script/MenuWaitScript.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

using Corvane::Farm::Menu::FreeBattleResult;
using Corvane::Farm::Menu::FreeBattle::WinFreeBattleTop;

class SceneVirtualBattleTest : public SceneWorldTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-virtual-battle-", {"scenes", "fonts"}, &s_root));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_root); }
  void SetUp() override {
    SceneWorldTest::SetUp();
    tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
  }
  void TearDown() override {
    SceneWorldTest::TearDown();
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }

  // Gives null while another scene is current. topMenu() and hasBackground() use the result
  // unchecked, so a test asserts on it first when the scene may not be there yet.
  SceneVirtualBattle* scene() const { return dynamic_cast<SceneVirtualBattle*>(Main::SceneManager()->Current()); }
  Corvane::Menu::Base* topMenu() const {
    Corvane::Menu::Manager* manager = scene()->menuManager();
    // The last menu is the top one, so the manager must hold at least one menu.
    return manager->getMenu(manager->getMenuCount() - 1);
  }
  bool hasBackground() const {
    // The background is looked for among the manager's child nodes, because topMenu() gives the
    // window in front of it.
    for (tovix2d::Node* child : scene()->menuManager()->getChildren()) {
      if (dynamic_cast<Corvane::Farm::Menu::FreeBattle::Top*>(child) != nullptr) return true;
    }
    return false;
  }

  static std::filesystem::path s_root;
};
std::filesystem::path SceneVirtualBattleTest::s_root;

TEST_F(SceneVirtualBattleTest, FirstEntryMakesTheFreeBattleDataAndOpensTheTopWindow) {
  // A value other than 7, so the check below shows that the scene itself sets the return scene.
  Btl_SetReturnScene(2);
  enter(SceneVirtualBattle::Create);
  ASSERT_NE(scene(), nullptr);
  EXPECT_EQ(Btl_GetReturnScene(), 7);
  EXPECT_EQ(scene()->menuManager()->getParent(), hud());
  EXPECT_TRUE(hasBackground());
  ASSERT_NE(VirtualBattleGlobalData::msInstance, nullptr);
  EXPECT_EQ(VirtualBattleGlobalData::msInstance->mQuitRequest, 0);
  auto* top = dynamic_cast<WinFreeBattleTop*>(topMenu());
  ASSERT_NE(top, nullptr);
  EXPECT_FALSE(top->isReturning());
  EXPECT_EQ(scene()->step(), SceneVirtualBattle::eStep_Top);
}

TEST_F(SceneVirtualBattleTest, BackFromABattleShowsTheResultThenTheTopWindowAgain) {
  for (uint8_t finish : {1, 2, 6}) {
    SetUp();
    // Data that exist before the scene is entered, together with a finish mode, are what make this
    // a return from battle instead of a first entry.
    VirtualBattleGlobalData::Construct();
    BtlFin_SetFinMode(finish);
    enter(SceneVirtualBattle::Create);
    ASSERT_NE(scene(), nullptr);
    auto* result = dynamic_cast<FreeBattleResult*>(topMenu());
    // A uint8_t would be printed as a character, so the mode is converted to int for the message.
    ASSERT_NE(result, nullptr) << int(finish);
    EXPECT_EQ(result->getFinishMode(), finish);
    EXPECT_EQ(scene()->step(), SceneVirtualBattle::eStep_Result);
    EXPECT_TRUE(hasBackground());

    menusteps::leave(scene()->menuManager(), [this] { frames(1); }, Corvane::Menu::Base::Back);
    frames(1);
    auto* top = dynamic_cast<WinFreeBattleTop*>(topMenu());
    ASSERT_NE(top, nullptr) << int(finish);
    EXPECT_TRUE(top->isReturning());
    EXPECT_EQ(scene()->step(), SceneVirtualBattle::eStep_Top);
    EXPECT_NE(VirtualBattleGlobalData::msInstance, nullptr) << "the free battles go on";
    TearDown();
  }
}

TEST_F(SceneVirtualBattleTest, ClosingTheTopWindowFadesOutThenLeavesForTheField) {
  enter(SceneVirtualBattle::Create);
  // The script has to be waiting before the window closes, or its release at the end of the fade
  // could not be seen.
  ASSERT_TRUE(startMenuWaitScript(*StaticInstance::mScript));
  menusteps::leave(scene()->menuManager(), [this] { frames(1); }, Corvane::Menu::Base::Close);
  frames(1);
  ASSERT_NE(VirtualBattleGlobalData::msInstance, nullptr);
  EXPECT_EQ(VirtualBattleGlobalData::msInstance->mQuitRequest, 1);
  EXPECT_EQ(scene()->step(), SceneVirtualBattle::eStep_Leave);

  Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain();
  // After nine frames the fade still runs, and the tenth ends it. Deleting the data, releasing the
  // script and changing the scene all wait for that end, so nothing disappears while the screen is
  // still visible.
  frames(9);
  EXPECT_FALSE(fade->isEnd());
  EXPECT_NE(VirtualBattleGlobalData::msInstance, nullptr) << "the data stay until the screen is black";
  EXPECT_TRUE(StaticInstance::mScript->IsMenuWait());
  EXPECT_EQ(scenes.size(), 1u);

  frames(1);
  EXPECT_TRUE(fade->isEnd());
  EXPECT_EQ(fade->getColor(), 0x000000FFu);
  EXPECT_EQ(VirtualBattleGlobalData::msInstance, nullptr);
  // The processor is still there, so the end of the wait means that the script goes on and not
  // that it was thrown away.
  EXPECT_NE(StaticInstance::mScript->GetProcessor(), nullptr);
  EXPECT_FALSE(StaticInstance::mScript->IsMenuWait()) << "the script waiting for the menu goes on";
  frames(3);
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[1], "SceneField");
}

TEST_F(SceneVirtualBattleTest, AQuitRequestSetElsewhereAlsoLeaves) {
  enter(SceneVirtualBattle::Create);
  // No menu is closed here: the scene has to notice the request by itself within one frame.
  VirtualBattleGlobalData::msInstance->mQuitRequest = 1;
  frames(1);
  EXPECT_EQ(scene()->step(), SceneVirtualBattle::eStep_Leave);
}

TEST_F(SceneVirtualBattleTest, DeletionStopsTheBgmAndKeepsTheDataUnlessLeaving) {
  struct Case {
    uint8_t quit;
    bool dataKept;
  };
  // Deleting the scene without a quit request, as on the way into a battle, keeps the data for the
  // return. With the request set, the data go too.
  for (const Case& c : {Case{0, true}, Case{1, false}}) {
    SetUp();
    // Built without the scene manager, so that reset() runs the destructor at a known point. The
    // local variable hides the fixture's scene() in this loop.
    auto scene = std::make_unique<SceneVirtualBattle>();
    // The first update makes the menu manager and the data that the next lines use.
    scene->Update();
    // Holds the manager past the scene's end, so its parent and menus can be checked afterwards.
    tovix2d::RefPtr<Corvane::Menu::Manager> manager(scene->menuManager());
    VirtualBattleGlobalData::msInstance->mQuitRequest = c.quit;
    scene.reset();
    EXPECT_EQ(VirtualBattleGlobalData::msInstance != nullptr, c.dataKept) << int(c.quit);
    EXPECT_TRUE(bgmFadedOut(8)) << int(c.quit);
    EXPECT_EQ(manager->getParent(), nullptr);
    EXPECT_FALSE(manager->hasMenu());
    TearDown();
  }
}

// From the top window to the battle scene and back through the result: the sides and rules stay,
// the kept monsters are as they were, and they are healed again.
TEST_F(SceneVirtualBattleTest, AFreeBattleStartsFromTheTopWindowAndComesBackToIt) {
  const unsigned a = SynGame_AddMonster(1, 0);
  const unsigned b = SynGame_AddMonster(2, 0);
  ASSERT_GE(SynGame_AddParty(a), 0);
  ASSERT_GE(SynGame_AddParty(b), 0);
  for (unsigned uid : {a, b}) SynGame_GetMonsterInfo(uid)->prm.hpmax = SynGame_GetMonsterInfo(uid)->prm.hp = 30;
  enter(SceneVirtualBattle::Create);
  auto* top = dynamic_cast<WinFreeBattleTop*>(topMenu());
  ASSERT_NE(top, nullptr);
  // This reference is read again after the battle, so it relies on the data staying in place while
  // the scenes change.
  auto& data = Corvane::Farm::Menu::FreeBattle::getFreeBattleData();
  EXPECT_EQ(data.enemyParty[0].uid, a) << "no standby: the opponent is the own party";
  EXPECT_EQ(data.enemyParty[1].uid, b);
  // The emptied slot is followed all the way: the battle receives it as kind -1, and it is still 0
  // after the return.
  data.enemyParty[1].uid = 0;  // an edit of the set-up

  // The window must have finished opening and be running before a row is decided on it.
  menusteps::untilTopRuns(scene()->menuManager(), [this] { frames(1); });
  top->decideRow(WinFreeBattleTop::Start);
  for (int i = 0; i < 5 && dynamic_cast<Corvane::Farm::Menu::FreeBattle::FreeBattleGo*>(topMenu()) == nullptr; ++i) {
    frames(1);
  }
  ASSERT_NE(dynamic_cast<Corvane::Farm::Menu::FreeBattle::FreeBattleGo*>(topMenu()), nullptr);
  // The change to the battle takes a varying number of frames. The limit turns a battle that never
  // starts into a failed check instead of an endless loop.
  for (int i = 0; i < 30 && scenes.size() < 2; ++i) frames(1);
  ASSERT_GE(scenes.size(), 2u);
  EXPECT_EQ(scenes[1], "SceneBattle");
  EXPECT_EQ(Btl_GetBtlType(), 6);
  EXPECT_EQ(BtlDlvr_GetPartyAllyInfo(0)->info.uid, a);
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(1)->info.kind, -1);

  // The battle ends lost, with the own first monster down.
  SynGame_GetMonsterInfo(a)->prm.hp = 0;
  // No battle is played. The finish mode and the fallen monster stand for its outcome, and the
  // next entry reads them.
  BtlFin_SetFinMode(2);
  enter(SceneVirtualBattle::Create);
  // The battle scene may stay current for a few frames, and scene() gives null until the change is
  // made.
  for (int i = 0; i < 5 && scene() == nullptr; ++i) frames(1);
  ASSERT_NE(scene(), nullptr);
  ASSERT_NE(dynamic_cast<FreeBattleResult*>(topMenu()), nullptr);
  menusteps::leave(scene()->menuManager(), [this] { frames(1); }, Corvane::Menu::Base::Back);
  frames(1);
  // The earlier pointer belonged to the first scene's window, so the new window has to be fetched.
  top = dynamic_cast<WinFreeBattleTop*>(topMenu());
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->isReturning());
  EXPECT_EQ(data.enemyParty[0].uid, a) << "the sides stay";
  EXPECT_EQ(data.enemyParty[1].uid, 0u);
  EXPECT_GT(SynGame_GetMonsterInfo(a)->prm.hp, 0) << "healed again";
}

}  // namespace
