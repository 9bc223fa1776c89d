/*
 * Drives the shared library list through a small subclass with made-up names, keys and conditions,
 * so that sorting, filtering, selection and decisions can be checked without game data. The list
 * holds signed ids, negative for an entry not found, and keeps the matching ones in front; the
 * shown count says how many of them have a row on display. A decision goes out through a callback
 * and disables the window the list was given, so a test that wants a second decision has to enable
 * that window again.
 */
#include "Corvane/Menu/LibraryListBase.h"

#include <map>
#include <string>
#include <vector>

#include "Corvane/Menu/Choice/Item/LibraryTwoTap.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/List/Item/Panel.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/WindowBase.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "MenuWidgetFixture.h"

namespace {

using Corvane::Menu::LibraryListBase;
using Corvane::Menu::Choice::Item::LibraryTwoTap;

// A bare window for the list to act on: a decision disables it and, unless the list stays open,
// sends it back.
class TestWindow : public Corvane::Menu::WindowBase {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_blank.ccreator"; }
};

// Entries 1 .. 7 with invented keys; condition 1 takes odd entries, condition 2 none.
class TestList : public LibraryListBase {
public:
  // The first sort runs in this body because it needs the overrides below, and C++ does not
  // dispatch to them while the base constructor is still running. m_condition already holds 0 by
  // then.
  TestList(std::vector<int> ids, bool stayOpen, Corvane::Menu::WindowBase* window, bool checkBox = false)
      : LibraryListBase(std::move(ids), "Trophies", stayOpen, window, checkBox) {
    sortByOrder(false);
  }
  InitializationParameter initializationParameter() override {
    return "2D/scene/search_condition/kz_filter_skill.ccreator";
  }
  std::string itemName(int id) const override { return id > 0 ? "E" + std::to_string(id) : "?"; }
  int conditionType() const override { return Trophy; }
  bool isMatch(int id) const override { return isMatch(m_condition, id); }
  // The sign is dropped before the test, so an unfound entry matches by its number. Without that,
  // -3 % 2 would give -1 in C++ and the odd entries -3 and -7 would fail condition 1.
  bool isMatch(int condition, int id) const override {
    const int n = id < 0 ? -id : id;
    if (condition == 1) return n % 2 == 1;
    if (condition == 2) return false;
    return true;
  }
  bool validCheck(int id) const override { return id > 0; }
  int condition() const override { return m_condition; }
  // Keys go by entry number without the sign. Entry 6 has none, and at() throws for it, so the ids
  // given to the list must stay within 1 to 5 and 7. FoundFirst gets 0 here, yet its found entries
  // are expected in the order of the first map.
  int valueForSort(eOrder order, int id) const override {
    static const std::map<int, int> first = {{1, 50}, {2, 10}, {3, 20}, {4, 40}, {5, 30}, {7, 5}};
    static const std::map<int, int> second = {{1, 1}, {2, 2}, {3, 9}, {4, 3}, {5, 0}, {7, 8}};
    const int n = id < 0 ? -id : id;
    if (order == Mixed) return first.at(n);
    if (order == FoundFirstSecondKey) return second.at(n);
    return 0;
  }
  int conditionNum() const override { return 3; }
  // The index runs from 0 to 2; the names and conditionNum() have to stay in step.
  tovix2d::Node& conditionButtonNode(int index) override {
    static const char* names[] = {"node_tab_index_all", "node_tab_index_gold", "node_tab_index_silver"};
    return Tovix2dEx::child(Tovix2dEx::child(nodeTree(), "node_tab_title"), names[index]);
  }
  // The condition is stored before sorting, because the one-argument isMatch reads it to tell
  // which entries go in front.
  void setCondition(int condition, bool refresh) override {
    m_condition = condition;
    sortByOrder(refresh);
  }

private:
  int m_condition = 0;
};

class LibraryListBaseTest : public MenuWidgetTest {
protected:
  // The list was created with a plain pointer to the window, so the list leaves the scene first.
  // Both go before the base class tears down its part.
  void TearDown() override {
    if (list != nullptr) list->removeFromParent();
    if (window != nullptr) window->removeFromParent();
    list = nullptr;
    window = nullptr;
    MenuWidgetTest::TearDown();
  }

