#include "Corvane/Field/Menu/Library/Top/Main.h"

#include <gtest/gtest.h>

#include <cstring>

#include "../LibraryPageFixture.h"
#include "Corvane/Field/Menu/Library/Top/Pages.h"
#include "Corvane/Menu/PageViewHelper.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"

namespace {

namespace Top = Corvane::Field::Menu::Library::Top;

class TopMainTest : public LibraryPageTest {
protected:
  static Corvane::OnlineForeignMaster::Data::Player& online() {
    return SynGame_GetGameData()->online_foreign_master.player;
  }
};

TEST(TopPercentageTest, TruncatesFoundOverTotalAndGivesZeroForAnEmptyTotal) {
  const struct {
    int found;
    int total;
    int expected;
  } cases[] = {{3, 7, 42}, {7, 7, 100}, {0, 7, 0}, {0, 0, 0}, {1, 3, 33}, {2, 3, 66}};
  for (const auto& c : cases) EXPECT_EQ(Top::percentage(c.found, c.total), c.expected) << c.found << "/" << c.total;
}

TEST_F(TopMainTest, ThePagesFollowTheTableWithTheWindowSizeAndThePlayerButtonCanBeSwitchedOff) {
  tovix2d::RefPtr<tovix2d::Node> window = tovix2d::adoptRef(new tovix2d::Node());
  window->init();
  window->setContentSize(tovix2d::Size(600, 800));
  scene->addChild(window.get());
  tovix2d::RefPtr<Top::Main> top = Top::Main::create(*window);
  EXPECT_EQ(top->getParent(), window.get());
  ASSERT_NE(top->pageView(), nullptr);
  EXPECT_EQ(top->pageView()->getPageCount(), 7);
  std::vector<tovix2d::Node*> pages;
  Tovix2dEx::foreachChild<Tovix2dEx::CreatorHelper>(*window, [&](Tovix2dEx::CreatorHelper& p) {
    if (&p != top.get() && p.getContentSize().width == 600 && p.getContentSize().height == 800) pages.push_back(&p);
    return false;
  });
  EXPECT_NE(findNode<Top::Player>(*window), nullptr);
  EXPECT_NE(findNode<Top::Library1>(*window), nullptr);
  EXPECT_NE(findNode<Top::CommunicationPage2>(*window), nullptr);
  EXPECT_GE(pages.size(), 7u) << "every page has the window's size";
  top->disablePlayerButton();
  int seen = -1;
  top->setIndicatorCallback([&](const Corvane::Ui::TouchCallBackInfo* info) { seen = info->index; });
  top->setIndicatorCallback(nullptr);
  frames(3);
  EXPECT_EQ(seen, -1) << "an emptied callback is not called";
  window->removeFromParent();
}

TEST_F(TopMainTest, TheMonsterPlateCountsJoinedKindsByFamilyAndFreePlaces) {
  std::map<int, romgen::EnmyKindRow> rows;
  for (int k = 1; k <= 7; ++k) rows[k] = kind(1);
  rows[8] = kind(2);
  ASSERT_NO_FATAL_FAILURE(loadKinds(rows));
  for (int k = 1; k <= 3; ++k) SynGame_SetMonsterNakamaRecord(k, 0);
  tovix2d::RefPtr<Top::Library1> plate = Top::Library1::create();
  const struct {
    const char* node;
    const char* kind;
    const char* percentage;
  } cases[] = {{"node_tribe01", "3", "42"}, {"node_tribe02", "0", "0"}, {"node_tribe08", "0", "0"}};
  for (const auto& c : cases) {
    EXPECT_EQ(text(Tovix2dEx::child(*plate, c.node), "lab_kind"), c.kind) << c.node;
    EXPECT_EQ(text(Tovix2dEx::child(*plate, c.node), "lab_percentage"), c.percentage) << c.node;
  }
  EXPECT_EQ(text(Tovix2dEx::child(*plate, "node_total_monster"), "lab_kind"), "3");
  EXPECT_EQ(text(Tovix2dEx::child(*plate, "node_total_monster"), "lab_percentage"), "37.5") << "3 of 8, no percent sign";
  EXPECT_EQ(text(Tovix2dEx::child(*plate, "node_remaining_monster"), "lab_kind"), "1000");
}

TEST_F(TopMainTest, TheRankingsShowThePlaceholderOutsideTheirRangeAndTheCurrentOneIsCapped) {
  const struct {
    uint32_t ranking;
    uint32_t best;
    std::string now;
    std::string shownBest;
  } cases[] = {{0, 0, msg(4, 7, 87), msg(4, 7, 87)},
               {1234567, 101, "999999", msg(4, 7, 87)},
               {5, 100, "5", "100"},
               {0xFFFFFFFFu, 1, "999999", "1"}};
  for (const auto& c : cases) {
    online().profile.ranking = c.ranking;
    online().profile.highest_ranking = c.best;
    online().profile.number_of_won = 12;
    online().profile.danbattle_of_won = 4;
    tovix2d::RefPtr<Top::CommunicationPage1> page = Top::CommunicationPage1::create();
    EXPECT_EQ(text(Tovix2dEx::child(*page, "node_ranking_now"), "lab_number"), c.now) << c.ranking;
    EXPECT_EQ(text(Tovix2dEx::child(*page, "node_ranking"), "lab_number"), c.shownBest) << c.best;
    EXPECT_EQ(text(Tovix2dEx::child(*page, "node_stage_02"), "lab_number"), "12");
    EXPECT_EQ(text(Tovix2dEx::child(*page, "node_point_02"), "lab_number"), "4");
  }
  EXPECT_EQ(msg(4, 7, 87), "---");
}

TEST_F(TopMainTest, TheKeyLineNeedsTheFlagAndAHeldKey) {
  online().record.number_of_won = 9;
  const struct {
    bool flag;
    unsigned char held;
    bool shown;
  } cases[] = {{false, 1, false}, {true, 0, false}, {true, 1, true}};
  for (const auto& c : cases) {
    SynGame_SetEvtBitFlg(475, c.flag ? 1 : 0);
    auto* bytes = reinterpret_cast<unsigned char*>(&online().profile.key_info);
    bytes[19] = c.held;
    online().profile.key_info.material = 2;
    online().profile.key_info.custom.level = 7;
    online().profile.key_info.custom.first_keyword_id = 3;
    online().profile.key_info.custom.second_keyword_id = 4;
    tovix2d::RefPtr<Top::CommunicationPage2> page = Top::CommunicationPage2::create();
    EXPECT_EQ(text(Tovix2dEx::child(*page, "node_victory"), "lab_number"), "9");
    EXPECT_EQ(shown(*page, "node_key"), c.shown) << c.flag << " " << int(c.held);
    EXPECT_EQ(shown(*page, "node_key_item"), c.shown) << c.flag << " " << int(c.held);
    if (c.shown) {
      EXPECT_EQ(text(Tovix2dEx::child(*page, "node_key_item"), "lab_level"), "7");
      EXPECT_EQ(text(Tovix2dEx::child(*page, "node_key_item"), "lab_key_name"),
                msg(21, 6, 3) + msg(21, 7, 4) + msg(21, 0, 19));
    }
  }
  SynGame_SetEvtBitFlg(475, 0);
}

}  // namespace
