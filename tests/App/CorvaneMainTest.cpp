#include "App/CorvaneMain.h"
#include "Battle/Communication.h"
#include "GameData/WiFiContext.h"
#include "GameData/VirtualBattleGlobalData.h"
#include "GameData/VirtualSystem.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/ChangeScene.h"
#include "App/MainFile.h"
#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Battle/BtlDlvr.h"
#include "BattleView/BattleMain.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/Network/Network.h"
#include "App/SceneTitle.h"
#include "Corvane/Scene/TitleSelect.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Title/Account.h"
#include "FrameFixture.h"
#include "../SampleData.h"
#include "GameData/GameDataHooks.h"
#include "GameData/SaveData.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameTimer.h"
#include "Graphics/BlurManager.h"
#include "Graphics/ColorToneManager.h"
#include "Graphics/DofManager.h"
#include "Graphics/LensFlareManager.h"
#include "Graphics/ShadowMapManager.h"
#include "Mobile/Graphics.h"
#include "Scene/SceneManager.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldKeyPlayStatus.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldMapDefs.h"
#include "Tarno/Field/FieldPane.h"
#include "TestPaths.h"
#include "Script/GameFontDirect.h"
#include "Script/SynMsg.h"
#include "Script/sScript.h"
#include "tovix2d/2d/Label.h"
#include "SampleData.h"
#include "platform/android/JavaVmFixture.h"
#include "sound/KitLog.h"

namespace {

using Calls = std::vector<std::string>;

// Whether every resident message group was read (the sample data have them all).
bool residentMessagesRead() {
  for (int i = 0; i < kMsgGroupNum; ++i) {
    if (i == kMsgDemandLoadIndex) continue;
    const MsgFile* file = SynMsg_GetGroupFile(SynMsg_GroupOfLoadIndex(i));
    if (file == nullptr || file->buffer == nullptr) return false;
  }
  return true;
}

// The live account, if any.
std::shared_ptr<Account> liveAccount() { return Account::sharedOrNew(Account::AndroidConfig{}); }

// A network task that notes, each frame, what it is given to note.
class SceneNote : public Corvane::Network::TaskBase {
public:
  SceneNote(std::vector<std::string>& notes, std::function<std::string()> what) : m_notes(notes), m_what(std::move(what)) {}
  void update() override { m_notes.push_back(m_what()); }

private:
  std::vector<std::string>& m_notes;
  std::function<std::string()> m_what;
};

// Whether the field's tables read at start-up are held.
bool fieldStaticDataHeld() { return FieldFloorData::DataRefCount() == 1 && FieldPane::ReadCounter() == 1; }
bool fieldStaticDataReleased() { return FieldFloorData::DataRefCount() == 0 && FieldPane::ReadCounter() == 0; }

class CorvaneMainTest : public FrameTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-frame-scenes-", {"scenes", "messages"}, &s_scenes));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_scenes); }
  void SetUp() override {
    FrameTest::SetUp();
    JavaVmFixture::vm();
    scene = tovix2d::makeRef<tovix2d::Scene>();
    // The scenes of the first title screen: its logos and its start notice.
    std::filesystem::copy(s_scenes / "2D", root / "2D", std::filesystem::copy_options::recursive);
    std::filesystem::copy(s_scenes / "Message", root / "Message", std::filesystem::copy_options::recursive);
    // The field's tables, read once for the whole run.
    const std::filesystem::path tables = std::filesystem::path(testpaths::sourceDir()) / "data/sample/files/Field/Table";
    std::filesystem::create_directories(root / "Field/Table");
    for (const char* name : {"map.nut", "pane.nut"}) std::filesystem::copy_file(tables / name, root / "Field/Table" / name);
  }
  void TearDown() override {
    if (running) main.Exit();
    scene = nullptr;
    FrameTest::TearDown();
  }
  void init() {
    main.Init(scene.get());
    running = true;
  }
  std::string currentScene() const {
    Vop::SceneBase* s = Main::SceneManager() != nullptr ? Main::SceneManager()->Current() : nullptr;
    if (s == nullptr) return "none";
    if (dynamic_cast<Corvane::Scene::TitleSelect*>(s) != nullptr) return "TitleSelect";
    if (dynamic_cast<SceneTitle*>(s) != nullptr) return "SceneTitle";
    return "other";
  }

  CorvaneMain main;
  tovix2d::RefPtr<tovix2d::Scene> scene;
  bool running = false;
  static inline std::filesystem::path s_scenes;
};

