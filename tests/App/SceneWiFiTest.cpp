/*
 * Drives the WiFi scenes by constructing, updating and destroying them directly, or once through
 * the scene manager, and checks what they leave in shared singletons. Most tests prepare
 * WiFiContext first, since a scene takes a context it finds and the top scene makes one itself
 * when there is none. The context's suspend flag decides at scene destruction whether context,
 * VirtualSystem and Communication stay up. Menu requests are read as text from the old menu
 * manager while they are still pending, so those checks must come before further updates. Tests
 * that loop over cases call SetUp and TearDown themselves to start again from fresh singletons.
 */
#include "App/SceneWiFi.h"

#include <gtest/gtest.h>

#include "Battle/Btl.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Menu/WiFi/Battle/Top.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameParty.h"
#include "SampleData.h"
#include "SceneWorld.h"

namespace {

using Corvane::Menu::Window::NoticeWindow;
using Calls = std::vector<std::string>;

// Adds save, context and menu helpers to the shared scene fixture. They are static and work on
// global state, so their effects last until SetUp or TearDown clears it.
class SceneWiFiTest : public SceneWorldTest {
protected:
  // Writes a minimal monster into the save slot that belongs to its uid: uid 1 goes to monster[0],
  // uid 2 to monster[1]. The uid must be at least 1, because 0 would wrap the unsigned index.
  static void keep(uint32_t uid) {
    MONSTER_INFO& m = SynGame_GetSaveData()->monster[uid - 1];
    m = MONSTER_INFO{};
    m.uid = uid;
    m.kind = 1;
    m.prm.level = 1;
  }
  // A context of a given mode, as a battle leaves it.
  static void context(int mode, bool suspend) {
    WiFiContext::Construct();
    WiFiContext::msInstance->SetMode(static_cast<WiFiDefs::MODE>(mode));
    WiFiContext::msInstance->SetSuspendFlag(suspend);
  }
  // The changes pending on the old menu manager, upper slot first.
  static Calls menuChanges() {
    // An empty result means that neither screen has a change waiting, which is the condition
    // untilMenusSettle loops on. The ids are those of the next menus, not of the ones on screen.
    const MenuManager* m = StaticInstance::mMenuManager.get();
    Calls out;
    if (m->IsChangeUpper()) {
      out.push_back("MenuManager::ChangeUpper " + std::to_string(m->GetUpperMenuIdNext()) + (m->IsUpperFade() ? " fade" : ""));
    }
    if (m->IsChangeLower()) {
      out.push_back("MenuManager::ChangeLower " + std::to_string(m->GetLowerMenuIdNext()) + (m->IsLowerFade() ? " fade" : ""));
    }
    return out;
  }
  // The online top reads its scene files: the sample scenes and fonts, built once for the
  // suite and removed after it.
  static void useSampleScenes() {
    // An empty path marks the samples as not built yet. A failed build returns from this helper
    // alone, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    if (s_sampleScenes.empty()) {
      ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-wifi-top-", {"scenes", "fonts"}, &s_sampleScenes));
    }
    // Set on every call, even when the samples exist, because the root folder is shared and
    // another test may have pointed it elsewhere.
    tovix2d::FileUtils::getInstance()->setRootFolder(s_sampleScenes.string());
  }
  static void TearDownTestSuite() {
    if (!s_sampleScenes.empty()) std::filesystem::remove_all(s_sampleScenes);
    // Clearing the path makes a repeated run of the suite build its samples again rather than use
    // the removed folder.
    s_sampleScenes.clear();
  }
  static inline std::filesystem::path s_sampleScenes;
  // Runs frames until no menu change is pending; answers how many.
  static int untilMenusSettle(Vop::SceneBase& scene, int limit = 60) {
    // A result equal to the limit means the change may still be pending, so callers expect fewer
    // than 60. With nothing pending at the start, no frame runs and the answer is 0.
    int n = 0;
    while (!menuChanges().empty() && n < limit) {
      scene.Update();
      ++n;
    }
    return n;
  }
};

