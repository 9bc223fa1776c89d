/*
 * Plays the staff roll in steps of 1/30 s and checks its pages, scrolling credits, covers, screen
 * fades and pictures, then the scene that hosts it. Pages count from 0 to 29, and the page is -1
 * until the first step. The roll takes its time from advance, the covers fade over the fixture's
 * frames, and the whole screen's fade moves with the fade manager's update, so the tests drive
 * these three separately.
 */
#include "Corvane/StaffRoll/Main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../Menu/MenuWidgetFixture.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Scene/StaffRoll.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/System/FadeManager.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGamePlayer.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::StaffRoll::Main;
// At 30 steps a second a page lasts 10.6 s. Page p covers steps 318p + 1 to 318(p + 1), so the
// page changes on the first step after a multiple of 318.
constexpr int kPageSteps = 318;

class StaffRollTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-staff-roll-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
  }
  void TearDown() override {
    if (roll) roll->removeFromParent();
    roll = nullptr;
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }
  void open() {
    roll = Main::create();
    scene->addChild(roll.get());
    roll->setup();
  }
  // n steps in one long frame, then the covers' fades run out.
  void steps(int n) {
    // advance turns the time back into steps, so n / 30 s runs n of them in one call. The frames
    // after it keep the opacity checks from catching a cover halfway.
    roll->advance(static_cast<float>(n) / 30.0f);
    frames(12);
  }
  tovix2d::Node& node(const char* name) { return Tovix2dEx::child(*roll, name); }
  std::string text(const char* name) { return Tovix2dEx::child<tovix2d::Label>(*roll, name).getString(); }

  tovix2d::RefPtr<Main> roll;
};

TEST_F(StaffRollTest, LongFramesRunSeveralStepsAndAPageLastsThreeHundredEighteen) {
  open();
  EXPECT_EQ(::Main::SoundPlayer()->getBgmId(), 0x1000002u) << "the roll's own music";
  EXPECT_EQ(roll->page(), -1);
  EXPECT_EQ(text("lab_index"), Corvane::Ui::Utils::message(24, 0, 0));
  EXPECT_FALSE(node("lab_name_02").isVisible());
  EXPECT_FALSE(node("node_copyright").isVisible());
  // A 0.1 s frame is three steps: 106 of them end page 0 exactly.
  for (int i = 0; i < kPageSteps / 3; ++i) roll->advance(0.1f);
  EXPECT_EQ(roll->page(), 0);
  // A frame shorter than 1/30 s still counts a whole step.
  roll->advance(0.001f);
  EXPECT_EQ(roll->page(), 1);
  EXPECT_EQ(text("lab_name_01"), Corvane::Ui::Utils::message(24, 1, 1));
  EXPECT_FLOAT_EQ(node("node_staff_roll").getPositionY(), -170.0f);
  // Every such frame is a whole step: the next page comes after a page's count of them.
  for (int i = 0; i < kPageSteps - 1; ++i) roll->advance(0.001f);
  // The short frame that opened page 1 and these 317 make its 318 steps; one more opens page 2.
  EXPECT_EQ(roll->page(), 1);
  roll->advance(0.001f);
  EXPECT_EQ(roll->page(), 2);
}

