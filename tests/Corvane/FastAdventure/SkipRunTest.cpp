/*
 * Plays one complete scenario skip by touch, starting in the field at MAA24 and ending when the
 * field runs there again. The fixture prepares an empty save, sample data and the parameter
 * tables, then offers helpers that turn a point or a node into a touch with frames in between. The
 * test opens the target list, confirms the first target and lets the warp change the scene. It
 * then taps until the skip scene is gone, copying the planned rewards and the result list's states
 * on the way. Those copies are finally compared with the save.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include "App/SceneField.h"
#include "App/StaticInstance.h"
#include "Battle/ItemTbl.h"
#include "Corvane/FastAdventure/Menu/Main.h"
#include "Corvane/FastAdventure/Menu/ResultList.h"
#include "Corvane/FastAdventure/Menu/TargetList.h"
#include "Corvane/FastAdventure/Rules.h"
#include "Corvane/FastAdventure/Scene.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "DemoSceneFixture.h"
#include "GameData/EnmyKind.h"
#include "GameData/MnsPrm.h"
#include "GameData/RecordAccess.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGamePlayer.h"
#include "OldMenu/MenuManager.h"
#include "SampleData.h"
#include "Tarno/Field/FieldMap.h"
#include "Corvane/FastAdventure/NoticeWindows.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

namespace FA = Corvane::FastAdventure;
using Corvane::Menu::Window::NoticeWindow;

constexpr unsigned kTapSe = 16777933;
// Every record made here gets a uid from 1 to 1000, and the test expects the same count afterwards
// with a join uid of 0.
constexpr int kKeptMonsters = 1000;

// A whole scenario skip played by touch on the running engine: the field with its display,
// the target list over the root menu, the warp, the skip scene's screens and the way home.
class FastAdventureRunTest : public DemoSceneTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-scenario-skip-run-",
                                            {"scenes", "fonts", "textures", "messages", "param", "scenarioskip"}, &s_root));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_root); }
  void SetUp() override {
    DemoSceneTest::SetUp();
    // The save outlives a single test, so it is zeroed here; the test relies on that for having no
    // stored use time at the start.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
    // The root folder has just changed, so file lookups remembered from an earlier root must be
    // dropped before the tables below are read.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    StaticInstance::mMenuManager = std::make_unique<MenuManager>();
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
    ASSERT_TRUE(Item_ReadItemTbl(0));
    ASSERT_EQ(MnsPrm_ReadLevelUpTbl(), 1);
  }
  void TearDown() override {
    removeNoticeWindows(*scene);
    // The tables are released in the reverse order of their loading in SetUp.
    MnsPrm_ReleaseLevelUpTbl();
    Item_ReleaseTbl();
    EnmyKind_ReleaseEnmyKindTbl();
    DemoSceneTest::TearDown();
    StaticInstance::mMenuManager.reset();
    FieldMap::SetCurrentMapId(-1);
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }

  // Touches a world point for one frame and releases it in the next, so each tap advances two
  // frames. With a height of 1334, a world y of 1000 becomes a screen y of 334.
  void tapAt(const tovix2d::Vec2& p) {
    std::intptr_t id = 1;
    // Screen coordinates run downwards.
    float x = p.x, y = 1334.0f - p.y;
    view->handleTouchesBegin(1, &id, &x, &y);
    managerFrames(1);
    view->handleTouchesEnd(1, &id, &x, &y);
    managerFrames(1);
  }
  // Taps the middle of the node: a content size of 100 by 40 gives the local point (50, 20), which
  // is then converted to world space.
  void tapNode(const tovix2d::Node& node) {
    const tovix2d::Size s = node.getContentSize();
    tapAt(node.convertToWorldSpace(tovix2d::Vec2(s.width / 2, s.height / 2)));
  }
  // Returns the last visible notice window the walk meets, or null if none is visible. The
  // callback returns false so that the walk goes on past a match.
  NoticeWindow* openNotice() {
    NoticeWindow* open = nullptr;
    Tovix2dEx::foreachChild<NoticeWindow>(*scene, [&](NoticeWindow& w) {
      if (w.isVisible()) open = &w;
      return false;
    });
    return open;
  }
  // The sounds the screens wait on end as played out.
  static void endSounds() {
    SoundPlayer& player = *Main::SoundPlayer();
    player.seStopId(kTapSe, 0);
    player.meStop(0);
    player.update();
  }
  // Null while any other kind of scene is current, which lets the loops below wait both for the
  // skip scene to appear and for it to go.
  static FA::Scene* skipScene() { return dynamic_cast<FA::Scene*>(Main::SceneManager()->Current()); }

  static inline std::filesystem::path s_root;
};

// From the target list over the field's root menu to the field at home: the rewards are in
// the save once, the use time is stored, the kept-monster limit lets none join, and the
// result list counted the experience up to the level-ups.
TEST_F(FastAdventureRunTest, TargetListToTheReturnHomeWritesTheRewardsIntoTheSave) {
  // All monsters start alike, so uid 1, put in the party below, can later be compared with uid 2,
  // which stays outside it.
  for (int i = 0; i < kKeptMonsters; ++i) {
    MONSTER_INFO& m = SynGame_GetAllMonsterInfo()[i];
    m.uid = static_cast<unsigned>(i + 1);
    m.kind = 1;
    m.prm.level = 1;
    m.prm.hp = 10;
  }
  SynGame_GetPlayerInfo()->party[0] = 1;
  // Story value 4 opens targets 0, 1 and 2, so row 0 of the list is target 0.
  SynGame_SetEvtNumFlg(0, 4);
  SynGame_SetEvtBitFlg(1620, 1);  // past the first field tutorial, which would stop the field
  ASSERT_TRUE(FA::isAvailable());
  const int gold = SynGame_GetGold();

  field().mNextMapInit.mapId = FieldMap::GetMapId("MAA24");
  Main::SceneManager()->Change(SceneField::Create, Vop::SceneManager::DeleteTiming_SecondUpdate);
  // The waiting loops have an upper bound, so a field that never starts fails the assertion after
  // them instead of hanging the test.
  for (int i = 0; i < 40 && field().mState != FieldMain::kStateRunning; ++i) managerFrames(1);
  ASSERT_EQ(field().mState, FieldMain::kStateRunning);
  // The display takes the menu once the field has faded in and the player may act.
  for (int i = 0; i < 60 && !field().GetInput()->IsMenuReady(); ++i) managerFrames(1);
  ASSERT_TRUE(field().GetInput()->IsMenuReady());
  managerFrames(1);
  Corvane::Menu::Manager* hudMenus = field().getMenuManager();
  ASSERT_NE(hudMenus, nullptr);
  Corvane::Field::Menu::Top::Main* display = field().getFieldTop();
  ASSERT_NE(display, nullptr);

  tapNode(Tovix2dEx::child(*display, "node_menu"));
  managerFrames(20);
  ASSERT_EQ(display->getOpenMenuState(), Corvane::Field::Menu::Top::Main::OpenRootMenu);
  // As the player skill menu pushes it.
  tovix2d::RefPtr<FA::Menu::TargetList> list = FA::Menu::TargetList::create();
  list->m_closeTargetId = 1;
  list->m_ownTouchBlock = true;
  hudMenus->push(list);
  managerFrames(30);
  ASSERT_NE(list->getList(), nullptr);
  list->getList()->select(0, true);
  managerFrames(2);
  list->getList()->decide();
  managerFrames(20);
  NoticeWindow* box = openNotice();
  ASSERT_NE(box, nullptr);
  tapNode(Tovix2dEx::child(*box, "node_button_set", "node_btn_yes"));
  ASSERT_TRUE(list->getDecision().has_value());
  EXPECT_EQ(list->getDecision()->target, 0);
  EXPECT_FALSE(FA::isAvailable()) << "the use time is stored";

  for (int i = 0; i < 600 && skipScene() == nullptr; ++i) managerFrames(1);
  ASSERT_NE(skipScene(), nullptr) << "the warp ends in the scene";
  EXPECT_EQ(list->getParent(), nullptr) << "the list closed";

  // The screens by touch: a tap every eighth frame, the waited sounds ending as played out.
  std::set<int> resultStates;
  // Copied by value the first time the scene has a menu, because the scene and its menu no longer
  // exist when the save is checked.
  FA::Compensation record;
  bool recorded = false;
  for (int i = 0; i < 3000 && skipScene() != nullptr; ++i) {
    // A tap takes two frames and the other seven passes one each, so eight passes advance nine
    // frames.
    if (i % 8 == 0) {
      tapAt(tovix2d::Vec2(375, 667));
    } else {
      managerFrames(1);
    }
    endSounds();
    // Looked up again after the frames have run, since they may have ended the scene that the loop
    // condition saw.
    FA::Scene* s = skipScene();
    if (s == nullptr || s->menu() == nullptr) continue;
    if (!recorded) {
      record = s->menu()->compensation();
      recorded = true;
    }
    Corvane::Menu::Manager* sub = s->menu()->subMenus();
    // Looks through the whole menu stack once per pass; the set keeps each state once, however
    // many passes it lasts.
    for (int k = 0; k < sub->getMenuCount(); ++k) {
      if (auto* r = dynamic_cast<FA::Menu::ResultList*>(sub->getMenu(k))) resultStates.insert(r->state());
    }
  }
  ASSERT_EQ(skipScene(), nullptr) << "the scene ended";
  for (int i = 0; i < 60 && field().mState != FieldMain::kStateRunning; ++i) managerFrames(1);
  EXPECT_EQ(scenes.back(), "SceneField");
  EXPECT_EQ(field().GetMapInit().mapId, FieldMap::GetMapId("MAA24")) << "home";
  EXPECT_NE(SynGame_GetEvtBitFlg(610), 0);

  ASSERT_TRUE(recorded);
  EXPECT_GT(record.m_exp, 0) << "the sample target gives experience";
  EXPECT_EQ(record.m_join_uid, 0) << "none joins at 1,000 kept";
  EXPECT_EQ(SynGame_GetMonsterNum(), kKeptMonsters);
  // An exact sum catches a double payment: from 100 with a reward of 50, only 150 passes, not 200.
  EXPECT_EQ(SynGame_GetGold(), gold + record.m_gold) << "the gold once";
  // At least, not equal, because two drops may share an item id: 1 and 2 of the same item would
  // leave 3, which satisfies both entries.
  for (int k = 0; k < record.m_drop_item_num; ++k) {
    EXPECT_GE(SynGame_GetItemNum(record.m_drop_item[k].m_item_id), record.m_drop_item[k].m_num);
  }
  EXPECT_GT(SynGame_GetMonsterInfo(1)->prm.level, 1) << "the party monster levelled up";
  EXPECT_GT(SynGame_GetMonsterInfo(1)->prm.exp, SynGame_GetMonsterInfo(2)->prm.exp) << "the party's share is larger";
  // Set equality fails on a skipped state as well as on an additional one.
  EXPECT_EQ(resultStates, (std::set<int>{1, 2, 3, 4, 9})) << "items, count-up, rises, end";
}

}  // namespace