TEST_F(SceneWiFiTest, EachSceneSetsTheBattleReturnScene) {
  struct Case {
    const char* name;
    std::unique_ptr<Vop::SceneBase> (*make)();
    int returnScene;
  };
  const Case cases[] = {
      {"top", [] { return std::unique_ptr<Vop::SceneBase>(std::make_unique<SceneWiFiTop>()); }, 4},
      {"friend", [] { return std::unique_ptr<Vop::SceneBase>(std::make_unique<SceneWiFiBattleFriend>()); }, 5},
      {"anybody", [] { return std::unique_ptr<Vop::SceneBase>(std::make_unique<SceneWiFiBattleAnybody>()); }, 4},
  };
  for (const Case& c : cases) {
    // Scene 2 is none of the expected values, so a constructor that sets nothing fails instead of
    // passing on the 4 or 5 left by the case before.
    Btl_SetReturnScene(2);
    std::unique_ptr<Vop::SceneBase> scene = c.make();
    EXPECT_EQ(Btl_GetReturnScene(), c.returnScene) << c.name;
  }
}

TEST_F(SceneWiFiTest, TopEntersWithANewContextAndTheOnlineTopMenu) {
  ASSERT_NO_FATAL_FAILURE(useSampleScenes());
  enter(SceneWiFiTop::Create);
  auto* scene = dynamic_cast<SceneWiFiTop*>(Main::SceneManager()->Current());
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->menuManager()->getParent(), hud());
  ASSERT_EQ(scene->menuManager()->getMenuCount(), 1);
  EXPECT_NE(dynamic_cast<Corvane::Network::Menu::WiFi::Battle::Top*>(scene->menuManager()->getMenu(0)), nullptr);
  ASSERT_NE(WiFiContext::msInstance, nullptr);
  EXPECT_TRUE(WiFiContext::msInstance->GetSuspendFlag());
  EXPECT_EQ(WiFiContext::msInstance->GetMode(), 1);
  EXPECT_TRUE(VirtualSystem::IsInitEnd());
  EXPECT_TRUE(Communication::IsInitialize());
  EXPECT_TRUE(Main::isEnableQenBattleBasic());
}

TEST_F(SceneWiFiTest, AnExistingContextIsTakenAsItIs) {
  // Mode 2 with the flag off differs in both values from the mode 1 and raised flag of a context
  // the top scene makes itself, so overwriting either would show.
  context(2, false);
  WiFiContext* before = WiFiContext::msInstance.get();
  SceneWiFiTop scene;
  EXPECT_EQ(WiFiContext::msInstance.get(), before);
  EXPECT_EQ(WiFiContext::msInstance->GetMode(), 2);
  EXPECT_FALSE(WiFiContext::msInstance->GetSuspendFlag());
  EXPECT_FALSE(VirtualSystem::IsInitEnd()) << "nothing is set aside a second time";
  EXPECT_FALSE(Communication::IsInitialize());
  EXPECT_TRUE(Main::isEnableQenBattleBasic());
}

TEST_F(SceneWiFiTest, ContextOutlivesTheSceneOnlyWhileSuspended) {
  for (bool suspend : {true, false}) {
    // GoogleTest has already run SetUp once and runs TearDown once more after the loop, so both
    // must stand being called twice in a row.
    SetUp();
    ASSERT_NO_FATAL_FAILURE(useSampleScenes());
    keep(1);
    keep(2);
    // Monster 1 must be in the party before the scene is constructed, as this is the party
    // expected back after an exit without suspension.
    SynGame_AddParty(1);
    {
      SceneWiFiTop scene;
      scene.Update();
      // The online set-up replaces the player's party.
      SynGame_ClearPartyAndStandby();
      SynGame_AddParty(2);
      // Must be set before the closing brace, where the scene is destroyed and the flag takes
      // effect.
      WiFiContext::msInstance->SetSuspendFlag(suspend);
    }
    EXPECT_EQ(WiFiContext::msInstance != nullptr, suspend);
    EXPECT_EQ(VirtualSystem::IsInitEnd(), suspend);
    EXPECT_EQ(Communication::IsInitialize(), suspend);
    EXPECT_EQ(Main::isEnableQenBattleBasic(), suspend);
    // Suspended, the party stays as the online set-up left it, with monster 2 first. Otherwise
    // monster 1, there before the scene, is first again.
    EXPECT_EQ(SynGame_GetPartyMonsterUid(0), suspend ? 2u : 1u) << "the player's own party comes back on leaving";
    TearDown();
  }
}

