/*
 * Checks the list widget that shows the player's keys as rows, on sample scenes, fonts and
 * messages that are built once for the suite. A test fills the save through EveryKeySave, then
 * make() builds a KeyList of some create type inside view_, and the test compares uids, labels and
 * row colours. The rows follow later changes when told to: updateList() after keys go,
 * updateGrayOut() after time passes, changeSortMode() for the other order. The clock is pinned
 * before the save is filled, since rest times count from it.
 */
#include "Corvane/Field/Menu/Door/KeyList.h"

#include <chrono>
#include <stdexcept>
#include <vector>

#include "Corvane/Field/Menu/Door/KeyName.h"
#include "Corvane/Field/Menu/Door/KeyPanel.h"
#include "EveryKeySave.h"
#include "MenuWidgetFixture.h"
#include "Script/MsgHooks.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/base/Clock.h"

namespace Door = Corvane::Field::Menu::Door;
using Door::KeyList;

namespace {

constexpr long kNow = 1700000000;

class KeyListTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-key-list-", {"scenes", "fonts", "messages", "keys"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(kNow));
    SynMsg_SetResident();
    ConnectMessageHooks();
    view_ = tovix2d::Node::create();
    view_->setContentSize(tovix2d::Size(580, 600));
    view_->setPosition(100, 300);
    scene->addChild(view_);
  }
  // The list goes first, while the messages and the scene it was built with are still there.
  void TearDown() override {
    list_.reset();
    SynMsg_ReleaseResident();
    tovix2d::Clock::setNowForTesting(std::nullopt);
    MenuWidgetTest::TearDown();
  }
  // The new list takes the place of the one in list_, so a reference from an earlier call, or to
  // one of its rows, must not be used afterwards. The callback counts decisions in decided_.
  KeyList& make(Door::eCreateType type, bool decideMode = false) {
    list_ = KeyList::create(view_, type, [this] { ++decided_; }, decideMode);
    return *list_;
  }
  static std::vector<unsigned> ids(const KeyList& list) {
    std::vector<unsigned> out;
    for (unsigned i = 0; i < list.getKeyNum(); ++i) out.push_back(list.getKeyUid(i));
    return out;
  }
  Door::KeyPanel& row(unsigned i) { return dynamic_cast<Door::KeyPanel&>(*list_->getItems().at(i)); }
  // Looks beneath node_key, which holds the parts of a key row. The choice row's title lies
  // outside it and has to be looked up from the root node.
  static tovix2d::Node& at(Door::KeyPanel& panel, const char* name) {
    return Tovix2dEx::child(Tovix2dEx::child(*panel.getRootNode(), "node_key"), name);
  }
  // Takes any tint other than plain white as grey, so the tests do not depend on the exact shade.
  static bool gray(const tovix2d::Node& n) { return n.getColor() != tovix2d::Color3B::WHITE; }

  tovix2d::Node* view_ = nullptr;
  std::shared_ptr<KeyList> list_;
  int decided_ = 0;
};

TEST_F(KeyListTest, NoKeysNoRowsNoSelection) {
  KeyList& list = make(Door::kCreateDoor);
  EXPECT_EQ(list.getKeyNum(), 0u);
  EXPECT_EQ(list.getSelectKeyUid(), KeyList::kNoKey);
  EXPECT_THROW(list.getKeyUid(0), std::out_of_range);
}

TEST_F(KeyListTest, DoorListsKeysInRankOrderAndTogglesToAcquisitionOrder) {
  const EveryKeySave s = EveryKeySave::make();
  KeyList& list = make(Door::kCreateDoor);
  const std::vector<unsigned> rank = {s.desert, s.special, s.bronze, s.silver, s.platinum, s.oddMaterial, s.trial, s.network, s.postGame};
  EXPECT_EQ(ids(list), rank);
  EXPECT_EQ(list.getSortMode(), Door::kSortRank);
  list.changeSortMode();
  EXPECT_EQ(list.getSortMode(), Door::kSortGet);
  EXPECT_EQ(ids(list), (std::vector<unsigned>{s.desert, s.special, s.network, s.trial, s.bronze, s.silver, s.platinum, s.oddMaterial, s.postGame}));
  list.changeSortMode();
  EXPECT_EQ(ids(list), rank);
  // Row 2 is the bronze key by rank but the network key by acquisition, so the list must be back
  // in rank order here.
  list.select(2, true);
  EXPECT_EQ(list.getSelectKeyUid(), s.bronze);
  // Nine keys take indices 0 to 8, so 9 is the first one out of range.
  EXPECT_THROW(list.getKeyUid(9), std::out_of_range);
}