TEST_F(CorvaneMainTest, InitCreatesTheServicesInOrder) {
  ASSERT_EQ(StaticInstance::mFieldMain, nullptr);
  ASSERT_TRUE(fieldStaticDataReleased());
  init();
  EXPECT_NE(StaticInstance::mFieldMain, nullptr) << "the field object is made";
  EXPECT_TRUE(fieldStaticDataHeld());
  EXPECT_TRUE(Corvane::Network::IsInitialized());
  ASSERT_NE(Main::ResidentTexturePack(), nullptr);
  EXPECT_EQ(Corvane::Menu::Texture::ResidentTexturePack::useCount(), 1) << "the first pack is gone before the second";
  EXPECT_NE(liveAccount(), nullptr) << "the account is made and kept";
  // The script manager, both font drawers and the resident messages come after the field.
  EXPECT_NE(StaticInstance::mScript, nullptr);
  EXPECT_NE(StaticInstance::mGameFontDirect, nullptr);
  EXPECT_NE(StaticInstance::mMessageFontDirect, nullptr);
  EXPECT_TRUE(residentMessagesRead());
  EXPECT_NE(StaticInstance::mResourceMgr, nullptr);
  ASSERT_NE(StaticInstance::mBattleMain, nullptr);
  EXPECT_EQ(BattleMain::GetInstance(), StaticInstance::mBattleMain.get());
  EXPECT_NE(Main::FileAccessor(), nullptr);
  EXPECT_NE(Main::LogPool(), nullptr);
  EXPECT_NE(Main::SoundPlayer(), nullptr);
  EXPECT_NE(Main::NGWord(), nullptr);
  EXPECT_NE(StaticInstance::mShadowMapManager, nullptr);
  EXPECT_NE(StaticInstance::mDofManager, nullptr);
  EXPECT_NE(StaticInstance::mBlurManager, nullptr);
  EXPECT_EQ(StaticInstance::mLensFlareManager, nullptr);
  EXPECT_EQ(StaticInstance::mColorToneManager, nullptr);
  EXPECT_NE(StaticInstance::mMenuManager, nullptr);
  EXPECT_NE(StaticInstance::mBackupOperator, nullptr);
  EXPECT_NE(StaticInstance::mBackupSupporter, nullptr);
  EXPECT_NE(StaticInstance::s_auto_save, nullptr);
  EXPECT_NE(StaticInstance::m_back_key, nullptr);
  EXPECT_NE(StaticInstance::GetGameFadeMain(), nullptr);
  ASSERT_NE(StaticInstance::mSceneRenderTree, nullptr);
  EXPECT_EQ(StaticInstance::mSceneRenderTree->getParent(), scene.get());
  // The first scene is asked for, not made.
  ASSERT_NE(Main::SceneManager(), nullptr);
  EXPECT_EQ(Main::SceneManager()->Current(), nullptr);
  EXPECT_TRUE(Main::SceneManager()->IsChanging());
  EXPECT_EQ(Main::DebugFont(), nullptr);
  EXPECT_EQ(Main::RenderTree(), nullptr);
}

// The start fills the game state's reach to the field's map table and key calculators.
TEST_F(CorvaneMainTest, InitConnectsTheGameDataToTheFieldsMapTableAndKeys) {
  const GameDataHooks kept = g_gameDataHooks;
  g_gameDataHooks.areaEnteredFlag = nullptr;
  g_gameDataHooks.habitatName = nullptr;
  g_gameDataHooks.networkKeyPrizeKind = nullptr;
  g_gameDataHooks.customKeyArea = nullptr;
  g_gameDataHooks.fieldKeyInUse = nullptr;
  init();
  const int awa = FieldMap::GetMapId("AWA01");
  ASSERT_GE(awa, 0);
  EXPECT_EQ(GameData_AreaEnteredFlag("AWA01"), FieldMap::GetAreaEnteredFlg(awa));
  EXPECT_EQ(GameData_HabitatName("BTA01"), FieldMapDefs::GetHabitatName("BTA01"));
  EXPECT_GT(GameData_HabitatName("BTA01"), 0);
  EXPECT_NE(g_gameDataHooks.networkKeyPrizeKind, nullptr);
  EXPECT_NE(g_gameDataHooks.customKeyArea, nullptr);
  ASSERT_NE(g_gameDataHooks.fieldKeyInUse, nullptr);
  EXPECT_EQ(GameData_FieldKeyInUse(), FieldKeyPlayStatus::Current().IsUse());
  g_gameDataHooks = kept;
}

