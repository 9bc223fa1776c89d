#include "Corvane/Menu/MonsterSearchCondition/LibraryList.h"

#include <algorithm>
#include <vector>

#include "Corvane/Menu/Choice/Item/LibraryTwoTap.h"
#include "Corvane/Menu/MonsterSearchCondition/CustomChoiceList.h"
#include "Corvane/Menu/Utils.h"
#include "FilterFixture.h"

namespace {

using Corvane::Menu::MonsterSearchCondition::CustomChoiceFeatList;
using Corvane::Menu::MonsterSearchCondition::CustomChoiceSkillList;

bool greyNode(tovix2d::Node& node) { return !(node.getColor() == tovix2d::Color3B(255, 255, 255)); }

TEST_F(FilterWindowTest, ConditionListPickHandsOverTheIdAloneAndLocksTheRest) {
  tovix2d::RefPtr<CustomChoiceSkillList> page =
      CustomChoiceSkillList::create(CustomChoiceSkillList::makeFoundSkillsBySaveData());
  scene->addChild(page.get());
  page->enableFoundOrder(false);
  ASSERT_EQ(page->getSortedList(), (std::vector<int>{1, 3, 4}));
  std::vector<std::pair<int, std::vector<int>>> picked;
  int released = 0;
  page->setDecidedCallback([&](int id, const std::vector<int>& ids) { picked.emplace_back(id, ids); });
  page->setCanceledCallback([&] { ++released; });
  Corvane::Menu::LibraryListBase* list = findList(*page);
  ASSERT_NE(list, nullptr);
  tovix2d::Node& sort = Tovix2dEx::child(list->nodeTree(), "node_btn_sort");

  decideRow(*list->listWidget(), 1);
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0].first, 3);
  EXPECT_TRUE(picked[0].second.empty());
  EXPECT_EQ(greyedRows(*list->listWidget()), (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(greyNode(sort));
  EXPECT_TRUE(greyNode(list->conditionButtonNode(1)));

  page->decide();
  EXPECT_EQ(released, 1);
  EXPECT_EQ(picked.size(), 1u);
  EXPECT_EQ(greyedRows(*list->listWidget()), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(greyNode(sort));
  EXPECT_FALSE(greyNode(list->conditionButtonNode(1)));
  page->removeFromParent();
}

TEST_F(FilterWindowTest, ConditionListTabsAndTheUnfoundEntryOfTheTraitPage) {
  tovix2d::RefPtr<CustomChoiceFeatList> page = CustomChoiceFeatList::create({40, 41, -42});
  scene->addChild(page.get());
  Corvane::Menu::LibraryListBase* list = findList(*page);
  ASSERT_NE(list, nullptr);
  struct Case {
    int condition;
    int shown;
  };
  for (const Case& c : {Case{0, 3}, Case{1, 1}, Case{3, 1}, Case{7, 3}}) {
    list->setCondition(c.condition, true);
    EXPECT_EQ(list->shownCount(), c.shown) << "condition " << c.condition;
  }
  list->setCondition(3, true);
  EXPECT_EQ(list->ids().front(), 41);
  // An unfound entry hands over nothing.
  list->setCondition(0, true);
  std::vector<int> picked;
  page->setDecidedCallback([&](int id, const std::vector<int>&) { picked.push_back(id); });
  const auto at = std::find(list->ids().begin(), list->ids().end(), -42) - list->ids().begin();
  decideRow(*list->listWidget(), static_cast<uint32_t>(at));
  EXPECT_TRUE(picked.empty());
  EXPECT_EQ(greyedRows(*list->listWidget()), (std::vector<bool>{false, false, false})) << "nothing locked";
  page->removeFromParent();
}

}  // namespace
