/*
 * Checks the experience panel of the battle result, which fills a gauge of 80 units from the
 * monster's old experience to the new one. A panel is made from a monster, given a speed and a
 * gain, and then either stepped with Update or finished at once with ExpSkip. Once the counting is
 * over, RequestNext turns the pages of the level-up report until it ends. The gauge numbers follow
 * from a table in which each level spans 100 points.
 */
#include "OldMenu/MenuBattleResultExp.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "FormationFixture.h"
#include "GameData/MnsPrm.h"
#include "romgen/LevelUpTblWriter.h"

namespace {

// Level l + 1 is reached at 100 l experience: level 2 runs from 100 to 200.
class ResultPanelTest : public FormationTest {
protected:
  using Panel = MenuBattleResultExp::MonsterPanel;

  void SetUp() override {
    FormationTest::SetUp();
    romgen::LevelUpTblWriter levels;
    romgen::LevelUpTblWriter::Row exp{};
    for (int l = 0; l < 100; ++l) exp[static_cast<std::size_t>(l)] = l * 100;
    levels.add(exp);
    writeFile("Param/LevelUpTbl.bin", levels.bytes());
    // The table has to be on disk before it is read. A failed ASSERT here also keeps the test body
    // from running with no table.
    ASSERT_EQ(MnsPrm_ReadLevelUpTbl(), 1);
    info.kind = 1;
    info.couple_plus = 20;
    monster = std::make_unique<BTLMNS>();
    monster->info = &info;
    // Halfway through level 2: 150 lies 50 of 100 points above the start, so the gauge begins at
    // 50 * 80 / 100 = 40.
    monster->prm.level = 2;
    monster->prm.exp = 150;
  }
  void TearDown() override {
    MnsPrm_ReleaseLevelUpTbl();
    FormationTest::TearDown();
  }
  // Speed 8 adds 8 gauge units per update, which is 10 experience points in this table.
  std::unique_ptr<Panel> panel(int target) {
    auto p = std::make_unique<Panel>(nullptr, "set_S1", nullptr, monster.get());
    p->SetSpeed(8);
    p->RegistExp(target);
    return p;
  }

  // Declared before the monster, which keeps a pointer to it; members are destroyed in reverse
  // order, so the monster goes first.
  BTLMNSINFO info{};
  std::unique_ptr<BTLMNS> monster;
};

TEST_F(ResultPanelTest, TheGaugeStopsAtTheGainedExperience) {
  // A gain of 30 ends at 180, gauge 80 * 80 / 100 = 64, three steps from 40. The counted amount
  // stays 0 on the way and jumps to 30 with the last step, where Update answers false.
  auto p = panel(30);
  EXPECT_EQ(p->GetGauge(), 40);
  EXPECT_EQ(p->Start(), 100);
  EXPECT_EQ(p->Next(), 200);
  const int gauges[] = {48, 56, 64};
  const int counted[] = {0, 0, 30};
  for (int i = 0; i < 3; ++i) {
    const bool more = p->Update();
    EXPECT_EQ(p->GetGauge(), gauges[i]);
    EXPECT_EQ(p->GetCounted(), counted[i]);
    EXPECT_EQ(more, i < 2);
  }
  EXPECT_TRUE(p->IsLowerExpEnd());
  EXPECT_FALSE(p->Update());
  EXPECT_EQ(p->GetGauge(), 64);
  EXPECT_FALSE(p->IsLevelUp());
  // Without a level-up there is no report to page through, so the panel is done at once.
  EXPECT_FALSE(p->RequestNext());
  EXPECT_TRUE(p->IsLowerEnd());
}

TEST_F(ResultPanelTest, ReachingALevelShowsAFullBarThenStartsAgain) {
  // The level ends at 200, 50 points away. Those 50 are booked when the bar is full, the next
  // update empties it, and the remaining 30 run in level 3.
  auto p = panel(80);
  for (int gauge = 48; gauge < 80; gauge += 8) {
    p->Update();
    ASSERT_EQ(p->GetGauge(), gauge);
    ASSERT_EQ(p->GetCounted(), 0);
  }
  p->Update();
  EXPECT_EQ(p->GetGauge(), 80);
  EXPECT_EQ(p->GetCounted(), 50);
  EXPECT_EQ(p->GetLevel(), 3);
  EXPECT_TRUE(p->IsLevelUp());
  p->Update();
  EXPECT_EQ(p->GetGauge(), 0);
  EXPECT_EQ(p->GetCounted(), 50);
  EXPECT_EQ(p->Start(), 200);
  // 30 more of the 100 of level 3: the position reaches 230 at gauge 24.
  while (p->Update()) {
  }
  EXPECT_EQ(p->GetCounted(), 80);
  EXPECT_EQ(p->GetGauge(), 24);
}

TEST_F(ResultPanelTest, TheReportEndsAfterTheLastPageWithGains) {
  struct Case {
    int skillPoints;
    std::vector<bool> answers;  // RequestNext, page by page
    int endPage;
  };
  // A level-up takes two pages, and skill points add a third. The request that passes the last
  // page still answers true; requests after it answer false and leave the page alone.
  const Case cases[] = {{0, {true, true}, 2}, {3, {true, true, true}, 3}};
  for (const Case& c : cases) {
    monster->skill_point_add = static_cast<uint16_t>(c.skillPoints);
    auto p = panel(80);
    p->ExpSkip();
    ASSERT_TRUE(p->IsLevelUp());
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
      EXPECT_FALSE(p->IsLowerEnd()) << "page " << i + 1;
      EXPECT_EQ(p->RequestNext(), c.answers[i]) << "page " << i + 1;
    }
    EXPECT_TRUE(p->IsLowerEnd());
    EXPECT_EQ(p->GetPage(), c.endPage);
    EXPECT_FALSE(p->RequestNext());
  }
}

