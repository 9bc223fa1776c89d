#include "Corvane/Menu/MonsterSearchCondition/Type.h"

#include <vector>

#include "Corvane/Menu/Choice/Item/LibraryTwoTap.h"
#include "Corvane/Menu/MonsterSearchCondition/CustomChoiceType.h"
#include "FilterFixture.h"

namespace {

using Corvane::Menu::MonsterSearchCondition::CustomChoiceType;
using Corvane::Menu::MonsterSearchCondition::Type;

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

TEST_F(FilterWindowTest, FamilyPagePickLocksTheOthersAndASecondTapReleases) {
  tovix2d::RefPtr<CustomChoiceType> page = CustomChoiceType::create();
  scene->addChild(page.get());
  std::vector<Result> picked;
  int released = 0;
  page->setDecidedCallback([&](const Result& r) { picked.push_back(r); });
  page->setCanceledCallback([&] { ++released; });
  Corvane::Menu::List::RadioButton& list = *page->getChoice();
  ASSERT_EQ(list.getItems().size(), 8u);

  decideRow(list, 2);
  EXPECT_EQ(picked, (std::vector<Result>{Result{1, 3}}));
  std::vector<bool> locked(8, true);
  locked[2] = false;
  EXPECT_EQ(greyedRows(list), locked);

  page->decide();
  EXPECT_EQ(released, 1);
  EXPECT_EQ(greyedRows(list), std::vector<bool>(8, false));

  // Marks cleared without a call.
  decideRow(list, 5);
  page->resetItems(false);
  using Row = Corvane::Menu::Choice::Item::LibraryTwoTap;
  for (const auto& item : list.getItems()) {
    const auto& row = dynamic_cast<const Row&>(*item);
    EXPECT_FALSE(row.isVisible(Row::CheckMark));
    EXPECT_FALSE(row.isVisible(Row::BtnDecision));
    EXPECT_FALSE(row.isVisible(Row::BtnCancel));
  }
  EXPECT_EQ(picked.size(), 2u);
  EXPECT_EQ(released, 1);
  page->removeFromParent();
}

}  // namespace
