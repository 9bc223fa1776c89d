/*
 * Checks how the conditions of a monster in battle are collected, sorted into a good and a bad
 * column and shown ten rows a column. makeList reads the battle record and the global field state,
 * calcPageMax counts the pages, and setup fills the reused rows for one page.
 * MenuBattleStatusCondition is tested beside them: it decides the side of a condition, and its
 * Ready fills the encoded texts from a battle record. The column rules come from the fixture's
 * status table, so a changed row there can move a condition to the other column.
 */
#include "Corvane/Menu/MonsterStatus/StateChange.h"

#include <string>
#include <vector>

#include "Battle/BtlMain.h"
#include "Corvane/Menu/MonsterStatus/MenuBattleStatusCondition.h"
#include "Corvane/Ui/Utils.h"
#include "StatusPagesFixture.h"

namespace {

using namespace Corvane::Menu::MonsterStatus;

class StateChangeTest : public StatusPagesTest {
protected:
  void SetUp() override {
    StatusPagesTest::SetUp();
    page = StateChange::create(Resource::create());
  }
  void TearDown() override {
    // The page goes before the base takes down the environment it was built in.
    page.reset();
    StatusPagesTest::TearDown();
  }
  // Rows 1-10 are the left column, 11-20 the right.
  tovix2d::Node& row(int k) {
    char name[32];
    std::snprintf(name, sizeof(name), "node_list_characteristic%02d", k);
    return *Tovix2dEx::child(*page->getRootNode(), name).getChildren().front();
  }
  // Counts the arrows lit in a row's group. A hidden group counts as 0 without looking at its
  // arrows, whose own flags say nothing about the group. Four arrows are the most there are, so a
  // strength of -5 gives 4.
  int arrows(int k, const char* group, const char* format) {
    tovix2d::Node& g = Tovix2dEx::child(row(k), group);
    if (!g.isVisible()) return 0;
    int n = 0;
    for (int i = 1; i <= 4; ++i) {
      char name[32];
      std::snprintf(name, sizeof(name), format, i);
      if (Tovix2dEx::child(g, name).isVisible()) ++n;
    }
    return n;
  }
  static BTLMNS battle() {
    BTLMNS m{};
    std::memset(static_cast<void*>(&m.sts), 0, sizeof(m.sts));
    return m;
  }
  void show(const BTLMNS& m) {
    list = StateChange::makeList(monster(kPlain), m);
    page->setup(list, 0, StateChange::calcPageMax(list));
  }
  using Resource = Corvane::Menu::MonsterStatus::Resource;

