/*
 * Checks how mastered actions become menu entries, how the window lists them as rows, and how a
 * choice in a row changes its look and reaches the window's callback. The fixture writes a small
 * skill table, and open() prepares a monster with two skills before it builds a StrategyWindow on
 * that monster's uid. StrategyWindow supplies the start value of each row and records the reported
 * changes for the tests to read. The entry test opens no window, since it hands the static builder
 * a bit set and a group lookup of its own.
 */
#include "Corvane/Menu/StrategySkillSelect/Base.h"

#include <array>
#include <map>
#include <vector>

#include "../MonsterPlateFixture.h"
#include "Battle/Action.h"
#include "Battle/ActionOrder.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Window/Modal/Base.h"
#include "GameData/Skill.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/SkillTblWriter.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Menu::StrategySkillSelect::Base;
using Corvane::Menu::StrategySkillSelect::CallbackInfo;
using Corvane::Menu::StrategySkillSelect::ListItem;
using Corvane::Menu::StrategySkillSelect::MenuEntry;

// Row 1 starts on the third choice; every change is recorded.
class StrategyWindow : public Base {
public:
  StrategyWindow(uint32_t uid, eType type) : Base(uid, type) {}
  using Base::setup;
  // Declaring setup() here hides the base overloads of that name, which is why the
  // using-declaration brings them back into view.
  void setup() override { Base::setup(true); }
  int getInitValueInItem(unsigned index) override { return index == 1 ? 2 : 0; }
  // The action comes first and the chosen index second, so the third button of action 258 is kept
  // as {258, 2}.
  void onSelectInItem(const CallbackInfo& info) override { changes.push_back({info.action, info.index}); }
  std::vector<std::pair<int, int>> changes;
};

class StrategySkillSelectTest : public MonsterPlateTest {
protected:
  void SetUp() override {
    MonsterPlateTest::SetUp();
    // Skill 1 teaches 258 at once; skill 2 teaches 258 again and 286 at 10 points.
    romgen::SkillTblWriter skills(4);
    romgen::SkillRow one;
    one.level[0].action = 258;
    skills.set(1, one);
    romgen::SkillRow two;
    two.level[0].action = 258;
    two.level[1].points = 10;
    two.level[1].action = 286;
    skills.set(2, two);
    writeParam("SkillTbl.bin", skills.bytes());
    ASSERT_TRUE(Skill_ReadSkillTblData());
  }
  void TearDown() override {
    // Drops the fixture's own reference first, so that it does not outlast the skill table or what
    // the base teardown takes down.
    m_window = nullptr;
    Skill_ReleaseSkillTblData();
    MonsterPlateTest::TearDown();
  }

  // The monster has to be ready before the window, which gets no more than the uid 7 to find its
  // skills by. Skill 2 holds 10 points, exactly what its second level asks, so 286 counts as
  // mastered beside 258. The returned reference stays good until TearDown() or the next open().
  StrategyWindow& open(Base::eType type) {
    MONSTER_INFO& m = keep(0, 7, 1);
    m.skill[0] = {1, 0};
    m.skill[1] = {2, 10};
    m_window = Tovix2dEx::createNode<StrategyWindow>(7u, type);
    scene->addChild(m_window.get());
    m_window->setup();
    frame();
    return *m_window;
  }
  static ListItem& row(StrategyWindow& w, size_t i) {
    // The cast is to a reference, so an item of another type throws std::bad_cast and ends the
    // test.
    return dynamic_cast<ListItem&>(*w.getList()->getItems().at(i));
  }

  tovix2d::RefPtr<StrategyWindow> m_window;
};

TEST_F(StrategySkillSelectTest, EntriesAreGroupedAndOrdered) {
  struct Case {
    std::vector<int> mastered;
    std::vector<int> listed;
  };
  // The lookup below uses at(), which throws for an unlisted id, so an action added to a case
  // needs its group here too.
  const std::map<int, int> groups = {{3, 21}, {7, 21}, {8, 21}, {10, 23}, {20, 22}, {30, 24}, {40, 21}, {41, 21}, {50, 99}, {511, 22}};
  const Case cases[] = {
      {{3, 40, 41}, {40, 41}},                  // ids below 8 never
      {{7, 8}, {8}},
      {{41, 40}, {40, 41}},                     // ascending within the group
      {{10, 40, 20, 30, 50}, {20, 40, 30, 10}},  // groups 22, 21, 24, 23; 99 is dropped
      {{8, 511}, {511, 8}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.mastered));
    std::array<uint32_t, kActSetWords> set{};
    // Action a is bit a % 32 of word a / 32: 41 sets bit 9 of word 1, and 511 the top bit of word
    // 15. The shifted 1 is unsigned because that top bit does not fit a signed int.
    for (int a : c.mastered) set[static_cast<size_t>(a / 32)] |= 1u << (a % 32);
    const std::vector<MenuEntry> entries = Base::makeEntries(set.data(), [&](int a) { return groups.at(a); });
    std::vector<int> listed;
    for (const MenuEntry& e : entries) {
      EXPECT_EQ(e.kind, 1);
      EXPECT_EQ(e.group, groups.at(e.action));
      listed.push_back(e.action);
    }
    EXPECT_EQ(listed, c.listed);
  }
}