TEST_F(ResultPanelTest, SkippingStaysWithinTheLevelTableAndTheCap) {
  struct Case {
    int target;
    unsigned char plus;
    int level;
  };
  // Plus 20 caps at 100, plus 0 at 50; 150 + 20000 lies beyond the table's last level.
  const Case cases[] = {{80, 20, 3}, {20000, 20, 100}, {20000, 0, 50}, {10, 20, 2}};
  for (const Case& c : cases) {
    info.couple_plus = c.plus;
    // Every case starts from a new panel on the same monster, still at level 2 with 150 points, as
    // the last case with its gain of 10 shows.
    auto p = panel(c.target);
    p->ExpSkip();
    EXPECT_EQ(p->GetLevel(), c.level) << c.target;
    // The whole gain is counted even when the level stops at the cap, so the number shown does not
    // shrink with it.
    EXPECT_EQ(p->GetCounted(), c.target);
    EXPECT_EQ(p->IsLevelUp(), c.level != 2);
    EXPECT_TRUE(p->IsLowerExpEnd());
    // At the top level the span is empty: the bar is full and nothing divides by it.
    if (c.level == 100) {
      EXPECT_EQ(p->Start(), p->Next());
      EXPECT_EQ(p->GetGauge(), 80);
      // Repeated calls at the top must neither raise the level further nor divide by the empty
      // span.
      p->SetExpGauge();
      p->SetExpGauge();
      EXPECT_EQ(p->GetLevel(), 100);
    }
  }
}

TEST_F(ResultPanelTest, ADisabledPanelCountsNothing) {
  // The panel is disabled after it was built, and the later gain of 50 is refused: the target
  // stays 0 and the gauge keeps its starting 40.
  auto p = panel(0);
  p->SetDisable(true);
  p->RegistExp(50);
  EXPECT_EQ(p->GetTarget(), 0);
  p->ExpSkip();
  p->SetExpGauge();
  EXPECT_EQ(p->GetGauge(), 40);
  EXPECT_TRUE(p->IsLowerExpEnd());
  EXPECT_FALSE(p->Update());
}

TEST(MenuBattleResultExpTest, TheMenuAnswersFixedValues) {
  MenuBattleResultExp_Def menu(291);
  EXPECT_TRUE(menu.OnCreate());
  EXPECT_TRUE(menu.IsLowerEnd());
  EXPECT_FALSE(menu.IsLowerExpEnd());
  EXPECT_FALSE(menu.IsLevelUp());
  // The menu and the panel number their panes separately: the same name is 22 in one and 15 in the
  // other.
  EXPECT_STREQ(menu.GetPaneName(22), "_LEVELUP");
  EXPECT_STREQ(MenuBattleResultExp::MonsterPanel::NAME[15], "_LEVELUP");
  EXPECT_TRUE(menu.OnDestroy());
}

}  // namespace
