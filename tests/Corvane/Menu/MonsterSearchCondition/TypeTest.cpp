/*
 * Checks the two views that choose a monster family: the Type window, which reports one choice and
 * closes, and the CustomChoiceType page, which stays open and lets a pick be taken back. Both hold
 * eight rows and report a Result whose first number is 1 for a family and whose second is the row
 * index plus one. The tests cover the row marked at opening, the reported values, the texts and
 * sounds of the rows, and how the page locks and releases them.
 */
#include "Corvane/Menu/MonsterSearchCondition/Type.h"

#include <functional>
#include <string>
#include <vector>

#include "Corvane/Menu/Choice/Item/LibraryTwoTap.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "tovix2d/2d/Label.h"
#include "Corvane/Menu/MonsterSearchCondition/CustomChoiceType.h"
#include "FilterFixture.h"

namespace {

using Corvane::Menu::MonsterSearchCondition::CustomChoiceType;
using Corvane::Menu::MonsterSearchCondition::Type;

// The record maps back to a row as value minus one: {1, 3} marks row 2 and {1, 8} row 7. Values 0
// and 9 fall outside the eight families, and {2, 3} has a valid value but is no family record, so
// nothing is marked.
TEST_F(FilterWindowTest, FamilyWindowPreselectsOnlyAFamilyRecordOfOneToEight) {
  struct Case {
    Result current;
    int selected;  // -1: none
  };
  const Case cases[] = {
      {{1, 3}, 2}, {{1, 1}, 0}, {{1, 8}, 7}, {{1, 0}, -1}, {{1, 9}, -1}, {{2, 3}, -1}, {{0, 0}, -1},
  };
  for (const Case& c : cases) {
    tovix2d::RefPtr<Type> w = Type::create(c.current);
    // Row 0 is a real selection, so "none" has to be told apart from index 0; it is turned into -1
    // for the comparison.
    const auto first = w->getChoice()->getFirstSelectIndex();
    EXPECT_EQ(first ? static_cast<int>(*first) : -1, c.selected) << c.current;
  }
}

TEST_F(FilterWindowTest, FamilyWindowReportsEntryPlusOneOnceAndGoesBack) {
  struct Case {
    uint32_t entry;
    Result reported;
  };
  for (const Case& c : {Case{0, {1, 1}}, Case{7, {1, 8}}, Case{2, {1, 3}}}) {
    tovix2d::RefPtr<Type> w = Type::create(Result{});
    std::vector<Result> got;
    w->setCallback([&](const Result& r) { got.push_back(r); });
    // The window is set up and enabled before the row is decided, and the choice itself disables
    // it again, as checked below.
    w->setup();
    w->enable(true);
    decideRow(*w->getChoice(), c.entry);
    EXPECT_EQ(got, std::vector<Result>{c.reported});
    EXPECT_EQ(w->getProc(), Corvane::Menu::Base::Back);
    EXPECT_FALSE(w->isEnable());
    // A second tap while it closes reports nothing.
    decideRow(*w->getChoice(), 1);
    EXPECT_EQ(got.size(), 1u);
  }
}

// Entry i of either view names family i + 1, under each view's own caption, and a choice plays
// no sound of the entry's own.
TEST_F(FilterWindowTest, BothFamilyViewsNameTheEightFamiliesUnderTheirCaptions) {
  using Row = Corvane::Menu::Choice::Item::TwoTap;
  using PageRow = Corvane::Menu::Choice::Item::LibraryTwoTap;
  // The cast to a reference throws when the node is not a label, so a wrong node type fails the
  // test instead of giving an empty string.
  const auto label = [](tovix2d::Node* node) { return dynamic_cast<tovix2d::Label&>(*node).getString(); };
  // The first label of that name anywhere below the node.
  std::function<tovix2d::Label*(tovix2d::Node&, const std::string&)> find = [&find](tovix2d::Node& n, const std::string& name) -> tovix2d::Label* {
    // A lambda cannot name itself, so it recurses through the std::function captured by reference.
    // The start node is not tested, only what lies below it.
    for (tovix2d::Node* c : n.getChildren()) {
      if (auto* l = dynamic_cast<tovix2d::Label*>(c); l != nullptr && c->getName() == name) return l;
      if (tovix2d::Label* l = find(*c, name)) return l;
    }
    return nullptr;
  };

  tovix2d::RefPtr<Type> w = Type::create(Result{});
  w->setup();
  tovix2d::Label* title = find(*w, "lab_index01");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getString(), Corvane::Ui::Utils::message(4, 18, 8));
  // Unlike the window above, the page is read straight after create(), with no setup() call.
  tovix2d::RefPtr<CustomChoiceType> page = CustomChoiceType::create();
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*page, "node_root", "lab_category").getString(),
            Corvane::Ui::Utils::message(4, 18, 12));
  const auto& rows = w->getChoice()->getItems();
  const auto& pageRows = page->getChoice()->getItems();
  // Both sizes are asserted because the loop indexes up to 7 in either list.
  ASSERT_EQ(rows.size(), 8u);
  ASSERT_EQ(pageRows.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    // Name messages count from 0 like the rows, so family 3 has its name at index 2. The check for
    // an empty name keeps two blank texts from passing as equal.
    const std::string name = Corvane::Ui::Utils::message(2, 4, static_cast<unsigned short>(i));
    ASSERT_FALSE(name.empty());
    const auto& row = dynamic_cast<const Row&>(*rows[static_cast<size_t>(i)]);
    EXPECT_EQ(label(row.getNode(Row::TitleRightOfIcon)), name);
    EXPECT_EQ(row.m_decideSeId, Corvane::Menu::Se::None);
    const auto& pageRow = dynamic_cast<const PageRow&>(*pageRows[static_cast<size_t>(i)]);
    EXPECT_EQ(label(pageRow.getNode(PageRow::Title)), name);
    EXPECT_EQ(pageRow.m_decideSeId, Corvane::Menu::Se::None);
  }
}

