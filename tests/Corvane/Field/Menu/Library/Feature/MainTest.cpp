/*
 * Checks the trait page of the encyclopedia on three sides: the text boxes that WinChara builds,
 * the rows that WinMonsterSkill fills with a trait's holders, and the paging of Main. The fixture
 * loads two monster kinds for each test. Cases about holders write a new trait table and reload it
 * before they create the window, so the window meets the rows of its own case.
 */
#include "Corvane/Field/Menu/Library/Feature/Main.h"

#include "../LibraryPageFixture.h"
#include "Corvane/Field/Menu/Library/Feature/WinChara.h"
#include "Corvane/Field/Menu/Library/Feature/WinMonsterSkill.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "romgen/TraitLibTblWriter.h"

namespace {

namespace Library = Corvane::Field::Menu::Library;
using Corvane::Ui::Utils::getTokuseiHelp;
using Corvane::Ui::Utils::getTokuseiName;

class TraitPageTest : public LibraryPageTest {
protected:
  void SetUp() override {
    LibraryPageTest::SetUp();
    // Kinds 5 and 6 are the holders that the cases below name as first and second.
    ASSERT_NO_FATAL_FAILURE(loadKinds({{5, kind(2)}, {6, kind(3)}}));
  }
  // Fills one row of a table of 20, so trait must be below 20. The loaded table is released before
  // the new file is read. A failed ASSERT leaves just this helper, which is why the caller wraps
  // it in ASSERT_NO_FATAL_FAILURE.
  void holders(unsigned trait, unsigned count, unsigned first, unsigned second) {
    std::vector<romgen::TraitLibRow> rows(20);
    rows[trait] = {1, 1, 0, count, first, second};
    writeParam("TraitLibTbl.bin", romgen::TraitLibTblWriter::bytes(rows));
    libraryTables().ReleaseFeatureParameter();
    ASSERT_TRUE(libraryTables().LoadFeatureParameter());
  }
};

TEST_F(TraitPageTest, OneBoxBeforeEventFlag1270AndTheCompanionTraitInTheSecondAfterIt) {
  auto one = Library::Feature::WinChara::create(8);
  EXPECT_EQ(Tovix2dEx::findChild(*one, "node_win_text_sp"), nullptr);
  tovix2d::Node& box = Tovix2dEx::child(*one, "node_win_text");
  EXPECT_EQ(text(box, "lab_index"), getTokuseiName(8));
  EXPECT_EQ(text(box, "lab_text"), getTokuseiHelp(8));

  // The flag is raised between the two create calls, so the window made before it lacks
  // node_win_text_sp and the one made after it has that node.
  SynGame_SetEvtBitFlg(1270, 1);
  // Trait 120's companion 620 is in the sample, its neighbours are not.
  ASSERT_FALSE(getTokuseiName(620).empty());
  auto two = Library::Feature::WinChara::create(120);
  tovix2d::Node& first = Tovix2dEx::child(*two, "node_win_text");
  tovix2d::Node& second = Tovix2dEx::child(*two, "node_win_text_sp");
  EXPECT_EQ(text(first, "lab_index"), getTokuseiName(120));
  EXPECT_EQ(text(first, "lab_text"), getTokuseiHelp(120));
  EXPECT_EQ(text(second, "lab_index"), getTokuseiName(620));
  EXPECT_EQ(text(second, "lab_text"), getTokuseiHelp(620));
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(second, "lab_text").getTextColor(), tovix2d::Color4B::WHITE);
  // findNode searches the whole subtree, so the parent is compared as well to prove that the
  // holder window hangs directly under its node.
  EXPECT_EQ(findNode<Library::Feature::WinMonsterSkill>(Tovix2dEx::child(*two, "node_win_monster_skill"))
                ->getParent(),
            &Tovix2dEx::child(*two, "node_win_monster_skill"));
}

TEST_F(TraitPageTest, TheHolderWindowHasNoWildState) {
  struct Case {
    unsigned count, first, second;
    bool row1, row2, etc;
    std::string text;
  };
  const std::string unmet = msg(18, 0, 20);
  // This test records no encounter, so a filled row carries the unmet text. With 2/5/0 one of two
  // holders has a row and lab_etc stands for the other; 2/5/6 has a row for both and hides it;
  // 4/5/6 fills both rows and still has two left over. In 2/0/6 the first holder is 0, so row 1
  // shows message 22 and kind 6 gets no row.
  const Case cases[] = {
      {0, 5, 0, true, false, false, msg(18, 0, 26)}, {0, 0, 0, true, false, false, msg(18, 0, 26)},
      {2, 0, 6, true, false, false, msg(18, 0, 22)}, {1, 5, 0, true, false, false, unmet},
      {2, 5, 0, true, false, true, unmet},           {2, 5, 6, true, true, false, unmet},
      {4, 5, 6, true, true, true, unmet},
  };
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(holders(8, c.count, c.first, c.second));
    auto w = Library::Feature::WinMonsterSkill::create(8);
    const std::string at = std::to_string(c.count) + "/" + std::to_string(c.first) + "/" + std::to_string(c.second);
    EXPECT_EQ(shown(*w, "node_monster01"), c.row1) << at;
    EXPECT_EQ(shown(*w, "node_monster02"), c.row2) << at;
    EXPECT_EQ(shown(*w, "lab_etc"), c.etc) << at;
    EXPECT_EQ(text(Tovix2dEx::child(*w, "node_monster01"), "lab_monster_name"), c.text) << at;
    EXPECT_EQ(text(*w, "lab_text_characteristic"), msg(18, 0, 85));
    EXPECT_FALSE(shown(*w, "lab_text_skill"));
  }
}

TEST_F(TraitPageTest, SteppingNeverStopsOnTraitsFromFiveHundred) {
  // Both traits are recorded as found, so a missing record cannot be the cause when 508 is passed
  // over. That leaves 8 as the one stop, and the step ends where it began.
  SynGame_SetFeatFoundRecord(8);
  SynGame_SetFeatFoundRecord(508);
  Library::Pager& page = push(Library::Feature::Main::create(8, {8, 508}));
  page.scrollNextPage();
  EXPECT_EQ(text(*pageWindow(page), "lab_index"), getTokuseiName(8));
}

}  // namespace