TEST_F(SceneWiFiTest, MessageBoxesOnTheFrontLayerAreClosedWithTheirCallbacksDropped) {
  std::filesystem::path scenes;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-wifi-boxes-", {"scenes", "fonts"}, &scenes));
  tovix2d::FileUtils::getInstance()->setRootFolder(scenes.string());
  // Counts the callbacks still alive: this pointer plus one copy captured by each of the two boxes
  // makes 3, and 1 once both callbacks are gone.
  auto token = std::make_shared<int>(0);
  tovix2d::RefPtr<NoticeWindow> boxes[2];
  for (auto& box : boxes) {
    box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Decision}, false, true);
    box->setCallback([token](NoticeWindow&, NoticeWindow::eButton) {});
  }
  // A plain node on the same layer, which shows that the scene removes message boxes and not
  // whatever else hangs there.
  tovix2d::RefPtr<tovix2d::Node> other(tovix2d::Node::create());
  front2D()->addChild(other.get());
  ASSERT_EQ(token.use_count(), 3);
  {
    SceneWiFiTop scene;
    WiFiContext::msInstance->SetSuspendFlag(true);
  }
  // The RefPtrs keep the boxes alive after they leave the layer, so their parent can still be
  // read.
  for (auto& box : boxes) EXPECT_EQ(box->getParent(), nullptr);
  EXPECT_EQ(token.use_count(), 1) << "no callback is left to run into the menus that are gone";
  EXPECT_EQ(other->getParent(), front2D());
  // The root is moved away before its folder is deleted, so that later tests don't look for files
  // in a missing place.
  tovix2d::FileUtils::getInstance()->setRootFolder(".");
  std::filesystem::remove_all(scenes);
}