  // May be called repeatedly within a test: the earlier pair is taken off the scene first. The
  // recorded decisions are not cleared, so a test that loops has to do that itself. The ids given
  // are four found entries and two unfound ones, out of order on purpose for the sort.
  TestList& show(bool stayOpen = true, bool checkBox = false) {
    if (list != nullptr) list->removeFromParent();
    if (window != nullptr) window->removeFromParent();
    window = Tovix2dEx::createNode<TestWindow>();
    scene->addChild(window.get());
    window->enable(true);
    list = Tovix2dEx::createNode<TestList>(std::vector<int>{5, -3, 2, -7, 4, 1}, stayOpen, window.get(), checkBox);
    scene->addChild(list.get());
    list->setDecidedCallback([this](int id, const std::vector<int>& shown) {
      decided.push_back(id);
      lastShown = shown;
    });
    frame();
    return *list;
  }
  std::string sortText() {
    return Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(list->nodeTree(), "node_btn_sort"), "lab_index")
        .getString();
  }
  // The cast is to a reference, so a row of another type throws std::bad_cast instead of giving
  // null.
  LibraryTwoTap& row(int i) { return dynamic_cast<LibraryTwoTap&>(*list->getListItem(i)); }
  // A disabled row is drawn grey.
  bool greyed(int i) {
    return !(row(i).getPanel()->getRoot()->getColor() == tovix2d::Color3B(255, 255, 255));
  }

  tovix2d::RefPtr<TestWindow> window;
  tovix2d::RefPtr<TestList> list;
  std::vector<int> decided;
  std::vector<int> lastShown;
};

TEST_F(LibraryListBaseTest, OrdersPutMatchingEntriesFirstAndPlaceUnfoundEntriesByOrder) {
  struct Case {
    LibraryListBase::eOrder order;
    int condition;
    std::vector<int> ids;
    int shown;
  };
  // With Mixed the keys 5, 10, 20, 30, 40, 50 give -7, 2, -3, 5, 4, 1, found or not. The other two
  // orders put found entries first by key, then the unfound ones regardless of key: -7 has the
  // smaller key in both maps, yet -3 precedes it. Under condition 1 the even entries 2 and 4 move
  // behind the four that match.
  const Case cases[] = {
      {LibraryListBase::FoundFirst, 0, {2, 5, 4, 1, -3, -7}, 6},
      {LibraryListBase::Mixed, 0, {-7, 2, -3, 5, 4, 1}, 6},
      {LibraryListBase::FoundFirstSecondKey, 0, {5, 1, 2, 4, -3, -7}, 6},
      {LibraryListBase::FoundFirst, 1, {5, 1, -3, -7, 2, 4}, 4},
      {LibraryListBase::Mixed, 1, {-7, -3, 5, 1, 2, 4}, 4},
      {LibraryListBase::FoundFirstSecondKey, 1, {5, 1, -3, -7}, 4},
  };
  TestList& l = show();
  for (const Case& c : cases) {
    l.setOrder(c.order);
    l.setCondition(c.condition, true);
    // Only as many ids as the case names are compared; the last case leaves the order of the
    // entries that do not match open.
    const std::vector<int> head(l.ids().begin(), l.ids().begin() + static_cast<long>(c.ids.size()));
    EXPECT_EQ(head, c.ids) << c.order << "/" << c.condition;
    EXPECT_EQ(l.shownCount(), c.shown) << c.order << "/" << c.condition;
    EXPECT_EQ(l.listWidget()->getActiveNum(), static_cast<uint32_t>(c.shown));
  }
}

TEST_F(LibraryListBaseTest, SortButtonCyclesOrdersAndSkipsFoundOrderWhenForbidden) {
  TestList& l = show();
  tovix2d::Node& sort = Tovix2dEx::child(l.nodeTree(), "node_btn_sort");
  const std::vector<std::pair<LibraryListBase::eOrder, unsigned short>> cycle = {
      {LibraryListBase::Mixed, 17}, {LibraryListBase::FoundFirstSecondKey, 16}, {LibraryListBase::FoundFirst, 15}};
  for (const auto& [order, text] : cycle) {
    tapNode(sort);
    EXPECT_EQ(l.order(), order);
    EXPECT_EQ(sortText(), Corvane::Ui::Utils::message(4, 18, text));
  }
  // Forbidding the found order while it is the current one moves the list to Mixed at once,
  // without a tap. From then on the button alternates between the two orders left.
  l.enableFoundOrder(false);
  EXPECT_EQ(l.order(), LibraryListBase::Mixed);
  tapNode(sort);
  EXPECT_EQ(l.order(), LibraryListBase::FoundFirstSecondKey);
  tapNode(sort);
  EXPECT_EQ(l.order(), LibraryListBase::Mixed) << "order 0 is skipped";
  EXPECT_EQ(sortText(), Corvane::Ui::Utils::message(4, 18, 17));
}

