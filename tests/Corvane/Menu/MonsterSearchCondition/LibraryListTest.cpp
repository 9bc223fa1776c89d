/*
 * Checks the skill and trait pages on which one entry is picked as a search condition. Each test
 * creates a page, adds it to the scene, reaches the list inside it through findList, and removes
 * the page at the end. Picks and releases come back through the page's two callbacks, while the
 * locking shows only in node colours and button visibility, so the tests compare both. Ids are
 * positive for found entries and negative for unfound ones.
 */
#include "Corvane/Menu/MonsterSearchCondition/LibraryList.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Corvane/Menu/Choice/Item/LibraryTwoTap.h"
#include "Corvane/Menu/MonsterSearchCondition/CustomChoiceList.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "FilterFixture.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Menu::MonsterSearchCondition::CustomChoiceFeatList;
using Corvane::Menu::MonsterSearchCondition::CustomChoiceSkillList;
using Corvane::Menu::Choice::Item::LibraryTwoTap;

// The same white test as greyed in the fixture, for plain nodes such as the sort button and the
// tabs.
bool greyNode(tovix2d::Node& node) { return !(node.getColor() == tovix2d::Color3B(255, 255, 255)); }

// Follows one page through pick and release, first by decide and then by the row's own buttons.
// The steps build on each other: picked and released keep counting across them, so each expected
// count includes the earlier steps.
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

  // Row 1 of {1, 3, 4} is skill 3. It stays white because deciding it again is the way to release
  // it, while rows 0 and 2, the sort button and the tab turn grey.
  decideRow(*list->listWidget(), 1);
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0].first, 3);
  EXPECT_TRUE(picked[0].second.empty());
  EXPECT_EQ(greyedRows(*list->listWidget()), (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(greyNode(sort));
  EXPECT_TRUE(greyNode(list->conditionButtonNode(1)));

  // The picked row is still selected, so a second decide releases it: released goes to 1 and no
  // second pick is recorded.
  page->decide();
  EXPECT_EQ(released, 1);
  EXPECT_EQ(picked.size(), 1u);
  EXPECT_EQ(greyedRows(*list->listWidget()), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(greyNode(sort));
  EXPECT_FALSE(greyNode(list->conditionButtonNode(1)));

  // The row's own buttons toggle it too: the decide button picks, the cancel button releases.
  auto& row = dynamic_cast<LibraryTwoTap&>(*list->listWidget()->getItems()[2]);
  // Row 2 is skill 4. Selecting it shows the decide button with an empty check box; the pick
  // brings up the cancel button and the check mark.
  list->listWidget()->select(2, true);
  ASSERT_TRUE(row.isVisible(LibraryTwoTap::BtnDecision));
  EXPECT_TRUE(row.isVisible(LibraryTwoTap::CheckBox));
  tapNode(*row.getNode(LibraryTwoTap::BtnDecision));
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_EQ(picked[1].first, 4);
  ASSERT_TRUE(row.isVisible(LibraryTwoTap::BtnCancel));
  EXPECT_TRUE(row.isVisible(LibraryTwoTap::CheckMark));
  tapNode(*row.getNode(LibraryTwoTap::BtnCancel));
  EXPECT_EQ(released, 2);
  EXPECT_FALSE(row.isVisible(LibraryTwoTap::CheckMark));
  EXPECT_FALSE(greyNode(sort)) << "the release restores the sort button";

  // Clearing the page unmarks a picked row and hides both of its buttons.
  decideRow(*list->listWidget(), 0);
  ASSERT_TRUE(dynamic_cast<LibraryTwoTap&>(*list->listWidget()->getItems()[0]).isVisible(LibraryTwoTap::CheckMark));
  page->resetItems(false);
  for (const auto& item : list->listWidget()->getItems()) {
    auto& r = dynamic_cast<LibraryTwoTap&>(*item);
    EXPECT_FALSE(r.isVisible(LibraryTwoTap::CheckMark));
    EXPECT_FALSE(r.isVisible(LibraryTwoTap::BtnDecision));
    EXPECT_FALSE(r.isVisible(LibraryTwoTap::BtnCancel));
  }

  // Skill 3 is found at index 1 of {1, 3, 4}; the lookup goes by id, not by row.
  page->selectItemById(3);
  EXPECT_EQ(list->listWidget()->getFirstSelectIndex(), std::optional<uint32_t>(1));
  page->removeFromParent();
}

// Each page's plate, its set of tabs with the chosen one marked, the placeholder of an unfound
// entry and the sort keys of the encyclopedia rows.
TEST_F(FilterWindowTest, ConditionListsShowTheirPlateTabsAndPlaceholders) {
  // The two pages are different classes, so make returns them as plain nodes and one loop can
  // serve both.
  struct Case {
    const char* kind;
    std::function<tovix2d::RefPtr<tovix2d::Node>()> make;
    unsigned short subTitle;
    const char* tabs;
    const char* otherTabs;
    int conditions;
    int unfound;
    std::string placeholder;
    std::vector<int> byFirstKey;   // order 1, unfound entries among the rest
    std::vector<int> bySecondKey;  // order 2, unfound entries last
  };
  // The sign given to create decides what counts as unfound: the fixture marks skill 4 as found,
  // yet -4 must show the placeholder. By second key skill 3 (20) comes before skill 1 (40), and -4
  // goes last although its key 10 is the lowest. In order 1 trait 42 leads because its row was
  // left at the defaults, ahead of 40 with key 1 and 41 with key 2.
  const Case cases[] = {
      {"skills", [] { return tovix2d::RefPtr<tovix2d::Node>(CustomChoiceSkillList::create({1, 3, -4}).get()); }, 7,
       "node_tab_skill", "node_tab_tokusei", 3, -4, Corvane::Ui::Utils::message(6, 0, 512), {1, 3, -4},
       {3, 1, -4}},
      {"traits", [] { return tovix2d::RefPtr<tovix2d::Node>(CustomChoiceFeatList::create({40, 41, -42}).get()); }, 9,
       "node_tab_tokusei", "node_tab_skill", 4, -42, Corvane::Ui::Utils::message(8, 0, 2048),
       {-42, 40, 41}, {41, 40, -42}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    tovix2d::RefPtr<tovix2d::Node> page = c.make();
    scene->addChild(page.get());
    Corvane::Menu::LibraryListBase* list = findList(*page);
    ASSERT_NE(list, nullptr);
    tovix2d::Node& plate = Tovix2dEx::child(list->nodeTree(), "node_win_plate");
    EXPECT_TRUE(plate.isVisible());
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(plate, "lab_category").getString(),
              Corvane::Ui::Utils::message(18, 0, c.subTitle));
    EXPECT_TRUE(Tovix2dEx::child(list->nodeTree(), c.tabs).isVisible());
    EXPECT_FALSE(Tovix2dEx::child(list->nodeTree(), c.otherTabs).isVisible());
    // Every tab is checked for each choice, so a mark left behind on the previous tab fails too.
    for (int chosen = 0; chosen < c.conditions; ++chosen) {
      list->setCondition(chosen, true);
      for (int i = 0; i < c.conditions; ++i) {
        EXPECT_EQ(Tovix2dEx::child(list->conditionButtonNode(i), "node_tab_select").isVisible(), i == chosen)
            << "tab " << i << " with condition " << chosen;
      }
    }
    // The loop ends on the last tab, which may hide the unfound entry. Condition 0 shows all
    // entries again, so the search below finds it, and its position in ids is also its row in the
    // list.
    list->setCondition(0, true);
    const auto at = std::find(list->ids().begin(), list->ids().end(), c.unfound) - list->ids().begin();
    const auto& row = dynamic_cast<LibraryTwoTap&>(*list->listWidget()->getItems()[static_cast<size_t>(at)]);
    EXPECT_EQ(dynamic_cast<tovix2d::Label&>(*row.getNode(LibraryTwoTap::Title)).getString(), c.placeholder);
    list->setOrder(Corvane::Menu::LibraryListBase::Mixed);
    EXPECT_EQ(list->ids(), c.byFirstKey) << "order 1";
    list->setOrder(Corvane::Menu::LibraryListBase::FoundFirstSecondKey);
    EXPECT_EQ(list->ids(), c.bySecondKey) << "order 2";
    page->removeFromParent();
  }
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
  // Trait 40 is of category 1 and trait 41 of category 3, so conditions 1 and 3 show one entry
  // each. Condition 7 lies past the four tabs and shows all three, as 0 does.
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
  // The row is looked up by id because the position of -42 depends on the sort order.
  const auto at = std::find(list->ids().begin(), list->ids().end(), -42) - list->ids().begin();
  decideRow(*list->listWidget(), static_cast<uint32_t>(at));
  EXPECT_TRUE(picked.empty());
  EXPECT_EQ(greyedRows(*list->listWidget()), (std::vector<bool>{false, false, false})) << "nothing locked";
  page->removeFromParent();
}

}  // namespace