TEST_F(SceneWiFiTest, LinkedBattleScenesShowTheirMenusByContextMode) {
  struct Case {
    bool friendScene;
    int mode;  // 0: no context
    // Picks the upper menu for the friend scene in mode 2: finish 1 gives 56, 2 and 3 give 57, 6
    // gives 58, and 4 asks for no upper change. The lower menu is 74 in all five cases.
    int finish;
    Calls expect;
  };
  const Case cases[] = {
      {true, 3, 0, {"MenuManager::ChangeUpper 22 fade", "MenuManager::ChangeLower 67 fade"}},
      {true, 2, 1, {"MenuManager::ChangeUpper 56 fade", "MenuManager::ChangeLower 74 fade"}},
      {true, 2, 2, {"MenuManager::ChangeUpper 57 fade", "MenuManager::ChangeLower 74 fade"}},
      {true, 2, 3, {"MenuManager::ChangeUpper 57 fade", "MenuManager::ChangeLower 74 fade"}},
      {true, 2, 6, {"MenuManager::ChangeUpper 58 fade", "MenuManager::ChangeLower 74 fade"}},
      {true, 2, 4, {"MenuManager::ChangeLower 74 fade"}},
      {true, 1, 0, {"MenuManager::ChangeUpper 17 fade", "MenuManager::ChangeLower 71 fade"}},
      {true, 0, 0, {}},
      {false, 3, 0, {"MenuManager::ChangeUpper 22 fade", "MenuManager::ChangeLower 67 fade"}},
      {false, 2, 1, {"MenuManager::ChangeLower 72 fade"}},
      {false, 1, 0, {"MenuManager::ChangeUpper 17 fade"}},
      {false, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    // The context has to exist before the scene is constructed. With mode 0 none is made here, and
    // both scenes are then expected to ask for no menu.
    if (c.mode != 0) context(c.mode, true);
    BtlFin_SetFinMode(static_cast<uint8_t>(c.finish));
    std::unique_ptr<Vop::SceneBase> scene;
    if (c.friendScene) {
      scene = std::make_unique<SceneWiFiBattleFriend>();
    } else {
      scene = std::make_unique<SceneWiFiBattleAnybody>();
    }
    EXPECT_TRUE(scene->OnInitialize());
    // No Update has run yet, so the requests made by OnInitialize are still pending and can be
    // compared.
    EXPECT_EQ(menuChanges(), c.expect) << c.friendScene << " mode " << c.mode << " finish " << c.finish;
    // The scene goes before TearDown, while the singletons its destructor may use still exist.
    scene.reset();
    TearDown();
  }
}

TEST_F(SceneWiFiTest, TeamModeRestoresTheLinkedTeamSetUp) {
  keep(1);
  keep(2);
  SynGame_AddParty(2);
  VirtualSystem::Init();
  // Copied while the party holds monster 2. The party is then changed to monster 1, so finding 2
  // again after OnInitialize proves that the copy was put back.
  VirtualSystem::CopyTeamSetup(1);
  SynGame_ClearPartyAndStandby();
  SynGame_AddParty(1);
  context(1, true);
  SceneWiFiBattleAnybody scene;
  scene.OnInitialize();
  EXPECT_EQ(SynGame_GetPartyMonsterUid(0), 2u);
}

TEST_F(SceneWiFiTest, LinkMenusOpenOnceWhenTheCommandExchangeIsUp) {
  for (bool friendScene : {true, false}) {
    SetUp();
    context(2, true);
    // In the friend scene, finish 4 leaves just the lower change to 74 pending, and these must
    // settle before the link menus can be told apart from them.
    BtlFin_SetFinMode(4);
    std::unique_ptr<Vop::SceneBase> scene;
    if (friendScene) {
      scene = std::make_unique<SceneWiFiBattleFriend>();
    } else {
      scene = std::make_unique<SceneWiFiBattleAnybody>();
    }
    scene->Update();
    EXPECT_LT(untilMenusSettle(*scene), 60) << "the battle's own menus come first";
    scene->Update();
    EXPECT_TRUE(menuChanges().empty()) << "no link yet";
    EXPECT_FALSE(bgmStopAsked());

    // Bringing Communication up is the one thing changed between the frame that asks for nothing
    // and the next, which asks for menus 22 and 67 and stops the BGM.
    Communication::Initialize();
    scene->Update();
    EXPECT_EQ(menuChanges(), (Calls{"MenuManager::ChangeUpper 22 fade", "MenuManager::ChangeLower 67 fade"}));
    EXPECT_TRUE(bgmStopAsked());
    // Asked again every frame, the change would never get past its fade.
    EXPECT_LT(untilMenusSettle(*scene), 60) << friendScene;
    scene->Update();
    EXPECT_TRUE(menuChanges().empty()) << friendScene;
    EXPECT_EQ(StaticInstance::mMenuManager->GetLower(), nullptr) << "lower menu 67 is not built";
    EXPECT_TRUE(bgmFadedOut(8));
    scene.reset();
    TearDown();
  }
}

TEST_F(SceneWiFiTest, FriendBattleDataLiveWithTheContext) {
  for (bool suspend : {true, false}) {
    SetUp();
    context(2, suspend);
    WiFiFriendBattleGlobalData::Construct();
    // A raw pointer, valid while the data live. After an exit without suspension it must not be
    // followed, so the later checks go through msInstance.
    WiFiFriendBattleGlobalData* before = WiFiFriendBattleGlobalData::msInstance.get();
    before->StartTimer();
    // Both systems are started by hand, so that the checks after the scene can tell being kept
    // from being shut down.
    VirtualSystem::Init();
    Communication::Initialize();
    {
      SceneWiFiBattleFriend scene;
      EXPECT_EQ(WiFiFriendBattleGlobalData::msInstance.get(), before) << "the running battle's data are kept";
      scene.Update();
      scene.Update();
      // The timer was started before the scene existed, and the two Updates above account for the
      // count of 2.
      EXPECT_EQ(before->GetFrameCount(), 2);
    }
    EXPECT_FALSE(StaticInstance::mMenuManager->IsActive()) << "the scene released both screens";
    EXPECT_EQ(WiFiFriendBattleGlobalData::msInstance != nullptr, suspend);
    EXPECT_EQ(WiFiContext::msInstance != nullptr, suspend);
    EXPECT_EQ(VirtualSystem::IsInitEnd(), suspend);
    EXPECT_EQ(Communication::IsInitialize(), suspend);
    TearDown();
  }
}

TEST_F(SceneWiFiTest, FriendSceneMakesItsDataWhenThereAreNone) {
  SceneWiFiBattleFriend scene;
  EXPECT_NE(WiFiFriendBattleGlobalData::msInstance, nullptr);
}

}  // namespace