TEST_F(StaffRollTest, TheCreditsScrollOneStepAtATimeOverPagesThreeToTwentyThree) {
  open();
  const std::string credits = Corvane::Ui::Utils::message(24, 1, 3);
  const auto lines = std::count(credits.begin(), credits.end(), '\n');
  ASSERT_GT(lines, 20);
  EXPECT_FLOAT_EQ(roll->scrollHeight(), 32.0f * static_cast<float>(lines));
  // These 954 steps end page 2 with the scroll still at 0; the next step opens page 3 and already
  // scrolls by 1.
  steps(3 * kPageSteps);
  EXPECT_EQ(roll->page(), 2);
  EXPECT_FLOAT_EQ(roll->scrolled(), 0.0f);
  steps(1);
  EXPECT_EQ(roll->page(), 3);
  EXPECT_EQ(text("lab_name_01"), credits);
  EXPECT_FLOAT_EQ(roll->scrolled(), 1.0f);
  // 1.5 frames: a whole step and a half step, each scrolling by 1.
  roll->advance(0.05f);
  EXPECT_FLOAT_EQ(roll->scrolled(), 3.0f);
  // The node starts at -220 and rises by 1/6600 of the credits' height for each step scrolled,
  // here three of them.
  EXPECT_FLOAT_EQ(node("node_staff_roll").getPositionY(), -220.0f + 3.0f * roll->scrollHeight() / 6600.0f);
  // Pages 4 to 23 keep the credits on; page 24 names the next heading and rests.
  steps(kPageSteps * 21 - 1);
  EXPECT_EQ(roll->page(), 24);
  EXPECT_EQ(text("lab_index"), Corvane::Ui::Utils::message(24, 0, 4));
  EXPECT_FLOAT_EQ(node("node_staff_roll").getPositionY(), -170.0f);
}

TEST_F(StaffRollTest, TheLowerCoverStaysOpenFromPageThreeToTwentyFiveAndTheLastPageCloses) {
  StaticInstance::m_fade_manager = Corvane::System::FadeManager::create();
  Corvane::Common::GameFade& fade = *StaticInstance::GetGameFadeMain();
  open();
  const auto opacity = [](tovix2d::Node* n) { return static_cast<int>(n->getOpacity()); };
  // The end of each page's cover phase: the upper cover is shut; the lower one too, outside 3-25.
  StaticInstance::m_fade_manager->update(1);
  EXPECT_FALSE(fade.isClear()) << "the roll starts on a black screen";
  roll->advance(1.0f / 30.0f);
  StaticInstance::m_fade_manager->update(19);
  EXPECT_FALSE(fade.isClear()) << "page 0 brings the screen in over 20 frames";
  StaticInstance::m_fade_manager->update(1);
  EXPECT_TRUE(fade.isClear()) << "page 0 brings the screen in";
  frames(12);
  // With the single step above this makes 318, the last step of page 0, where both covers are
  // shut.
  steps(kPageSteps - 1);
  EXPECT_EQ(opacity(roll->upperCover()), 255);
  EXPECT_EQ(opacity(roll->lowerCover()), 255);
  steps(2 * kPageSteps + 1);
  EXPECT_EQ(roll->page(), 3);
  EXPECT_EQ(opacity(roll->lowerCover()), 0) << "revealed with page 3";
  for (int page = 3; page <= 25; ++page) {
    SCOPED_TRACE(page);
    // Each round begins on the page's first step, so 317 more reach its last one, and the single
    // step after the checks opens the next page.
    steps(kPageSteps - 1);
    EXPECT_EQ(roll->page(), page);
    EXPECT_EQ(opacity(roll->upperCover()), 255);
    EXPECT_EQ(opacity(roll->lowerCover()), page == 25 ? 255 : 0);
    steps(1);
  }
  // The loop ends on the first step of page 26, so three pages on is the first step of page 29.
  steps(3 * kPageSteps);
  EXPECT_EQ(roll->page(), 29);
  EXPECT_TRUE(node("node_copyright").isVisible());
  EXPECT_FALSE(node("node_staff_roll").isVisible());
  EXPECT_EQ(text("lab_copyright"), Corvane::Ui::Utils::message(24, 1, 9));
  // The last page ends with the whole screen's fade, not the covers', then the roll closes.
  steps(kPageSteps - 1);
  // The covers stay open because the whole screen fades instead. Closing is left to the step after
  // the page's last one, and further steps then change nothing.
  EXPECT_EQ(opacity(roll->upperCover()), 0);
  EXPECT_NE(roll->getProc(), Main::Close);
  StaticInstance::m_fade_manager->update(20);
  EXPECT_TRUE(fade.isEnd());
  EXPECT_FALSE(fade.isClear()) << "the whole screen went black";
  steps(1);
  EXPECT_EQ(roll->getProc(), Main::Close);
  EXPECT_FALSE(roll->getRootNode()->isVisible());
  steps(kPageSteps);
  EXPECT_EQ(roll->page(), 29);
  roll->removeFromParent();
  // Dropping the test's reference lets the roll be destroyed, and the null pointer keeps TearDown
  // from removing it again.
  roll = nullptr;
  EXPECT_TRUE(soundkit::bgmStopAsked()) << "its music goes with it";
  StaticInstance::m_fade_manager.reset();
}

