/*
 * Runs the library's skill page inside a pager, and the window that names the monsters holding a
 * skill set. The fixture writes small skill, kind and holder tables. Each test then sets its
 * records or holder row, creates the page or window, and reads labels, visibility and notices back
 * from the node tree. Tables and records are shared game data, so they have to be in place before
 * the page or window is created.
 */
#include "Corvane/Field/Menu/Library/Skill/Main.h"

#include "../LibraryPageFixture.h"
#include "Corvane/Field/Menu/Library/Skill/WinMonsterSkill.h"
#include "Corvane/Field/Menu/Library/Skill/WinSkill.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "GameData/SynGameLibrary.h"
#include "romgen/SkillLibTblWriter.h"

namespace {

namespace Library = Corvane::Field::Menu::Library;
using Row = Corvane::Menu::Choice::Item::Basic;

// Set 1 has ten levels, actions on even levels and traits on odd ones; set 2 has none.
class SkillPageTest : public LibraryPageTest {
protected:
  void SetUp() override {
    LibraryPageTest::SetUp();
    // One row serves both filled sets. The index i counts from 0: i = 0 is the level shown as 1,
    // with action 10 and 5 points, i = 1 is level 2 with trait 17, and i = 9 is level 10 with
    // trait 25 and 50 points.
    romgen::SkillRow full;
    for (unsigned i = 0; i < 10; ++i) {
      full.level[i].points = 5 * (i + 1);
      if (i % 2 == 0) {
        full.level[i].action = 10 + i;
      } else {
        full.level[i].feat = 16 + i;
      }
    }
    ASSERT_NO_FATAL_FAILURE(loadSkills({{1, full}, {3, full}}, 8));
    // Kinds 5 and 6 are the two monsters that the holder cases name.
    ASSERT_NO_FATAL_FAILURE(loadKinds({{5, kind(2)}, {6, kind(3)}}));
  }
  // Writes a holder table with one filled row and loads it again. The release comes before the
  // load so that the window sees this case's numbers and not those of the case before. The set
  // must stay below 8, the number of rows.
  void holders(unsigned set, unsigned count, unsigned first, unsigned second) {
    std::vector<romgen::SkillLibRow> rows(8);
    rows[set] = {1, 1, 0, count, first, second};
    writeParam("SkillLibTbl.bin", romgen::SkillLibTblWriter::bytes(rows));
    libraryTables().ReleaseSkillParameter();
    ASSERT_TRUE(libraryTables().LoadSkillParameter());
  }
  // The reference is good until the page steps, because a step puts another window in its place.
  Library::Skill::WinSkill& window(Library::Pager& page) {
    return VOP_REF_OF_THROW(dynamic_cast<Library::Skill::WinSkill*>(pageWindow(page)));
  }
  static Row& row(Library::Skill::WinSkill& w, std::size_t i) {
    return VOP_REF_OF_THROW(dynamic_cast<Row*>(w.getList()->getItems().at(i).get()));
  }
};

// With a recorded level of 3 the rows at index 0 to 2 are normal, and index 3, shown as level 4,
// is the first grey one.
TEST_F(SkillPageTest, TheLevelsShowAsRowsNormalBelowTheRecordedLevelAndGreyFromIt) {
  SynGame_SetSkillLevelRecord(1, 3);
  Library::Pager& page = push(Library::Skill::Main::create(1, {1}));
  Library::Skill::WinSkill& w = window(page);
  EXPECT_EQ(text(w, "lab_category"), Corvane::Ui::Utils::getSkillName(1));
  ASSERT_EQ(w.getList()->getItems().size(), 10u);
  const tovix2d::Color3B grey(130, 130, 130);
  for (std::size_t i = 0; i < 10; ++i) {
    Row& r = row(w, i);
    const std::string name = i % 2 == 0 ? Corvane::Ui::Utils::getActionName(static_cast<int>(10 + i))
                                        : Corvane::Ui::Utils::getTokuseiName(static_cast<int>(16 + i));
    EXPECT_EQ(r.getSkillDetailsLabel().getString(), name) << i;
    EXPECT_EQ(r.getSkillIndexLabel().getString(), std::to_string(i + 1)) << "levels count from 1";
    EXPECT_EQ(r.getSkillDetailsLabel().getColor() == grey, i >= 3) << i;
  }
  manager->pop();
  Library::Pager& empty = push(Library::Skill::Main::create(2, {2}));
  // A set without levels may have no list or an empty one; both count as showing nothing.
  EXPECT_TRUE(window(empty).getList() == nullptr || window(empty).getList()->getItems().empty());
}

// With a first holder present, the "etc" label appears when the count is larger than the number of
// holders named: 3 with two names or 2 with one. Without a first holder the second is ignored, so
// 2/0/6 shows one row with a message and no "etc". A count of 0 also leaves one message row, and
// its text depends on whether a first holder is given.
TEST_F(SkillPageTest, TheHolderWindowFollowsTheCountAndTheTwoHolders) {
  struct Case {
    unsigned count, first, second;
    bool row1, row2, etc;
    std::string text;  // of row 1
  };
  const std::string k5 = msg(18, 0, 20);  // never met
  const Case cases[] = {
      {3, 5, 6, true, true, true, k5},
      {2, 5, 6, true, true, false, k5},
      {2, 5, 0, true, false, true, k5},
      {1, 5, 0, true, false, false, k5},
      {2, 0, 6, true, false, false, msg(18, 0, 22)},
      {0, 5, 0, true, false, false, msg(18, 0, 28)},
      {0, 0, 0, true, false, false, msg(18, 0, 26)},
  };
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(holders(1, c.count, c.first, c.second));
    auto w = Library::Skill::WinMonsterSkill::create(1);
    const std::string at = std::to_string(c.count) + "/" + std::to_string(c.first) + "/" + std::to_string(c.second);
    EXPECT_EQ(shown(*w, "node_monster01"), c.row1) << at;
    EXPECT_EQ(shown(*w, "node_monster02"), c.row2) << at;
    EXPECT_EQ(shown(*w, "lab_etc"), c.etc) << at;
    EXPECT_EQ(text(Tovix2dEx::child(*w, "node_monster01"), "lab_monster_name"), c.text) << at;
    EXPECT_FALSE(shown(*w, "lab_text_characteristic"));
    EXPECT_TRUE(shown(*w, "lab_text_skill"));
  }
}