// 258 is taught by both skills and shows once; the rows take their first choice.
TEST_F(StrategySkillSelectTest, WindowListsEachMasteredActionOnce) {
  StrategyWindow& w = open(Base::AiUse);
  ASSERT_EQ(w.getMenuEntries().size(), 2u);
  EXPECT_EQ(w.getMenuEntries()[0].action, 258);
  EXPECT_EQ(w.getMenuEntries()[1].action, 286);
  tovix2d::Node& window = Tovix2dEx::child(w, "node_window");
  // The layout holds a panel for each window type and shows one of the two: node_type01 for AiUse,
  // node_type02 for Display.
  EXPECT_TRUE(Tovix2dEx::child(window, "node_type01").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(window, "node_type02").isVisible());
  ASSERT_EQ(w.getList()->getItems().size(), 2u);
  EXPECT_EQ(row(w, 0).getAction(), 258);
  EXPECT_EQ(row(w, 0).getButtons().size(), 3u);
  EXPECT_EQ(row(w, 0).getLabSkillDetailsLabel()->getColor(), tovix2d::Color3B::WHITE);
  EXPECT_NE(row(w, 1).getLabSkillDetailsLabel()->getColor(), tovix2d::Color3B::WHITE) << "third choice greys the name";
}

// The technique icon of a row follows its action's name-icon code.
TEST_F(StrategySkillSelectTest, RowShowsTheTechniqueIconOfItsGroup) {
  StrategyWindow& w = open(Base::AiUse);
  ListItem& r = row(w, 0);
  struct Case {
    int code;
    const char* icon;
  };
  for (const Case c : {Case{22, "icon_technique_02.png"}, Case{23, "icon_technique_03.png"},
                       Case{24, "icon_technique_04.png"}, Case{21, "icon_technique_01.png"}}) {
    // Looks for the first action with the wanted code, so the test needs no fixed ids from the
    // sample data. It starts at 8 because lower ids are never listed, and the assert below stops a
    // search that ran to 512 without a match.
    int action = 8;
    while (action < 512 && GetActionNameIcon(action) != c.code) ++action;
    ASSERT_LT(action, 512) << "the sample actions have one of code " << c.code;
    // The same row is set again for each case, so the icon of the case before has to be replaced.
    r.setType(ListItem::AiUse, action, 0);
    EXPECT_TRUE(shows(Tovix2dEx::child(*r.getRootNode(), "node_icon_technique"), c.icon)) << c.code;
  }
}

TEST_F(StrategySkillSelectTest, ThirdAiChoiceGreysTheNameAndIsReported) {
  StrategyWindow& w = open(Base::AiUse);
  ListItem& r = row(w, 0);
  const tovix2d::Node& third = Tovix2dEx::child(*r.getRootNode(), "node_btn_ai_icon03");
  tapNode(third);
  // Exactly one change: the start values taken during setup, row 1's third choice included, are
  // not reported.
  EXPECT_EQ(w.changes, (std::vector<std::pair<int, int>>{{258, 2}}));
  EXPECT_NE(r.getLabSkillDetailsLabel()->getColor(), tovix2d::Color3B::WHITE);
  // Only the chosen button is lit.
  const char* const buttons[] = {"node_btn_ai_icon01", "node_btn_ai_icon02", "node_btn_ai_icon03"};
  for (int k = 0; k < 3; ++k) {
    // A button counts as lit when its colour is plain white; the others are tinted.
    const bool lit = Tovix2dEx::child(*r.getRootNode(), buttons[k]).getColor() == tovix2d::Color3B::WHITE;
    EXPECT_EQ(lit, k == 2) << buttons[k];
  }
  // Going back to the second choice must undo the greying.
  r.selectButton(1);
  EXPECT_EQ(r.getLabSkillDetailsLabel()->getColor(), tovix2d::Color3B::WHITE);
}

// A selected row shows its action's help; leaving it clears and hides the window.
TEST_F(StrategySkillSelectTest, TheHelpFollowsTheSelectedRow) {
  StrategyWindow& w = open(Base::AiUse);
  tovix2d::Node& holder = Tovix2dEx::child(w, "node_win_help");
  ASSERT_EQ(holder.getChildrenCount(), 1u);
  // The cast gives null if the holder's child is some other node, and the assert stops the test
  // before it is used.
  auto* window = dynamic_cast<Corvane::Menu::Window::Modal::Base*>(holder.getChildren().at(0));
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->getTopNode(), nullptr);
  const tovix2d::Node& help = *window->getTopNode();
  EXPECT_FALSE(help.isVisible()) << "hidden until a row is selected";
  // The flag tells entering a row from leaving it; the index is 1 both times.
  w.selectList(true, 1);
  EXPECT_TRUE(help.isVisible());
  w.selectList(false, 1);
  EXPECT_FALSE(help.isVisible());
}

TEST_F(StrategySkillSelectTest, DisplayWindowShowsOnAndOff) {
  StrategyWindow& w = open(Base::Display);
  tovix2d::Node& window = Tovix2dEx::child(w, "node_window");
  EXPECT_FALSE(Tovix2dEx::child(window, "node_type01").isVisible());
  EXPECT_TRUE(Tovix2dEx::child(window, "node_type02").isVisible());
  EXPECT_EQ(w.getItemType(), ListItem::Display);
  EXPECT_EQ(row(w, 0).getButtons().size(), 2u);
  EXPECT_TRUE(Tovix2dEx::child(*row(w, 0).getRootNode(), "node_on_off").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(*row(w, 0).getRootNode(), "node_ai_icon").isVisible());
  // A display row's third choice does not exist, and its name never greys.
  row(w, 1).selectButton(2);
  // StrategyWindow offers 2 as the start value of row 1 here as well, so neither that value nor
  // the call above may grey the name.
  EXPECT_EQ(row(w, 1).getLabSkillDetailsLabel()->getColor(), tovix2d::Color3B::WHITE);
}

}  // namespace
