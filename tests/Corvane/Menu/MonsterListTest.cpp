/*
 * Builds a MonsterList from the fixture's monsters, places it in a scene and drives it with
 * touches, button taps and direct calls. Results are read back from labels, plate visibility,
 * recorded callbacks and the list's two vectors: the filtered one with its holes, and the full
 * one. The first fixture covers paging, filtering, sorting, selecting, pausing and dragging; the
 * derived one adds plates living outside the list and covers removing, adding, dropping and
 * exchanging. A test must call show() before it reaches for a plate or button, and raw touches are
 * each followed by a frame() before anything is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "Corvane/Menu/MonsterList.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameParty.h"
#include "MonsterListFixture.h"
#include "Script/MsgMacro.h"
#include "Tovix2dEx/creator/CreatorReader.h"
#include "sound/KitLog.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"

using Corvane::Menu::MonsterList;
using Corvane::Menu::MonsterPlate;
using Corvane::Menu::MonsterPlateInfo;
using Result = Corvane::Menu::MonsterSearchCondition::Result;

namespace {

// list is null until show() fills it, and pagerButton(), plate() and emptySpace() dereference it,
// so show() comes first.
class MonsterListGridTest : public MonsterListTest {
protected:
  // Takes the vector by value and moves it on, so a test that later compares against its monsters
  // passes a named vector and keeps its own copy. The frame runs before any reading.
  MonsterList& show(std::vector<const MONSTER_INFO*> monsters) {
    list = MonsterList::create(std::move(monsters));
    addToScene(*list);
    frame();
    return *list;
  }

  tovix2d::Node& pagerButton(const std::string& name) { return at(*list, name); }
  // Judges by the tint of the button's sprite, where any colour but white counts as locked. It
  // says nothing about whether a tap would still do something.
  bool locked(const std::string& name) {
    tovix2d::Node& button = pagerButton(name);
    const tovix2d::Color3B c = at(button, "spr_pager").getColor();
    return c != tovix2d::Color3B::WHITE;
  }

  // The plate in the cell of the column and row.
  MonsterPlate& plate(int column, int row) {
    MonsterPlate* found = nullptr;
    list->forEachMonsterPlate([&](MonsterPlate& p, int x, int y) {
      if (x != column || y != row) return false;
      found = &p;
      return true;
    });
    // The cell has to exist: for a column or row outside the grid found is still null here.
    // Columns run from 0 to 3 and rows from 0 to 2.
    return *found;
  }

  // Presses and releases at one point with no move between, and gives each phase a frame of its
  // own. The 3 identifies the touch, so down and up have to use the same number.
  void touch(MonsterPlate& p) {
    const tovix2d::Vec2 where = middle(p.touchNode());
    down(3, where);
    frame();
    up(3, where);
    frame();
  }

  // A point of the frame away from every plate.
  tovix2d::Vec2 emptySpace() const { return list->convertToWorldSpace(tovix2d::Vec2(330, -220)); }

  tovix2d::RefPtr<MonsterList> list;
};

// A page holds 4 x 3 = 12 cells, so 25 monsters split into 12 + 12 + 1. page() counts from 0 while
// the label counts from 1: page 2 reads "3".
TEST_F(MonsterListGridTest, TwentyFiveMonstersOnAFourByThreeGridMakeThreePages) {
  show(keepMany(25, 1));
  int pageChanges = 0;
  list->setPageChangedCallback([&] { ++pageChanges; });
  EXPECT_EQ(list->pageCount(), 3);
  EXPECT_EQ(text(*list, "lab_page_number01"), "1");
  EXPECT_EQ(text(*list, "lab_page_number03"), "3");
  EXPECT_TRUE(locked("node_pager_l01"));
  EXPECT_TRUE(locked("node_pager_l02"));

  // The previous button on the first page only sounds.
  crikit::clearCalls();
  tapNode(pagerButton("node_pager_l01"));
  EXPECT_EQ(list->page(), 0);
  EXPECT_EQ(pageChanges, 0);

  // Forgets the sounds so far, so that the comparison below proves this one tap started exactly
  // one sound.
  crikit::clearCalls();
  tapNode(pagerButton("node_pager_r01"));
  EXPECT_EQ(list->page(), 1);
  EXPECT_EQ(pageChanges, 1);
  EXPECT_EQ(soundkit::startedIds(), (std::vector<uint32_t>{se(Corvane::Menu::Se::Decide)}));
  // Turning with the pager selects the first monster of the new page without a touch: page 1
  // starts at index 1 x 12 = 12, page 2 at 24.
  EXPECT_EQ(list->selectedIndex(), 12);
  EXPECT_TRUE(plate(0, 0).isVisibleEffect());
  EXPECT_FALSE(locked("node_pager_l01"));

  tapNode(pagerButton("node_pager_r02"));
  EXPECT_EQ(list->page(), 2);
  EXPECT_EQ(text(*list, "lab_page_number01"), "3");
  EXPECT_EQ(list->selectedIndex(), 24);
  // Only index 24 is left for this page, so the plate in the first cell shows and the others hide.
  // Answering false lets the walk go on to the next plate.
  list->forEachMonsterPlate([](MonsterPlate& p, int x, int y) {
    EXPECT_EQ(p.isVisible(), x == 0 && y == 0) << x << "," << y;
    return false;
  });
  EXPECT_TRUE(locked("node_pager_r01"));
  EXPECT_TRUE(locked("node_pager_r02"));
  EXPECT_FALSE(Tovix2dEx::child(*list, "lab_no_monster").isVisible());

  // Taking out the last page's only monster leaves that page showing the empty text.
  list->removeMonster(plate(0, 0));
  // Removing the final entry shortens the list to 24, which two pages would hold, yet the page
  // number is not pulled back.
  EXPECT_EQ(list->page(), 2);
  EXPECT_TRUE(Tovix2dEx::child(*list, "lab_no_monster").isVisible());
}

// Zero monsters still count as one page, not none. That page is the first and the last at once,
// which is why the buttons of both directions lock.
TEST_F(MonsterListGridTest, AnEmptyListShowsPageOneOfOneAndLocksEveryPagerButton) {
  show({});
  EXPECT_EQ(text(*list, "lab_page_number01"), "1");
  EXPECT_EQ(text(*list, "lab_page_number03"), "1");
  auto& empty = Tovix2dEx::child<tovix2d::Label>(*list, "lab_no_monster");
  EXPECT_TRUE(empty.isVisible());
  EXPECT_EQ(empty.getString(), Corvane::Ui::Utils::message(4, 12, 37));
  EXPECT_FALSE(empty.getString().empty());
  for (const char* name : {"node_pager_l01", "node_pager_l02", "node_pager_r01", "node_pager_r02"}) {
    EXPECT_TRUE(locked(name)) << name;
  }
  list->forEachMonsterPlate([](MonsterPlate& p, int, int) {
    EXPECT_FALSE(p.isVisible());
    return false;
  });
  // The index is empty rather than 0. A filled list, by contrast, starts out with index 0
  // selected.
  EXPECT_FALSE(list->selectedIndex().has_value());
}

// Kinds 1 and 2 belong to family 1, kinds 6 and 7 to family 3. So uids 1 and 4 answer to family 1,
// uids 2 and 3 to family 3, and uid 5 to neither.
TEST_F(MonsterListGridTest, SearchConditionsFilterTheFullListAndNameThemselves) {
  std::vector<const MONSTER_INFO*> monsters = {&keep(0, 1, 1), &keep(1, 2, 6), &keep(2, 3, 7), &keep(3, 4, 2)};
  MONSTER_INFO& big = keep(4, 5, 2100);
  monsters.push_back(&big);
  // Keeping the same slot again yields the record the vector already points to, so the skill
  // reaches uid 2 in the list. It sits in the third skill entry, which proves the skill search
  // looks past the first one.
  keep(1, 2, 6).skill[2].id = 4;
  show(monsters);
  tovix2d::Node& search = at(*list, "node_btn_sort01");
  auto& caption = Tovix2dEx::child<tovix2d::Label>(at(search, "node_sort"), "lab_sort_type01");
  auto& icon = Tovix2dEx::child<tovix2d::Sprite>(search, "spr_icon_family");
  EXPECT_EQ(caption.getString(), Corvane::Ui::Utils::message(4, 18, 1));
  EXPECT_FALSE(icon.isVisible());

  list->setSearchCondition(Result{Result::Family, 3}, true);
  std::vector<uint32_t> uids;
  for (const MONSTER_INFO* m : list->getMonsterList()) uids.push_back(m->uid);
  // Sorted before comparing, so the check covers which monsters pass and leaves their order open.
  std::sort(uids.begin(), uids.end());
  EXPECT_EQ(uids, (std::vector<uint32_t>{2, 3}));
  EXPECT_TRUE(icon.isVisible());
  // No monster here is of family 8, so the second round shows that the icon follows the condition
  // and not the monsters found.
  for (int family : {3, 8}) {
    list->setSearchCondition(Result{Result::Family, family}, true);
    tovix2d::SpriteFrame* frame = tovix2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(
        creator::CreatorReader::frameFileName(Corvane::Menu::Utils::getMNSTypeIconPathByTribe(family)));
    ASSERT_NE(frame, nullptr) << family;
    EXPECT_TRUE(icon.isFrameDisplayed(frame)) << family;
  }
  // With the icon shown, the caption stands half an icon width plus 6 to the right of the icon's
  // position. With the icon hidden it moves left into the freed space, as checked further down.
  EXPECT_EQ(caption.getPositionX(), icon.getPositionX() + icon.getContentSize().width * 0.5f + 6);
  // A condition narrows getMonsterList() alone. The full list keeps all five, so the next
  // condition can bring back monsters the previous one left out.
  EXPECT_EQ(list->fullMonsterList().size(), 5u);

  // A kind beyond the kind table never meets a family.
  list->setSearchCondition(Result{Result::Family, 1}, true);
  for (const MONSTER_INFO* m : list->getMonsterList()) EXPECT_NE(m->uid, 5u);
  EXPECT_EQ(list->getMonsterList().size(), 2u);

  // Family 3 alone gives uids 2 and 3, skill 4 alone gives uid 2. One result therefore means both
  // conditions must hold; either one sufficing would give two.
  list->setSearchCondition(Result{Result::Family, 3}, Result{Result::Skill, 4}, true);
  ASSERT_EQ(list->getMonsterList().size(), 1u) << "both conditions hold";
  EXPECT_EQ(list->getMonsterList()[0]->uid, 2u);
  EXPECT_EQ(caption.getString(), "Family and Skill");
  // A pair hides the family icon even when one of its two conditions is a family.
  EXPECT_FALSE(icon.isVisible());

  list->setSearchCondition(Result{Result::Trait, 9}, Result{Result::Skill, 4}, true);
  EXPECT_TRUE(list->getMonsterList().empty());
  // The trait was passed first, yet the skill is named first: the caption has its own order and
  // does not follow the arguments.
  EXPECT_EQ(caption.getString(), "Skill and Trait");
  EXPECT_FALSE(icon.isVisible());
  EXPECT_EQ(caption.getPositionX(), icon.getPositionX() - icon.getContentSize().width * 0.5f + 2);

  // The filter button hands on the first condition only.
  std::vector<Result> handed;
  list->setSearchButtonCallback([&](const Result& r) { handed.push_back(r); });
  tapNode(at(search, "spr_btn_sort01"));
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].kind, Result::Trait);
  EXPECT_EQ(handed[0].id, 9);

  // One condition clears the second.
  list->setSearchCondition(Result{Result::Skill, 4}, true);
  ASSERT_EQ(list->getMonsterList().size(), 1u);
  EXPECT_EQ(list->getMonsterList()[0]->uid, 2u);
  EXPECT_EQ(caption.getString(), Corvane::Ui::Utils::message(6, 0, 4));

  // One condition drops the second one set before it.
  list->setSearchCondition(Result{Result::Trait, 9}, Result{Result::Skill, 40}, true);
  list->setSearchCondition(Result{Result::Family, 1}, true);
  // Two is what family 1 gives by itself, so skill 40 no longer takes part.
  EXPECT_EQ(list->getMonsterList().size(), 2u);
  EXPECT_TRUE(icon.isVisible());
}

// One condition names itself: a family by its number less one, a skill and a trait by their ids.
TEST_F(MonsterListGridTest, OneSearchConditionIsNamedByItsKind) {
  show(keepMany(3, 1));
  tovix2d::Node& search = at(*list, "node_btn_sort01");
  auto& caption = Tovix2dEx::child<tovix2d::Label>(at(search, "node_sort"), "lab_sort_type01");
  struct Case {
    Result condition;
    std::string text;
  };
  const Case cases[] = {
      {Result{Result::None, 0}, Corvane::Ui::Utils::message(4, 18, 1)},
      {Result{Result::Family, 3}, Corvane::Ui::Utils::message(2, 4, 2)},
      {Result{Result::Skill, 4}, Corvane::Ui::Utils::message(6, 0, 4)},
      {Result{Result::Trait, 2}, Corvane::Ui::Utils::message(8, 0, 2)},
      {Result{7, 2}, ""},  // a kind no filter window makes has no caption
  };
  for (const Case& c : cases) {
    // Guards the table itself: if a message were missing, its text would be empty and an empty
    // caption would match it by accident. Only the kind 7 row may expect an empty text.
    ASSERT_FALSE(c.condition.kind != 7 && c.text.empty()) << c.condition.kind;
    list->setSearchCondition(c.condition, true);
    EXPECT_EQ(caption.getString(), c.text) << c.condition.kind;
  }
}

TEST_F(MonsterListGridTest, TheSortButtonStepsThroughItsCycle) {
  show(keepMany(25, 1));
  int sortChanges = 0;
  list->setSortChangedCallback([&] { ++sortChanges; });
  tovix2d::Node& sort = at(*list, "node_btn_sort02");
  list->setSortOrderList({2, 7, 10});
  // Setting a cycle applies its first order at once, without a tap. The count of 1 after the next
  // tap shows that this does not reach the sort callback.
  EXPECT_EQ(list->sortOrder(), 2);
  EXPECT_EQ(text(sort, "lab_sort_type01"), Corvane::Ui::Utils::message(4, 17, 22));
  tapNode(sort);
  EXPECT_EQ(list->sortOrder(), 7);
  EXPECT_EQ(sortChanges, 1);
  EXPECT_EQ(text(sort, "lab_sort_type01"), Corvane::Ui::Utils::message(4, 17, 23));

  // A cycle of one order only turns back to the first page.
  list->setSortOrderList({5});
  tapNode(at(*list, "node_pager_r01"));
  ASSERT_EQ(list->page(), 1);
  tapNode(sort);
  tapNode(sort);
  EXPECT_EQ(list->sortOrder(), 5);
  EXPECT_EQ(list->page(), 0);
  // Still the 1 from the step between orders 2 and 7. Tapping through a one-entry cycle leaves the
  // order as it was and is not reported, though the page does go back to 0.
  EXPECT_EQ(sortChanges, 1);
  // A cycle needs at least one order, since setting it applies the first entry.
  EXPECT_THROW(list->setSortOrderList({}), std::out_of_range);

  // A new cycle keeps the position: one tap into {2, 7, 10}, then {4, 9, 11} steps on to 11.
  // The turn back to the first page drops a selection of another page.
  list->setSortOrderList({2, 7, 10});
  tapNode(sort);
  ASSERT_EQ(list->sortOrder(), 7);
  list->setSortOrderList({4, 9, 11});
  // The first entry is applied although the kept position is 1. The tap below moves the position
  // to 2, where 11 stands, so 9 is passed over.
  EXPECT_EQ(list->sortOrder(), 4);
  tapNode(at(*list, "node_pager_r01"));
  touch(plate(0, 0));
  ASSERT_EQ(list->selectedIndex(), 12);
  tapNode(sort);
  EXPECT_EQ(list->sortOrder(), 11);
  EXPECT_EQ(list->page(), 0);
  // Unlike a turn by the pager, which selects the first monster of the page it opens, a turn
  // caused by sorting leaves nothing selected.
  EXPECT_FALSE(list->selectedIndex().has_value());
  EXPECT_FALSE(plate(0, 0).isVisibleEffect());
}

TEST_F(MonsterListGridTest, TheGenderButtonStepsAndReportsEveryValue) {
  show(keepMany(3, 1));
  std::vector<int> reported;
  list->setGenderTypeCallback([&](MonsterList::eGenderType g) { reported.push_back(g); });
  tovix2d::Node& gender = at(*list, "node_btn_gender_display");
  for (int i = 0; i < 3; ++i) tapNode(gender);
  // The value starts at 0 and runs 1, 2, then back to 0, the value that shows the icon for both.
  // The fourth tap below gives 1 again, which is Male.
  EXPECT_EQ(reported, (std::vector<int>{1, 2, 0}));
  EXPECT_TRUE(at(gender, "node_ic_both").isVisible());
  tapNode(gender);
  EXPECT_TRUE(at(gender, "node_ic_male").isVisible());
  EXPECT_FALSE(at(gender, "node_ic_both").isVisible());
  EXPECT_EQ(list->getGenderType(), MonsterList::Male);
}

TEST_F(MonsterListGridTest, ATouchAndAButtonTapSelectTheIndexOfThePage) {
  show(keepMany(25, 1));
  tapNode(at(*list, "node_pager_r01"));
  ASSERT_EQ(list->page(), 1);
  int selects = 0;
  list->setPlateSelectCallback([&](MonsterPlate&) { ++selects; });
  ASSERT_TRUE(plate(0, 0).isVisibleEffect());
  touch(plate(2, 1));
  // The index counts through the whole list, not within the page: 12 for page 1, plus 4 for row 1,
  // plus 2 for the column makes 18.
  EXPECT_EQ(list->selectedIndex(), 18);
  EXPECT_EQ(selects, 1);
  EXPECT_TRUE(plate(2, 1).isVisibleEffect());
  EXPECT_FALSE(plate(0, 0).isVisibleEffect());
  EXPECT_EQ(list->selectedMonsterPlate(), &plate(2, 1));

  // The selection is cleared first, so that an index found after the next tap could only come from
  // that tap.
  list->clearSelection();
  list->setButtonMode(true);
  // Without a button callback a tap selects nothing.
  touch(plate(1, 1));
  EXPECT_FALSE(list->selectedIndex().has_value());
  MonsterPlate* pressed = nullptr;
  list->setPlateButtonCallback([&](MonsterPlate& p) { pressed = &p; });
  // With a callback in place the tap does both: it reports the pressed plate and selects its
  // index.
  touch(plate(2, 1));
  EXPECT_EQ(pressed, &plate(2, 1));
  EXPECT_EQ(list->selectedIndex(), 18);
}

// The outside callback runs first and may edit the list, so whether a release follows depends on
// what that callback did to the plate.
TEST_F(MonsterListGridTest, AReleaseOutsideTheFrameReportsTheDropThenTheRelease) {
  show(keepMany(3, 1));
  std::vector<std::string> calls;
  tovix2d::Vec2 where;
  list->setDroppedOutsideCallback([&](MonsterList&, MonsterPlate&, tovix2d::Vec2 at) {
    calls.push_back("outside");
    where = at;
  });
  list->setPlateReleaseCallback([&](MonsterPlate&) { calls.push_back("release"); });
  const tovix2d::Vec2 from = middle(plate(0, 0).touchNode());
  const tovix2d::Vec2 away(5, 5);
  tovix2d::Node& cell = *plate(0, 0).getParent();
  down(3, from);
  frame();
  // The held plate's cell is drawn over its neighbours until the release.
  EXPECT_EQ(cell.getLocalZOrder(), 1);
  EXPECT_TRUE(list->isTouchingSelectedMonsterPlate());
  move(3, away);
  frame();
  up(3, away);
  frame();
  EXPECT_EQ(cell.getLocalZOrder(), 0);
  EXPECT_FALSE(list->isTouchingSelectedMonsterPlate());
  EXPECT_EQ(calls, (std::vector<std::string>{"outside", "release"}));
  EXPECT_EQ(where, away);

  // A plate whose monster went away with the drop reports no release.
  calls.clear();
  list->setDroppedOutsideCallback([&](MonsterList& l, MonsterPlate& p, tovix2d::Vec2) {
    calls.push_back("outside");
    l.removeMonster(p);
  });
  // The first drop's callback only took notes, so the monster is still in the first cell and the
  // point computed before still hits its plate.
  down(3, from);
  frame();
  move(3, away);
  frame();
  up(3, away);
  frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"outside"}));
}

// Paused, the plates and the search and sort buttons are deaf; the pager still turns.
TEST_F(MonsterListGridTest, APausedListLocksPlatesSearchAndSortButNotThePager) {
  show(keepMany(25, 1));
  // Gives the search button something to hand on, so the report after the pause can be told from
  // an empty one.
  list->setSearchCondition(Result{Result::Family, 1}, true);
  std::vector<Result> searched;
  list->setSearchButtonCallback([&](const Result& r) { searched.push_back(r); });
  tovix2d::Node& search = at(at(*list, "node_btn_sort01"), "spr_btn_sort01");
  tovix2d::Node& sort = at(*list, "node_btn_sort02");
  list->enablePause(true);
  tapNode(search);
  tapNode(sort);
  touch(plate(2, 0));
  EXPECT_TRUE(searched.empty());
  EXPECT_EQ(list->sortOrder(), 0);
  // Index 0 is the selection the list started with; the tap on the third plate did not move it.
  EXPECT_EQ(list->selectedIndex(), 0);
  tapNode(pagerButton("node_pager_r01"));
  EXPECT_EQ(list->page(), 1);

  list->enablePause(false);
  tapNode(search);
  ASSERT_EQ(searched.size(), 1u);
  EXPECT_EQ(searched[0].kind, Result::Family);
  EXPECT_EQ(searched[0].id, 1);
  tapNode(sort);
  EXPECT_EQ(list->sortOrder(), 1);
  // The sort tap just before turned the list back to page 0, so the third cell is index 2 here and
  // not 14.
  touch(plate(2, 0));
  EXPECT_EQ(list->selectedIndex(), 2);
}

// A page turn gives the plates their new monsters' marks: a sleeping one its hibernation mark,
// one shown unknown its lock, and the monsters of the first page lose them again.
TEST_F(MonsterListGridTest, APageTurnShowsTheMarksOfTheNewMonsters) {
  // Fourteen monsters leave two for page 1: indices 12 and 13, in its first two cells.
  std::vector<const MONSTER_INFO*> monsters = keepMany(14, 1);
  SynGame_GetAllMonsterInfo()[12].sleep_flg = 1;
  SynGame_GetAllMonsterInfo()[13].optional_feat.crest_id = 1;
  show(monsters);
  // Looks the plate up anew at each call, so one lambda serves before and after the page turns.
  auto sleeping = [&] { return at(plate(0, 0).sizeNode(), "spr_icon_poison").isVisible(); };
  auto locked = [&] { return at(plate(1, 0).sizeNode(), "node_icon_waltz_change").isVisible(); };
  // Both cells start without marks on page 0, so the marks seen after the turn belong to the new
  // monsters.
  ASSERT_FALSE(sleeping());
  ASSERT_FALSE(locked());
  tapNode(pagerButton("node_pager_r01"));
  ASSERT_EQ(plate(0, 0).monsterPlateInfo().field, monsters[12]);
  EXPECT_TRUE(sleeping());
  EXPECT_TRUE(locked());
  tapNode(pagerButton("node_pager_l01"));
  EXPECT_FALSE(sleeping());
}

// A plate dragged from outside lights the plate under it; the selected plate keeps its light.
TEST_F(MonsterListGridTest, APlateDraggedFromOutsideLightsThePlateUnderIt) {
  show(keepMany(3, 1));
  tovix2d::RefPtr<MonsterPlate> outside = MonsterPlate::create(MonsterPlateInfo(keep(9, 10, 1), nullptr));
  outside->setPosition(100, 100);
  scene->addChild(outside.get());
  outside->enableDrag(true);
  // The list has to be told which foreign plate to watch before the touch on it begins.
  list->setDraggingMonsterPlate(outside.get());
  // The first plate is lit because it is selected. The drag therefore goes over the second one,
  // whose light can only come from the plate above it.
  ASSERT_TRUE(plate(0, 0).isVisibleEffect());
  down(5, middle(outside->touchNode()));
  frame();
  move(5, middle(plate(1, 0).touchNode()));
  frame();
  EXPECT_TRUE(plate(1, 0).isVisibleEffect());
  EXPECT_FALSE(plate(2, 0).isVisibleEffect());
  EXPECT_TRUE(plate(0, 0).isVisibleEffect());
  move(5, emptySpace());
  frame();
  EXPECT_FALSE(plate(1, 0).isVisibleEffect());
  EXPECT_TRUE(plate(0, 0).isVisibleEffect());
  up(5, emptySpace());
  frame();
  // Ends the list's link to the foreign plate before the test gives up its own reference.
  list->setDraggingMonsterPlate(nullptr);
}

// Button mode switches dragging off, so the flags go in the table's order.
TEST_F(MonsterListGridTest, AConfigWithButtonModeLeavesDraggingOff) {
  show(keepMany(3, 1));
  // The two configs differ in their last flag alone, so that flag decides whether the plates can
  // be dragged. The second call also shows that dragging comes back.
  list->setConfig(MonsterList::Config(false, false, true, false, true));
  EXPECT_FALSE(plate(0, 0).isEnableDrag());
  list->setConfig(MonsterList::Config(false, false, true, false, false));
  EXPECT_TRUE(plate(0, 0).isEnableDrag());
}

class MonsterListEditTest : public MonsterListGridTest {
protected:
  // A plate outside the list, as the formation's slots hold them.
  MonsterPlate& outside(const MONSTER_INFO& m) {
    // Each call replaces the plate held before, so a reference from an earlier call should not be
    // used after the next one. The plate stays out of the scene, since the drop calls receive
    // their position directly.
    dragged = MonsterPlate::create(MonsterPlateInfo(m, nullptr));
    return *dragged;
  }
  tovix2d::RefPtr<MonsterPlate> dragged;
};

TEST_F(MonsterListEditTest, RemovingLeavesHolesAndTrimsOneTrailingHole) {
  std::vector<const MONSTER_INFO*> three = keepMany(3, 1);
  show(three);
  ASSERT_EQ(list->selectedIndex(), 0);
  list->removeMonster(plate(2, 0));
  // The removed monster stood at the end, so its place goes too and the vector shrinks to two.
  EXPECT_EQ(list->getMonsterList(), (std::vector<const MONSTER_INFO*>{three[0], three[1]}));
  EXPECT_FALSE(plate(2, 0).isVisible());
  // Removal clears the selection even though the selected monster at index 0 was not the one
  // removed.
  EXPECT_FALSE(list->selectedIndex().has_value());

  list->setMonsterList(three);
  list->removeMonster(plate(1, 0));
  // A hole in the middle stays as a null entry, so the monsters behind it keep their cells.
  EXPECT_EQ(list->getMonsterList(), (std::vector<const MONSTER_INFO*>{three[0], nullptr, three[2]}));
  EXPECT_TRUE(plate(2, 0).isVisible());
  EXPECT_EQ(plate(2, 0).monsterPlateInfo().field, three[2]);
  list->removeMonster(plate(2, 0));
  // Removing index 2 trims that one place. The older hole at index 1 is now the last entry and
  // stays, while the full list holds no holes at all.
  EXPECT_EQ(list->getMonsterList(), (std::vector<const MONSTER_INFO*>{three[0], nullptr}));
  EXPECT_EQ(list->fullMonsterList(), (std::vector<const MONSTER_INFO*>{three[0]}));

  list->setMonsterList(three);
  list->removeMonsterAndSort(plate(0, 0));
  // Sorting afterwards drops the hole, so two entries remain instead of three with a null in
  // front.
  EXPECT_EQ(list->getMonsterList().size(), 2u);
}

TEST_F(MonsterListEditTest, ADropOnAPlateIsRefusedWithoutRoomAndExchangesWithIt) {
  // Larger uids first: the list starts sorted by its first order.
  MONSTER_INFO& medium = keep(0, 3, 2);
  MONSTER_INFO& small = keep(1, 2, 1);
  MONSTER_INFO& other = keep(2, 1, 1);
  ASSERT_EQ(MonsterPlateInfo(medium, nullptr).slotSize(), 1);
  ASSERT_EQ(MonsterPlateInfo(small, nullptr).slotSize(), 0);
  show({&medium, &other});
  MonsterPlate& mine = outside(small);
  const tovix2d::Vec2 onMedium = middle(plate(0, 0).touchNode());

  // The answer has three forms: no value when the drop does not concern the list, a null pointer
  // when it is refused, otherwise the data of the plate that was hit. Medium has size 1 and small
  // size 0, so room 0 refuses the exchange and room 1 allows it.
  MonsterList::DropResult refused = list->dropMonsterPlate(mine, onMedium, 0, false);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(*refused, nullptr);
  EXPECT_EQ(list->getMonsterList()[0], &medium);

  MonsterList::DropResult taken = list->dropMonsterPlate(mine, onMedium, 1, false);
  ASSERT_TRUE(taken.has_value() && *taken != nullptr);
  EXPECT_EQ((*taken)->field, &medium);
  EXPECT_EQ(plate(0, 0).monsterPlateInfo().field, &small);
  EXPECT_TRUE(at(plate(0, 0), "node_effect01").isVisible()) << "the newcomer's plate flashes";
  EXPECT_FALSE(at(plate(1, 0), "node_effect01").isVisible());
  EXPECT_EQ(list->selectedIndex(), 0);
  EXPECT_TRUE(plate(0, 0).isVisibleEffect());
  // The full list is updated along with the shown one: small stands where medium stood.
  EXPECT_EQ(list->fullMonsterList(), (std::vector<const MONSTER_INFO*>{&small, &other}));

  // A query changes nothing; it answers nothing when no plate is hit.
  MonsterList::DropResult query = list->dropMonsterPlate(mine, middle(plate(1, 0).touchNode()), 5, true);
  ASSERT_TRUE(query.has_value() && *query != nullptr);
  EXPECT_EQ((*query)->field, &other);
  // The monsters stay as they are, but the selection made by the exchange above is gone after the
  // query.
  EXPECT_FALSE(list->selectedIndex().has_value());
  EXPECT_FALSE(list->dropMonsterPlate(mine, emptySpace(), 5, true).has_value());
  EXPECT_EQ(list->getMonsterList(), (std::vector<const MONSTER_INFO*>{&small, &other}));

  // The first incoming monster takes the plate's place, so an empty vector leaves nothing to put
  // there and throws.
  EXPECT_THROW(list->exchangeByDragAndDrop(plate(0, 0), {}), std::out_of_range);
}

TEST_F(MonsterListEditTest, APlateWithTheUnknownIconAnswersItsDataAndStays) {
  MONSTER_INFO& hidden = keep(0, 1, 1);
  hidden.optional_feat.crest_id = 1;
  MONSTER_INFO& small = keep(1, 2, 1);
  show({&hidden});
  // Room 4 would be ample for these sizes, so it is the unknown icon that keeps the monster in
  // place, not lack of room.
  MonsterList::DropResult r = list->dropMonsterPlate(outside(small), middle(plate(0, 0).touchNode()), 4, false);
  ASSERT_TRUE(r.has_value() && *r != nullptr);
  EXPECT_EQ((*r)->field, &hidden);
  EXPECT_EQ(list->getMonsterList(), (std::vector<const MONSTER_INFO*>{&hidden}));
}

TEST_F(MonsterListEditTest, ADropOnEmptySpaceFillsAHoleOfThePageElseAppendsAndTurns) {
  std::vector<const MONSTER_INFO*> twelve = keepMany(12, 1);
  MONSTER_INFO& first = keep(20, 21, 6);
  MONSTER_INFO& second = keep(21, 22, 6);
  show(twelve);
  list->removeMonster(plate(3, 0));
  MonsterList::DropResult filled = list->dropMonsterPlate(outside(first), emptySpace(), std::nullopt, false);
  ASSERT_TRUE(filled.has_value() && *filled != nullptr);
  // A null field inside a valid answer means the monster went to a free place and none came back
  // in exchange.
  EXPECT_EQ((*filled)->field, nullptr);
  EXPECT_EQ(list->getMonsterList()[3], &first);
  EXPECT_EQ(list->selectedIndex(), 3);

  // A monster put into a hole joins the full list, so a new search keeps it.
  list->setSearchCondition(Result{}, true);
  // Eleven monsters were left after the removal, so twelve includes the newcomer.
  EXPECT_EQ(list->getMonsterList().size(), 12u);
  EXPECT_NE(std::find(list->getMonsterList().begin(), list->getMonsterList().end(), &first),
            list->getMonsterList().end());

  MonsterList::DropResult appended = list->dropMonsterPlate(outside(second), emptySpace(), std::nullopt, false);
  ASSERT_TRUE(appended.has_value() && *appended != nullptr);
  EXPECT_EQ((*appended)->field, nullptr);
  EXPECT_EQ(list->getMonsterList().size(), 13u);
  // The twelve places of page 0 are taken, so the monster is appended as index 12, the first cell
  // of page 1, and the list turns to show it.
  EXPECT_EQ(list->page(), 1);
  EXPECT_EQ(list->selectedIndex(), 12);
  EXPECT_EQ(plate(0, 0).monsterPlateInfo().field, &second);

  // Outside the frame the drop does not concern the list.
  EXPECT_FALSE(list->dropMonsterPlate(outside(second), tovix2d::Vec2(-500, -500), std::nullopt, false).has_value());
}

// Without a room the drop never looks at the plates; a full page sends it to a hole of another page.
TEST_F(MonsterListEditTest, ADropWithoutRoomOnAFullPageFillsTheHoleOfAnotherPage) {
  std::vector<const MONSTER_INFO*> many = keepMany(24, 1);
  MONSTER_INFO& newcomer = keep(30, 31, 1);
  show(many);
  list->removeMonster(plate(1, 0));
  tapNode(at(*list, "node_pager_r01"));
  ASSERT_EQ(list->page(), 1);
  // The point lies on the plate of index 12, but an empty room skips the hit test. The monster
  // goes into the hole at index 1, so the size returns to 24 and the list turns back to page 0.
  MonsterList::DropResult r = list->dropMonsterPlate(outside(newcomer), middle(plate(0, 0).touchNode()), std::nullopt, false);
  ASSERT_TRUE(r.has_value() && *r != nullptr);
  EXPECT_EQ((*r)->field, nullptr);
  EXPECT_EQ(list->getMonsterList().size(), 24u);
  EXPECT_EQ(list->getMonsterList()[1], &newcomer);
  EXPECT_EQ(list->getMonsterList()[12], many[12]) << "the plate under the drop keeps its monster";
  EXPECT_EQ(list->page(), 0);
  EXPECT_EQ(list->selectedIndex(), 1);
}

TEST_F(MonsterListEditTest, ThePartyRuleRefusesAtTheLimitAndRemembersIt) {
  MONSTER_INFO& a = keep(0, 2, 1);
  MONSTER_INFO& b = keep(1, 1, 1);
  keep(2, 3, 1);
  MONSTER_INFO& stranger = keep(3, 4, 1);
  // The party is given by uid: a, b and the monster of uid 3 belong to it, the stranger of uid 4
  // does not. The list puts larger uids first, so a has the first plate.
  setParty({1, 2, 3});
  show({&a, &b});
  const tovix2d::Vec2 onA = middle(plate(0, 0).touchNode());
  // Three members equal limit 2 plus 1, so a stranger meeting a member is refused. With limit 1
  // below, three exceeds 1 + 1 and the same drop goes through.
  MonsterList::DropResult refused = list->dropMonsterPlateWirelessSwap(outside(stranger), onA, 0, 2);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(*refused, nullptr);
  // A null answer alone does not tell the reason. This flag marks the party rule, and the negative
  // room below gives null without it.
  EXPECT_TRUE(list->isSwapRefused());
  EXPECT_EQ(list->getMonsterList()[0], &a);
  list->clearSwapRefused();
  EXPECT_FALSE(list->isSwapRefused());

  // A party beyond limit + 1 members lets the exchange through, without a size test.
  MonsterList::DropResult swapped = list->dropMonsterPlateWirelessSwap(outside(stranger), onA, 0, 1);
  ASSERT_TRUE(swapped.has_value() && *swapped != nullptr);
  EXPECT_EQ((*swapped)->field, &a);
  EXPECT_EQ(list->getMonsterList()[0], &stranger);
  EXPECT_FALSE(list->isSwapRefused());

  // Only a monster from outside the party meeting a party member is refused; a negative room
  // keeps the hit plate, and without a room the monster goes to a free place.
  MONSTER_INFO& member = SynGame_GetAllMonsterInfo()[2];
  MONSTER_INFO& loner = keep(4, 5, 1);
  // Kept means a null answer with the list unchanged and no refusal noted. Placed means the target
  // stays and the dragged monster becomes a third entry.
  enum Outcome { Refused, Exchanged, Kept, Placed };
  struct Case {
    const char* name;
    MONSTER_INFO* dragged;
    MONSTER_INFO* target;
    std::optional<int32_t> room;
    Outcome outcome;
  };
  const Case cases[] = {
      {"a member on a member", &member, &a, 0, Exchanged},
      {"a stranger on a kept monster", &stranger, &loner, 0, Exchanged},
      {"a negative room", &stranger, &loner, -1, Kept},
      {"no room", &stranger, &loner, std::nullopt, Placed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for each case, because an exchange or a placement changes the list.
    list->setMonsterList({&a, &loner});
    // A copy, so the state before the drop can still be compared after it.
    const std::vector<const MONSTER_INFO*> before = list->getMonsterList();
    // Looked up instead of assumed: the list may order its monsters differently from the vector
    // passed in, since loner has a larger uid than a.
    const size_t index = static_cast<size_t>(std::find(before.begin(), before.end(), c.target) - before.begin());
    ASSERT_LT(index, before.size());
    MonsterList::DropResult r = list->dropMonsterPlateWirelessSwap(
        outside(*c.dragged), middle(plate(static_cast<int>(index), 0).touchNode()), c.room, 2);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(list->isSwapRefused(), c.outcome == Refused);
    switch (c.outcome) {
      case Exchanged:
        ASSERT_NE(*r, nullptr);
        EXPECT_EQ((*r)->field, c.target);
        EXPECT_EQ(list->getMonsterList()[index], c.dragged);
        break;
      case Placed:
        ASSERT_NE(*r, nullptr);
        EXPECT_EQ((*r)->field, nullptr);
        EXPECT_EQ(list->getMonsterList()[index], c.target);
        EXPECT_EQ(list->getMonsterList().size(), 3u);
        break;
      default:
        EXPECT_EQ(*r, nullptr);
        EXPECT_EQ(list->getMonsterList(), before);
        break;
    }
    // Clears the flag so that a refusal in one case could not show up in the next.
    list->clearSwapRefused();
  }
}

TEST_F(MonsterListEditTest, AddingAndExchangingFillHolesFirst) {
  std::vector<const MONSTER_INFO*> three = keepMany(3, 1);
  MONSTER_INFO& x = keep(10, 11, 1);
  MONSTER_INFO& y = keep(11, 12, 1);
  MONSTER_INFO& z = keep(12, 13, 1);
  show(three);
  list->removeMonster(plate(1, 0));
  touch(plate(2, 0));
  ASSERT_EQ(list->selectedIndex(), 2);
  list->addMonster(MonsterPlateInfo(x, nullptr));
  frame();
  EXPECT_EQ(list->getMonsterList(), (std::vector<const MONSTER_INFO*>{three[0], &x, three[2]}));
  EXPECT_EQ(plate(1, 0).monsterPlateInfo().field, &x);
  // Adding a monster clears the selection, even though the selected monster at index 2 did not
  // move.
  EXPECT_FALSE(list->selectedIndex().has_value());
  EXPECT_FALSE(plate(2, 0).isVisibleEffect());

  // The first incoming monster, y, replaces the one on the plate. The rest are placed like added
  // ones, and as x already closed the hole, z goes to the end as index 3.
  list->exchangeByDragAndDrop(plate(0, 0), {MonsterPlateInfo(y, nullptr), MonsterPlateInfo(z, nullptr)});
  EXPECT_EQ(list->getMonsterList(), (std::vector<const MONSTER_INFO*>{&y, &x, three[2], &z}));
  // The incoming monsters' plates flash, the others do not.
  EXPECT_TRUE(at(plate(0, 0), "node_effect01").isVisible());
  EXPECT_TRUE(at(plate(3, 0), "node_effect01").isVisible());
  EXPECT_FALSE(at(plate(2, 0), "node_effect01").isVisible());
}

}  // namespace