// The default row: enabled only for a found entry, silent on its decision, and showing its
// decide button once selected.
TEST_F(LibraryListBaseTest, DefaultRowsEnableFoundEntriesOnlyAndShowTheirDecideButton) {
  TestList& l = show();
  tapNode(Tovix2dEx::child(l.nodeTree(), "node_btn_sort"));  // rows rebuilt in order 1
  for (int i = 0; i < static_cast<int>(l.ids().size()); ++i) {
    const int id = l.ids()[static_cast<size_t>(i)];
    EXPECT_EQ(greyed(i), id < 0) << id;
    EXPECT_EQ(row(i).m_decideSeId, Corvane::Menu::Se::None) << id;
  }
  // In Mixed order the ids begin -7, 2, so index 1 is a found entry and may show its button.
  l.listWidget()->select(1, true);
  EXPECT_TRUE(row(1).isVisible(LibraryTwoTap::BtnDecision));
}

// Either button plays the decide sound, and the rows it rebuilds start deselected.
TEST_F(LibraryListBaseTest, SortAndConditionTapsPlayDecideAndDeselectTheRows) {
  TestList& l = show();
  tovix2d::Node* buttons[] = {&Tovix2dEx::child(l.nodeTree(), "node_btn_sort"), &l.conditionButtonNode(1)};
  for (tovix2d::Node* button : buttons) {
    SCOPED_TRACE(button->getName());
    l.listWidget()->select(0, true);
    // Makes sure there is a selection to lose; otherwise the empty check after the tap would prove
    // nothing.
    ASSERT_FALSE(l.listWidget()->getSelectIndices().empty());
    crikit::clearCalls();
    tapNode(*button);
    EXPECT_EQ(soundkit::startedIds(),
              (std::vector<uint32_t>{Corvane::Menu::Se::getSeId(Corvane::Menu::Se::Decide)}));
    EXPECT_TRUE(l.listWidget()->getSelectIndices().empty());
  }
}

TEST_F(LibraryListBaseTest, ConditionButtonsNarrowTheRowsAndRowsOfUnfoundEntriesAreDisabled) {
  TestList& l = show();
  tovix2d::Node& gold = l.conditionButtonNode(1);
  tapNode(gold);
  EXPECT_EQ(l.condition(), 1);
  EXPECT_EQ(l.listWidget()->getActiveNum(), 4u);
  // Condition 1 shows 5, 1, -3, -7, so row 0 has a real name and row 2 is an unfound entry with
  // the placeholder.
  EXPECT_EQ(dynamic_cast<tovix2d::Label&>(*row(0).getNode(LibraryTwoTap::Title)).getString(), "E5");
  EXPECT_EQ(dynamic_cast<tovix2d::Label&>(*row(2).getNode(LibraryTwoTap::Title)).getString(), "?");
  // conditionType() returns Trophy, which picks the title tabs and hides the skill tabs.
  EXPECT_FALSE(Tovix2dEx::child(l.nodeTree(), "node_tab_skill").isVisible());
  EXPECT_TRUE(Tovix2dEx::child(l.nodeTree(), "node_tab_title").isVisible());

  // Paused buttons take no taps.
  l.setEnable(false);
  tapNode(l.conditionButtonNode(2));
  EXPECT_EQ(l.condition(), 1);
  l.setEnable(true);
  tapNode(l.conditionButtonNode(2));
  EXPECT_EQ(l.condition(), 2);
  EXPECT_EQ(l.listWidget()->getActiveNum(), 0u) << "nothing matches";
}

