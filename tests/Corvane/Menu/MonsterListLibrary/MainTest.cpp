/*
 * Drives the library's monster grid the way a player would: it taps the pager, sort, filter and
 * plate nodes and reads back the labels, tints and visible plates. The fixture swaps in a table of
 * 30 kinds and keeps one record for each, and show() builds the grid from the first n of them. A
 * page holds 12 plates, so 30 records make pages of 12, 12 and 6. The helpers read the grid that
 * show() made, so a test calls show() first.
 */
#include "Corvane/Menu/MonsterListLibrary/Main.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Corvane/Menu/MonsterListLibrary/PlateAndRank.h"
#include "Corvane/Menu/MonsterListLibrary/Sort.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameLibrary.h"
#include "../MonsterListFixture.h"

namespace {

using Corvane::Menu::MonsterListLibrary::Main;
using Corvane::Menu::MonsterListLibrary::PlateAndRank;
using Result = Corvane::Menu::MonsterSearchCondition::Result;

constexpr const char* kScene = "2D/scene/library/kz_win_monster_list.ccreator";
constexpr int kKinds = 30;

// Kinds 1 .. 30 with library numbers 31 - kind, so the library number order reverses the kind
// order; kinds 1 .. 5 are of family 3, the others of family 1; kinds 2 and 7 have their own skill
// 40. One record per kind.
class LibraryGridTest : public MonsterListTest {
protected:
  void SetUp() override {
    MonsterListTest::SetUp();
    romgen::EnmyKindTblWriter kinds;
    for (int kind = 1; kind <= kKinds; ++kind) {
      romgen::EnmyKindRow row;
      row.rank = 3;
      row.family = kind <= 5 ? 3 : 1;
      // Kind 1 gets number 30 and kind 30 gets number 1, so a sort by number cannot be mistaken
      // for a sort by kind.
      row.libraryNo = static_cast<unsigned>(kKinds + 1 - kind);
      row.skill = kind == 2 || kind == 7 ? 40 : 0;
      row.weaponTypes = 0x01;
      row.modelName = "m001";
      kinds.set(kind, row);
    }
    writeParam("EnmyKindTbl.bin", kinds.bytes());
    // The base SetUp has already loaded its own table of seven kinds, so that one is released
    // before the new file is read.
    EnmyKind_ReleaseEnmyKindTbl();
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
    // Sized once here. The grid is given pointers into this vector, so growing it later would
    // leave them dangling.
    m_records.assign(kKinds, MONSTER_INFO{});
    for (int i = 0; i < kKinds; ++i) {
      // Descending uids: order 0 keeps the kinds in order.
      m_records[static_cast<size_t>(i)].uid = static_cast<uint32_t>(kKinds - i);
      m_records[static_cast<size_t>(i)].kind = static_cast<int16_t>(i + 1);
    }
  }

  // Takes the first n records; n must not exceed kKinds, as the index is unchecked.
  std::vector<const MONSTER_INFO*> records(int n) const {
    std::vector<const MONSTER_INFO*> list;
    for (int i = 0; i < n; ++i) list.push_back(&m_records[static_cast<size_t>(i)]);
    return list;
  }

  // Runs one frame after adding the grid to the scene, before a test reads or taps it. The
  // reference stays good while the grid member holds the object.
  Main& show(int n) {
    grid = Main::create(Main::InitializationParameter(kScene), records(n));
    addToScene(*grid);
    frame();
    return *grid;
  }

  // A blocked pager button is recognised by its tint: any colour but white on its sprite counts as
  // locked.
  bool locked(const std::string& button) {
    return at(at(grid->nodeTree(), button), "spr_pager").getColor() != tovix2d::Color3B::WHITE;
  }
  // Joins the current page and the page count, for example "2/3".
  std::string pageText() {
    return text(grid->nodeTree(), "lab_page_number01") + "/" + text(grid->nodeTree(), "lab_page_number03");
  }
  // The kinds on the visible plates, in grid order.
  std::vector<int> shownKinds() {
    std::vector<int> kinds;
    grid->forEachPlate([&](PlateAndRank& p, int, int) {
      // The last page can leave plates hidden: page 3 of 30 records gives six kinds here, not
      // twelve.
      if (p.isVisible()) kinds.push_back(p.monsterPlateInfo().field->kind);
      return false;
    });
    return kinds;
  }
  std::string sortLabel() { return text(at(grid->nodeTree(), "node_btn_sort02"), "lab_sort_type01"); }
  bool noMonsterShown() { return at(grid->nodeTree(), "lab_no_monster").isVisible(); }
  // Decide sounds started since the count was last taken.
  long decideSounds() {
    // The list holds earlier sounds too, so the result is a difference: 3 at the last call and 4
    // now gives 1. Clearing the list between two calls would make it negative.
    const std::vector<uint32_t> ids = soundkit::startedIds();
    const long n = std::count(ids.begin(), ids.end(), Corvane::Menu::Se::getSeId(Corvane::Menu::Se::Decide));
    const long since = n - m_decides;
    m_decides = n;
    return since;
  }
  long m_decides = 0;