TEST_F(CorvaneMainTest, UpdateRunsTheFrameInOrderAndStartupMovesToTheTitle) {
  init();
  // What a network task and an account report see of the scenes: the network layer runs
  // before the scenes, the account's reports after them.
  Calls order;
  SceneNote network(order, [this] { return "network " + currentScene(); });
  auto frame = [&] {
    order.clear();
    Account::post([&](Account&) { order.push_back("account " + currentScene()); });
    main.Update();
    return order;
  };
  StaticInstance::mScript->Pause(true);
  // A field left half-way: the start-up scene makes it leave at once.
  FieldMain* field = StaticInstance::mFieldMain.get();
  ASSERT_NE(field, nullptr);
  field->SetNextScene(8);
  field->mDemoFlag = 1;
  // A game left running: the start-up scene makes a new game record and stops its clock.
  SynGame_StopPlyTimer(false);
  SynGame_GetSystemInfo()->play_time = 77;
  // The data kept around a free battle left behind goes too.
  VirtualBattleGlobalData::Construct();
  VirtualSystem::Init();
  // And an online battle's command exchange with its context.
  Communication::Initialize();
  WiFiContext::Construct();
  EXPECT_EQ(frame(), (Calls{"network none", "account none"}));
  EXPECT_EQ(VirtualBattleGlobalData::msInstance, nullptr);
  EXPECT_FALSE(VirtualSystem::IsInitEnd());
  EXPECT_FALSE(Communication::IsInitialize());
  EXPECT_EQ(WiFiContext::msInstance, nullptr);
  EXPECT_FALSE(StaticInstance::mScript->IsPaused()) << "the start-up scene sets the script manager up";
  EXPECT_EQ(SynGame_GetSystemInfo()->play_time, 0u);
  EXPECT_FALSE(SynGame_IsPlyTimeCnt()) << "no play time counts before a game is chosen";
  // The start-up scene is made and stepped in the first frame.
  EXPECT_EQ(field->GetNextScene(), -1);
  EXPECT_EQ(field->mDemoFlag, 0);
  EXPECT_EQ(currentScene(), "none");
  EXPECT_EQ(frame(), (Calls{"network none", "account none"}));
  EXPECT_EQ(frame(), (Calls{"network none", "account TitleSelect"}));
  // The title selection is entered and stepped in the frame it comes: its screen shows.
  auto* title = dynamic_cast<Corvane::Scene::TitleSelect*>(Main::SceneManager()->Current());
  ASSERT_NE(title, nullptr);
  ASSERT_EQ(title->GetMenuManager()->getMenuCount(), 1);
  EXPECT_TRUE(title->GetMenuManager()->getMenu(0)->isVisible());
  // The title selection stays for its save check and logos.
  for (int i = 0; i < 3; ++i) main.Update();
  EXPECT_EQ(currentScene(), "TitleSelect");
}