TEST_F(StaffRollTest, HeroPicturesFollowTheAvatar) {
  struct Case {
    signed char playerType;
    const char* suffix;
  };
  for (const Case c : {Case{0, "_EYO"}, Case{1, "_VUSE"}}) {
    SCOPED_TRACE(c.suffix);
    SynGame_SetPlayerType(c.playerType);
    open();
    for (int page = 0; page < Main::kPages; ++page) {
      const int number = page + 1;
      // Picture numbers count from 1. Page 3 is number 4, one of the hero's, and so gives
      // staffroll_04_EYO.png for player type 0 and staffroll_04_VUSE.png for type 1; page 0 gives
      // staffroll_01.png for both.
      const bool hero = number == 4 || number == 5 || number == 6 || number == 18 || number == 22 || number == 23 ||
                        number == 28;
      char expected[64];
      std::snprintf(expected, sizeof expected, "2D/textures/staffroll_%02d%s.png", number, hero ? c.suffix : "");
      EXPECT_EQ(roll->picture(page), expected);
      EXPECT_TRUE(tovix2d::FileUtils::getInstance()->isFileExist(expected)) << expected;
    }
    roll->removeFromParent();
  }
}

}  // namespace

namespace {

TEST_F(StaffRollTest, TheSceneHoldsTheRollOnTheHudLayerUntilItGoes) {
  StaticInstance::mSceneRenderTree = Corvane::System::SceneRenderTree::create();
  StaticInstance::mSceneRenderTree->reInitialize(true);
  StaticInstance::m_fade_manager = Corvane::System::FadeManager::create();
  tovix2d::Layer* hud = StaticInstance::mSceneRenderTree->getHudLayer();
  ASSERT_NE(hud, nullptr);
  Corvane::Common::GameFade* fade3D = StaticInstance::GetGameFadeMain3D();
  ASSERT_NE(fade3D, nullptr);
  // A cover is put up first, so that finding it clear later shows that the scene's OnInitialize
  // took it away.
  fade3D->start(0x000000FFu, 0x000000FFu, 1, false);
  StaticInstance::m_fade_manager->update(1);
  ASSERT_FALSE(fade3D->isClear());
  {
    // The inner block ends the scene before the last check, since its destruction is what takes
    // the menu manager off the HUD layer.
    Corvane::Scene::StaffRoll scene;
    ASSERT_TRUE(scene.OnInitialize());
    StaticInstance::m_fade_manager->update(1);
    EXPECT_TRUE(fade3D->isClear()) << "the 3D screen's cover goes in one frame";
    Corvane::Menu::Manager* manager = scene.menuManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->getParent(), hud);
    // The roll is looked for only after an update, which is when the manager is expected to hold
    // its one menu.
    scene.OnUpdate();
    ASSERT_EQ(manager->getMenuCount(), 1);
    EXPECT_NE(dynamic_cast<Main*>(manager->getMenu(0)), nullptr);
    EXPECT_EQ(hud->getChildrenCount(), 1);
  }
  EXPECT_EQ(hud->getChildrenCount(), 0) << "the scene's end takes its menus off the HUD layer";
  // The fade manager and the render tree are global, so both are emptied for the tests that
  // follow.
  StaticInstance::m_fade_manager.reset();
  StaticInstance::mSceneRenderTree = nullptr;
}

}  // namespace
