#include "App/SceneVirtualBattle.h"

#include <gtest/gtest.h>

#include "Battle/Btl.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Farm/Menu/FreeBattle/Top.h"
#include "Corvane/Farm/Menu/FreeBattle/WinFreeBattleTop.h"
#include "Corvane/Farm/Menu/FreeBattleResult.h"
#include "Corvane/Menu/Manager.h"
#include "MenuSteps.h"
#include "SceneWorld.h"

namespace {

using Corvane::Farm::Menu::FreeBattleResult;
using Corvane::Farm::Menu::FreeBattle::WinFreeBattleTop;

class SceneVirtualBattleTest : public SceneWorldTest {
protected:
  SceneVirtualBattle* scene() const { return dynamic_cast<SceneVirtualBattle*>(Main::SceneManager()->Current()); }
  Corvane::Menu::Base* topMenu() const {
    Corvane::Menu::Manager* manager = scene()->menuManager();
    return manager->getMenu(manager->getMenuCount() - 1);
  }
  bool hasBackground() const {
    for (tovix2d::Node* child : scene()->menuManager()->getChildren()) {
      if (dynamic_cast<Corvane::Farm::Menu::FreeBattle::Top*>(child) != nullptr) return true;
    }
    return false;
  }
};

TEST_F(SceneVirtualBattleTest, FirstEntryMakesTheFreeBattleDataAndOpensTheTopWindow) {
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
    VirtualBattleGlobalData::Construct();
    BtlFin_SetFinMode(finish);
    enter(SceneVirtualBattle::Create);
    ASSERT_NE(scene(), nullptr);
    auto* result = dynamic_cast<FreeBattleResult*>(topMenu());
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
  menusteps::leave(scene()->menuManager(), [this] { frames(1); }, Corvane::Menu::Base::Close);
  frames(1);
  ASSERT_NE(VirtualBattleGlobalData::msInstance, nullptr);
  EXPECT_EQ(VirtualBattleGlobalData::msInstance->mQuitRequest, 1);
  EXPECT_EQ(scene()->step(), SceneVirtualBattle::eStep_Leave);

  Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain();
  frames(9);
  EXPECT_FALSE(fade->isEnd());
  EXPECT_NE(VirtualBattleGlobalData::msInstance, nullptr) << "the data stay until the screen is black";
  EXPECT_EQ(scenes.size(), 1u);

  frames(1);
  EXPECT_TRUE(fade->isEnd());
  EXPECT_EQ(fade->getColor(), 0x000000FFu);
  EXPECT_EQ(VirtualBattleGlobalData::msInstance, nullptr);
  EXPECT_EQ(calls("sScript::EndMenuWait").size(), 1u) << "the script waiting for the menu goes on";
  frames(3);
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[1], "SceneField");
}

TEST_F(SceneVirtualBattleTest, AQuitRequestSetElsewhereAlsoLeaves) {
  enter(SceneVirtualBattle::Create);
  VirtualBattleGlobalData::msInstance->mQuitRequest = 1;
  frames(1);
  EXPECT_EQ(scene()->step(), SceneVirtualBattle::eStep_Leave);
}

TEST_F(SceneVirtualBattleTest, DeletionStopsTheBgmAndKeepsTheDataUnlessLeaving) {
  struct Case {
    uint8_t quit;
    bool dataKept;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}}) {
    SetUp();
    auto scene = std::make_unique<SceneVirtualBattle>();
    scene->Update();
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

}  // namespace