  std::unique_ptr<StateChange> page;
  StateChange::ChangeList list;
};

TEST_F(StateChangeTest, NoConditionShowsNoneInBothFirstRows) {
  show(battle());
  // An empty list still has one page, because the page has to say that there is no condition; that
  // word appears in row 1 and in row 11.
  EXPECT_EQ(StateChange::calcPageMax(list), 1);
  for (int k : {1, 11}) {
    EXPECT_TRUE(row(k).isVisible()) << k;
    EXPECT_EQ(text(row(k), "lab_state_change"), "なし");
    EXPECT_FALSE(shown(row(k), "lab_turn"));
    EXPECT_FALSE(shown(row(k), "node_arrow_up"));
    EXPECT_FALSE(shown(row(k), "node_arrow_down"));
  }
  for (int k : {2, 10, 12, 20}) EXPECT_FALSE(row(k).isVisible()) << k;
}

TEST_F(StateChangeTest, ElevenGoodAndThreeBadMakeTwoPages) {
  BTLMNS m = battle();
  for (int s = 10; s <= 20; ++s) m.sts.level[s] = 1;
  for (int s = 30; s <= 32; ++s) m.sts.level[s] = 1;
  show(m);
  ASSERT_EQ(list.left.size(), 11u);
  ASSERT_EQ(list.right.size(), 3u);
  EXPECT_EQ(StateChange::calcPageMax(list), 2);
  EXPECT_EQ(list.left[0].column, 0);
  EXPECT_EQ(list.right[2].status, 32);
  EXPECT_EQ(list.right[2].column, 1);
  EXPECT_EQ(text(*page->getRootNode(), "lab_page_number_right"), "1");
  EXPECT_EQ(text(*page->getRootNode(), "lab_page_number_left"), "2") << "the page count";
  page->setup(list, 1, 2);
  // Row 1 of the second page is the eleventh good condition, status 20. The bad column ended with
  // three on the first page, so row 11 stays hidden and the word for no condition does not appear
  // there.
  EXPECT_EQ(text(row(1), "lab_state_change"), Corvane::Ui::Utils::getConditionName(20));
  EXPECT_FALSE(row(2).isVisible());
  EXPECT_FALSE(row(11).isVisible());
  EXPECT_EQ(text(*page->getRootNode(), "lab_page_number_right"), "2");
}

// A page holds ten rows a column; the longer column decides.
TEST_F(StateChangeTest, PagesCountTheLongerColumnByTens) {
  struct Case {
    size_t left;
    size_t right;
    int pages;
  };
  // The longer column is divided by ten and rounded up, with one page at least: 11 and 3 give 2, 3
  // and 20 give 2, 21 and 0 give 3.
  for (const Case& c : {Case{0, 0, 1}, Case{10, 0, 1}, Case{0, 10, 1}, Case{11, 3, 2}, Case{3, 20, 2}, Case{21, 0, 3}}) {
    StateChange::ChangeList l;
    l.left.assign(c.left, StateChange::Item{10, 1, 0, 0});
    l.right.assign(c.right, StateChange::Item{30, 1, 0, 1});
    EXPECT_EQ(StateChange::calcPageMax(l), c.pages) << c.left << " and " << c.right;
  }
}

// Rows are reused: the arrows and the turn label follow each new item.
TEST_F(StateChangeTest, ArrowsCountTheStrengthAndTurnsShowInBrackets) {
  BTLMNS m = battle();
  m.sts.level[1] = -2;  // lowered attack: bad by its sign
  m.sts.level[2] = -5;
  m.sts.level[3] = 3;
  m.sts.turn[3] = 4;
  m.sts.level[6] = 3;  // counted upwards
  m.sts.level[52] = 1;
  m.sts.turn[52] = 3;
  show(m);
  ASSERT_EQ(list.left.size(), 1u);
  // Items keep status order within a column: 1, 2, 6 and 52 take rows 11 to 14, and status 3 is
  // alone in row 1.
  ASSERT_EQ(list.right.size(), 4u);
  EXPECT_EQ(arrows(1, "node_arrow_up", "spr_arrow_up%02d"), 3);
  EXPECT_EQ(text(row(1), "lab_turn"), "(4)");
  EXPECT_EQ(arrows(11, "node_arrow_down", "spr_arrow_down%02d"), 2);
  EXPECT_FALSE(shown(row(11), "lab_turn"));
  EXPECT_EQ(arrows(12, "node_arrow_down", "spr_arrow_down%02d"), 4);
  EXPECT_EQ(arrows(13, "node_arrow_down", "spr_arrow_down%02d"), 3);
  EXPECT_EQ(text(row(14), "lab_turn"), "(2)") << "the countdown shows one turn less";

  show(battle());
  EXPECT_FALSE(shown(row(1), "lab_turn"));
  EXPECT_FALSE(shown(row(1), "node_arrow_up"));
}

// The death mark needs a present monster that is down; a field effect is there while its bit of
// the field is set, whatever the monster's own value, and counts the field's turns.
TEST_F(StateChangeTest, DeathAndFieldEffectsAreListedByTheirOwnRules) {
  struct Case {
    const char* what;
    int status;
    unsigned short fieldBit;
    int side;
    int exist;
    int death;
    bool listed;
    int turns;
  };
  const Case cases[] = {
      {"down in battle", 43, 0, 0, 1, 1, true, 7},
      {"down, not present", 43, 0, 0, 0, 1, false, 0},
      {"present, standing", 43, 0, 0, 1, 0, false, 0},
      {"field 44", 44, 0x01, 0, 1, 0, true, 4},
      {"44 without its bit", 44, 0, 0, 1, 0, false, 0},
      {"44 under another bit", 44, 0x02, 0, 1, 0, false, 0},
      {"field 45", 45, 0x02, 0, 1, 0, true, 5},
      {"field 54", 54, 0x10, 0, 1, 0, true, 14},
      {"55 of the player's side", 55, 0x04, 0, 1, 0, true, 15},
      {"55 player's bit, enemy", 55, 0x04, 1, 1, 0, false, 0},
      {"55 of the enemy side", 55, 0x08, 1, 1, 0, true, 15},
      {"55 enemy's bit, player", 55, 0x08, 0, 1, 0, false, 0},
      {"field 58", 58, 0x20, 0, 1, 0, true, 18},
      {"field 60", 60, 0x40, 0, 1, 0, true, 20},
      {"field 61", 61, 0x80, 0, 1, 0, true, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The field bits are global and not part of BTLMNS, so each case clears what the case before
    // it added.
    BtlMain_InitFldAttr();
    if (c.fieldBit != 0) BtlMain_AddFldAttr(c.fieldBit, 0, 0);
    BTLMNS m = battle();
    m.side = static_cast<uint8_t>(c.side);
    m.exist = static_cast<uint8_t>(c.exist);
    m.prm.death = static_cast<uint8_t>(c.death);
    m.sts.level[c.status] = 1;
    // Every case gives the monster 7 turns of its own: status 43 reports them, while field effect
    // 44 reports 44 - 40 = 4 from its table row.
    m.sts.turn[c.status] = 7;
    list = StateChange::makeList(monster(kPlain), m);
    std::vector<StateChange::Item> found;
    // Both columns are searched, so an effect listed on each side would fail the size check.
    for (const auto* column : {&list.left, &list.right}) {
      for (const StateChange::Item& item : *column) {
        if (item.status == c.status) found.push_back(item);
      }
    }
    ASSERT_EQ(found.size(), c.listed ? 1u : 0u);
    if (c.listed) {
      EXPECT_EQ(found[0].value, 1);
      EXPECT_EQ(found[0].turns, c.turns);
    }
  }
  // Leaves no field bit behind for later tests.
  BtlMain_InitFldAttr();
}

// Fixed sides follow the row; the others the sign of the monster's value, 0 counting as bad.
TEST_F(StateChangeTest, SideFollowsTheRowOrTheValuesSign) {
  struct Case {
    int status;
    int value;
    MenuBattleStatusCondition::eConditionSide side;
  };
  // Status 10 is fixed as good and stays so at -1, statuses 6 and 30 are fixed as bad; of the
  // four, only status 1 turns with its value.
  const Case cases[] = {{1, 1, MenuBattleStatusCondition::Good}, {1, 0, MenuBattleStatusCondition::Bad},
                        {1, -1, MenuBattleStatusCondition::Bad}, {6, 3, MenuBattleStatusCondition::Bad},
                        {30, -2, MenuBattleStatusCondition::Bad}, {10, -1, MenuBattleStatusCondition::Good},
                        {10, 0, MenuBattleStatusCondition::Good}};
  for (const Case& c : cases) {
    BTLMNS m = battle();
    m.sts.level[c.status] = static_cast<int8_t>(c.value);
    EXPECT_EQ(MenuBattleStatusCondition::GetConditionGood(&m, c.status), c.side) << c.status << " at " << c.value;
  }
}

// Stage statuses add a mark per stage; turns of one and more add them in digit words.
TEST_F(StateChangeTest, ConditionTextsAddMarksAndTurns) {
  using Corvane::Ui::Utils::message;
  const auto m = [](unsigned short n) { return message(4, 3, n); };
  // If the messages were missing, both sides of the comparisons below could be empty and equal;
  // this stops the test first.
  ASSERT_FALSE(m(99).empty());
  struct Case {
    int status;
    int value;
    int turns;
    std::string shown;
  };
  // Word 92 marks a stage up and 93 a stage down, 97 and 98 enclose the turns, and digit d is word
  // 99 + d: 105 turns become 100, 99, 104. Zero turns add nothing, and statuses 6 and 10 take no
  // stage marks.
  const Case cases[] = {
      {22, 2, 0, m(22) + m(92) + m(92)},
      {8, -1, 1, m(8) + m(93) + m(97) + m(100) + m(98)},
      {5, 1, 0, m(5) + m(92)},
      {6, 1, 0, m(6)},
      {10, 1, 105, m(10) + m(97) + m(100) + m(99) + m(104) + m(98)},
  };
  for (const Case& c : cases) {
    BTLMNS b = battle();
    b.sts.level[c.status] = static_cast<int8_t>(c.value);
    b.sts.turn[c.status] = static_cast<int8_t>(c.turns);
    MenuBattleStatusCondition conditions;
    conditions.Ready(&b);
    const auto side = MenuBattleStatusCondition::GetConditionGood(&b, c.status);
    ASSERT_EQ(conditions.GetConditionNum(side), 1) << c.status;
    EXPECT_EQ(Corvane::Ui::Utils::mesToUtf8(conditions.GetCondition(side, 0)), c.shown) << c.status;
  }
  // Zero is one digit word, a negative number none.
  MenuBattleStatusCondition conditions;
  // The pointer is taken before the numbers are added and read afterwards, so CatNum has to write
  // into the text that it points to.
  const unsigned char* text = conditions.GetCondition(MenuBattleStatusCondition::Good, 0);
  conditions.CatNum(0);
  conditions.CatNum(-4);
  EXPECT_EQ(Corvane::Ui::Utils::mesToUtf8(text), m(99));
}

TEST_F(StateChangeTest, WithoutABattleMonsterThereIsNothingToList) {
  list = StateChange::makeList(monster(kPlain), boost::none);
  EXPECT_TRUE(list.left.empty());
  EXPECT_TRUE(list.right.empty());
}

// The text of a condition: its word, a mark per stage, the turns as digit words.
TEST_F(StateChangeTest, ConditionTextEndsInsideItsBuffer) {
  BTLMNS m = battle();
  m.sts.level[1] = 2;
  m.sts.turn[1] = 12;
  // 127 is the largest value an int8_t level holds, so it asks for the longest run of marks.
  m.sts.level[2] = 127;
  m.sts.level[6] = 2;
  MenuBattleStatusCondition conditions;
  conditions.Ready(&m);
  ASSERT_EQ(conditions.GetConditionNum(MenuBattleStatusCondition::Good), 2);
  ASSERT_EQ(conditions.GetConditionNum(MenuBattleStatusCondition::Bad), 1);
  EXPECT_EQ(MenuBattleStatusCondition::GetConditionGood(&m, 6), MenuBattleStatusCondition::Bad);
  EXPECT_EQ(Corvane::Ui::Utils::mesToUtf8(conditions.GetCondition(MenuBattleStatusCondition::Good, 0)), "Attack++(12)");
  EXPECT_EQ(Corvane::Ui::Utils::mesToUtf8(conditions.GetCondition(MenuBattleStatusCondition::Bad, 0)), "Deep sleep");

  // 127 marks do not fit: the text is cut and still ends with its end code within 128 bytes.
  const unsigned char* text = conditions.GetCondition(MenuBattleStatusCondition::Good, 1);
  // Looks for the end code 0xE3 0x1B without reading past kTextSize. If it is absent, end stops at
  // the last byte and the check after the loop fails.
  size_t end = 0;
  while (end + 1 < MenuBattleStatusCondition::kTextSize && !(text[end] == 0xE3 && text[end + 1] == 0x1B)) ++end;
  ASSERT_LT(end + 1, MenuBattleStatusCondition::kTextSize);
  const std::string shownText = Corvane::Ui::Utils::mesToUtf8(text);
  EXPECT_EQ(shownText.rfind("Defence+", 0), 0u) << shownText;
  EXPECT_LT(shownText.size(), 128u);
  // Only one bad condition is listed, so index 5 lies past it and gives a text that begins with
  // the end code's first byte.
  EXPECT_EQ(conditions.GetCondition(MenuBattleStatusCondition::Bad, 5)[0], 0xE3) << "outside the list: empty";
}

}  // namespace
