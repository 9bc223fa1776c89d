#include "Corvane/Menu/MonsterStatus/StateChange.h"

#include <string>
#include <vector>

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
    page.reset();
    StatusPagesTest::TearDown();
  }
  // Rows 1-10 are the left column, 11-20 the right.
  tovix2d::Node& row(int k) {
    char name[32];
    std::snprintf(name, sizeof(name), "node_list_characteristic%02d", k);
    return *Tovix2dEx::child(*page->getRootNode(), name).getChildren().front();
  }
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
  page->setup(list, 1, 2);
  EXPECT_EQ(text(row(1), "lab_state_change"), Corvane::Ui::Utils::getConditionName(20));
  EXPECT_FALSE(row(2).isVisible());
  EXPECT_FALSE(row(11).isVisible());
  EXPECT_EQ(text(*page->getRootNode(), "lab_page_number_right"), "2");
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
  size_t end = 0;
  while (end + 1 < MenuBattleStatusCondition::kTextSize && !(text[end] == 0xE3 && text[end + 1] == 0x1B)) ++end;
  ASSERT_LT(end + 1, MenuBattleStatusCondition::kTextSize);
  const std::string shownText = Corvane::Ui::Utils::mesToUtf8(text);
  EXPECT_EQ(shownText.rfind("Defence+", 0), 0u) << shownText;
  EXPECT_LT(shownText.size(), 128u);
  EXPECT_EQ(conditions.GetCondition(MenuBattleStatusCondition::Bad, 5)[0], 0xE3) << "outside the list: empty";
}

}  // namespace