TEST_F(KeyListTest, RowsShowIconNameLevelAndClearedMark) {
  const EveryKeySave s = EveryKeySave::make();
  SynGame_GetKeyInfo(s.silver)->clear = 1;
  KeyList& list = make(Door::kCreateSell);
  ASSERT_EQ(ids(list), (std::vector<unsigned>{s.bronze, s.silver, s.platinum, s.oddMaterial}));
  Door::KeyPanel& silver = row(1);
  EXPECT_TRUE(Tovix2dEx::child(*silver.getRootNode(), "node_key").isVisible());
  EXPECT_EQ(dynamic_cast<tovix2d::Label&>(at(silver, "lab_key_name")).getString(), Door::makeKeyName(SynGame_GetKeyInfo(s.silver)));
  EXPECT_FALSE(dynamic_cast<tovix2d::Label&>(at(silver, "lab_key_name")).getString().empty());
  EXPECT_TRUE(at(silver, "lab_level").isVisible());
  EXPECT_TRUE(at(silver, "lab_value").isVisible());
  EXPECT_EQ(dynamic_cast<tovix2d::Label&>(at(silver, "lab_value")).getString(), "1") << "the level word is the caption's";
  EXPECT_TRUE(at(silver, "lab_star").isVisible());
  EXPECT_FALSE(at(row(0), "lab_star").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(*silver.getRootNode(), "lab_list_details").isVisible()) << "the choice row's title";

  // This replaces the sell list, so silver is not to be used from here on.
  make(Door::kCreateDoor);
  EXPECT_FALSE(at(row(0), "lab_level").isVisible()) << "a scenario key has no level";
  EXPECT_FALSE(at(row(0), "lab_value").isVisible());
  ASSERT_EQ(list_->getKeyUid(7), s.network);
  EXPECT_TRUE(at(row(7), "lab_level").isVisible()) << "a network key has a level";
  EXPECT_EQ(dynamic_cast<tovix2d::Label&>(at(row(7), "lab_value")).getString(), "5");
}

TEST_F(KeyListTest, RestingDoorRowsAreGreyAndTheLastSetUpOneLightsUpWhenItsRestEnds) {
  const EveryKeySave s = EveryKeySave::make();
  // Gives the key of the last door row a rest too, so that row 8 starts out grey and can be
  // watched when the hour ends.
  EveryKeySave::rest(s.postGame, 1);
  KeyList& list = make(Door::kCreateDoor);
  ASSERT_EQ(list.getKeyUid(8), s.postGame);
  std::vector<bool> greys;
  for (unsigned i = 0; i < list.getKeyNum(); ++i) greys.push_back(gray(*row(i).getRootNode()));
  EXPECT_EQ(greys, (std::vector<bool>{false, true, false, false, true, false, false, true, true}))
      << "special, platinum, network and post-game keys rest";
  list.updateGrayOut();
  EXPECT_TRUE(gray(*row(8).getRootNode())) << "still resting";
  // An hour and a second on, the post-game key's rest is over, and the next updateGrayOut() must
  // turn its row white.
  tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(kNow + 3600 + 1));
  list.updateGrayOut();
  EXPECT_FALSE(gray(*row(8).getRootNode()));
  // Only the door greys its rows.
  make(Door::kCreateRestore);
  // Row 0 is now the platinum key, which still rests out its three hours, and its row stays white
  // all the same.
  EXPECT_FALSE(gray(*row(0).getRootNode()));
}

TEST_F(KeyListTest, UpdateListFollowsKeysRemoved) {
  const EveryKeySave s = EveryKeySave::make();
  KeyList& list = make(Door::kCreateSell);
  ASSERT_EQ(list.getKeyNum(), 4u);
  ASSERT_TRUE(SynGame_DelKey(s.silver));
  // Deleting a key changes the save; this call brings the rows into line with it.
  list.updateList();
  EXPECT_EQ(ids(list), (std::vector<unsigned>{s.bronze, s.platinum, s.oddMaterial}));
  // The row itself is kept: with three keys left, row 3 can still be fetched but does not show.
  EXPECT_FALSE(row(3).getRootNode()->isVisible()) << "the row past the keys is hidden";
}

TEST_F(KeyListTest, DecideModeDecidesThroughTheScreensFunction) {
  EveryKeySave::make();
  make(Door::kCreateSell, true);
  EXPECT_EQ(row(0).getDecideMode(), Corvane::Menu::List::Item::Panel::SecondTapDecides);
  // The request must reach the function that make() handed to create(), which raises decided_ from
  // 0 to 1.
  row(0).decideRequest();
  EXPECT_EQ(decided_, 1);
  EXPECT_EQ(row(0).m_decideSeId, static_cast<Corvane::Menu::Se::eID>(-1)) << "the screens play their own sounds";
  make(Door::kCreateSell, false);
  EXPECT_EQ(row(0).getDecideMode(), Corvane::Menu::List::Item::Panel::OneTapDecides);
}

}  // namespace