// Row 0 is an action and row 1 a trait, so both sources of title and help text are covered.
TEST_F(SkillPageTest, ADecidedRowOpensItsHelpAndThePageDoesNotStepWhileItIsOpen) {
  SynGame_SetSkillFoundRecord(1);
  SynGame_SetSkillFoundRecord(3);
  Library::Pager& page = push(Library::Skill::Main::create(1, {1, 3}));
  Library::Skill::WinSkill& w = window(page);
  struct Case {
    std::size_t row;
    std::string title, text;
  };
  const Case cases[] = {
      {0, Corvane::Ui::Utils::getActionName(10), Corvane::Ui::Utils::getActionHelp(10)},
      {1, Corvane::Ui::Utils::getTokuseiName(17), Corvane::Ui::Utils::getTokuseiHelp(17)},
  };
  for (const Case& c : cases) {
    w.getList()->select(static_cast<uint32_t>(c.row), true);
    w.getList()->decide();
    ASSERT_EQ(notices().size(), 1u) << c.row;
    EXPECT_EQ(boxTitle(*notices().front()), c.title);
    EXPECT_EQ(boxText(*notices().front()), c.text);
    EXPECT_TRUE(w.isNoticeOpen());
    page.scrollNextPage();
    EXPECT_EQ(text(*pageWindow(page), "lab_category"), Corvane::Ui::Utils::getSkillName(1))
        << "no step while the notice is open";
    page.scrollPrevPage();
    EXPECT_EQ(pageWindow(page), &w) << "no step while the notice is open";
    notices().front()->close();
    // Closing takes some frames, and the page counts the notice as open until they have run.
    run(30);
    EXPECT_FALSE(w.isNoticeOpen());
  }
  // The same call that did nothing above now steps, which shows that the open notice was what held
  // the page.
  page.scrollNextPage();
  EXPECT_NE(pageWindow(page), &w);
}

// The two loop cases use the same row and differ in the drag alone: 50 points count as a swipe and
// suppress the notice, 0 points is a plain tap and opens one.
TEST_F(SkillPageTest, ARowTouchedWhileSwipingOpensNoNotice) {
  SynGame_SetSkillFoundRecord(1);
  SynGame_SetSkillFoundRecord(3);
  Library::Pager& page = push(Library::Skill::Main::create(1, {1, 3}));
  Library::Skill::WinSkill& w = window(page);
  tovix2d::Node& node = VOP_REF_OF_THROW(row(w, 2).getRootNode());
  const tovix2d::Vec2 at = middle(node);
  struct Case {
    float dx;
    std::size_t notices;
  };
  for (const Case& c : {Case{50, 0}, Case{0, 1}}) {
    down(5, at);
    run(1);
    move(5, at + tovix2d::Vec2(c.dx, 0));
    run(1);
    // The swipe state has to be read before the release, while the finger is still down.
    EXPECT_EQ(page.isSwiping(), c.dx != 0) << c.dx;
    up(5, at + tovix2d::Vec2(c.dx, 0));
    run(1);
    EXPECT_EQ(notices().size(), c.notices) << c.dx;
    EXPECT_EQ(pageWindow(page), &w) << "a 50-point drag turns nothing";
    for (auto* box : notices()) box->close();
    run(30);
  }
  // A wide swipe that starts on a row steps; the row's window goes while the touch ends.
  down(5, at);
  run(1);
  move(5, at + tovix2d::Vec2(-120, 0));
  run(1);
  up(5, at + tovix2d::Vec2(-120, 0));
  run(1);
  // A drag of 120 points is wide enough to step, here from set 1 to set 3, the next in the page's
  // list.
  EXPECT_EQ(text(*pageWindow(page), "lab_category"), Corvane::Ui::Utils::getSkillName(3));
  EXPECT_TRUE(notices().empty());
  EXPECT_FALSE(page.isSwiping());
}

}  // namespace
