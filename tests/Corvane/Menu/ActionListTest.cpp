#include "Corvane/Menu/ActionList.h"

#include <algorithm>
#include <vector>

#include "Battle/Action.h"
#include "GameData/SynGameLibrary.h"
#include "Corvane/Ui/Utils.h"
#include "LibraryListFixture.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/ActLibTblWriter.h"
#include "romgen/ActTblWriter.h"

namespace {

using Corvane::Menu::ActionList;

// Actions 7 to 14 with their attribute words; 15 has no row, 16 lies after that gap.
class ActionListTest : public LibraryListTest {
protected:
  void SetUp() override {
    LibraryListTest::SetUp();
    romgen::ActTblWriter actions;
    const uint32_t attrs[] = {0x2, 0x2, 0x400000, 0x800000, 0x4, 0x8, 0, 0x6 | 0x100};
    for (int i = 0; i < 8; ++i) {
      romgen::ActRow row;
      row.attr = attrs[i];
      row.mp = 1;
      actions.set(7 + i, row);
    }
    romgen::ActRow late;
    late.mp = 1;
    actions.set(16, late);
    writeParam("ActTbl.bin", actions.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    std::vector<romgen::ActLibRow> lib(20);
    for (int id = 7; id <= 16; ++id) lib[static_cast<size_t>(id)] = {static_cast<unsigned>(30 - id), static_cast<unsigned>(id)};
    lib[10].sort2 = 0;  // not in the encyclopedia
    writeParam("ActLibTbl.bin", romgen::ActLibTblWriter::bytes(lib));
    ASSERT_TRUE(libraryTables().LoadActionParameter());
    SynGame_SetActionFoundRecord(8);
    SynGame_SetActionFoundRecord(12);
  }
  void TearDown() override {
    LibraryListTest::TearDown();
    Action_ReleaseActTbl();
  }
};

TEST_F(ActionListTest, BuildersStartAtEightAndStopAtTheFirstActionWithoutARow) {
  EXPECT_EQ(ActionList::makeFoundActionsBySaveData(), (std::vector<int>{8, 12}));
  EXPECT_EQ(ActionList::makeActionsBySaveData(), (std::vector<int>{8, -9, -11, 12, -13, -14}));
  EXPECT_EQ(ActionList::makeLibraryActionsBySaveData(), ActionList::makeActionsBySaveData());
}

TEST_F(ActionListTest, TabsTakeTheirAttributeBitsAndOtherTakesTheRest) {
  // Every action 8-14, all found, so that each tab's rows are the matching ones.
  for (int id = 8; id <= 14; ++id) SynGame_SetActionFoundRecord(id);
  auto list = ActionList::create({8, 9, 11, 12, 13, 14}, "Actions", true);
  window = tovix2d::RefPtr<Corvane::Menu::WindowBase>(list.get());
  Corvane::Menu::LibraryListBase& base = show(*list);
  struct Case {
    int condition;
    std::vector<int> shown;
  };
  const Case cases[] = {
      {0, {8, 9, 11, 12, 13, 14}},
      {1, {8, 14}},  // 0x2
      {2, {9}},    // 0x400000
      {3, {}},     // 0x800000 is action 10, not in the list
      {4, {11, 14}},  // 0x4
      {5, {12}},   // 0x8
      {6, {8, 9, 11, 12, 13}},  // category bits only, or none (13); 14 has 0x100 beside them
  };
  for (const Case& c : cases) {
    base.setCondition(c.condition, true);
    const std::vector<int> ids = list->getSortedList();
    const std::vector<int> shown(ids.begin(), ids.begin() + base.shownCount());
    std::vector<int> sorted = shown;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, c.shown) << "condition " << c.condition;
  }
  // An id without a row matches every tab.
  EXPECT_TRUE(base.isMatch(3, 15));
  EXPECT_TRUE(base.isMatch(6, 15));
}

TEST_F(ActionListTest, OrderOneSortsByTheLowerHalfOfTheEncyclopediaValue) {
  auto list = ActionList::create(ActionList::makeActionsBySaveData(), "Actions", true);
  window = tovix2d::RefPtr<Corvane::Menu::WindowBase>(list.get());
  show(*list);
  list->enableFoundOrder(false);
  // Keys 30 - id: the larger id first; unfound ones mixed in.
  EXPECT_EQ(list->getSortedList(), (std::vector<int>{-14, -13, 12, -11, -9, 8}));
  EXPECT_NE(list->getCloseButton(), nullptr);
  // Order 2 runs on the upper half (the id here, against the lower half): found first.
  dynamic_cast<Corvane::Menu::LibraryListBase&>(*findList(*list)).setOrder(Corvane::Menu::LibraryListBase::FoundFirstSecondKey);
  EXPECT_EQ(list->getSortedList(), (std::vector<int>{8, 12, -9, -11, -13, -14}));
}

// A found action's row carries its name right of its picture; an unfound one the common text,
// greyed and without the picture. The plate names the list.
TEST_F(ActionListTest, RowsShowTheFoundNameBesideThePictureAndThePlateNamesActions) {
  auto list = ActionList::create(ActionList::makeActionsBySaveData(), "Actions", true);
  window = tovix2d::RefPtr<Corvane::Menu::WindowBase>(list.get());
  Corvane::Menu::LibraryListBase& base = show(*list);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*list, "lab_category").getString(), Corvane::Ui::Utils::message(18, 0, 8));
  struct Case {
    int id;
    std::string text;
    bool icon;
  };
  const Case cases[] = {
      {8, Corvane::Ui::Utils::message(5, 0, 8), true},
      {12, Corvane::Ui::Utils::message(5, 0, 12), true},
      {-9, Corvane::Ui::Utils::message(18, 0, 20), false},
  };
  for (const Case& c : cases) {
    const Shown shown = rowOf(base, c.id);
    EXPECT_EQ(shown.text, c.text) << c.id;
    EXPECT_EQ(shown.iconVisible, c.icon) << c.id;
    EXPECT_EQ(shown.greyed, c.id < 0) << c.id;
  }
  EXPECT_NE(Corvane::Ui::Utils::message(5, 0, 8), Corvane::Ui::Utils::message(18, 0, 20));

  // A disabled window pauses its list: a finger selects no row until it is enabled again.
  const auto at = std::find(base.ids().begin(), base.ids().end(), 8) - base.ids().begin();
  auto& row = dynamic_cast<Corvane::Menu::List::Item::Panel&>(*base.getListItem(static_cast<int>(at)));
  list->enable(false);
  tapNode(*row.getPanel()->getRoot());
  EXPECT_FALSE(base.listWidget()->getFirstSelectIndex().has_value());
  list->enable(true);
  tapNode(*row.getPanel()->getRoot());
  EXPECT_TRUE(base.listWidget()->getFirstSelectIndex().has_value());
}

}  // namespace
