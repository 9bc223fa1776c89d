#include "Corvane/Title/Menu/Main.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "../GameData/SaveFolder.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/SaveLoad/CorvaneLoadMenu.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "DemoSceneFixture.h"
#include "GameData/BackupOperator.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGamePlayer.h"
#include "SampleData.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

using Corvane::Menu::SaveLoad::CorvaneLoadMenu;

// The title menu on a menu manager of the running screen, over a save folder of its own.
class TitleContinueTest : public DemoSceneTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-title-continue-", {"scenes", "fonts", "messages"}, &s_root));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_root); }
  void SetUp() override {
    DemoSceneTest::SetUp();
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    m_folder = std::make_unique<SaveFolder>();
    StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(m_device);
    manager = Corvane::Menu::Manager::create();
    hud()->addChild(manager.get());
  }
  void TearDown() override {
    manager->popAll();
    manager->removeFromParent();
    manager = nullptr;
    StaticInstance::mBackupOperator.reset();
    m_folder.reset();
    DemoSceneTest::TearDown();
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }

  // A stored game with 4321 gold, once played; the running image is cleared afterwards but for
  // the play time the first title screen's check leaves in it.
  void storeGame() {
    SynGame_AddGold(4321);
    SynGame_GetSystemInfo()->play_time = 50;
    ASSERT_EQ(StaticInstance::mBackupOperator->BackupSaveData(), 0);
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    SynGame_GetSystemInfo()->play_time = 50;
  }
  Corvane::Menu::Base& open() {
    title = Corvane::Title::Menu::Main::create();
    manager->push(title);
    run(20);
    return *title;
  }
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      director->mainLoop();
      manager->update();
    }
  }
  void tapAt(const tovix2d::Vec2& p) {
    std::intptr_t id = 1;
    // Screen coordinates run downwards.
    float x = p.x, y = 1334.0f - p.y;
    view->handleTouchesBegin(1, &id, &x, &y);
    run(1);
    view->handleTouchesEnd(1, &id, &x, &y);
    run(3);
  }
  void tapNode(const tovix2d::Node& node) {
    const tovix2d::Size s = node.getContentSize();
    tapAt(node.convertToWorldSpace(tovix2d::Vec2(s.width / 2, s.height / 2)));
  }
  CorvaneLoadMenu* loadMenu() const {
    const int n = manager->getMenuCount();
    return n == 0 ? nullptr : dynamic_cast<CorvaneLoadMenu*>(manager->getMenu(n - 1));
  }

  RoomyDevice m_device;
  std::unique_ptr<SaveFolder> m_folder;
  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
  tovix2d::RefPtr<Corvane::Menu::Base> title;
  static inline std::filesystem::path s_root;
};

// Without a stored save the title has no buttons: a tap anywhere starts a new game.
TEST_F(TitleContinueTest, WithoutASaveATapAnywhereStartsANewGame) {
  Corvane::Menu::Base& menu = open();
  EXPECT_EQ(Tovix2dEx::findChild(menu, "node_btn_continue"), nullptr);
  tapAt(tovix2d::Vec2(375, 1000));
  managerFrames(3);
  EXPECT_EQ(scenes, (std::vector<std::string>{"ScenePlayerSetting"}));
}

// A stored save counts only once played: play time or monster uid count above 0.
TEST_F(TitleContinueTest, ANeverPlayedSaveOffersNoContinue) {
  struct Case {
    uint32_t playTime, uidCount;
    bool continued;
  };
  for (const Case& c : {Case{0, 0, false}, Case{1, 0, true}, Case{0, 1, true}}) {
    SCOPED_TRACE(testing::Message() << c.playTime << " " << c.uidCount);
    ASSERT_EQ(StaticInstance::mBackupOperator->BackupSaveData(), 0);
    SynGame_GetSystemInfo()->play_time = c.playTime;
    SynGame_GetSystemInfo()->monster_uid_cnt = c.uidCount;
    Corvane::Menu::Base& menu = open();
    EXPECT_EQ(Tovix2dEx::findChild(menu, "node_btn_continue") != nullptr, c.continued);
    manager->popAll();
    run(5);
  }
}

// With one, continue loads it and opens the load screen over it; its yes enters the field.
TEST_F(TitleContinueTest, ContinueLoadsTheStoredGameAndOpensTheLoadScreen) {
  ASSERT_NO_FATAL_FAILURE(storeGame());
  Corvane::Menu::Base& menu = open();
  tovix2d::Node* button = Tovix2dEx::findChild(menu, "node_btn_continue");
  ASSERT_NE(button, nullptr);
  tapAt(tovix2d::Vec2(375, 1000));
  EXPECT_EQ(manager->getMenuCount(), 1) << "a tap beside the buttons does nothing";
  EXPECT_EQ(SynGame_GetGold(), 0);

  tapNode(*button);
  EXPECT_EQ(SynGame_GetGold(), 4321) << "the stored game is the running one";
  ASSERT_NE(loadMenu(), nullptr);
  run(20);
  loadMenu()->load();
  EXPECT_EQ(loadMenu()->getLoadState(), CorvaneLoadMenu::FadingOut);
  for (int i = 0; i < 40 && loadMenu()->getLoadState() != CorvaneLoadMenu::SceneRequested; ++i) {
    StaticInstance::m_fade_manager->update(1);
    run(1);
  }
  EXPECT_EQ(loadMenu()->getLoadState(), CorvaneLoadMenu::SceneRequested);
  managerFrames(3);
  EXPECT_EQ(scenes, (std::vector<std::string>{"SceneField"}));
}

// A stored file that fails its check is set aside: the title stays, the image unchanged, the
// player is told, and the continue is gone: a second tap never opens the load screen over an
// empty game.
TEST_F(TitleContinueTest, ADamagedSaveIsRefusedAndTheTitleStays) {
  ASSERT_NO_FATAL_FAILURE(storeGame());
  std::vector<unsigned char> bytes = m_folder->read("savedata");
  ASSERT_GT(bytes.size(), 5000u);
  bytes[5000] ^= 0xFF;
  m_folder->write("savedata", bytes);
  Corvane::Menu::Base& menu = open();
  tovix2d::Node& button = Tovix2dEx::child(menu, "node_btn_continue");
  tapNode(button);
  EXPECT_EQ(loadMenu(), nullptr);
  EXPECT_EQ(manager->getMenuCount(), 1);
  EXPECT_EQ(SynGame_GetGold(), 0);
  EXPECT_TRUE(m_folder->exists("savedata_bad")) << "kept aside";
  std::vector<Corvane::Menu::Window::NoticeWindow*> boxes;
  Tovix2dEx::foreachChild<Corvane::Menu::Window::NoticeWindow>(*scene, [&](Corvane::Menu::Window::NoticeWindow& w) {
    if (w.isVisible()) boxes.push_back(&w);
    return false;
  });
  ASSERT_EQ(boxes.size(), 1u);
  // "The save data is damaged."
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*boxes[0], "lab_text").getString(), Corvane::Ui::Utils::message(4, 2, 23));
  EXPECT_FALSE(button.isVisible());
  tapNode(button);
  EXPECT_EQ(loadMenu(), nullptr) << "no file is left to continue";
  boxes[0]->close();
  run(10);
  tapNode(button);
  EXPECT_EQ(loadMenu(), nullptr);
  tapNode(Tovix2dEx::child(menu, "node_btn_new_game"));
  managerFrames(3);
  EXPECT_EQ(scenes, (std::vector<std::string>{"ScenePlayerSetting"})) << "a new game is still there";
}

}  // namespace
