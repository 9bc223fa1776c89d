/*
 * Checks a window that shows one of two monster rows, party or standby, as plates in four numbered
 * holders, with two tabs and a swipe to change rows. Tests keep monster records first, since the
 * window looks its uids up in them, then call show(), which sets both rows and runs a frame. The
 * tab callback fills a list with true for the party and false for the standby row, so a test can
 * see both the changes and the calls that report nothing. Layout checks read the positions of the
 * holders, and the last child-level checks cast a holder's first child to the plate it carries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterPlateAndSimpleStatus.h"
#include "Corvane/Menu/PartyAndStandbyWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "MonsterListFixture.h"
#include "sound/KitLog.h"
#include "tovix2d/2d/Sprite.h"

using Corvane::Menu::MonsterPlateAndSimpleStatus;
using Corvane::Menu::PartyAndStandbyWindow;

namespace {

class PartyAndStandbyWindowTest : public MonsterListTest {
protected:
  // The tab callback is set before the rows, so the report made by setting them is already the
  // first entry in tabs.
  PartyAndStandbyWindow& show(std::vector<uint32_t> party, std::vector<uint32_t> standby,
                              MonsterPlateAndSimpleStatus::eType type = MonsterPlateAndSimpleStatus::HpMp) {
    window = PartyAndStandbyWindow::create(type);
    window->setTabChangedCallback([this](bool party) { tabs.push_back(party); });
    addToScene(*window);
    window->setPartyAndStandby(std::move(party), std::move(standby));
    frame();
    return *window;
  }

  // Holders are numbered from 1, so i runs from 1 to 4; platesIn() is 0 for a place without a
  // monster.
  tovix2d::Node& holder(int i) { return at(*window, "node_monster_status0" + std::to_string(i)); }
  size_t platesIn(int i) { return holder(i).getChildren().size(); }

  // A horizontal swipe over the empty bottom of the window.
  void swipe(float distance) {
    // The start is given in the window's own space and turned into world space, as touches are.
    // The finger goes half the distance first and the rest with the release, so the window must
    // judge the whole way: swipe(51) moves 25.5, then ends at 51.
    const tovix2d::Vec2 from = at(*window, "node_win").convertToWorldSpace(tovix2d::Vec2(100, 20));
    down(4, from);
    frame();
    move(4, from + tovix2d::Vec2(distance / 2, 0));
    frame();
    up(4, from + tovix2d::Vec2(distance, 0));
    frame();
  }

  tovix2d::RefPtr<PartyAndStandbyWindow> window;
  std::vector<bool> tabs;
};

TEST_F(PartyAndStandbyWindowTest, TwoMonstersSitCentredAtHalfTheSpacing) {
  keep(0, 1, 1);
  keep(1, 2, 1);
  show({1, 2}, {});
  const float spacing = 180, centre = 0;
  // Two plates with a spacing of 180 stand at -90 and 90 around the centre.
  EXPECT_FLOAT_EQ(holder(1).getPositionX(), centre - spacing / 2);
  EXPECT_FLOAT_EQ(holder(2).getPositionX(), centre + spacing / 2);
  EXPECT_EQ(platesIn(1), 1u);
  EXPECT_EQ(platesIn(2), 1u);
  EXPECT_EQ(platesIn(3), 0u);
  EXPECT_EQ(platesIn(4), 0u);
  // The tab callback runs on every set, even with the tab unchanged.
  EXPECT_EQ(tabs, (std::vector<bool>{true}));
  EXPECT_FALSE(at(*window, "lab_no_monster").isVisible());
}

// The strip shows the sizes of the shown row; a new set while the standby row is shown shows the
// new standby row and reports no tab.
TEST_F(PartyAndStandbyWindowTest, TheSlotStripFollowsTheShownRow) {
  // The last argument is the size that the strip shows: 1 gives the sprite ending in _s, 2 the one
  // in _m and 3 the one in _g.
  keep(0, 1, 2);
  keep(1, 2, 1);
  keep(2, 3, 3);
  show({1, 2}, {3});
  tovix2d::Node& strip = at(*window, "node_member_slot");
  auto shown = [&](const char* name) { return at(strip, name).isVisible(); };
  EXPECT_TRUE(shown("spr_slot_1_m"));
  // The first monster has size 2 and takes slots 1 and 2, so the second one starts at slot 3.
  EXPECT_TRUE(shown("spr_slot_3_s"));
  tapNode(at(*window, "node_pnl_standby"));
  ASSERT_EQ(window->currentTab(), 1);
  EXPECT_TRUE(shown("spr_slot_1_g"));
  EXPECT_FALSE(shown("spr_slot_1_m"));

  // Emptied after the tap on the tab, so that only a report made by the new set would show up
  // here.
  tabs.clear();
  window->setPartyAndStandby({1}, {2});
  EXPECT_TRUE(tabs.empty());
  // Uid 2 has size 1, so the _g sprite of the old standby monster must be hidden again and the _s
  // one shown.
  EXPECT_TRUE(shown("spr_slot_1_s"));
  EXPECT_FALSE(shown("spr_slot_1_g"));
  ASSERT_EQ(platesIn(1), 1u);
  // The cast relies on the check above: the holder has one child, and it is the plate.
  auto& plate = static_cast<MonsterPlateAndSimpleStatus&>(*holder(1).getChildren().front());
  EXPECT_EQ(plate.plate()->uid(), 2u);
}

TEST_F(PartyAndStandbyWindowTest, ASwipeOfMoreThanFiftySwitchesTheTab) {
  keep(0, 1, 1);
  keep(1, 2, 1);
  show({1}, {2});
  // The limit itself does not count: 50 leaves the tab as it was, 51 changes it.
  swipe(50);
  EXPECT_EQ(window->currentTab(), 0);
  swipe(51);
  EXPECT_EQ(window->currentTab(), 1);
  // The first true comes from show(), the false from the swipe. The swipe back below goes the
  // other way, with a negative distance.
  EXPECT_EQ(tabs, (std::vector<bool>{true, false}));
  swipe(-51);
  EXPECT_EQ(window->currentTab(), 0);
}

TEST_F(PartyAndStandbyWindowTest, AnEmptyStandbyRowShowsItsTextAndTheShownTabIsQuiet) {
  keep(0, 1, 1);
  show({1}, {});
  tovix2d::Node& party = at(*window, "node_pnl_party");
  tovix2d::Node& standby = at(*window, "node_pnl_standby");
  const float partyY = party.getPositionY();
  // The hidden tab sits 15 lower, behind the shown one.
  const float standbyY = standby.getPositionY() + 15;
  EXPECT_EQ(standby.getLocalZOrder(), -1);
  // Forgets the sounds so far, so the lists below hold only what the two taps start.
  crikit::clearCalls();
  tapNode(party);
  // The one entry is from show(); a tap on the tab already shown adds no report and no sound.
  EXPECT_EQ(tabs.size(), 1u);
  EXPECT_TRUE(soundkit::startedIds().empty());
  tapNode(standby);
  EXPECT_EQ(soundkit::startedIds(), (std::vector<uint32_t>{se(Corvane::Menu::Se::PageFeed)}));
  EXPECT_EQ(window->currentTab(), 1);
  // The two tabs trade places: the standby tab rises by 15 to the height worked out before the
  // tap, and its z order goes from -1 to 1, while the party tab sinks by 15 and goes behind.
  EXPECT_FLOAT_EQ(standby.getPositionY(), standbyY);
  EXPECT_EQ(standby.getLocalZOrder(), 1);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(platesIn(i), 0u);
  auto& empty = Tovix2dEx::child<tovix2d::Label>(*window, "lab_no_monster");
  EXPECT_TRUE(empty.isVisible());
  EXPECT_EQ(empty.getString(), Corvane::Ui::Utils::message(4, 26, 102));
  EXPECT_FALSE(empty.getString().empty());
  EXPECT_FLOAT_EQ(party.getPositionY(), partyY - 15);
  EXPECT_EQ(party.getLocalZOrder(), -1);
}

TEST_F(PartyAndStandbyWindowTest, PlatesAnswerTapsOnlyWithASelectCallback) {
  keep(0, 1, 1);
  show({1}, {});
  std::vector<unsigned> tapped;
  auto& plate = static_cast<MonsterPlateAndSimpleStatus&>(*holder(1).getChildren().front());
  // Tapped without a select callback; the list checked below then holds only the second tap, so
  // this one was not kept for later.
  tapNode(plate.touchAreaNode());
  window->setMonsterSelectCallback([&](unsigned uid) { tapped.push_back(uid); });
  tapNode(plate.touchAreaNode());
  EXPECT_EQ(tapped, (std::vector<unsigned>{1}));

  // Touch off: neither the plates nor the tabs nor a swipe answer, until it is on again.
  window->setTouchEnable(false);
  tapNode(plate.touchAreaNode());
  tapNode(at(*window, "node_pnl_standby"));
  // 80 is well over the limit of 50, so only the switched-off touch can hold the tab at 0.
  swipe(80);
  EXPECT_EQ(tapped.size(), 1u);
  EXPECT_EQ(window->currentTab(), 0);
  window->setTouchEnable(true);
  tapNode(plate.touchAreaNode());
  EXPECT_EQ(tapped.size(), 2u);
  swipe(80);
  EXPECT_EQ(window->currentTab(), 1);
}

// A rectangle in world space, grown by spritesBox() around the sprites of one plate.
struct Box {
  float left, bottom, right, top;
};
// Where a node's shown sprites stand on the screen, all together.
void spritesBox(tovix2d::Node& node, Box& box, bool& any) {
  // A hidden node hides its whole subtree, so its children are not looked at either.
  if (!node.isVisible()) return;
  // Sprites of zero width draw nothing and would only stretch the box to their position.
  if (dynamic_cast<tovix2d::Sprite*>(&node) != nullptr && node.getContentSize().width > 0) {
    const tovix2d::Size& size = node.getContentSize();
    const tovix2d::Vec2 a = node.convertToWorldSpace(tovix2d::Vec2(0, 0));
    const tovix2d::Vec2 b = node.convertToWorldSpace(tovix2d::Vec2(size.width, size.height));
    // While any is false the box holds no sprite yet, so the first one replaces it instead of
    // being joined with it; otherwise the zeros of the empty box would count as a corner. The two
    // corners give left, bottom, right and top as long as no node is turned or mirrored.
    box = any ? Box{std::min(box.left, a.x), std::min(box.bottom, a.y), std::max(box.right, b.x), std::max(box.top, b.y)}
              : Box{a.x, a.y, b.x, b.y};
    any = true;
  }
  for (tovix2d::Node* child : node.getChildren()) spritesBox(*child, box, any);
}

// A full party of four on the farm's plates (the farm's battle set-up and the window before an
// online battle show them in this panel): they stand apart, inside the panel's window.
TEST_F(PartyAndStandbyWindowTest, FourFarmPlatesStandApartInsideTheWindow) {
  for (MonsterPlateAndSimpleStatus::eType type : {MonsterPlateAndSimpleStatus::Farm}) {
    SCOPED_TRACE("plate type " + std::to_string(type));
    for (uint32_t i = 0; i < 4; ++i) keep(i, i + 1, 1);
    show({1, 2, 3, 4}, {}, type);
    tovix2d::Node& win = at(*window, "node_win");
    const tovix2d::Vec2 w0 = win.convertToWorldSpace(tovix2d::Vec2(0, 0));
    const tovix2d::Vec2 w1 = win.convertToWorldSpace(tovix2d::Vec2(win.getContentSize().width, win.getContentSize().height));
    std::vector<Box> plates;
    for (int i = 1; i <= 4; ++i) {
      Box box{};
      bool any = false;
      spritesBox(holder(i), box, any);
      ASSERT_TRUE(any) << "plate " << i << " shows nothing";
      // One unit of slack on each side absorbs rounding and edges that just touch.
      EXPECT_GE(box.left, w0.x - 1) << "plate " << i;
      EXPECT_LE(box.right, w1.x + 1) << "plate " << i;
      EXPECT_GE(box.bottom, w0.y - 1) << "plate " << i;
      EXPECT_LE(box.top, w1.y + 1) << "plate " << i;
      plates.push_back(box);
    }
    for (std::size_t i = 1; i < plates.size(); ++i) {
      // The boxes are in holder order, from left to right, so comparing neighbours is enough to
      // find an overlap. Plate i in the text is the left one, as the holders count from 1.
      EXPECT_LE(plates[i - 1].right, plates[i].left + 1) << "plates " << i << " and " << i + 1 << " overlap";
    }
    window->removeFromParent();
    window = nullptr;
  }
}

// The compared item reaches the plates made after it is set: a weapon plate compares with it.
TEST_F(PartyAndStandbyWindowTest, PlatesCompareWithTheItemSetBeforeThem) {
  std::array<ITEMTBL_STRC, 2> items{};
  // Item 1 is both the one worn by the monster and the one compared with, which is what makes
  // lab_e show.
  items[1].category = 7;
  items[1].equip_attack = 20;
  Item_SetItemTbl(items.data(), static_cast<int>(items.size()));
  MONSTER_INFO& m = keep(0, 1, 1);
  m.prm.equip_info.uid = 70;
  m.prm.equip_info.item_id = 1;
  window = PartyAndStandbyWindow::create(MonsterPlateAndSimpleStatus::WeaponCompare);
  addToScene(*window);
  // Must come before the rows are set, because the plates are made there and take the item then.
  window->setCompareItem(1);
  window->setPartyAndStandby({1}, {});
  frame();
  // Released before the ASSERT below, which would leave the test on failure with the table still
  // set.
  Item_ReleaseItemTbl();
  ASSERT_EQ(platesIn(1), 1u);
  tovix2d::Node& status = at(holder(1), "node_weapon_status");
  EXPECT_TRUE(status.isVisible());
  EXPECT_TRUE(at(status, "lab_e").isVisible()) << "the compared item is the one worn";
}

TEST_F(PartyAndStandbyWindowTest, AUidWithoutAKeptRecordLeavesItsPlaceEmpty) {
  keep(0, 1, 1);
  show({77, 1}, {});
  EXPECT_EQ(platesIn(1), 0u);
  EXPECT_EQ(platesIn(2), 1u);
  // The unknown uid 77 still counts when the row is centred: two places stand at -90 and 90, and
  // uid 1 keeps the second.
  EXPECT_FLOAT_EQ(holder(2).getPositionX(), 90);
}

// Five uids are placed as five from the centre, of which the first four show; places left
// empty keep where they stood.
TEST_F(PartyAndStandbyWindowTest, OnlyFourOfFiveShowAndEmptyPlacesStay) {
  for (uint32_t i = 0; i < 5; ++i) keep(static_cast<int>(i), i + 1, 1);
  show({1, 2, 3, 4, 5}, {1});
  const float spacing = 180;
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(platesIn(i), 1u) << i;
    // Five places are centred on 0, so the first stands at -360 and the next at -180, 0 and 180;
    // the fifth would be at 360 but has no holder.
    EXPECT_FLOAT_EQ(holder(i).getPositionX(), -2 * spacing + static_cast<float>(i - 1) * spacing) << i;
  }
  auto& fourth = static_cast<MonsterPlateAndSimpleStatus&>(*holder(4).getChildren().front());
  EXPECT_EQ(fourth.plate()->uid(), 4u);
  swipe(80);
  ASSERT_EQ(window->currentTab(), 1);
  // A row of one stands at 0. The second holder has no monster now, so it is not moved and keeps
  // the -180 of the party row.
  EXPECT_FLOAT_EQ(holder(1).getPositionX(), 0);
  EXPECT_EQ(platesIn(2), 0u);
  EXPECT_FLOAT_EQ(holder(2).getPositionX(), -spacing);
}

}  // namespace
