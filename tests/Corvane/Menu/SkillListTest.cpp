/*
 * Checks how skill ids are gathered from the save data and how the category filter narrows the
 * rows of the list. The fixture writes its own skill and library tables and marks 3 and 6 as
 * found, so each expected list follows from those rows. The builder test compares plain id
 * vectors, while the filter test opens a window and drives it through its list base class.
 */
#include "Corvane/Menu/SkillList.h"

#include <vector>

#include "Corvane/Ui/Utils.h"
#include "GameData/Skill.h"
#include "GameData/SynGameLibrary.h"
#include "LibraryListFixture.h"
#include "romgen/SkillLibTblWriter.h"
#include "romgen/SkillTblWriter.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Menu::SkillList;

// Skill records 0-4; encyclopedia rows for 1-6 (2 of category 0, 6 after the last record).
class SkillListTest : public LibraryListTest {
protected:
  void SetUp() override {
    LibraryListTest::SetUp();
    writeParam("SkillTbl.bin", romgen::SkillTblWriter(5).bytes());
    ASSERT_TRUE(Skill_ReadSkillTblData());
    std::vector<romgen::SkillLibRow> lib(8);
    const unsigned categories[] = {0, 1, 0, 2, 1, 0, 1};
    for (unsigned id = 1; id <= 6; ++id) lib[id] = {10 - id, id, categories[id], 0, 0, 0};
    writeParam("SkillLibTbl.bin", romgen::SkillLibTblWriter::bytes(lib));
    ASSERT_TRUE(libraryTables().LoadSkillParameter());
    SynGame_SetSkillFoundRecord(3);
    SynGame_SetSkillFoundRecord(6);
  }
  void TearDown() override {
    LibraryListTest::TearDown();
    Skill_ReleaseSkillTblData();
  }
};

TEST_F(SkillListTest, BuildersStopAtTheFirstIdWithoutASkillRecord) {
  ASSERT_EQ(Skill_GetSkillTblData(5), nullptr);
  EXPECT_EQ(SkillList::makeFoundSkillsBySaveData(), (std::vector<int>{3}));
  // Ids 1, 3 and 4 remain: 2 has category 0, and the found mark on 6 adds nothing without a
  // record. An unfound id is negated.
  EXPECT_EQ(SkillList::makeSkillsBySaveData(), (std::vector<int>{-1, 3, -4}));
}

TEST_F(SkillListTest, CategoryTabsNarrowTheRowsAndAnUnknownConditionShowsAll) {
  auto list = SkillList::create(SkillList::makeSkillsBySaveData(), "Skills", true);
  window = tovix2d::RefPtr<Corvane::Menu::WindowBase>(list.get());
  Corvane::Menu::LibraryListBase& base = show(*list);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*list, "lab_category").getString(),
            Corvane::Ui::Utils::message(18, 0, 7));
  struct Case {
    int condition;
    int shown;
  };
  // Condition 1 keeps skills 1 and 4, condition 2 keeps skill 3.
  const Case cases[] = {{0, 3}, {1, 2}, {2, 1}, {3, 3}};
  for (const Case& c : cases) {
    base.setCondition(c.condition, true);
    EXPECT_EQ(base.shownCount(), c.shown) << "condition " << c.condition;
  }
  // An unfound entry shows the common text and cannot be selected by its positive number.
  EXPECT_EQ(base.itemName(-1), Corvane::Ui::Utils::message(6, 0, 512));
  // Brings all rows back, so the missing selection comes from the sign and not from the filter.
  base.setCondition(0, true);
  list->selectItemById(1);
  EXPECT_FALSE(base.listWidget()->getFirstSelectIndex().has_value());
}

}  // namespace
