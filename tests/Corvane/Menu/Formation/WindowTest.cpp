/*
 * Drives the formation window through real touches and reads back the resulting rows. A test keeps
 * some monsters, builds a window with show(), drags or taps plates and compares the uids of party
 * and standby. Row 0 is the party and row 1 the standby; a row holds at most four slots, and a
 * monster takes one to three of them. Depending on where a plate is let go, it is inserted,
 * exchanged, pushes others out or is refused. The window works on its own lists, and the game's
 * party changes when writeBack() is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "../MonsterListFixture.h"
#include "Corvane/Menu/Formation/Window.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "GameData/SynGameParty.h"

using Corvane::Menu::MonsterPlate;
using Corvane::Menu::MonsterPlateInfo;
using Corvane::Menu::Formation::Window;

namespace {

// Holds one window at a time and turns positions in the window into touch points, so the tests can
// speak of rows, plates and drops.
class FormationWindowTest : public MonsterListTest {
protected:
  // The infos point at the given monsters, so these must outlive the window. The null second
  // argument means there is no battle record.
  static std::vector<MonsterPlateInfo> infos(const std::vector<MONSTER_INFO*>& monsters) {
    std::vector<MonsterPlateInfo> list;
    for (MONSTER_INFO* m : monsters) list.emplace_back(*m, nullptr);
    return list;
  }

  // Replaces the window of an earlier call. Plate and node references taken from that one must not
  // be used afterwards; look them up again through plate() or at().
  Window& show(const std::vector<MONSTER_INFO*>& party, const std::vector<MONSTER_INFO*>& standby,
               bool withStandby = true) {
    if (window != nullptr) window->removeFromParent();
    window = Window::create(infos(party), infos(standby), withStandby, false);
    addToScene(*window);
    frame();
    return *window;
  }

  static std::vector<uint32_t> uids(const std::vector<MonsterPlateInfo>& list) {
    std::vector<uint32_t> out;
    for (const MonsterPlateInfo& i : list) out.push_back(i.field->uid);
    return out;
  }

  // Looks the plate up by its present place, counted from the left, so the same call can name
  // another monster after a drop.
  MonsterPlate& plate(int row, int k) { return *window->rowPlates(row).at(static_cast<size_t>(k)); }
  // Takes coordinates in the space of node_root, the one plate positions are compared in, and
  // gives the world point a touch needs.
  tovix2d::Vec2 point(float x, float y) { return at(*window, "node_root").convertToWorldSpace(tovix2d::Vec2(x, y)); }

  // Drags the plate by its middle to the point and lets go there.
  void drag(MonsterPlate& p, const tovix2d::Vec2& to) {
    // Taken once before the touch starts, because the plate's own middle moves along with the
    // drag.
    const tovix2d::Vec2 from = middle(p.touchNode());
    down(5, from);
    frame();
    // Going by way of the halfway point gives the window two separate moves, with a frame after
    // each, before the release.
    move(5, (from + to) * 0.5f);
    frame();
    move(5, to);
    frame();
    up(5, to);
    frame();
    frame();
  }

  // Set sounds started since the sound player was last made fresh.
  static long setSounds() {
    const std::vector<uint32_t> ids = soundkit::startedIds();
    return std::count(ids.begin(), ids.end(), se(Corvane::Menu::Se::MonsterSet));
  }

  tovix2d::RefPtr<Window> window;
  // The height the party row runs along, as the window's markers place it.
  float partyRow() { return at(*window, "node_monster_plate_party01").getPositionY(); }
};

TEST_F(FormationWindowTest, WithinARowPlatesMoveToTheFrontToTheEndOrExchange) {
  MONSTER_INFO& a = keep(0, 1, 1);
  MONSTER_INFO& b = keep(1, 2, 1);
  MONSTER_INFO& c = keep(2, 3, 1);
  show({&a, &b, &c}, {});
  EXPECT_FLOAT_EQ(plate(0, 0).getPositionX(), -160);
  EXPECT_FLOAT_EQ(plate(0, 2).getPositionX(), 160);
  soundkit::freshSoundPlayer();
  // The plates stand at -160, 0 and 160. Letting go at -290, left of the first, inserts in front:
  // {1, 2, 3} becomes {3, 1, 2}.
  drag(plate(0, 2), point(-290, partyRow()));
  EXPECT_EQ(uids(window->party()), (std::vector<uint32_t>{3, 1, 2}));
  EXPECT_TRUE(window->isChanged());
  EXPECT_EQ(setSounds(), 1) << "a taken drop plays the set sound";
  drag(plate(0, 0), point(290, partyRow()));
  EXPECT_EQ(uids(window->party()), (std::vector<uint32_t>{1, 2, 3}));
  // The order is compared with the one the window was created with, so undoing the move by hand
  // counts as unchanged again.
  EXPECT_TRUE(window->isPartyUnchanged());
  // At 160 the drop lands on the third plate itself, which exchanges the two ends and leaves the
  // middle alone.
  drag(plate(0, 0), point(160, partyRow()));
  EXPECT_EQ(uids(window->party()), (std::vector<uint32_t>{3, 2, 1}));
  EXPECT_FALSE(window->isPartyUnchanged());
  ASSERT_TRUE(window->selectedMonsterPlateInfo().has_value());
  // A drag also selects the plate it moves.
  EXPECT_EQ(window->selectedMonsterPlateInfo()->field, &a);
  // Let go midway between the first two plates: the nearer by equal distance is the earlier one.
  drag(plate(0, 2), point(-80, partyRow()));
  // The plates at -160 and 0 are both 80 away. The earlier one wins, so the third and first
  // exchange and {3, 2, 1} turns into {1, 2, 3}.
  EXPECT_EQ(uids(window->party()), (std::vector<uint32_t>{1, 2, 3}));
}

TEST_F(FormationWindowTest, TheOnlyPlateOfARowStaysAndShowsNoDropZone) {
  MONSTER_INFO& a = keep(0, 1, 1);
  show({&a}, {});
  MonsterPlate& only = plate(0, 0);
  const tovix2d::Vec2 from = middle(only.touchNode());
  down(5, from);
  frame();
  move(5, point(200, partyRow()));
  frame();
  EXPECT_FALSE(at(*window, "node_back_plate_party").isVisible());
  // Made fresh just before the release, so the count below covers the drop alone.
  soundkit::freshSoundPlayer();
  up(5, point(200, partyRow()));
  frame();
  EXPECT_EQ(uids(window->party()), (std::vector<uint32_t>{1}));
  EXPECT_FALSE(window->isChanged());
  EXPECT_EQ(setSounds(), 0);
}

TEST_F(FormationWindowTest, AStandbyMonsterExchangesWithALargerPartyMonsterOnlyWhenItFits) {
  MONSTER_INFO& medium = keep(0, 1, 2);
  MONSTER_INFO& b = keep(1, 2, 1);
  MONSTER_INFO& c = keep(2, 3, 1);
  MONSTER_INFO& d = keep(3, 4, 1);
  MONSTER_INFO& large = keep(4, 5, 3);
  // slotSize() is one less than the slots a monster takes: 2 here means three slots.
  ASSERT_EQ(MonsterPlateInfo(large, nullptr).slotSize(), 2);

  show({&medium, &b}, {&c, &d});
  const auto flashing = [this](int row) {
    std::vector<bool> on;
    for (MonsterPlate* p : window->rowPlates(row)) on.push_back(at(*p, "node_effect01").isVisible());
    return on;
  };
  EXPECT_EQ(flashing(0), (std::vector<bool>{false, false}));
  drag(plate(1, 0), middle(plate(0, 0).touchNode()));
  // The one-slot monster 3 takes the place of the two-slot monster 1. The standby row then holds 2
  // + 1 = 3 slots, which fits into four.
  EXPECT_EQ(uids(window->party()), (std::vector<uint32_t>{3, 2}));
  EXPECT_EQ(uids(window->standby()), (std::vector<uint32_t>{1, 4}));
  // Only the plates that received a monster new to their row flash.
  EXPECT_EQ(flashing(0), (std::vector<bool>{true, false}));
  EXPECT_EQ(flashing(1), (std::vector<bool>{true, false}));

  // One slot and three: the two-slot monster would make the standby row five.
  show({&medium, &b}, {&c, &large});
  drag(plate(1, 0), middle(plate(0, 0).touchNode()));
  // A refused exchange leaves both rows exactly as they were, not just the target row.
  EXPECT_EQ(uids(window->party()), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(uids(window->standby()), (std::vector<uint32_t>{3, 5}));
}

TEST_F(FormationWindowTest, AFullPartyPushesOutTheNearestPlatesIntoTheStandbyPlace) {
  MONSTER_INFO& a = keep(0, 1, 1);
  MONSTER_INFO& b = keep(1, 2, 1);
  MONSTER_INFO& c = keep(2, 3, 1);
  MONSTER_INFO& d = keep(3, 4, 1);
  MONSTER_INFO& e = keep(4, 5, 1);
  MONSTER_INFO& large = keep(5, 6, 3);

  show({&a, &b, &c, &d}, {&e});
  // The party is full, so a drop in front cannot insert. The nearest plate, monster 1, gives up
  // its place and goes where monster 5 came from.
  drag(plate(1, 0), point(-330, partyRow()));
  EXPECT_EQ(uids(window->party()), (std::vector<uint32_t>{5, 2, 3, 4}));
  EXPECT_EQ(uids(window->standby()), (std::vector<uint32_t>{1}));

  // Three slots into the middle: d + 1, then d - 1 make room.
  show({&a, &b, &c, &d}, {&large});
  drag(plate(1, 0), middle(plate(0, 2).touchNode()));
  // Monster 6 needs three slots. Its target 3 frees one, the right neighbour 4 a second and the
  // left neighbour 2 a third, leaving 1 + 3 = 4 slots. The pushed-out monsters keep their row
  // order in standby.
  EXPECT_EQ(uids(window->party()), (std::vector<uint32_t>{1, 6}));
  EXPECT_EQ(uids(window->standby()), (std::vector<uint32_t>{2, 3, 4}));

  // Two slots onto the second plate: the right neighbour goes first.
  MONSTER_INFO& medium = keep(6, 7, 2);
  show({&a, &b, &c, &d}, {&medium});
  drag(plate(1, 0), middle(plate(0, 1).touchNode()));
  // Two slots are needed: the target 2 frees one and its right neighbour 3 the other, so 1, 7 and
  // 4 take 1 + 2 + 1 = 4.
  EXPECT_EQ(uids(window->party()), (std::vector<uint32_t>{1, 7, 4}));
  EXPECT_EQ(uids(window->standby()), (std::vector<uint32_t>{2, 3}));
  for (int row = 0; row < 2; ++row) {
    int slots = 0;
    // Adds one because slotSize() counts from zero.
    for (MonsterPlate* p : window->rowPlates(row)) slots += p->monsterPlateInfo().slotSize() + 1;
    EXPECT_LE(slots, 4);
  }
}

TEST_F(FormationWindowTest, AReleaseOutsideBothRowsReportsTheFreeSlots) {
  MONSTER_INFO& a = keep(0, 1, 1);
  MONSTER_INFO& medium = keep(1, 2, 2);
  show({&a, &medium}, {});
  std::vector<int> free;
  window->setDropOutsideCallback([&](Window&, MonsterPlate&, tovix2d::Vec2, int slots) { free.push_back(slots); });
  drag(plate(0, 0), point(0, 600));
  // The party uses 1 + 2 = 3 of its four slots, so one is reported free. The callback only
  // reports; the plate returns to its row.
  EXPECT_EQ(free, (std::vector<int>{1}));
  EXPECT_EQ(uids(window->party()), (std::vector<uint32_t>{1, 2}));
  // Let go inside the party's drop zone, over its own place: nothing moves and nothing is reported.
  drag(plate(0, 0), middle(plate(0, 0).touchNode()) + tovix2d::Vec2(12, 0));
  EXPECT_EQ(free, (std::vector<int>{1}));
  EXPECT_EQ(uids(window->party()), (std::vector<uint32_t>{1, 2}));
}

TEST_F(FormationWindowTest, TheDecideButtonShowsOnceChangedAndOnlyWithALivingPartyMonster) {
  MONSTER_INFO& a = keep(0, 1, 1);
  MONSTER_INFO& b = keep(1, 2, 1);
  show({&a, &b}, {});
  tovix2d::Node& button = at(*window, "node_win_button");
  window->showDecideButtonWhenChanged(true);
  EXPECT_FALSE(button.isVisible());
  // Moving the second plate to the front changes the order, which is what the button waits for.
  drag(plate(0, 1), point(-300, partyRow()));
  EXPECT_TRUE(button.isVisible());
  window->showDecideButton(true);
  EXPECT_TRUE(button.isVisible());

  // With both members dead the button must stay hidden, whether it waits for a change or is asked
  // for directly.
  a.prm.death = 1;
  b.prm.death = 1;
  show({&a, &b}, {});
  window->showDecideButtonWhenChanged(true);
  drag(plate(0, 1), point(-300, partyRow()));
  EXPECT_TRUE(window->isChanged());
  // The button is looked up anew, since the reference above belongs to the window that show()
  // replaced.
  EXPECT_FALSE(at(*window, "node_win_button").isVisible());
  window->showDecideButton(true);
  EXPECT_FALSE(at(*window, "node_win_button").isVisible());
}

TEST_F(FormationWindowTest, WriteBackClearsThenAddsPartyThenStandby) {
  MONSTER_INFO& a = keep(0, 1, 1);
  MONSTER_INFO& b = keep(1, 2, 1);
  MONSTER_INFO& c = keep(2, 3, 1);
  setParty({1, 2});
  SynGame_AddStandby(3);
  show({&a, &b}, {&c});
  // Exchanges 3 with 1 in the window only; the game still holds party {1, 2} and standby {3} until
  // the next call.
  drag(plate(1, 0), middle(plate(0, 0).touchNode()));
  window->writeBack();
  EXPECT_EQ(SynGame_GetPartyMonsterUidArray(), (std::vector<unsigned>{3, 2}));
  EXPECT_EQ(SynGame_GetStandbyMonsterUidArray(), (std::vector<unsigned>{1}));

  // Without a standby row nothing is cleared before the error.
  show({&a}, {}, false);
  EXPECT_THROW(window->writeBack(), std::out_of_range);
  EXPECT_THROW(window->standby(), std::out_of_range);
  // Still the result of the earlier write: the missing standby row is noticed before the game's
  // lists are touched.
  EXPECT_EQ(SynGame_GetPartyMonsterUidArray(), (std::vector<unsigned>{3, 2}));
  EXPECT_TRUE(at(*window, "node_favorite").isVisible());
}

TEST_F(FormationWindowTest, ASecondTouchOnTheSelectedPlateRunsTheDoubleTouchCallback) {
  MONSTER_INFO& a = keep(0, 1, 1);
  MONSTER_INFO& b = keep(1, 2, 1);
  show({&a, &b}, {});
  std::vector<uint32_t> doubled;
  window->setDoubleTouchCallback([&](MonsterPlate& p) { doubled.push_back(p.uid()); });
  auto tap = [&](MonsterPlate& p) {
    down(6, middle(p.touchNode()));
    frame();
    up(6, middle(p.touchNode()));
    frame();
  };
  // The first tap on an unselected plate selects it and must not count as a double touch.
  tap(plate(0, 1));
  EXPECT_EQ(window->selectedMonsterPlateInfo()->field, &b);
  EXPECT_TRUE(doubled.empty());
  tap(plate(0, 1));
  EXPECT_EQ(doubled, (std::vector<uint32_t>{2}));
  frames(20);
  tap(plate(0, 0));
  // Moving the selection to another plate is a first touch again, so the callback count stays at
  // one.
  EXPECT_EQ(window->selectedMonsterPlateInfo()->field, &a);
  EXPECT_EQ(doubled.size(), 1u);
}

TEST_F(FormationWindowTest, OwnersReplaceRemoveAndResetPlates) {
  MONSTER_INFO& a = keep(0, 1, 1);
  MONSTER_INFO& b = keep(1, 2, 1);
  MONSTER_INFO& c = keep(2, 3, 1);
  show({&a, &b}, {});
  // The argument is a uid, not an index: 2 selects the plate at index 1.
  window->select(2);
  EXPECT_EQ(window->selectedMonsterPlateInfo()->field, &b);
  window->replacePlateInfo(plate(0, 0), MonsterPlateInfo(c, nullptr));
  EXPECT_EQ(uids(window->party()), (std::vector<uint32_t>{3, 2}));
  // Replacing a plate drops the selection, even though another plate was the selected one.
  EXPECT_FALSE(window->selectedMonsterPlateInfo().has_value());
  window->removePlate(plate(0, 1));
  EXPECT_EQ(uids(window->party()), (std::vector<uint32_t>{3}));
  window->resetMembers(infos({&a, &b, &c}), {});
  EXPECT_EQ(uids(window->party()), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(window->rowPlates(0).size(), 3u);
  // Resetting does not move the point of comparison: the window began with {1, 2}, so three
  // members still count as a change.
  EXPECT_FALSE(window->isPartyUnchanged());
  // A plate back from the spares still answers touches.
  drag(plate(0, 2), point(-290, partyRow()));
  EXPECT_EQ(uids(window->party()), (std::vector<uint32_t>{3, 1, 2}));
}

TEST_F(FormationWindowTest, WhileDraggingThePlatesThatWouldMoveLightUp) {
  MONSTER_INFO& a = keep(0, 1, 1);
  MONSTER_INFO& b = keep(1, 2, 1);
  MONSTER_INFO& c = keep(2, 3, 1);
  show({&a, &b}, {&c});
  MonsterPlate& first = plate(0, 0);
  MonsterPlate& second = plate(0, 1);
  // References are taken before the drag because plate() goes by place, and the places change once
  // the drop is accepted.
  MonsterPlate& dragged = plate(1, 0);
  down(5, middle(dragged.touchNode()));
  frame();
  move(5, middle(first.touchNode()));
  frame();
  EXPECT_TRUE(at(*window, "node_back_plate_party").isVisible());
  EXPECT_TRUE(first.isVisibleEffect());
  EXPECT_FALSE(second.isVisibleEffect());
  EXPECT_TRUE(dragged.isVisibleEffect());  // the selection
  // Put in front of the row, the others only shift: nothing lights up.
  move(5, point(-290, partyRow()));
  frame();
  EXPECT_FALSE(first.isVisibleEffect());
  EXPECT_FALSE(second.isVisibleEffect());
  up(5, point(-290, partyRow()));
  frame();
  frame();
  EXPECT_FALSE(at(*window, "node_back_plate_party").isVisible());
  // Two members plus one make three slots, so the insertion pushes nobody out and the standby row
  // runs empty.
  EXPECT_EQ(uids(window->party()), (std::vector<uint32_t>{3, 1, 2}));
  EXPECT_TRUE(window->standby().empty());

  // Two slots held over the first plate of a full row: the first and the pushed-out second light
  // up, the two that only shift do not.
  MONSTER_INFO& d = keep(3, 4, 1);
  MONSTER_INFO& e = keep(4, 5, 1);
  MONSTER_INFO& medium = keep(5, 6, 2);
  show({&a, &b, &c, &d}, {&medium, &e});
  MonsterPlate& held = plate(1, 0);
  down(6, middle(held.touchNode()));
  frame();
  move(6, middle(plate(0, 0).touchNode()));
  frame();
  std::vector<bool> lit;
  for (int k = 0; k < 4; ++k) lit.push_back(plate(0, k).isVisibleEffect());
  // The target 1 and its right neighbour 2 would leave to free two slots; 3 and 4 would stay in
  // the row.
  EXPECT_EQ(lit, (std::vector<bool>{true, true, false, false}));
  // Ends the touch far outside both rows, so no finger is left down when the test finishes.
  up(6, point(-900, -900));
  frame();
}

TEST_F(FormationWindowTest, APlateOfAnotherWidgetTakesAPlaceAndHandsBackThePushedOut) {
  MONSTER_INFO& a = keep(0, 1, 1);
  MONSTER_INFO& b = keep(1, 2, 1);
  MONSTER_INFO& c = keep(2, 3, 1);
  MONSTER_INFO& d = keep(3, 4, 1);
  MONSTER_INFO& e = keep(4, 5, 1);
  MONSTER_INFO& hidden = keep(5, 6, 1);
  hidden.optional_feat.crest_id = 1;
  show({&a, &b, &c, &d}, {});
  tovix2d::RefPtr<MonsterPlate> outside = MonsterPlate::create(MonsterPlateInfo(e, nullptr));

  // The result has two layers. An empty outer value means the point lies in no drop zone, an empty
  // inner one that the zone was hit but the plate was not taken, and a full one carries the infos
  // that were pushed out.
  EXPECT_FALSE(window->dropExternalPlate(*outside, point(0, 600)).has_value());
  // An insertion into the full row would push a plate out: no target, but inside a drop zone.
  auto front = window->dropExternalPlate(*outside, point(-330, partyRow()));
  ASSERT_TRUE(front.has_value());
  EXPECT_FALSE(front->has_value());

  tovix2d::RefPtr<MonsterPlate> unknown = MonsterPlate::create(MonsterPlateInfo(hidden, nullptr));
  // The very place that accepts the other plate further down turns this monster away, the one with
  // a crest id set.
  auto refused = window->dropExternalPlate(*unknown, middle(plate(0, 1).touchNode()));
  ASSERT_TRUE(refused.has_value());
  EXPECT_FALSE(refused->has_value());
  EXPECT_EQ(uids(window->party()), (std::vector<uint32_t>{1, 2, 3, 4}));

  auto taken = window->dropExternalPlate(*outside, middle(plate(0, 1).touchNode()));
  ASSERT_TRUE(taken.has_value() && taken->has_value());
  // Monster 5 takes the place of 2, and 2 is handed back to the caller instead of going to the
  // standby row.
  EXPECT_EQ(uids(**taken), (std::vector<uint32_t>{2}));
  EXPECT_EQ(uids(window->party()), (std::vector<uint32_t>{1, 5, 3, 4}));
  EXPECT_TRUE(window->isChanged());
  EXPECT_EQ(window->selectedMonsterPlateInfo()->field, &e);
}

}  // namespace