  std::vector<MONSTER_INFO> m_records;
  // Declared after m_records, so this reference is dropped before the records are destroyed.
  tovix2d::RefPtr<Main> grid;
};

// Five records leave seven of the twelve plates without one. The configuration and the pause are
// set in that state, and the longer list must then fill those plates too.
TEST_F(LibraryGridTest, FewerRecordsThanPlatesBindPlatesWhenTheyFirstGetOne) {
  Main& g = show(5);
  EXPECT_EQ(shownKinds(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(pageText(), "1/1");
  for (const char* b : {"node_pager_l01", "node_pager_r01", "node_pager_l02", "node_pager_r02"}) {
    EXPECT_TRUE(locked(b)) << b;
  }
  EXPECT_FALSE(noMonsterShown());
  g.setConfig(Main::Config(false, false, true, true, true));
  // This pause stays on for the rest of the test, and the pager taps below still turn the page.
  g.enablePausePlateAndRank(true);

  g.setMonsterList(records(kKinds));
  EXPECT_EQ(pageText(), "1/3");
  EXPECT_EQ(shownKinds().size(), 12u) << "the unbound plates took a record";
  EXPECT_FALSE(locked("node_pager_r01"));
  EXPECT_TRUE(locked("node_pager_l01"));
  int pages = 0;
  // Set after the new list, so the count covers the taps alone.
  g.setPageChangedCallback([&] { ++pages; });
  tapNode(at(g.nodeTree(), "node_pager_r02"));
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(pageText(), "3/3");
  // Two full pages take kinds 1 to 24, which leaves six for the last.
  EXPECT_EQ(shownKinds(), (std::vector<int>{25, 26, 27, 28, 29, 30}));
  EXPECT_TRUE(locked("node_pager_r01"));
  tapNode(at(g.nodeTree(), "node_pager_r01"));
  EXPECT_EQ(pages, 1) << "a blocked button does nothing";
}

TEST_F(LibraryGridTest, FilterKeepsTheFamilyOrEmptiesTheGrid) {
  Main& g = show(kKinds);
  // Leaves page one first, so that the filter's return to it can be seen.
  tapNode(at(g.nodeTree(), "node_pager_r01"));
  EXPECT_EQ(pageText(), "2/3");
  g.setSearchCondition(Result{Result::Family, 3}, Result{});
  EXPECT_EQ(pageText(), "1/1");
  EXPECT_EQ(shownKinds(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(noMonsterShown());
  tovix2d::Node& filter = at(g.nodeTree(), "node_btn_sort01");
  EXPECT_EQ(text(at(filter, "node_sort"), "lab_sort_type01"), Corvane::Ui::Utils::message(2, 4, 2));
  EXPECT_TRUE(at(filter, "spr_icon_family").isVisible());

  // Both conditions hold, and the filter button hands on the first one only.
  g.setSearchCondition(Result{Result::Skill, 40}, Result{Result::Family, 3});
  // Kinds 2 and 7 have the skill and kinds 1 to 5 the family, so kind 2 alone meets both.
  EXPECT_EQ(shownKinds(), (std::vector<int>{2}));
  EXPECT_EQ(text(at(filter, "node_sort"), "lab_sort_type01"), Corvane::Ui::Utils::message(4, 18, 11));
  EXPECT_FALSE(at(filter, "spr_icon_family").isVisible());
  std::vector<Result> handed;
  g.setFilterButtonCallback([&](const Result& r) { handed.push_back(r); });
  tapNode(at(filter, "spr_btn_sort01"));
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].kind, Result::Skill);
  EXPECT_EQ(handed[0].id, 40);

  // No kind is of family 7. An empty result still reads as page 1 of 1.
  g.setSearchCondition(Result{Result::Family, 7}, Result{});
  EXPECT_TRUE(shownKinds().empty());
  EXPECT_TRUE(g.getMonsterList().empty());
  EXPECT_TRUE(noMonsterShown());
  EXPECT_EQ(text(g.nodeTree(), "lab_no_monster"), Corvane::Ui::Utils::message(4, 18, 20));
  EXPECT_EQ(pageText(), "1/1");
}

TEST_F(LibraryGridTest, SortButtonStepsThroughTheGivenCycleFromPageOne) {
  Main& g = show(kKinds);
  // A separate Sort supplies the expected label texts.
  const Corvane::Menu::MonsterListLibrary::Sort sort;
  int changes = 0;
  g.setSortChangedCallback([&] { ++changes; });
  // The first order given applies at once, without a tap, and the changed callback stays silent:
  // the count at the end is four, one for each tap.
  g.setSortOrders({11, 6, 8});
  EXPECT_EQ(sortLabel(), sort.getLabelText(11));
  // Kind 30 has library number 1, so it leads.
  EXPECT_EQ(g.getMonsterList().front()->kind, kKinds) << "library number order";
  // Two steps lead to page 3, so the first sort tap has to bring the grid back to page 1.
  tapNode(at(g.nodeTree(), "node_pager_r01"));
  tapNode(at(g.nodeTree(), "node_pager_r01"));
  EXPECT_EQ(pageText(), "3/3");
  // Four taps over three orders: 11 steps to 6, then 8, then wraps round to 11 and on to 6.
  const int expected[] = {6, 8, 11, 6};
  for (int order : expected) {
    tapNode(at(g.nodeTree(), "node_btn_sort02"));
    EXPECT_EQ(sortLabel(), sort.getLabelText(order)) << order;
    EXPECT_EQ(pageText(), "1/3");
  }
  EXPECT_EQ(changes, 4);
}

TEST_F(LibraryGridTest, ChosenPlateReachesTheCallback) {
  // A plate of a kind that has not joined stops taking taps once it is reset, so kind 2 is
  // recorded as joined before the grid is built.
  SynGame_SetMonsterNakamaRecord(2, 0);
  Main& g = show(kKinds);
  g.updatePlates();
  std::vector<uint32_t> chosen;
  g.setPlateChosenCallback([&](Corvane::Menu::MonsterPlate& p) { chosen.push_back(p.monsterPlateInfo().field->uid); });
  // Column 1 of row 0 is the second plate. It shows kind 2, whose uid is 30 - 1 = 29.
  g.forEachPlate([&](PlateAndRank& p, int x, int y) {
    if (x == 1 && y == 0) tapNode(at(p.nodeTree(), "spr_win_plate"));
    return x == 1 && y == 0;
  });
  EXPECT_EQ(chosen, (std::vector<uint32_t>{kKinds - 1}));
}

// Each pager button from a given page: previous steps back one, first and last jump, each with
// the decide sound; the plates show the page's kinds.
TEST_F(LibraryGridTest, PagerButtonsStepOrJumpAndThePlatesFollow) {
  struct Case {
    const char* from;  // the jump made first, to reach the starting page
    const char* button;
    std::string page;
    // Page p starts at kind 12 * (p - 1) + 1, so page 2 starts at 13 and page 3 at 25.
    int firstKind;
  };
  const Case cases[] = {
      {"node_pager_r02", "node_pager_l01", "2/3", 13},
      {"node_pager_r02", "node_pager_l02", "1/3", 1},
      {"node_pager_l02", "node_pager_r02", "3/3", 25},
      {"node_pager_l02", "node_pager_r01", "2/3", 13},
  };
  Main& g = show(kKinds);
  for (const Case& c : cases) {
    tapNode(at(g.nodeTree(), c.from));
    // Drops the sound of the jump, so the check below counts the tested button alone.
    decideSounds();
    tapNode(at(g.nodeTree(), c.button));
    EXPECT_EQ(pageText(), c.page) << c.from << " then " << c.button;
    // Stops the test here on an empty grid, since front() of an empty vector is undefined.
    ASSERT_FALSE(shownKinds().empty());
    EXPECT_EQ(shownKinds().front(), c.firstKind) << c.button;
    EXPECT_EQ(decideSounds(), 1) << c.button;
  }
}

// A new order or filter re-sorts the shown list and the plates show its first page in that order.
TEST_F(LibraryGridTest, PlatesShowTheFirstPageOfTheListInTheCurrentOrder) {
  Main& g = show(kKinds);
  g.setSortOrders({11, 6, 8});
  // Works out the expected plates from the grid's own list, cut at the 12 that fit on a page. This
  // compares plates with list; the order itself is pinned by the last check.
  auto firstPage = [&] {
    std::vector<int> kinds;
    const std::vector<const MONSTER_INFO*> list = g.getMonsterList();
    for (size_t i = 0; i < list.size() && i < 12; ++i) kinds.push_back(list[i]->kind);
    return kinds;
  };
  EXPECT_EQ(shownKinds(), firstPage());
  for (int step = 0; step < 3; ++step) {
    tapNode(at(g.nodeTree(), "node_btn_sort02"));
    EXPECT_EQ(shownKinds(), firstPage()) << "step " << step;
  }
  // Three steps round the cycle: back at order 11.
  g.setSearchCondition(Result{Result::Family, 3}, Result{});
  // Kinds 5 to 1 have numbers 26 to 30, so rising numbers give falling kinds.
  EXPECT_EQ(shownKinds(), (std::vector<int>{5, 4, 3, 2, 1})) << "the library number order stays";
}

// The filter button names itself and hands over the first record with the decide sound; a
// paused grid, either way, lets it be. The sort button shows the order's name alone.
TEST_F(LibraryGridTest, FilterButtonHandsOverTheFirstRecordUnlessPaused) {
  Main& g = show(kKinds);
  tovix2d::Node& filter = at(g.nodeTree(), "node_btn_sort01");
  EXPECT_EQ(text(filter, "lab_sort_type02"), Corvane::Ui::Utils::message(4, 18, 0));
  // If the two texts were equal, the label check above could not tell one from the other.
  EXPECT_NE(Corvane::Ui::Utils::message(4, 18, 0), Corvane::Ui::Utils::message(4, 18, 1));
  tovix2d::Node& sort = at(g.nodeTree(), "node_btn_sort02");
  EXPECT_TRUE(at(sort, "lab_sort_type01").isVisible());
  EXPECT_FALSE(at(sort, "lab_sort_type02").isVisible());
  EXPECT_FALSE(at(sort, "lab_sort_type03").isVisible());

  std::vector<Result> handed;
  g.setFilterButtonCallback([&](const Result& r) { handed.push_back(r); });
  // No kind in the table has skill 5 of its own; the button still hands over the family condition.
  g.setSearchCondition(Result{Result::Family, 3}, Result{Result::Skill, 5});
  decideSounds();
  tapNode(at(filter, "spr_btn_sort01"));
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].kind, Result::Family);
  EXPECT_EQ(handed[0].id, 3);
  EXPECT_EQ(decideSounds(), 1);

  // The two pauses are tried one at a time: the first is lifted before the second is set. Neither
  // tap may add to the count, and the tap after both are lifted must.
  g.enablePause(true);
  tapNode(at(filter, "spr_btn_sort01"));
  g.enablePause(false);
  g.enablePausePlateAndRank(true);
  tapNode(at(filter, "spr_btn_sort01"));
  EXPECT_EQ(handed.size(), 1u) << "paused";
  g.enablePausePlateAndRank(false);
  tapNode(at(filter, "spr_btn_sort01"));
  EXPECT_EQ(handed.size(), 2u);
}

// The switches reach every plate: the size icon and the star each follow their own field.
TEST_F(LibraryGridTest, ConfigSwitchesTheSizeIconAndTheStarOfEveryPlate) {
  Main& g = show(kKinds);
  struct Case {
    bool size;
    bool star;
  };
  // The two switches take opposite values in both cases, so a plate that mixed them up would fail.
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    g.setConfig(Main::Config(false, c.size, c.star, true, false));
    // The plates are refreshed after the new configuration and before their icons are read.
    g.updatePlates();
    int plates = 0;
    g.forEachPlate([&](PlateAndRank& p, int x, int y) {
      EXPECT_EQ(at(p.nodeTree(), "spr_icon_size").isVisible(), c.size) << x << "," << y;
      EXPECT_EQ(at(p.nodeTree(), "lab_star").isVisible(), c.star) << x << "," << y;
      ++plates;
      return false;
    });
    // Without this count, a walk that visited no plate would pass with none of the checks run.
    EXPECT_EQ(plates, 12);
  }
}

}  // namespace
