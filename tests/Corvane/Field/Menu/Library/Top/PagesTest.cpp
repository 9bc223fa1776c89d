/*
 * Checks the player page and the record page of the library's top screen. The fixture holds one
 * page at a time: show() puts it into the scene and runs a frame, at() reads its labels, and
 * TearDown() takes it out again. Tapping the portrait on the player page opens a window on the
 * front layer with the player's figure in it, and the later tests follow how that window is closed
 * by the back key, by its own button, or by the page going away.
 */
#include "Corvane/Field/Menu/Library/Top/Pages.h"

#include <gtest/gtest.h>

#include "../LibraryPageFixture.h"
#include "GameData/RecordAccess.h"
#include "Corvane/Field/Menu/Library/Top/ViewPlayer.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameProfile.h"
#include "GameData/ProfileData.h"
#include "Corvane/Menu/PartyRank.h"

namespace {

using Corvane::Field::Menu::Library::Top::Player;
using Corvane::Field::Menu::Library::Top::Record;

class TopPagesTest : public LibraryPageTest {
protected:
  // The page leaves first, which also closes a window it opened. The front layer is then emptied
  // for tests that failed halfway, and a few frames run before the base fixture goes down.
  void TearDown() override {
    if (page != nullptr) page->removeFromParent();
    page = nullptr;
    tovix2d::Node* front = StaticInstance::mSceneRenderTree->getLayer(Corvane::System::SceneRenderTree::eLAYER_FRONT_2D);
    if (front != nullptr) front->removeAllChildren();
    frames(3);
    LibraryPageTest::TearDown();
  }
  static void setPlayTime(unsigned seconds) { SynGame_GetGameData()->system.play_time = seconds; }
  // Keeps a reference in page, so the returned node stays alive until page is replaced or cleared.
  // The parent is not cleared here: a test that shows a second page removes the first one itself.
  tovix2d::Node& show(tovix2d::RefPtr<Player> p) {
    page = tovix2d::RefPtr<tovix2d::Node>(p.get());
    scene->addChild(page.get());
    page->setPosition(tovix2d::Vec2(568, 320));
    frame();
    return *page;
  }
  // Reads from the page given to show(), which must have been called before.
  std::string at(const char* node, const char* label) { return text(Tovix2dEx::child(*page, node), label); }
  tovix2d::RefPtr<tovix2d::Node> page;
};

// 3661 seconds are one hour, one minute and one second. 3599999 is 999 * 3600 + 59 * 60 + 59, the
// last value that fits the three hour digits, and anything above it stays at that text.
TEST_F(TopPagesTest, ThePlayTimeShowsHoursMinutesAndSecondsCappedAndIsRewrittenEveryFrame) {
  struct Case {
    unsigned seconds;
    const char* text;
  };
  for (const Case& c : {Case{0, "000:00:00"}, Case{3661, "001:01:01"}, Case{3599999, "999:59:59"},
                        Case{4000000, "999:59:59"}}) {
    setPlayTime(c.seconds);
    EXPECT_EQ(Corvane::Field::Menu::Library::Top::playTimeText(), c.text) << c.seconds;
  }
  setPlayTime(3661);
  show(Player::create());
  EXPECT_EQ(at("node_play_time", "lab_time"), "001:01:01");
  // The page is not created again: a single frame is enough to bring the new second into the
  // label.
  setPlayTime(3662);
  frame();
  EXPECT_EQ(at("node_play_time", "lab_time"), "001:01:02");
}

TEST_F(TopPagesTest, TheIconFollowsThePlayerTypeAndTheNameIsEmptyWithoutASave) {
  for (signed char type : {0, 1}) {
    SynGame_SetPlayerType(type);
    SynGame_SetGold(1234);
    tovix2d::Node& p = show(Player::create());
    EXPECT_EQ(shown(p, "spr_icon_player_01"), type == 0) << int(type);
    EXPECT_EQ(shown(p, "spr_icon_player_02"), type != 0) << int(type);
    EXPECT_EQ(at("node_gold", "lab_gold"), "1234");
    EXPECT_EQ(at("node_player", "lab_player_name"), "") << "no save on storage";
    page->removeFromParent();
  }
}

// Without a party the power has no star: the panel sits one step of 24 left of its place.
TEST_F(TopPagesTest, TheTitleIsTheWornTrophyAndTheRankPanelMovesLeftByItsStars) {
  SynGame_GetProfileData()->playersPersonalData.trophy = 5;
  tovix2d::Node& p = show(Player::create());
  EXPECT_EQ(at("node_title_name", "lab_title"), msg(21, 3, 5));
  // Makes sure that trophy 5 has a text different from entry 0; otherwise the check above could
  // pass with the wrong title.
  EXPECT_NE(msg(21, 3, 5), msg(21, 3, 0));
  auto* panel = findNode<Corvane::Menu::PartyRank>(Tovix2dEx::child(Tovix2dEx::child(p, "node_party_rank"), "node_icon_rank"));
  ASSERT_NE(panel, nullptr);
  const tovix2d::Vec2 place = Tovix2dEx::positionForAdjust(*panel);
  EXPECT_FLOAT_EQ(panel->getPositionX(), place.x - 24.0f);
  EXPECT_FLOAT_EQ(panel->getPositionY(), place.y);
  // The profile data is shared, so the worn trophy is taken off again.
  SynGame_GetProfileData()->playersPersonalData.trophy = 0;
}

// The figure exists while its window is open: the tap creates it, the back key closes the window,
// and figure() is null again once the closing frames have run. After disableButton() the same tap
// has no effect.
TEST_F(TopPagesTest, ThePortraitOpensTheFigureInTheOutfitClosingFreesItAndADisabledButtonOpensNothing) {
  Player& p = static_cast<Player&>(show(Player::create()));
  tovix2d::Node& portrait = Tovix2dEx::child(p, "spr_icon_monster_flame02");
  tapNode(portrait);
  ASSERT_NE(p.figure(), nullptr);
  auto* figure = static_cast<Corvane::Field::Menu::Library::Top::ViewPlayer*>(p.figure());
  EXPECT_EQ(figure->getOutfit(), SynGame_GetPlayerClothes());
  EXPECT_EQ(figure->getParent()->getName(), "node_player_mask_area");
  pressBackKey();
  frames(30);
  EXPECT_EQ(p.figure(), nullptr) << "the window's close freed the figure";
  p.disableButton();
  tapNode(portrait);
  EXPECT_EQ(p.figure(), nullptr);
}

// The figure takes the window's touches as the one unique touch; the close button still takes its tap.
TEST_F(TopPagesTest, TheCloseButtonOverTheFigureClosesTheWindow) {
  Player& p = static_cast<Player&>(show(Player::create()));
  tapNode(Tovix2dEx::child(p, "spr_icon_monster_flame02"));
  ASSERT_NE(p.figure(), nullptr);
  tovix2d::Node* front = StaticInstance::mSceneRenderTree->getLayer(Corvane::System::SceneRenderTree::eLAYER_FRONT_2D);
  ASSERT_EQ(front->getChildrenCount(), 1u);
  tovix2d::Node* close = Tovix2dEx::findChild(*front->getChildren().front(), "btn_modal_close_01");
  ASSERT_NE(close, nullptr);
  frames(2);
  tapNode(*close);
  frames(30);
  EXPECT_EQ(p.figure(), nullptr) << "the close button took the tap";
  EXPECT_EQ(front->getChildrenCount(), 0u);
}

// The window sits on the front layer and not under the page, so removing the page does not take it
// along by itself; the page has to close it. The layer is checked without a frame in between.
TEST_F(TopPagesTest, APageThatGoesClosesItsOpenWindow) {
  Player& p = static_cast<Player&>(show(Player::create()));
  tapNode(Tovix2dEx::child(p, "spr_icon_monster_flame02"));
  ASSERT_NE(p.figure(), nullptr);
  tovix2d::Node* front = StaticInstance::mSceneRenderTree->getLayer(Corvane::System::SceneRenderTree::eLAYER_FRONT_2D);
  ASSERT_EQ(front->getChildrenCount(), 1u);
  page->removeFromParent();
  page = nullptr;
  EXPECT_EQ(front->getChildrenCount(), 0u);
  // The key arrives after the page is destroyed, so no handler that still points to it may be
  // left.
  pressBackKey();
  frames(5);
}

// Win counts are first added one by one to show that the record reads the stored value, then each
// counter is set directly. The record is created again because the first one was filled with the
// old counters.
TEST_F(TopPagesTest, TheRecordShowsTheStoredCounters) {
  for (int i = 0; i < 3; ++i) SynGame_AddBattleWinCount();
  tovix2d::RefPtr<Record> record = Record::create();
  EXPECT_EQ(text(Tovix2dEx::child(*record, "node_battle"), "lab_number"), "3");
  EXPECT_EQ(text(Tovix2dEx::child(*record, "node_clear"), "lab_number"), "0");
  // Each line shows its own counter: every counter holds a different value.
  SynGame_SetBattleWinCount(9999);
  SynGame_SetCooperationCount(12);
  SynGame_SetScoutSuccessCount(34);
  SynGame_SetCouplingCount(56);
  SynGame_SetKeyGetCount(78);
  SynGame_SetKeyClearCount(90);
  record = Record::create();
  const struct {
    const char* node;
    const char* value;
  } rows[] = {{"node_battle", "9999"}, {"node_cooperation", "12"}, {"node_scout", "34"},
              {"node_combination", "56"}, {"node_obtain", "78"},  {"node_clear", "90"}};
  for (const auto& r : rows) EXPECT_EQ(text(Tovix2dEx::child(*record, r.node), "lab_number"), r.value) << r.node;
}

}  // namespace
