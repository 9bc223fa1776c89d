/*
 * Opens the result screen with a battle result number and checks the banner, the sound and when a
 * touch may leave. A loss stops the music and can be left at once, while a win plays a fanfare
 * that blocks touches until it ends. The fixture drives the menu manager and the frames by hand,
 * so sounds and menu changes move on just as far as a test steps them.
 */
#include "Corvane/Farm/Menu/FreeBattleResult.h"

#include <gtest/gtest.h>


#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/Menu/Result/WinLoseSuccessFailed.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/SceneRenderTree.h"
#include "MenuWidgetFixture.h"

namespace {

using Banner = Corvane::Common::Menu::Result::WinLoseSuccessFailed;
using Corvane::Farm::Menu::FreeBattleResult;

// The result screen pushed on a menu manager of the running screen, as the free battle scene
// pushes it when it comes back from a battle.
class FreeBattleResultTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-free-battle-result-", {"scenes", "fonts"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    manager = Corvane::Menu::Manager::create();
    StaticInstance::mSceneRenderTree->attach(Corvane::System::SceneRenderTree::eLAYER_2D, manager.get());
  }
  void TearDown() override {
    manager->popAll();
    manager->removeFromParent();
    manager = nullptr;
    MenuWidgetTest::TearDown();
  }

  // The local reference ends with this method, so the returned pointer relies on the manager
  // holding the menu and must not be used after popAll().
  FreeBattleResult* open(uint8_t mode) {
    tovix2d::RefPtr<FreeBattleResult> menu = FreeBattleResult::create(mode);
    manager->push(menu.get());
    for (int i = 0; i < 3; ++i) {
      manager->update();
      frame();
    }
    return menu.get();
  }
  // A frame follows both the press and the release, so that the menu sees them as separate events.
  void tap() {
    down(1, tovix2d::Vec2(375, 667));
    frame();
    up(1, tovix2d::Vec2(375, 667));
    frame();
  }
  // Looks at direct children and gives null when none is a banner, so callers assert the result
  // before using it.
  static const Banner* bannerOf(const FreeBattleResult& menu) {
    for (tovix2d::Node* child : menu.getChildren()) {
      if (const auto* b = dynamic_cast<const Banner*>(child)) return b;
    }
    return nullptr;
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
};

TEST_F(FreeBattleResultTest, LossesShowTheLoseBannerWithoutFanfareAndATouchGoesBack) {
  for (uint8_t mode : {2, 3, 10}) {
    SCOPED_TRACE(int(mode));
    FreeBattleResult* menu = open(mode);
    const Banner* banner = bannerOf(*menu);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getDispType(), Corvane::Common::Menu::Result::Lose);
    EXPECT_FALSE(Main::SoundPlayer()->checkPlayMe());
    EXPECT_EQ(Main::SoundPlayer()->getBgmId(), 0u) << "the BGM stops";
    tap();
    EXPECT_EQ(menu->getProc(), Corvane::Menu::Base::Back);
    // The manager is emptied so that the next result opens without the previous one below it.
    manager->popAll();
    frame();
  }
}

TEST_F(FreeBattleResultTest, WinsPlayTheFanfareAndTouchesWaitForItsEnd) {
  // Result 0 counts as a win here, alongside 1 and 6.
  for (uint8_t mode : {1, 6, 0}) {
    SCOPED_TRACE(int(mode));
    FreeBattleResult* menu = open(mode);
    const Banner* banner = bannerOf(*menu);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getDispType(), Corvane::Common::Menu::Result::Win);
    ASSERT_TRUE(Main::SoundPlayer()->checkPlayMe());
    tap();
    EXPECT_NE(menu->getProc(), Corvane::Menu::Base::Back) << "ignored while the fanfare plays";
    Main::SoundPlayer()->meStop(0);
    // The stop takes effect through the player's updates. The loop is bounded, so a fanfare that
    // does not end fails the assertion below instead of hanging the test.
    for (int i = 0; i < 3 && Main::SoundPlayer()->checkPlayMe(); ++i) {
      Main::SoundPlayer()->update();
      frame();
    }
    ASSERT_FALSE(Main::SoundPlayer()->checkPlayMe());
    tap();
    EXPECT_EQ(menu->getProc(), Corvane::Menu::Base::Back);
    manager->popAll();
    frame();
  }
}

}  // namespace
