/*
 * Checks the encyclopedia's trait list: first the builders that turn save data into ids, then the
 * window that filters those ids by tab. The sign carries the state: a positive id is found, a
 * negative one is listed but not found. SetUp writes and loads the trait and kind tables and
 * records traits 40 and 500 as found, and the tests start from there.
 */
#include "Corvane/Menu/FeatList.h"

#include <vector>

#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/SynGameLibrary.h"
#include "LibraryListFixture.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/TraitLibTblWriter.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Menu::FeatList;

// Encyclopedia traits 40 (ability), 41 (resistance), 42 (parameter), 499 and the special
// numbers 500 and 505; kinds 1 and 2 carry 40, 42 and 43 (43 is no entry), kind 1 also 499 in
// its last slot, which opens only at plus 100.
class FeatListTest : public LibraryListTest {
protected:
  void SetUp() override {
    LibraryListTest::SetUp();
    std::vector<romgen::TraitLibRow> lib(512);
    // The second value falls as the id rises, so a list ordered by it instead of by id would come
    // out reversed.
    auto set = [&](unsigned id, unsigned category) { lib[id] = {id, 600 - id, category, 0, 0, 0}; };
    set(40, 1);
    set(41, 3);
    set(42, 2);
    set(499, 1);
    set(500, 1);
    set(505, 2);
    writeParam("TraitLibTbl.bin", romgen::TraitLibTblWriter::bytes(lib));
    ASSERT_TRUE(libraryTables().LoadFeatureParameter());
    romgen::EnmyKindTblWriter kinds;
    // Indexed by kind, so the first row is only a filler for the unused kind 0.
    const unsigned traits[3][2] = {{}, {42, 40}, {40, 43}};
    for (unsigned kind = 1; kind <= 2; ++kind) {
      romgen::EnmyKindRow row;
      row.rank = 3;
      row.family = 1;
      row.sizeClass = 0;
      row.libraryNo = kind;
      row.modelName = "m001";
      row.feat[0] = traits[kind][0];
      row.feat[1] = traits[kind][1];
      if (kind == 1) row.feat[7] = 499;
      kinds.set(static_cast<int>(kind), row);
    }
    writeParam("EnmyKindTbl.bin", kinds.bytes());
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
    SynGame_SetFeatFoundRecord(40);
    SynGame_SetFeatFoundRecord(500);
  }
};

TEST_F(FeatListTest, BuildersListEncyclopediaTraitsAndNeverFindOneFromFiveHundred) {
  EXPECT_EQ(FeatList::makeFoundFeatsBySaveData(), (std::vector<int>{40}));
  // Trait 500 was recorded as found just like 40, yet it comes out negative.
  EXPECT_EQ(FeatList::makeFeatsBySaveData(), (std::vector<int>{40, -41, -42, -499, -500, -505}));
}

TEST_F(FeatListTest, TraitsOfJoinedKindsComeOnceAscendingAndPositive) {
  EXPECT_TRUE(FeatList::makeFoundFeatsByMonsterSaveData().empty());
  SynGame_SetMonsterNakamaRecord(2, 0);
  // Kind 2 carries 40 and 43, and 43 is dropped because it has no encyclopedia entry.
  EXPECT_EQ(FeatList::makeFoundFeatsByMonsterSaveData(), (std::vector<int>{40}));
  SynGame_SetMonsterNakamaRecord(1, 0);
  // 42 is not found, 40 is shared: both once, ascending; 499 of the last slot, as at plus 100.
  EXPECT_EQ(FeatList::makeFoundFeatsByMonsterSaveData(), (std::vector<int>{40, 42, 499}));
}

TEST_F(FeatListTest, EachTabShowsOnlyTraitsOfItsCategory) {
  auto list = FeatList::create(FeatList::makeFeatsBySaveData(), "Traits", false);
  window = tovix2d::RefPtr<Corvane::Menu::WindowBase>(list.get());
  Corvane::Menu::LibraryListBase& base = show(*list);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*list, "lab_category").getString(),
            Corvane::Ui::Utils::message(18, 0, 9));
  base.setCondition(3, true);
  ASSERT_EQ(base.shownCount(), 1);
  EXPECT_EQ(base.ids().front(), -41);
  // A trait not yet found shows a fixed message in place of its name.
  EXPECT_EQ(base.itemName(-41), Corvane::Ui::Utils::message(8, 0, 2048));
  // Each tab takes its own category alone; a condition without a button takes all.
  const struct {
    int condition;
    int shown;
  } cases[] = {{1, 3}, {2, 2}, {0, 6}, {4, 6}};
  // Condition 1 takes 40, 499 and 500, condition 2 takes 42 and 505; 0 and 4 let all six through.
  for (const auto& c : cases) {
    base.setCondition(c.condition, true);
    EXPECT_EQ(base.shownCount(), c.shown) << "condition " << c.condition;
  }
}

}  // namespace