TEST_F(LibraryListBaseTest, ADecisionHandsOverItsIdAndTheShownIdsSigned) {
  for (const bool stayOpen : {true, false}) {
    SCOPED_TRACE(stayOpen);
    decided.clear();
    TestList& l = show(stayOpen);
    l.setCondition(1, true);  // 5, 1, -3, -7 shown
    // Index 2 is -3, which validCheck turns down, so the callback must not run; index 1 further
    // down is entry 1 and goes through.
    l.listWidget()->select(2, true);
    l.decide();
    EXPECT_TRUE(decided.empty()) << "an unfound entry is never decided";
    l.listWidget()->select(1, true);
    l.decide();
    ASSERT_EQ(decided, std::vector<int>{1});
    // The callback gets the four shown ids with their signs, unfound ones included, but not 2 and
    // 4, which the condition hides.
    EXPECT_EQ(lastShown, (std::vector<int>{5, 1, -3, -7}));
    EXPECT_FALSE(window->isEnable());
    // Staying open affects only the step the window is in: it is disabled in both cases, but moves
    // to Back only when the list should close.
    EXPECT_EQ(window->getProc(), stayOpen ? Corvane::Menu::Base::Start : Corvane::Menu::Base::Back);
    l.decide();
    EXPECT_EQ(decided.size(), 1u) << "a disabled window takes no decision";
  }
}

// The id is compared with its sign, so 3 does not find the entry stored as -3. An id that is not
// on display clears the selection instead of leaving the old one.
TEST_F(LibraryListBaseTest, SelectByIdFindsOnlyTheExactShownId) {
  TestList& l = show();
  l.selectItemById(3, true);
  EXPECT_TRUE(l.listWidget()->getSelectIndices().empty()) << "entry 3 is stored unfound";
  l.selectItemById(-3, true);
  ASSERT_EQ(l.listWidget()->getSelectIndices().size(), 1u);
  EXPECT_EQ(l.ids()[l.listWidget()->getSelectIndices()[0]], -3);
  l.setCondition(2, true);
  l.listWidget()->select(0, true);
  l.selectItemById(5, true);
  EXPECT_TRUE(l.listWidget()->getSelectIndices().empty()) << "a hidden row deselects all";
}

TEST_F(LibraryListBaseTest, TappedRowsReportDecisionOrReleaseThroughTheirButtons) {
  TestList& l = show();
  int canceled = 0;
  l.setCanceledCallback([&] { ++canceled; });
  // Sets every row up for its own taps, which replaces the default set-up and enables the unfound
  // rows too.
  for (int i = 0; i < static_cast<int>(l.getListItemSize()); ++i) l.setupItem(row(i), i);
  l.listWidget()->select(0, true);
  row(0).updateButtonListItem(false);
  row(0).select(true);
  ASSERT_TRUE(row(0).isVisible(LibraryTwoTap::BtnDecision));
  // Row 0 is not marked yet, so this tap is a decision: its id is reported, the row is marked and
  // the others are disabled.
  l.onButtonTapped({}, 0, 0);
  EXPECT_EQ(decided, std::vector<int>{l.ids()[0]});
  EXPECT_EQ(canceled, 0);
  for (int i = 0; i < static_cast<int>(l.getListItemSize()); ++i) {
    EXPECT_EQ(greyed(i), i != 0) << "only the picked row stays enabled: row " << i;
  }
  // The decision disabled the window, and a disabled window takes no decision, so it has to be
  // enabled before the second tap.
  window->enable(true);
  row(0).select(false);
  row(0).select(true);
  l.onButtonTapped({}, 0, 0);
  EXPECT_EQ(canceled, 1) << "the marked row's second tap releases it";
  EXPECT_EQ(decided.size(), 1u);
  for (int i = 0; i < static_cast<int>(l.getListItemSize()); ++i) EXPECT_FALSE(greyed(i)) << "row " << i;
}

// Rows set up for their own taps: unfound ones too are enabled, without the icon or a decide
// sound, and with a check box only where the list asks for one.
TEST_F(LibraryListBaseTest, RowsSetUpForTheirTapsShowACheckBoxOnlyWhenAsked) {
  for (const bool checkBox : {false, true}) {
    SCOPED_TRACE(checkBox);
    TestList& l = show(true, checkBox);
    for (int i = 0; i < static_cast<int>(l.getListItemSize()); ++i) {
      row(i).m_decideSeId = Corvane::Menu::Se::Decide;  // as a row the default set-up never saw
      l.setupItem(row(i), i);
      EXPECT_EQ(row(i).isVisible(LibraryTwoTap::CheckBox), checkBox) << i;
      EXPECT_FALSE(row(i).isVisible(LibraryTwoTap::Icon01)) << i;
      EXPECT_EQ(row(i).m_decideSeId, Corvane::Menu::Se::None) << i;
      EXPECT_FALSE(greyed(i)) << l.ids()[static_cast<size_t>(i)];
    }
  }
}

}  // namespace
