/*
 * Checks the library windows that describe an action and list the skill sets teaching it. The
 * fixture writes small skill, skill library and action library tables, reloads them, and then
 * creates the windows directly, without the pager around them. The list therefore depends on three
 * things: which sets hold the action, their sort keys, and whether the action itself is listed.
 * Found records decide only whether a row shows a name or the question text.
 */
#include "Corvane/Field/Menu/Library/Action/Main.h"

#include "../LibraryPageFixture.h"
#include "Corvane/Field/Menu/Library/Action/WinAction.h"
#include "Corvane/Field/Menu/Library/Action/WinSkillAction.h"
#include "GameData/SynGameLibrary.h"
#include "romgen/ActLibTblWriter.h"
#include "romgen/SkillLibTblWriter.h"

namespace {

namespace Library = Corvane::Field::Menu::Library;

constexpr int kAction = 20;

class ActionPageTest : public LibraryPageTest {
protected:
  // `teaching` sets hold the action (set 3 in two slots); sort keys run against the set numbers.
  void tables(int teaching, bool listed) {
    std::map<int, romgen::SkillRow> rows;
    std::vector<romgen::SkillLibRow> lib(40);
    for (int s = 1; s <= teaching; ++s) {
      romgen::SkillRow r;
      r.level[2].action = kAction;
      // A second slot with the same action must not give set 3 a second row.
      if (s == 3) r.level[7].action = kAction;
      rows[s] = r;
      // Set 1 gets key 99 and set 12 gets key 88, so sorting by key reverses the set order and
      // can't be mistaken for the table's order.
      lib[static_cast<std::size_t>(s)] = {static_cast<unsigned>(100 - s), 1, 0, 0, 0, 0};
    }
    // Set 30 teaches only the next action, so even with `teaching` at 0 there is a set the window
    // has to leave out.
    romgen::SkillRow other;
    other.level[0].action = kAction + 1;
    rows[30] = other;
    // A fatal failure in a helper returns only from that helper, so the macro is needed to stop
    // here too; callers of tables() wrap it for the same reason.
    ASSERT_NO_FATAL_FAILURE(loadSkills(rows, 40));
    writeParam("SkillLibTbl.bin", romgen::SkillLibTblWriter::bytes(lib));
    // The tables from an earlier call are released first, so that a test can call tables() again
    // for each case and get the new rows.
    libraryTables().ReleaseSkillParameter();
    ASSERT_TRUE(libraryTables().LoadSkillParameter());
    std::vector<romgen::ActLibRow> acts(30);
    acts[kAction] = {1, listed ? 1u : 0u};
    writeParam("ActLibTbl.bin", romgen::ActLibTblWriter::bytes(acts));
    libraryTables().ReleaseActionParameter();
    ASSERT_TRUE(libraryTables().LoadActionParameter());
  }
  // Returns all eight rows, so a comparison also catches a gap or a wrongly shown later row, which
  // a count would miss.
  static std::vector<bool> rowsShown(tovix2d::Node& w) {
    std::vector<bool> out;
    for (int i = 1; i <= 8; ++i) out.push_back(shown(w, "node_skill0" + std::to_string(i)));
    return out;
  }
};

TEST_F(ActionPageTest, TheTeachingSetsFillARowEachAndANinthAddsTheMark) {
  struct Case {
    int teaching;
    bool listed;
    int rows;
    bool etc;
  };
  // Eight sets fill the rows without the mark and nine bring it up. The unlisted case has five
  // teaching sets and still shows none.
  const Case cases[] = {{0, true, 0, false}, {3, true, 3, false}, {8, true, 8, false},
                        {9, true, 8, true},  {12, true, 8, true}, {5, false, 0, false}};
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(tables(c.teaching, c.listed));
    auto w = Library::Action::WinSkillAction::create(kAction);
    std::vector<bool> expected(8, false);
    for (int i = 0; i < c.rows; ++i) expected[static_cast<std::size_t>(i)] = true;
    EXPECT_EQ(rowsShown(*w), expected) << c.teaching << (c.listed ? "" : " unlisted");
    EXPECT_EQ(shown(*w, "lab_etc"), c.etc) << c.teaching;
  }
}

TEST_F(ActionPageTest, SetsComeOnceEachByFirstSortKeyAndAnUnfoundOneShowsTheQuestionTextWithItsPlate) {
  ASSERT_NO_FATAL_FAILURE(tables(4, true));
  SynGame_SetSkillFoundRecord(3);
  SynGame_SetSkillFoundRecord(1);
  auto w = Library::Action::WinSkillAction::create(kAction);
  // Sort keys 99, 98, 97, 96 for sets 1-4: shown 4, 3, 2, 1; set 3 (two slots) once.
  const std::string expected[] = {msg(18, 0, 20), Corvane::Ui::Utils::message(6, 0, 3), msg(18, 0, 20),
                                  Corvane::Ui::Utils::message(6, 0, 1)};
  for (int i = 0; i < 4; ++i) {
    tovix2d::Node& r = Tovix2dEx::child(*w, "node_skill0" + std::to_string(i + 1));
    EXPECT_EQ(text(r, "lab_skill_name"), expected[i]) << i;
    EXPECT_TRUE(shown(r, "spr_back_plate")) << i;
  }
  // Four sets teach the action in five slots; a fifth row would mean that set 3 was counted twice.
  EXPECT_FALSE(shown(*w, "node_skill05"));
}

TEST_F(ActionPageTest, TheWindowShowsNameAndHelpAndActionZeroShowsNoHolder) {
  ASSERT_NO_FATAL_FAILURE(tables(2, true));
  auto win = Library::Action::WinAction::create(kAction);
  EXPECT_EQ(text(*win, "lab_index"), Corvane::Ui::Utils::getActionName(kAction));
  EXPECT_EQ(text(*win, "lab_text"), Corvane::Ui::Utils::getActionHelp(kAction));
  EXPECT_NE(findNode<Library::Action::WinSkillAction>(Tovix2dEx::child(*win, "node_win_monster_tokugi")), nullptr);

  auto none = Library::Action::WinSkillAction::create(0);
  EXPECT_FALSE(shown(*none, "node_skill01"));
  // The row is hidden, but its label still receives a text, the same one that setDataNone gives in
  // the base class tests.
  EXPECT_EQ(text(Tovix2dEx::child(*none, "node_skill01"), "lab_skill_name"), msg(18, 0, 26));
  EXPECT_FALSE(shown(*none, "lab_etc"));
}

}  // namespace