// The battle's direct drawing reaches the game font drawer: one glyph label a character from the
// position, in the message colour asked for.
TEST_F(CorvaneMainTest, TheBattleDrawsDirectTextWithTheGameFont) {
  std::filesystem::path fonts;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-frame-fonts-", {"fonts"}, &fonts));
  std::filesystem::copy(fonts / "2D", root / "2D", std::filesystem::copy_options::recursive);
  std::filesystem::remove_all(fonts);
  init();
  const auto& draw = StaticInstance::mBattleMain->GetServices().drawDirect;
  ASSERT_TRUE(draw);
  tovix2d::RefPtr<tovix2d::Node> target = tovix2d::Node::create();
  StaticInstance::mGameFontDirect->setTarget(target.get());
  draw(40, 20, 5, u"AB");
  tovix2d::Node* glyphs = StaticInstance::mGameFontDirect->Container();
  ASSERT_NE(glyphs, nullptr);
  ASSERT_EQ(glyphs->getChildrenCount(), 2u);
  auto* first = dynamic_cast<tovix2d::Label*>(glyphs->getChildren().at(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getPosition(), tovix2d::Vec2(40, 20));
  EXPECT_EQ(first->getTextColor(), tovix2d::Color4B(255, 250, 20, 255));
  EXPECT_EQ(dynamic_cast<tovix2d::Label*>(glyphs->getChildren().at(1))->getString(), "B");
  StaticInstance::mGameFontDirect->setTarget(nullptr);
}

TEST_F(CorvaneMainTest, ExitReleasesTheServicesInOrderAndKeepsTheFades) {
  init();
  main.Update();
  // A screen may have filled the post-effect slots; shutdown deletes them.
  StaticInstance::mLensFlareManager = std::make_unique<LensFlareManager>();
  StaticInstance::mColorToneManager = std::make_unique<ColorToneManager>();
  ASSERT_TRUE(Vop::Mobile::Graphics::Initialize());
  ASSERT_TRUE(fieldStaticDataHeld());
  crikit::clearCalls();
  main.Exit();
  running = false;
  EXPECT_EQ(StaticInstance::mFieldMain, nullptr);
  EXPECT_TRUE(fieldStaticDataReleased());
  EXPECT_EQ(liveAccount(), nullptr) << "the account is let go";
  EXPECT_FALSE(Corvane::Network::IsInitialized());
  EXPECT_EQ(StaticInstance::mGameFontDirect, nullptr);
  EXPECT_EQ(StaticInstance::mMessageFontDirect, nullptr);
  EXPECT_FALSE(residentMessagesRead()) << "the resident messages are released";
  EXPECT_EQ(StaticInstance::mBattleMain, nullptr);
  EXPECT_EQ(BattleMain::GetInstance(), nullptr);
  EXPECT_EQ(Vop::Mobile::Graphics::Get(), nullptr);
  // The sound front leaves with its 17 players, and as the kit's last user frees the kit's data.
  std::vector<std::string> kit;
  for (const crikit::Call& c : crikit::calls()) {
    if (std::string(c.fn) != "criAtomExPlayer_GetStatus") kit.push_back(c.fn);
  }
  ASSERT_GE(kit.size(), 3u);
  EXPECT_EQ(crikit::callsOf("criAtomExPlayer_Destroy").size(), 17u);
  EXPECT_EQ(std::vector<std::string>(kit.end() - 3, kit.end()),
            (Calls{"criAtomExVoicePool_FreeAll", "criAtomExAcb_ReleaseAll", "criAtomEx_UnregisterAcf"}));
  EXPECT_EQ(Main::SceneManager(), nullptr);
  EXPECT_EQ(Main::SoundPlayer(), nullptr);
  EXPECT_EQ(Main::FileAccessor(), nullptr);
  EXPECT_EQ(StaticInstance::mScript, nullptr);
  EXPECT_EQ(StaticInstance::mBackupOperator, nullptr);
  EXPECT_EQ(StaticInstance::m_back_key, nullptr);
  EXPECT_EQ(StaticInstance::mShadowMapManager, nullptr);
  EXPECT_EQ(StaticInstance::mDofManager, nullptr);
  EXPECT_EQ(StaticInstance::mBlurManager, nullptr);
  EXPECT_EQ(StaticInstance::mLensFlareManager, nullptr);
  EXPECT_EQ(StaticInstance::mColorToneManager, nullptr);
  EXPECT_NE(StaticInstance::GetGameFadeMain(), nullptr);
  EXPECT_NE(StaticInstance::mSceneRenderTree, nullptr);
  EXPECT_NE(StaticInstance::mResourceMgr, nullptr);
}

TEST_F(CorvaneMainTest, CommonFrameCounterEqualsTheFramesRun) {
  init();
  // The start-up scene sets up a new game record, the first title screen's check a fresh one.
  for (int i = 0; i < 10; ++i) main.Update();
  const unsigned before = SynGame_GetCommonTimer(0);
  for (int i = 0; i < 45; ++i) main.Update();
  EXPECT_EQ(SynGame_GetCommonTimer(0) - before, 45u);
}

TEST_F(CorvaneMainTest, CommonFrameCounterStopsAtItsLargestValue) {
  init();
  main.Update();
  SynGame_SetCommonTimer(0, 0xFFFFFFFEu);
  main.Update();
  main.Update();
  EXPECT_EQ(SynGame_GetCommonTimer(0), 0xFFFFFFFFu);
}

TEST_F(CorvaneMainTest, PlayTimeGrowsOneSecondPer30FramesExceptWhileStopped) {
  init();
  // The start-up scene stops the play timer; the first title screen's check makes a fresh record.
  for (int i = 0; i < 10; ++i) main.Update();
  SynGame_StopPlyTimer(false);
  auto seconds = [] {
    unsigned short h = 0, m = 0, s = 0;
    SynGame_GetInternalPlayTime(&h, &m, &s);
    return h * 3600 + m * 60 + s;
  };
  const int start = seconds();
  for (int i = 0; i < 90; ++i) main.Update();
  EXPECT_EQ(seconds() - start, 3);
  SynGame_StopPlyTimer(true);
  for (int i = 0; i < 300; ++i) main.Update();
  EXPECT_EQ(seconds() - start, 3);
  SynGame_StopPlyTimer(false);
  for (int i = 0; i < 29; ++i) main.Update();
  EXPECT_EQ(seconds() - start, 3);
  main.Update();
  EXPECT_EQ(seconds() - start, 4);
}

TEST_F(CorvaneMainTest, ReturnToDebugMenuGoesBackToTheStartupScene) {
  init();
  for (int i = 0; i < 6; ++i) main.Update();
  EXPECT_EQ(currentScene(), "TitleSelect");
  EXPECT_TRUE(Main::ReturnToDebugMenu());
  EXPECT_EQ(currentScene(), "none");
  // The start-up scene sets the script manager up afresh in its second frame: a pause goes.
  ASSERT_NE(StaticInstance::mScript, nullptr);
  StaticInstance::mScript->Pause(true);
  main.Update();
  EXPECT_TRUE(StaticInstance::mScript->IsPaused());
  main.Update();
  EXPECT_FALSE(StaticInstance::mScript->IsPaused());
}

TEST_F(CorvaneMainTest, DeletingTheMainObjectWithoutExitDeletesTheScenesFirst) {
  // The first title scene's logo holds a back-key entry; the back key must still be there when
  // it goes.
  auto owned = std::make_unique<CorvaneMain>();
  owned->Init(scene.get());
  for (int i = 0; i < 40; ++i) owned->Update();
  ASSERT_NE(dynamic_cast<Corvane::Scene::TitleSelect*>(Main::SceneManager()->Current()), nullptr);
  owned.reset();
  EXPECT_EQ(Main::SceneManager(), nullptr);
  CorvaneMain().Exit();  // the rest of the services
}

// The application's end deletes the main scene with its main object: that is the orderly
// exit, in the order Exit states, and the unload then clears what Exit keeps.
TEST_F(CorvaneMainTest, DeletingAStartedMainObjectRunsTheOrderlyExitThenUnloadClearsTheRest) {
  auto owned = std::make_unique<CorvaneMain>();
  owned->Init(scene.get());
  owned->Update();
  ASSERT_TRUE(Vop::Mobile::Graphics::Initialize());
  ASSERT_TRUE(fieldStaticDataHeld());
  crikit::clearCalls();
  owned.reset();
  EXPECT_EQ(StaticInstance::mFieldMain, nullptr);
  EXPECT_TRUE(fieldStaticDataReleased());
  EXPECT_EQ(liveAccount(), nullptr) << "the account is let go";
  EXPECT_FALSE(Corvane::Network::IsInitialized());
  EXPECT_EQ(StaticInstance::mGameFontDirect, nullptr);
  EXPECT_EQ(StaticInstance::mMessageFontDirect, nullptr);
  EXPECT_FALSE(residentMessagesRead()) << "the resident messages are released";
  EXPECT_EQ(StaticInstance::mBattleMain, nullptr);
  EXPECT_EQ(BattleMain::GetInstance(), nullptr);
  EXPECT_EQ(Vop::Mobile::Graphics::Get(), nullptr);
  EXPECT_EQ(crikit::callsOf("criAtomExPlayer_Destroy").size(), 17u);
  EXPECT_EQ(Main::SoundPlayer(), nullptr);
  EXPECT_EQ(Main::SceneManager(), nullptr);
  EXPECT_EQ(Main::FileAccessor(), nullptr);
  EXPECT_EQ(StaticInstance::mBackupOperator, nullptr);
  EXPECT_NE(StaticInstance::GetGameFadeMain(), nullptr);

  CorvaneMain::Unload();
  EXPECT_EQ(StaticInstance::GetGameFadeMain(), nullptr);
  EXPECT_EQ(StaticInstance::mSceneRenderTree, nullptr);
  EXPECT_EQ(StaticInstance::mResourceMgr, nullptr);
  EXPECT_EQ(Main::NGWord(), nullptr);
  EXPECT_EQ(Main::LogPool(), nullptr);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// The application fills the game state's reach to the battle before anything runs.
TEST(AppGameDataHooksTest, TheBattleHandOverAndTheDefaultMonstersAreConnected) {
  ASSERT_NE(g_gameDataHooks.battleEnemyCustomMonster, nullptr);
  EXPECT_EQ(GameData_BattleEnemyCustomMonster(), BtlDlvr_GetEnmyCustomMonster());
  EXPECT_NE(g_gameDataHooks.onlinePeerCustomMonsterKind, nullptr);
  ASSERT_NE(g_gameDataHooks.defaultMonster, nullptr);
  MONSTER_INFO monster{};
  GameData_DefaultMonster(1, &monster);
  EXPECT_EQ(monster.kind, 1);
}

}  // namespace