TEST_F(FilterWindowTest, FamilyPagePickLocksTheOthersAndASecondTapReleases) {
  tovix2d::RefPtr<CustomChoiceType> page = CustomChoiceType::create();
  // The page goes into the scene because a later step taps a real button on it; it is taken out
  // again at the end.
  scene->addChild(page.get());
  std::vector<Result> picked;
  int released = 0;
  page->setDecidedCallback([&](const Result& r) { picked.push_back(r); });
  page->setCanceledCallback([&] { ++released; });
  Corvane::Menu::List::RadioButton& list = *page->getChoice();
  ASSERT_EQ(list.getItems().size(), 8u);

  decideRow(list, 2);
  EXPECT_EQ(picked, (std::vector<Result>{Result{1, 3}}));
  // The expected pattern after picking row 2: all rows grey except row 2, which stays usable so
  // that it can be released.
  std::vector<bool> locked(8, true);
  locked[2] = false;
  EXPECT_EQ(greyedRows(list), locked);

  // Row 2 is still the selected one, so deciding again means release: the cancel callback runs
  // once and no row stays grey.
  page->decide();
  EXPECT_EQ(released, 1);
  EXPECT_EQ(greyedRows(list), std::vector<bool>(8, false));

  // The marked entry's second button releases it too.
  {
    using Row = Corvane::Menu::Choice::Item::LibraryTwoTap;
    decideRow(list, 4);
    ASSERT_EQ(picked.size(), 2u);
    const auto& row = dynamic_cast<const Row&>(*list.getItems()[4]);
    // The cancel button has to be showing on the picked row before the tap on it can mean
    // anything.
    ASSERT_TRUE(row.isVisible(Row::BtnCancel));
    tapNode(*row.getNode(Row::BtnCancel));
    EXPECT_EQ(released, 2);
    EXPECT_EQ(greyedRows(list), std::vector<bool>(8, false));
  }

  // Marks cleared without a call.
  decideRow(list, 5);
  // Row 5 was the third pick. Resetting with false clears its mark without the cancel callback, so
  // the release count stays at 2.
  page->resetItems(false);
  using Row = Corvane::Menu::Choice::Item::LibraryTwoTap;
  for (const auto& item : list.getItems()) {
    const auto& row = dynamic_cast<const Row&>(*item);
    EXPECT_FALSE(row.isVisible(Row::CheckMark));
    EXPECT_FALSE(row.isVisible(Row::BtnDecision));
    EXPECT_FALSE(row.isVisible(Row::BtnCancel));
  }
  // Three picks came from rows 2, 4 and 5; the two releases are the second decision and the cancel
  // button.
  EXPECT_EQ(picked.size(), 3u);
  EXPECT_EQ(released, 2);
  page->removeFromParent();
}

}  // namespace
